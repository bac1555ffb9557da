/*
 * Runs the picture side of the main window: one list of up to 30 pictures with captions, a larger
 * view in its own window, and 30 separate slots. Picked files pass through ImageList::Add, which
 * applies the byte budget, before they fill the list box; ImageListBytes carries the running count
 * from one pick to the next. Captions are kept in ImageCaptionLists by path, so moving a row does
 * not lose them. The slots keep their state in their own widgets, found by name through ImageSlot.
 * List and slots meet in ShowImagePreview, which shows a copy of the picture.
 */
#include "shell/TForm1.h"

#include "editors/FileSizes.h"
#include "editors/ImageList.h"
#include "editors/TShowImage.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "platform/RegularFile.h"
#include "shell/Guarded.h"
#include "shell/Program.h"
#include "shell/WidgetEvents.h"
#include "shell/WorkingFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// The image list of the "Images" page, the image window and the 30 image
// slots with their row handlers.

namespace {

const QString PictureFilter = QStringLiteral(
    "Pictures (*.jpg *.jpeg *.bmp *.gif *.png *.tif *.tiff *.mng *.JPG *.JPEG *.BMP *.GIF *.PNG *.TIF *.TIFF);;"
    "All files (*)");
const QString MissingImageMessage = QStringLiteral("Image cannot be located - It may have been moved or deleted:");
constexpr int ListPreviewSide = 86;
constexpr int SlotPreviewSide = 33;

// Key and mouse releases of the list: one selection handler per press.
class ListSelectionFilter : public QObject
{
public:
    // The list is the parent and deletes the filter, so WireImages can create it without keeping
    // the pointer. It is installed on the list and on the viewport because each receives a
    // different kind of event.
    ListSelectionFilter(QListWidget *list, std::function<void()> onKey, std::function<void()> onMouse)
        : QObject(list), m_list(list), m_onKey(std::move(onKey)), m_onMouse(std::move(onMouse))
    {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Keys reach the list, the mouse its viewport (a release it passes
        // on to the list must not count twice).
        if (event->type() == QEvent::KeyRelease && watched == m_list)
            m_onKey();
        else if (event->type() == QEvent::MouseButtonRelease && watched == m_list->viewport())
            m_onMouse();
        // The event is passed on, so the list still handles the key or mouse release itself.
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget *m_list;
    std::function<void()> m_onKey;
    std::function<void()> m_onMouse;
};

void SetPreview(QLabel *label, const QString &path, int side)
{
    const QImage image = Picture::DecodeToFit(path, QSize(side, side));
    label->setPixmap(QPixmap::fromImage(image));
}

QString SelectedPath(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    // Qt can keep a current item that is not selected, so both are tested. Callers take an empty
    // path to mean that nothing is selected.
    return item && item->isSelected() ? item->text() : QString();
}

void SelectRow(QListWidget *list, int row)
{
    // With the signals blocked, no handler connected to the list runs for this change; the caller
    // loads preview and caption itself.
    const QSignalBlocker block(list);
    list->setCurrentRow(row);
}

} // namespace

bool TForm1::OpenPictureDialogT::Execute()
{
    if (MultiSelect) {
        Files = Dialogs::OpenPictureNames(Title, InitialDir, PictureFilter);
        // Both modes fill both fields: several files also set FileName to the first one, or to
        // empty after a cancel, and a single file also forms a list. The result can then be judged
        // from Files alone.
        FileName = Files.value(0);
    } else {
        FileName = Dialogs::OpenPictureName(Title, InitialDir, PictureFilter);
        Files = FileName.isEmpty() ? QStringList() : QStringList{FileName};
    }
    return !Files.isEmpty();
}

TForm1::ImageSlotT TForm1::ImageSlot(int n) const
{
    ImageSlotT slot;
    // A number outside 1 to 30 is answered before any lookup; the click handlers test slot.Edit
    // before they use the slot.
    if (n < 1 || n > ImageList::MaxImages)
        return slot;
    const QString num = QString::number(n);
    auto find = [this](const QString &name) { return ImagesTab->findChild<QWidget *>(name); };
    // Only the load button's name has two digits: slot 7 is "LoadImage07", but "LoadImage7Edit",
    // "imagefile7size", "showimg7" and "UnLoadImage7". A name that is not found on ImagesTab
    // leaves a null pointer.
    slot.Load = qobject_cast<QPushButton *>(find(QStringLiteral("LoadImage%1").arg(n, 2, 10, QLatin1Char('0'))));
    slot.Edit = qobject_cast<QLineEdit *>(find(QStringLiteral("LoadImage") + num + QStringLiteral("Edit")));
    slot.Description = qobject_cast<QLabel *>(find(QStringLiteral("LoadImage") + num + QStringLiteral("Description")));
    slot.Size = qobject_cast<QLineEdit *>(find(QStringLiteral("imagefile") + num + QStringLiteral("size")));
    slot.Preview = qobject_cast<QLabel *>(find(QStringLiteral("showimg") + num));
    slot.UnLoad = qobject_cast<QPushButton *>(find(QStringLiteral("UnLoadImage") + num));
    return slot;
}

void TForm1::WireImages()
{
    connect(ButtonAddImages, &QPushButton::clicked, this, [this] { ButtonAddImagesClick(); });
    connect(ButtonAdd_previously_added_Images, &QPushButton::clicked, this,
            [this] { ButtonAdd_previously_added_ImagesClick(); });
    connect(ButtonImageListclearAll, &QPushButton::clicked, this, [this] { ButtonImageListclearAllClick(); });
    connect(ButtonImageListclearAllProgram, &QPushButton::clicked, this,
            [this] { ButtonImageListclearAllProgramClick(); });
    connect(AddImageCaption, &QPushButton::clicked, this, [this] { AddImageCaptionClick(); });
    WidgetEvents::OnClick(moveQuestionup, [this] { moveQuestionupClick(); });
    WidgetEvents::OnClick(moveQuestiondown, [this] { moveQuestiondownClick(); });
    WidgetEvents::OnClick(ButtonDelProcessImage, [this] { ButtonDelProcessImageClick(); });
    WidgetEvents::OnClick(Imageprocessimages, [this] { ImageprocessimagesClick(); });
    new ListSelectionFilter(ListBoxfilestoprocess, [this] { ListBoxfilestoprocessKeyDown(); },
                            [this] { ListBoxfilestoprocessMouseDown(); });

    for (int n = 1; n <= ImageList::MaxImages; ++n) {
        const ImageSlotT slot = ImageSlot(n);
        // The handlers take n by value, since the loop variable is gone by the time of a click,
        // and look the slot up again from it.
        connect(slot.Load, &QPushButton::clicked, this, [this, n] { LoadImageSlot(n); });
        connect(slot.UnLoad, &QPushButton::clicked, this, [this, n] { UnLoadImageClick(n); });
        WidgetEvents::OnClick(slot.Preview, [this, n] { showimgClick(n); });
    }
}

// ---- The image list ------------------------------------------------------------

void TForm1::ShowImageListControls(bool shown)
{
    for (QWidget *w : {static_cast<QWidget *>(ButtonDelProcessImage), static_cast<QWidget *>(Imageprocessimages),
                       static_cast<QWidget *>(moveQuestionup), static_cast<QWidget *>(moveQuestiondown)}) {
        // These four are hidden as well as disabled, while the two buttons below stay visible and
        // are just greyed out.
        w->setVisible(shown);
        w->setEnabled(shown);
    }
    AddImageCaption->setEnabled(shown);
    ButtonImageListclearAll->setEnabled(shown);
}

void TForm1::LoadListPreview(const QString &path)
{
    // Small pictures keep their size; larger ones are fitted into the frame.
    SetPreview(Imageprocessimages, path, ListPreviewSide);
}

void TForm1::ShowSelectedCaption()
{
    const QString path = SelectedPath(ListBoxfilestoprocess);
    if (path.isEmpty())
        return;
    // A picture without a caption leaves the label as it is, so ListBoxfilestoprocessKeyDown
    // clears the label before calling this.
    const QString caption = ImageList::CaptionOf(ImageCaptionLists.Paths, ImageCaptionLists.Captions, path);
    if (!caption.isEmpty())
        LabelGalleryItemDescription->setText(caption);
}

QStringList TForm1::PickPictures(OpenPictureDialogT &dialog)
{
    dialog.Title = QStringLiteral("Select IMAGE Files to process (30 Images Max)");
    dialog.MultiSelect = true;
    if (!dialog.Execute())
        return {};
    return dialog.Files;
}

void TForm1::AddPickedImages(const QStringList &picked, bool copyToPrevious)
{
    // The list box itself holds the paths, so the present entries are read back from its rows and
    // the box is refilled from the result.
    QStringList current;
    for (int i = 0; i < ListBoxfilestoprocess->count(); ++i)
        current.append(ListBoxfilestoprocess->item(i)->text());
    const ImageList::Addition a = ImageList::Add(current, picked, ImageListBytes, MaxImageFileSize);
    ImageListBytes = a.bytes;
    for (int i = 0; i < a.budgetMessages; ++i)
        Dialogs::ShowMessage(ImageList::BudgetMessage(MaxImageFileSize));

    ListBoxfilestoprocess->clear();
    const QString previous = DataFolder + QStringLiteral("/previous_images");
    // With 28 entries and 5 accepted files, a.entries has 33 paths: the first 30 are listed and
    // the message below appears. Earlier entries are copied again too; one that already lies in
    // the folder is left alone by CopyFileWhole.
    for (const QString &entry : a.entries.mid(0, ImageList::MaxImages)) {
        Guarded([&] {
            ListBoxfilestoprocess->addItem(entry);
            if (copyToPrevious)
                ImageList::CopyIntoFolder(entry, previous);
        });
    }
    if (a.entries.size() > ImageList::MaxImages)
        Dialogs::ShowMessage(QStringLiteral("More than 30 images have been added - Only 30 will be used"));
    ShowImageListControls(!a.entries.isEmpty());
    Guarded([&] {
        // This return leaves just the guarded block; the caption step after it still runs and
        // finds no selection.
        if (a.entries.isEmpty())
            return;
        // Selecting the row is silent, so the preview is loaded here and the caption right after.
        SelectRow(ListBoxfilestoprocess, 0);
        LoadListPreview(ListBoxfilestoprocess->item(0)->text());
    });
    Guarded([this] { ShowSelectedCaption(); });
}

void TForm1::ButtonAddImagesClick()
{
    ImageListChanged = QStringLiteral("yes");
    Guarded([this] {
        // The dialog object is kept between clicks, so a start folder from an earlier click has to
        // be cleared before the flag is looked at.
        OpenPictureDialog1.InitialDir.clear();
        if (StartInDocumentsFlag == QLatin1String("yes")) {
            const QString documents = GetSpecialFolderPath();
            OpenPictureDialog1.InitialDir =
                !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
        }
        const QStringList picked = PickPictures(OpenPictureDialog1);
        if (picked.isEmpty())
            return;
        AddPickedImages(picked, true);
    });
}

void TForm1::ButtonAdd_previously_added_ImagesClick()
{
    ImageListChanged = QStringLiteral("yes");
    Guarded([this] {
        const QString folder = DataFolder + QStringLiteral("/previous_images/");
        if (!QFileInfo(folder).isDir())
            return;
        OpenPictureDialog2.InitialDir = folder;
        const QStringList picked = PickPictures(OpenPictureDialog2);
        if (picked.isEmpty())
            return;
        // No copies are asked for, because this dialog opens in the very folder that holds them.
        AddPickedImages(picked, false);
    });
}

void TForm1::ListBoxfilestoprocessKeyDown()
{
    Guarded([this] {
        const QString path = SelectedPath(ListBoxfilestoprocess);
        if (ListBoxfilestoprocess->count() == 0 || path.isEmpty())
            return;
        // The file may have gone since it was listed. Its row stays, but captioning and the
        // preview are switched off until a row with an existing file is chosen, which turns all
        // the controls on again.
        if (QFileInfo(path).isFile()) {
            LoadListPreview(path);
            LabelGalleryItemDescription->clear();
            ShowImageListControls(true);
            ShowSelectedCaption();
        } else {
            Dialogs::ShowMessage(MissingImageMessage + QStringLiteral("\r\n\r\n") + path);
            AddImageCaption->setEnabled(false);
            Imageprocessimages->hide();
        }
    });
}

void TForm1::ListBoxfilestoprocessMouseDown()
{
    ListBoxfilestoprocessKeyDown();
}

void TForm1::AddImageCaptionClick()
{
    ImageListChanged = QStringLiteral("yes");
    const QString path = SelectedPath(ListBoxfilestoprocess);
    if (path.isEmpty()) {
        Dialogs::ShowMessage(QStringLiteral("Select an image to add a description to - Please try again"));
        return;
    }
    // The present caption is offered for editing. The answer is cut to 248 characters without a
    // message.
    const QString current = ImageList::CaptionOf(ImageCaptionLists.Paths, ImageCaptionLists.Captions, path);
    const QString answer = Dialogs::InputBox(QStringLiteral("Image Description"),
                                             QStringLiteral("Image description"), current)
                               .left(248);
    // An empty answer keeps the old caption, so a caption cannot be blanked this way.
    if (answer.isEmpty())
        return;
    // A new pair is added even when the path already has one; CaptionOf reads from the end, so the
    // newest caption counts. Both lists must grow together, because a path and its caption share
    // an index.
    ImageCaptionLists.Paths.append(path);
    ImageCaptionLists.Captions.append(answer);
    LabelGalleryItemDescription->setText(answer);
}

void TForm1::ButtonImageListclearAllClick()
{
    ImageListChanged = QStringLiteral("yes");
    if (ListBoxfilestoprocess->count() == 0)
        return;
    if (Dialogs::Question(QStringLiteral("Do you want to clear the image list?")) != Dialogs::Yes)
        return;
    ListBoxfilestoprocess->clear();
    LabelGalleryItemDescription->clear();
    // The captions go with the list; otherwise a picture added again later would get its old
    // caption back.
    ImageCaptionLists = ImageCaptionListsT();
    ShowImageListControls(false);
    ImageListBytes = 0;
}

void TForm1::ButtonImageListclearAllProgramClick()
{
    ImageListChanged = QStringLiteral("yes");
    if (ListBoxfilestoprocess->count() == 0)
        return;
    Guarded([this] {
        // Unlike ButtonImageListclearAllClick, this empties the list without asking first.
        ListBoxfilestoprocess->clear();
        for (QWidget *w : {static_cast<QWidget *>(ButtonDelProcessImage), static_cast<QWidget *>(Imageprocessimages),
                           static_cast<QWidget *>(moveQuestionup), static_cast<QWidget *>(moveQuestiondown)})
            w->hide();
        AddImageCaption->setEnabled(false);
        ImageCaptionLists = ImageCaptionListsT();
    });
}

void TForm1::ButtonDelProcessImageClick()
{
    ImageListChanged = QStringLiteral("yes");
    const QString path = SelectedPath(ListBoxfilestoprocess);
    if (path.isEmpty()) {
        Dialogs::ShowMessage(QStringLiteral("Select an image to remove - Please try again"));
        return;
    }
    // Uses the same measure as ImageList::Add does by default, so an unchanged file takes off
    // exactly what it had added.
    ImageListBytes -= ImageList::MeasureFile(path);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    Guarded([this] { delete ListBoxfilestoprocess->takeItem(ListBoxfilestoprocess->currentRow()); });
    LabelGalleryItemDescription->clear();
    ShowImageListControls(false);
    // After a removal the list can make a neighbouring row current. That is undone silently, so
    // that no row looks chosen while its controls are off.
    const QSignalBlocker block(ListBoxfilestoprocess);
    ListBoxfilestoprocess->clearSelection();
    ListBoxfilestoprocess->setCurrentRow(-1);
}

void TForm1::MoveListItemUp(QListWidget *list)
{
    if (!list)
        return;
    const int row = list->currentRow();
    // Row -1 (no current row) and row 0 (already at the top) both stop here, before currentItem()
    // could be used as null.
    if (row <= 0 || !list->currentItem()->isSelected())
        return;
    const QSignalBlocker block(list);
    // With A, B, C and row 2, C is taken out and put in at 1, which gives A, C, B. Taking and
    // inserting the same item keeps its data.
    list->insertItem(row - 1, list->takeItem(row));
    list->setCurrentRow(row - 1);
}

void TForm1::MoveListItemDown(QListWidget *list)
{
    if (!list)
        return;
    const int row = list->currentRow();
    if (row < 0 || row >= list->count() - 1 || !list->currentItem()->isSelected())
        return;
    const QSignalBlocker block(list);
    // Taking the item moves the later rows up by one, so row + 1 lies behind the old neighbour: A,
    // B, C with row 0 becomes B, A, C.
    list->insertItem(row + 1, list->takeItem(row));
    list->setCurrentRow(row + 1);
}

void TForm1::moveQuestionupClick()
{
    Guarded([this] { MoveListItemUp(ListBoxfilestoprocess); });
    ImageListChanged = QStringLiteral("yes");
}

void TForm1::moveQuestiondownClick()
{
    Guarded([this] { MoveListItemDown(ListBoxfilestoprocess); });
    ImageListChanged = QStringLiteral("yes");
}

void TForm1::ImageprocessimagesClick()
{
    // Without a selection the path is empty and ShowImagePreview returns at once.
    Guarded([this] { ShowImagePreview(SelectedPath(ListBoxfilestoprocess)); });
}

// ---- The image window -------------------------------------------------------------

void TForm1::ShowImagePreview(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    try {
        // Comes before the new copy is made, which uses the same base name but may have another
        // suffix.
        Guarded([this] { WorkingFiles::DeletePreviewCopyIn(DataFolder); });
        const QString suffix = QFileInfo(path).suffix();
        const QString lower = suffix.toLower();
        QString copy;
        bool made = false;
        if (lower == QLatin1String("tif") || lower == QLatin1String("tiff")) {
            // The browser draws no TIFF: the window shows a PNG made from it.
            copy = DataFolder + QStringLiteral("/imagepreview001.png");
            const Picture::Decoded d = Picture::Decode(path);
            made = d.ok() && d.image.save(copy, "PNG");
        } else {
            // The suffix keeps its case, and a file without one gets no dot: "photo.JPG" is copied
            // to "imagepreview001.JPG".
            copy = DataFolder + QStringLiteral("/imagepreview001") + (suffix.isEmpty() ? QString() : u'.' + suffix);
            made = ImageList::CopyFileWhole(path, copy);
        }
        // The throw leads to the catch below, so a failed copy, a missing window and any other
        // exception end in the same message.
        if (!made)
            throw std::runtime_error("preview copy");
        BrowserWait(100);
        TShowImage *window = Windows().ShowImage;
        if (!window)
            throw std::runtime_error("image window");
        window->show();
        window->raise();
        window->ShowImageFile(copy);
    } catch (...) {
        Dialogs::ShowMessage(QStringLiteral("Can not display this image"));
    }
}

// ---- The image slots ----------------------------------------------------------------

void TForm1::LoadImageSlot(int n)
{
    const ImageSlotT slot = ImageSlot(n);
    if (!slot.Edit)
        return;
    OpenPictureDialogT dialog;
    dialog.Title = QStringLiteral("Select an IMAGE File to upload");
    const QString documents = GetSpecialFolderPath();
    dialog.InitialDir = !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
    if (!dialog.Execute())
        return;
    const QString path = dialog.FileName;

    QString error;
    const qint64 size = RegularFile::Measure(path, &error);
    // A negative size reports a failure, with the reason in error; zero is a valid size.
    if (size < 0) {
        Dialogs::ShowMessage(QStringLiteral("Cannot open file \"%1\". %2").arg(path, error));
        return;
    }
    // Exactly 500000 bytes pass without a question. A picture of 2500000 bytes is announced as
    // "2.5Mb".
    if (size > 500000
        && Dialogs::Question(QStringLiteral("This image is a very large size (") + FileSizes::MegabytesText(size)
                             + QStringLiteral("Mb)\r\nAre you sure you want to add it?"))
               != Dialogs::Yes)
        return;

    const QString lower = path.toLower();
    static const QStringList kinds = {QStringLiteral(".gif"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                      QStringLiteral(".bmp"), QStringLiteral(".mng"), QStringLiteral(".tif"),
                                      QStringLiteral(".png")};
    // The ending is looked for anywhere in the lower-cased path, which is how ".tiff" files are
    // accepted through ".tif".
    if (std::none_of(kinds.begin(), kinds.end(), [&](const QString &k) { return lower.contains(k); })) {
        Dialogs::ShowMessage(QStringLiteral("Error (101) - Not an image File"));
        slot.Edit->clear();
        return;
    }

    QString description;
    if (Dialogs::Question(QStringLiteral("Do you want to add a description of the image?")) == Dialogs::Yes) {
        // Asks again until the text has at most 250 characters. Exactly 250 are accepted, and so
        // is an empty text.
        for (;;) {
            description = Dialogs::InputBox(QStringLiteral("Tallowmere"),
                                            QStringLiteral("Add a description of the image file"), QString());
            if (description.size() <= 250)
                break;
            Dialogs::ShowMessage(QStringLiteral("Must be less than 250 characters"));
        }
    }

    // Written before the sum is taken, so that the new file counts and the size of the slot's
    // previous file does not.
    slot.Size->setText(QString::number(size));
    qint64 sum = 0;
    for (int i = 1; i <= ImageList::MaxImages; ++i) {
        QLineEdit *box = ImageSlot(i).Size;
        // An empty size box is filled with "0" here, so after one load no slot's size is blank
        // unless it is cleared again.
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
        sum += box->text().toLongLong();
    }
    // A sum equal to the allowance is accepted. With 3000000 allowed and 2800000 in the other
    // slots, a file of 300000 makes 3100000 and is refused.
    if (sum > MaxImageFileSize) {
        Dialogs::ShowMessage(FileSizes::FileTooLargeMessage(MaxImageFileSize));
        slot.Size->clear();
        return;
    }
    // Path, preview and description are set after the last check, so a refused file's path does
    // not reach the slot.
    slot.Edit->setText(path);
    Guarded([&] { SetPreview(slot.Preview, path, SlotPreviewSide); });
    // UnLoadImageClick hides the preview, so a reused slot has to show it again.
    slot.Preview->show();
    slot.Description->setText(description);
}

void TForm1::UnLoadImageClick(int n)
{
    const ImageSlotT slot = ImageSlot(n);
    if (!slot.Edit)
        return;
    slot.Edit->clear();
    slot.Description->clear();
    slot.Size->clear();
    // Hiding keeps the old picture in the label; the next load replaces it before the label is
    // shown.
    slot.Preview->hide();
}

void TForm1::showimgClick(int n)
{
    const ImageSlotT slot = ImageSlot(n);
    // The text of an empty slot is an empty path, for which ShowImagePreview does nothing.
    if (slot.Edit)
        ShowImagePreview(slot.Edit->text());
}
