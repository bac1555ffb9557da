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

// A picture the opening already named as missing is not named again.
SquarePicture::MessageSink SinkFor(const TForm1 &f, const QString &source)
{
    return f.MissingNamedByOpening.contains(source) ? SquarePicture::MessageSink() : Tell;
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
    const QString source = controls.Edit->text();
    MakeCopy(Variant::Slot, source, DataFolder + u'/' + QString::number(slot) + QStringLiteral(".jpg"), side,
             SinkFor(*this, source));
}

void TForm1::MakeListingJpeg(int index, bool clearOld, int side)
{
    using namespace SquarePicture;
    if (clearOld)
        ClearCopies(Variant::Listing, DataFolder);
    const int k = index - 1000;
    if (k < 0 || k >= FilledImageSlots.size())
        return;
    const QString source = FilledImageSlots.at(k);
    MakeCopy(Variant::Listing, source, DataFolder + u'/' + QString::number(index) + QStringLiteral(".jpg"), side,
             SinkFor(*this, source));
}
