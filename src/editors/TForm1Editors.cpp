#include "shell/TForm1.h"

// The content editors' handlers.

void TForm1::WireEditors()
{
}

void TForm1::CheckBoxStandardDescriptionClick()
{
}

QString TForm1::GetSpecialFolderPath()
{
    return QString();
}
