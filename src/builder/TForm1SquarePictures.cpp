/*
 * Passes a picture known to the form to MakeCopy, with a .jpg target in DataFolder named after the
 * slot or the listing index. Old copies are cleared before the picture is looked up, so they go
 * even when none is found.
 */
#include "shell/TForm1.h"

#include "builder/SquarePicture.h"
#include "platform/Dialogs.h"

#include <QLineEdit>

// The square picture copies of the gallery.

namespace {
void Tell(const QString &text)
{
    Dialogs::ShowMessage(text);
}
} // namespace

void TForm1::MakeSlotJpeg(int slot, bool first, int side)
{
    using namespace SquarePicture;
    if (first)
        ClearCopies(Variant::Slot, DataFolder);
    const ImageSlotT controls = ImageSlot(slot);
    if (!controls.Edit)
        return;
    MakeCopy(Variant::Slot, controls.Edit->text(), DataFolder + u'/' + QString::number(slot) + QStringLiteral(".jpg"),
             side, Tell);
}

void TForm1::MakeListingJpeg(int index, bool clearOld, int side)
{
    using namespace SquarePicture;
    if (clearOld)
        ClearCopies(Variant::Listing, DataFolder);
    // Listing indexes start at 1000: index 1002 stands for entry 2 of FilledImageSlots.
    const int k = index - 1000;
    if (k < 0 || k >= FilledImageSlots.size())
        return;
    MakeCopy(Variant::Listing, FilledImageSlots.at(k), DataFolder + u'/' + QString::number(index) + QStringLiteral(".jpg"),
             side, Tell);
}
