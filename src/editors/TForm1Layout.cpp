#include "shell/TForm1.h"

#include "platform/IniFile.h"

// Layout width of the page.

namespace {
// The option captioned "750" stores the outer width the page really gets.
void StoreWidth(TForm1 *form, const QString &value)
{
    form->ImageListChanged = QStringLiteral("yes");
    // A width that cannot be stored holds until the program ends.
    IniFile(form->DataFolder + QStringLiteral("/savewidth.ini"))
        .WriteString(QStringLiteral("width"), QStringLiteral("value"), value);
}
} // namespace

void TForm1::RadioButtonWidth1Click()
{
    StoreWidth(this, QStringLiteral("740"));
}

void TForm1::RadioButtonWidth2Click()
{
    StoreWidth(this, QStringLiteral("1000"));
}

void TForm1::RadioButtonWidth3Click()
{
    StoreWidth(this, QStringLiteral("1250"));
}

void TForm1::RadioButton1v2Click()
{
    // View 1's copies are 300 pixels: the next build remakes them.
    ImageListChanged = QStringLiteral("yes");
}
