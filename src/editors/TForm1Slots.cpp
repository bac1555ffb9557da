#include "shell/TForm1.h"

#include "editors/FileSizes.h"
#include "editors/FileSlots.h"
#include "editors/SlotControls.h"
#include "platform/Dialogs.h"
#include "platform/RegularFile.h"
#include "platform/WebBrowser.h"
#include "shell/Guarded.h"
#include "shell/WidgetEvents.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>

// The file, link and hosted-file slots of the Add pages.

using FileSlots::Kind;
using FileSlots::Pool;

// Gives the two slots of a kind, with slot 1 at index 0. The structs are filled by position: path
// and size are both QLineEdit, and description and remove both QLabel, so a swapped pair would
// still compile and put text in the wrong widget.
std::array<SlotControls, 2> SlotsOf(TForm1 &f, Kind kind)
{
    switch (kind) {
    case Kind::Video:
        return {{{f.LoadMovieFiles01, f.LoadMovieFile1Edit, f.LoadMOVIEFILE01DESCRIPTION, f.moviefile1size,
                  f.UnLoadMovieFile1},
                 {f.LoadMovieFiles02, f.LoadMovieFile2Edit, f.LoadMOVIEFILE02DESCRIPTION, f.moviefile2size,
                  f.UnLoadMovieFile2}}};
    case Kind::Spreadsheet:
        return {{{f.LoadExcelFiles01, f.LoadExcelFile1Edit, f.LoadEXCELFILE01DESCRIPTION, f.Excelfile1size,
                  f.UnLoadExcelFile1},
                 {f.LoadExcelFiles02, f.LoadExcelFile2Edit, f.LoadEXCELFILE02DESCRIPTION, f.Excelfile2size,
                  f.UnLoadExcelFile2}}};
    case Kind::Pdf:
        return {{{f.LoadPdfFiles01, f.LoadPdfFile1Edit, f.LoadPdfFILE1DESCRIPTION, f.pdffile1size, f.UnLoadPdfFile1},
                 {f.LoadPdfFiles02, f.LoadPdfFile2Edit, f.LoadPdfFILE2DESCRIPTION, f.pdffile2size,
                  f.UnLoadPdfFile2}}};
    case Kind::PowerPoint:
        return {{{f.LoadPowerPointFiles01, f.LoadPowerPointFile1Edit, f.LoadPOWERPOINTFILE01DESCRIPTION,
                  f.ppfile1size, f.UnLoadPowerPointFile1},
                 {f.LoadPowerPointFiles02, f.LoadPowerPointFile2Edit, f.LoadPOWERPOINTFILE02DESCRIPTION,
                  f.ppfile2size, f.UnLoadPowerPointFile2}}};
    case Kind::Audio:
        return {{{f.LoadSoundFiles01, f.LoadSoundFile1Edit, f.LoadSOUNDFILE01DESCRIPTION, f.soundfile1size,
                  f.UnLoadSoundFile1},
                 {f.LoadSoundFiles02, f.LoadSoundFile2Edit, f.LoadSOUNDFILE02DESCRIPTION, f.soundfile2size,
                  f.UnLoadSoundFile2}}};
    // Word leaves the switch for the return below, which gives the function a result on every
    // path. With no default label, a compiler can still warn when a new kind has no case here.
    case Kind::Word:
        break;
    }
    return {{{f.LoadWordFiles01, f.LoadWordFile1Edit, f.LoadWORDFILE01DESCRIPTION, f.Wordfile1size,
              f.UnLoadWordFile1},
             {f.LoadWordFiles02, f.LoadWordFile2Edit, f.LoadWORDFILE02DESCRIPTION, f.Wordfile2size,
              f.UnLoadWordFile2}}};
}

