/*
 * Makes numbered JPEG copies of the gallery pictures in DataFolder, in two variants: Slot copies
 * take their source from the image slot controls, Listing copies from FilledImageSlots, which must
 * be set first. The batch methods clear their variant once, gather jobs and show the messages
 * afterwards; the single methods clear only when asked and hand a message sink to the copy call.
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

// A picture the opening already named as missing is not named again.
SquarePicture::MessageSink SinkFor(const TForm1 &f, const QString &source)
{
    // An empty sink means silence, so whoever receives one has to test it before calling. The list
    // is filled only until BuildListingPage returns.
    return f.MissingNamedByOpening.contains(source) ? SquarePicture::MessageSink() : Tell;
}

QString CopyPath(const QString &folder, int number)
{
    return folder + u'/' + QString::number(number) + QStringLiteral(".jpg");
}

// The copies are made together; their messages follow in the copies' order.
void MakeCopiesAndTell(const TForm1 &f, const QList<SquarePicture::CopyJob> &jobs)
{
    // Results are matched to jobs by index, so MakeCopies must return them in job order and no
    // more of them than there are jobs.
    const QList<SquarePicture::CopyResult> results = SquarePicture::MakeCopies(jobs);
    for (qsizetype i = 0; i < results.size(); ++i) {
        const SquarePicture::MessageSink sink = SinkFor(f, jobs.at(i).source);
        if (sink && !results.at(i).message.isEmpty())
            sink(results.at(i).message);
    }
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
    MakeCopy(Variant::Slot, source, CopyPath(DataFolder, slot), side, SinkFor(*this, source));
}

void TForm1::MakeListingJpeg(int index, bool clearOld, int side)
{
    using namespace SquarePicture;
    if (clearOld)
        ClearCopies(Variant::Listing, DataFolder);
    // Listing copies are numbered from 1000: index 1003 reads FilledImageSlots[3] and writes
    // 1003.jpg. An index outside the list makes no copy, but the clearing above has already
    // happened.
    const int k = index - 1000;
    if (k < 0 || k >= FilledImageSlots.size())
        return;
    const QString source = FilledImageSlots.at(k);
    MakeCopy(Variant::Listing, source, CopyPath(DataFolder, index), side, SinkFor(*this, source));
}

void TForm1::MakeSlotJpegs(const QList<int> &numbers, int side)
{
    using namespace SquarePicture;
    ClearCopies(Variant::Slot, DataFolder);
    QList<CopyJob> jobs;
    for (const int slot : numbers)
        if (const ImageSlotT controls = ImageSlot(slot); controls.Edit)
            jobs.append({Variant::Slot, controls.Edit->text(), CopyPath(DataFolder, slot), side});
    MakeCopiesAndTell(*this, jobs);
}

void TForm1::MakeListingJpegs(const QList<int> &sides)
{
    using namespace SquarePicture;
    ClearCopies(Variant::Listing, DataFolder);
    QList<CopyJob> jobs;
    // Stops at the shorter list: three sides and two filled slots give 1000.jpg and 1001.jpg. With
    // no sides the old copies are still cleared.
    for (qsizetype k = 0; k < sides.size() && k < FilledImageSlots.size(); ++k)
        jobs.append({Variant::Listing, FilledImageSlots.at(k), CopyPath(DataFolder, int(1000 + k)), sides.at(k)});
    MakeCopiesAndTell(*this, jobs);
}