// Link n is at index n - 1; callers check that n is 1 to 5 before they index.
std::array<LinkControls, 5> WebLinksOf(TForm1 &f)
{
    return {{{f.LoadURL01, f.LoadWebLink1Edit, f.LoadWeblink1Description, f.UnLoadWebLink1},
             {f.LoadURL02, f.LoadWebLink2Edit, f.LoadWeblink2Description, f.UnLoadWebLink2},
             {f.LoadURL03, f.LoadWebLink3Edit, f.LoadWeblink3Description, f.UnLoadWebLink3},
             {f.LoadURL04, f.LoadWebLink4Edit, f.LoadWeblink4Description, f.UnLoadWebLink4},
             {f.LoadURL05, f.LoadWebLink5Edit, f.LoadWeblink5Description, f.UnLoadWebLink5}}};
}

namespace {

// The size boxes of every slot in the pool.
QList<QLineEdit *> PoolSizeBoxes(TForm1 &f, Pool pool)
{
    QList<QLineEdit *> boxes;
    for (Kind kind : FileSlots::AllKinds()) {
        // Kinds that share a pool share one budget, so a new kind joins the sum through its pool
        // value in FileSlots::Info, with no change here.
        if (FileSlots::Info(kind).pool != pool)
            continue;
        for (const SlotControls &slot : SlotsOf(f, kind))
            boxes.append(slot.size);
    }
    return boxes;
}

// The budget in bytes, the unit MeasureFile returns. It covers all slots of the pool together, not
// a single file.
qint64 PoolBudget(const TForm1 &f, Pool pool)
{
    switch (pool) {
    case Pool::Media:
        return f.MaxMovieFileSize;
    case Pool::Office:
        return f.MaxWordFileSize;
    case Pool::Pdf:
        break;
    }
    return f.MaxPdfFileSize;
}

// The chosen file's size, read without writing to it; a file that cannot be
// read is named to the seller.
bool MeasureFile(const QString &path, qint64 &size)
{
    size = RegularFile::Measure(path);
    if (size < 0) {
        Dialogs::ShowMessage(QStringLiteral("Cannot read the file ") + QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

// The limit is spelled out in this text, so a change to FileSlots::MaxPromptLength has to be made
// here too.
const QString kTooLong = QStringLiteral("Must be less than 250 characters");

// An input box asked again, starting empty, until the answer is short enough.
QString AskShortText(const QString &prompt)
{
    // An empty answer is short enough and ends the loop; LoadFileSlot then puts the default
    // description in its place.
    for (;;) {
        const QString answer = Dialogs::InputBox(QStringLiteral("Tallowmere"), prompt, QString());
        if (answer.size() <= FileSlots::MaxPromptLength)
            return answer;
        Dialogs::ShowMessage(kTooLong);
    }
}

// An input query asked again with the answer until it is short enough; false on Cancel.
bool QueryShortText(const QString &prompt, QString &value)
{
    if (!Dialogs::InputQuery(QStringLiteral("Tallowmere"), prompt, value))
        return false;
    // Cancel during a repeat returns false while value may already hold the rejected long text.
    // Callers therefore pass a local variable and write to the widgets after a true result.
    while (value.size() > FileSlots::MaxPromptLength) {
        Dialogs::ShowMessage(kTooLong);
        if (!Dialogs::InputQuery(QStringLiteral("Tallowmere"), prompt, value))
            return false;
    }
    return true;
}

// A flash dimension prompt asked until accepted; false when it ends the loader.
bool AskFlashDimension(const QString &prompt, const QString &emptyMessage, bool width, QString &answer)
{
    using FileSlots::Dimension;
    for (;;) {
        // Cleared on each round, so a refused answer is not offered again.
        answer.clear();
        if (!Dialogs::InputQuery(QStringLiteral("Tallowmere"), prompt, answer))
            return false;
        // A break below leaves the switch, not the loop, and so asks again. Accepted returns true,
        // while NotWhole shows its message and returns false, which makes LoadFlashfileClick stop
        // without storing the file.
        switch (width ? FileSlots::CheckFlashWidth(answer) : FileSlots::CheckFlashHeight(answer)) {
        case Dimension::Accepted:
            return true;
        case Dimension::Empty:
            Dialogs::ShowMessage(emptyMessage);
            break;
        case Dimension::Letters:
            Dialogs::ShowMessage(QStringLiteral("No letters can be entered"));
            break;
        case Dimension::TooWide:
            Dialogs::ShowMessage(QStringLiteral("Width must be less than 750"));
            break;
        case Dimension::NotWhole:
            Dialogs::ShowMessage(QStringLiteral("Width must be a whole number"));
            return false;
        }
    }
}

// These buttons act on the hosted list's entries. Their state follows the list: on after an add,
// off once the last entry is deleted or the list is cleared.
void SetHostedButtonsEnabled(TForm1 &f, bool enabled)
{
    for (QPushButton *b : {f.ButtonViewUrlfile, f.ButtonDelURLFILE, f.Button21})
        b->setEnabled(enabled);
}

} // namespace

// The kind travels as an int and is cast back to Kind in LoadFileSlot without a check, so the
// number has to come from a Kind value.
void TForm1::LoadVideoSlot(int n) { LoadFileSlot(int(Kind::Video), n); }
void TForm1::LoadSpreadsheetSlot(int n) { LoadFileSlot(int(Kind::Spreadsheet), n); }
void TForm1::LoadPdfSlot(int n) { LoadFileSlot(int(Kind::Pdf), n); }
void TForm1::LoadPowerPointSlot(int n) { LoadFileSlot(int(Kind::PowerPoint), n); }
void TForm1::LoadAudioSlot(int n) { LoadFileSlot(int(Kind::Audio), n); }
void TForm1::LoadWordSlot(int n) { LoadFileSlot(int(Kind::Word), n); }

// Picks a file for slot n and checks it in order: readable, right extension, then, after the
// description prompts, within the pool's budget. Cancelling the file dialog or choosing an
// unreadable file leaves the slot as it was. The new path, description and size are written at the
// very end, once nothing can refuse the file.
void TForm1::LoadFileSlot(int kindNumber, int n)
{
    // Slots count from 1. Without this guard n = 0 would become a huge index in the size_t cast
    // below.
    if (n < 1 || n > 2)
        return;
    const Kind kind = Kind(kindNumber);
    const FileSlots::KindInfo &info = FileSlots::Info(kind);
    const SlotControls slot = SlotsOf(*this, kind)[size_t(n - 1)];

    const QString path = Dialogs::OpenFileName(info.title, QString(), FileSlots::DialogFilter(info.extensions));
    if (path.isEmpty())
        return;
    qint64 size = 0;
    if (!MeasureFile(path, size))
        return;
    // The dialog's filter does not settle the type, as a name can be typed in by hand. A wrong
    // kind empties the path and size even when the slot held a good file before.
    if (!FileSlots::HasExtension(path, info.extensions)) {
        Dialogs::ShowMessage(info.wrongKind);
        slot.path->clear();
        slot.size->clear(); // an emptied slot counts nothing against its pool
        return;
    }

    QString description;
    if (Dialogs::Question(info.question, Dialogs::Yes | Dialogs::No) == Dialogs::Yes)
        description = AskShortText(info.prompt);
    // Both a No and a blank answer end here; slot 2 gets the kind's default text followed by "2".
    if (description.isEmpty())
        description = info.defaultDescription + QString::number(n);

    // The slot's own box is skipped because the new file replaces the old one. With a budget of
    // 1000, other slots at 300 and 200 and this one at 400, the allowance is 500, not 100: a file
    // of 500 fits and one of 501 is refused. An empty box reads as 0.
    qint64 others = 0;
    for (QLineEdit *box : PoolSizeBoxes(*this, info.pool))
        if (box != slot.size)
            others += box->text().toLongLong();
    const qint64 allowance = PoolBudget(*this, info.pool) - others;
    if (size > allowance) {
        // The allowance is negative when the other boxes already add up to more than the budget;
        // the message then names 0 instead.
        Dialogs::ShowMessage(FileSizes::FileTooLargeMessage(qMax<qint64>(0, allowance)));
        // The size box goes on counting the file the slot still holds.
        if (slot.path->text().isEmpty())
            slot.size->clear();
        return;
    }
    slot.path->setText(path);
    slot.description->setText(description);
    // Plain digits without separators, because toLongLong gives 0 for text it cannot parse and the
    // file would then count for nothing.
    slot.size->setText(QString::number(size));
}

// Clearing the size box is what gives the slot's bytes back to its pool; no running total is kept
// elsewhere.
void TForm1::UnloadFileSlot(int kindNumber, int n)
{
    if (n < 1 || n > 2)
        return;
    const SlotControls slot = SlotsOf(*this, Kind(kindNumber))[size_t(n - 1)];
    slot.path->clear();
    slot.description->clear();
    slot.size->clear();
}

// Asks for address and description in turn and stores both at the end, so Cancel at the second
// prompt drops the new address as well and keeps the old link.
void TForm1::EditWebLinkSlot(int n)
{
    if (n < 1 || n > 5)
        return;
    const LinkControls link = WebLinksOf(*this)[size_t(n - 1)];
    const QString blank = QStringLiteral("http://www.");
    // An empty slot offers this prefix to type after. Handing it back unchanged counts as no link
    // and clears the slot below.
    QString address = link.address->text().isEmpty() ? blank : link.address->text();
    if (!QueryShortText(QStringLiteral("Website address, e.g. http://www.example.com"), address))
        return;
    // Lower-cased first so that ".EXE" is refused too, and looked for anywhere in the address, not
    // just at its end.
    if (address.toLower().contains(QLatin1String(".exe"))) {
        Dialogs::ShowMessage(QStringLiteral("Links to .exe files are not allowed"));
        return;
    }
    if (address == blank) {
        link.address->clear();
        link.description->clear();
        return;
    }
    QString description = link.description->text();
    if (!QueryShortText(QStringLiteral("Add a description of the website"), description))
        return;
    // A blank description for slot 3 becomes "Website Link 3".
    if (description.isEmpty())
        description = QStringLiteral("Website Link ") + QString::number(n);
    link.address->setText(address);
    link.description->setText(description);
}

void TForm1::UnloadWebLinkSlot(int n)
{
    if (n < 1 || n > 5)
        return;
    const LinkControls link = WebLinksOf(*this)[size_t(n - 1)];
    link.address->clear();
    link.description->clear();
}

// Loads the one flash file and, if the seller knows them, its dimensions. The path is set last,
// after the prompts can no longer end the handler.
void TForm1::LoadFlashfileClick()
{
    const QString path = Dialogs::OpenFileName(QStringLiteral("Select a Flash File (.swf) to upload"), QString(),
                                               FileSlots::DialogFilter({QStringLiteral(".swf")}));
    if (path.isEmpty())
        return;
    qint64 size = 0;
    if (!MeasureFile(path, size))
        return;
    // Measured against the whole PDF limit by itself: the PDF slots' sizes are not subtracted, and
    // the flash file has no size box that would count against them.
    if (size > MaxPdfFileSize) {
        Dialogs::ShowMessage(FileSizes::FileTooLargeMessage(MaxPdfFileSize));
        return;
    }
    if (!path.toLower().contains(QLatin1String(".swf"))) {
        Dialogs::ShowMessage(QStringLiteral("Error (108) - Not a flash file (.swf)"));
        LoadFlash1Edit->clear();
        return;
    }
    if (Dialogs::Question(QStringLiteral("Do you know the dimensions of the flash file?"), Dialogs::Yes | Dialogs::No)
        == Dialogs::Yes) {
        // Cancel at either prompt leaves everything as it was.
        QString width, height;
        if (!AskFlashDimension(QStringLiteral("Add the width of the flash file (pixels)"),
                               QStringLiteral("A width must be entered"), true, width))
            return;
        if (!AskFlashDimension(QStringLiteral("Add the height of the flash file"),
                               QStringLiteral("A height must be entered"), false, height))
            return;
        // Written once both answers are accepted, so Cancel at the height prompt cannot leave a
        // new width beside an old height.
        FlashFile_width->setText(width);
        FlashFile_Height->setText(height);
        FlashFileX->setText(QStringLiteral("X"));
    }
    LoadFlash1Edit->setText(path);
}

// Empties what LoadFlashfileClick fills, including the "X" shown with the dimensions.
void TForm1::Button4Click()
{
    LoadFlash1Edit->clear();
    FlashFile_Height->clear();
    FlashFile_width->clear();
    FlashFileX->clear();
}

// Background music has its own fixed allowance and shares no pool. Unlike LoadFileSlot, a file
// that is too large also clears the current choice, just as a wrong kind does.
void TForm1::SelectBackgroundMusic()
{
    const QString path = Dialogs::OpenFileName(QStringLiteral("Select a SOUND File to upload"), QString(),
                                               FileSlots::DialogFilter(FileSlots::MusicFilterExtensions()));
    if (path.isEmpty())
        return;
    qint64 size = 0;
    if (!MeasureFile(path, size))
        return;
    // The dialog filters by MusicFilterExtensions, but this separate list decides what is
    // accepted.
    if (!FileSlots::HasExtension(path, FileSlots::MusicExtensions())) {
        Dialogs::ShowMessage(QStringLiteral("Error (118) - Not a sound file"));
        LoadBGMusicEdit->clear();
        return;
    }
    if (size > FileSlots::MusicAllowance) {
        Dialogs::ShowMessage(FileSizes::FileTooLargeMessage(FileSlots::MusicAllowance));
        LoadBGMusicEdit->clear();
        return;
    }
    LoadBGMusicEdit->setText(path);
}

void TForm1::UnloadBGMusicClick() { LoadBGMusicEdit->clear(); }
void TForm1::VideoPaste1Click() { Guarded([this] { MemoVideo1->paste(); }); }
void TForm1::Videopaste2Click() { Guarded([this] { MemoVideo2->paste(); }); }
void TForm1::Button14Click() { MemoVideo1->clear(); }
void TForm1::Button15Click() { MemoVideo2->clear(); }

void TForm1::ButtonAddURLFILEClick()
{
    const QString answer = Dialogs::InputBox(
        QStringLiteral("Tallowmere"), QStringLiteral("Add link to file, e.g. http://www.example.com/picture.jpg"),
        QStringLiteral("http://"));
    if (answer.isEmpty()) {
        Dialogs::ShowMessage(QStringLiteral("Must contain text"));
        return;
    }
    if (answer == QLatin1String("http://")) {
        Dialogs::ShowMessage(QStringLiteral("Must contain a link"));
        return;
    }
    if (answer.contains(QLatin1String(".exe"), Qt::CaseSensitive)) {
        Dialogs::ShowMessage(QStringLiteral("Not allowed"));
        return;
    }
    ListBoxhostedfiles->addItem(answer);
    // The list may be covered by the web preview that ButtonViewUrlfileClick raised, so it is
    // brought to the front to show the new entry.
    Panelhostedlist->raise();
    SetHostedButtonsEnabled(*this, true);
}

void TForm1::ButtonDelURLFILEClick()
{
    if (ListBoxhostedfiles->count() == 0)
        return;
    // The current row is -1 when nothing is selected.
    const int row = ListBoxhostedfiles->currentRow();
    if (row < 0) {
        Dialogs::ShowMessage(QStringLiteral("Select a file to delete - Please try again"));
        return;
    }
    // takeItem removes the item from the list and hands over ownership, so without the delete it
    // would leak.
    delete ListBoxhostedfiles->takeItem(row);
    // After a removal the list can make a neighbouring row current. Dropping the selection means a
    // second click asks for a choice instead of deleting that neighbour.
    ListBoxhostedfiles->setCurrentRow(-1);
    ListBoxhostedfiles->update();
    if (ListBoxhostedfiles->count() == 0)
        SetHostedButtonsEnabled(*this, false);
}

void TForm1::ButtonViewUrlfileClick()
{
    if (ListBoxhostedfiles->count() == 0)
        return;
    const int row = ListBoxhostedfiles->currentRow();
    if (row < 0) {
        Dialogs::ShowMessage(QStringLiteral("Select a file to view - Please try again"));
        return;
    }
    // Covers the list with the preview; ButtonhostbackClick raises the list again.
    Panelhostingwebpreview->raise();
    WebBrowserhostedview->Navigate(ListBoxhostedfiles->item(row)->text());
}

void TForm1::ButtonhostbackClick() { Panelhostedlist->raise(); }

void TForm1::Button21Click()
{
    Guarded([this] { ListBoxhostedfiles->clear(); });
    SetHostedButtonsEnabled(*this, false);
}

// Connects the slot controls to their handlers. Call it once, after the widgets exist: a second
// call would connect the buttons again and run their handlers twice per click.
void TForm1::WireSlots()
{
    // Labels serve as the remove controls and have no clicked signal, so anything that is not a
    // QPushButton goes through WidgetEvents instead.
    auto onClick = [this](QWidget *control, std::function<void()> handler) {
        if (auto *button = qobject_cast<QPushButton *>(control))
            connect(button, &QPushButton::clicked, this, handler);
        else
            WidgetEvents::OnClick(control, std::move(handler));
    };
    for (Kind kind : FileSlots::AllKinds()) {
        const std::array<SlotControls, 2> pair = SlotsOf(*this, kind);
        for (int n = 1; n <= 2; ++n) {
            const SlotControls &slot = pair[size_t(n - 1)];
            // Kind and n are captured by value, since the loop variables are gone by the time a
            // click arrives.
            onClick(slot.load, [this, kind, n] { LoadFileSlot(int(kind), n); });
            onClick(slot.remove, [this, kind, n] { UnloadFileSlot(int(kind), n); });
        }
    }
    const std::array<LinkControls, 5> links = WebLinksOf(*this);
    for (int n = 1; n <= 5; ++n) {
        onClick(links[size_t(n - 1)].load, [this, n] { EditWebLinkSlot(n); });
        onClick(links[size_t(n - 1)].remove, [this, n] { UnloadWebLinkSlot(n); });
    }
    // One row per control without a slot number. The QWidget pointer lets buttons and other
    // widgets share the table, and onClick sorts them out.
    const std::pair<QWidget *, void (TForm1::*)()> handlers[] = {
        {LoadFlashfile, &TForm1::LoadFlashfileClick},
        {Button4, &TForm1::Button4Click},
        {LoadBGmusic, &TForm1::SelectBackgroundMusic},
        {UnloadBGMusic, &TForm1::UnloadBGMusicClick},
        {VideoPaste1, &TForm1::VideoPaste1Click},
        {Videopaste2, &TForm1::Videopaste2Click},
        {Button14, &TForm1::Button14Click},
        {Button15, &TForm1::Button15Click},
        {ButtonAddURLFILE, &TForm1::ButtonAddURLFILEClick},
        {ButtonDelURLFILE, &TForm1::ButtonDelURLFILEClick},
        {ButtonViewUrlfile, &TForm1::ButtonViewUrlfileClick},
        {Buttonhostback, &TForm1::ButtonhostbackClick},
        {Button21, &TForm1::Button21Click},
    };
    // The handler is copied into the lambda by name because a structured binding cannot be
    // captured directly before C++20.
    for (const auto &[control, handler] : handlers)
        onClick(control, [this, handler = handler] { (this->*handler)(); });
    // Starts with the list in front of the preview panel.
    Panelhostedlist->raise();
}
