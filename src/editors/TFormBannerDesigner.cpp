#include "editors/TFormBannerDesigner.h"

#include "editors/EditorValues.h"
#include "platform/ApplicationHook.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "shell/Guarded.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/WidgetEvents.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QUrl>

namespace {

const QString kPreviewPage = QStringLiteral("bannerhtml.html");
const QString kFinalPage = QStringLiteral("bannerhtmlfinal.html");
const QString kStoredPreviewPage = QStringLiteral("bannerhtml2.html");
const QString kFinal1000Page = QStringLiteral("bannerhtmlfinal1000.html");
const QString kFinal1250Page = QStringLiteral("bannerhtmlfinal1250.html");

// A character that would end the cell's background="…" or the page's markup.
QChar UnsafePathCharacter(const QString &path)
{
    // Tested in this order, not by place in the path: "a<b&c.jpg" gives '&', although '<' comes
    // first in the name.
    for (const QChar c : {QChar(u'&'), QChar(u'"'), QChar(u'<'), QChar(u'>')})
        if (path.contains(c))
            return c;
    // A null QChar means nothing was found; callers test it with isNull().
    return QChar();
}

// Draws the decoded picture at the size BannerDesign returns and saves it as a JPEG. If decoding
// fails the target is not touched, and the caller goes on with the source.
bool ReduceOwnPicture(const QString &source, const QString &target)
{
    const Picture::Decoded decoded = Picture::Decode(source);
    if (!decoded.ok())
        return false;
    const QSize size = BannerDesign::ReducedSize(decoded.image.size());
    QImage reduced(size, QImage::Format_RGB32);
    // JPEG has no transparency, so see-through parts of a GIF or PNG become white. Without the
    // fill they would show uninitialised memory.
    reduced.fill(Qt::white);
    {
        // The painter has its own block so that painting has ended before the image is saved.
        QPainter painter(&reduced);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), decoded.image);
    }
    return Picture::WriteJpeg(reduced, target, 100, false);
}
} // namespace

TFormBannerDesigner::TFormBannerDesigner(QWidget *parent) : QWidget(parent)
{
    // Creates the widgets that the rest of the constructor uses, so it has to run first.
    setupUi(this);
    setObjectName(QStringLiteral("FormBannerDesigner"));
    setWindowTitle(QStringLiteral("Banner Designer"));
    ComboBoxBannerTextSize->setEditText(QStringLiteral("4"));

    // The array index is the position number: CheckedPosition returns it and LoadBannerSettings
    // indexes with the result of PositionFromAlign. This order must therefore match the one in
    // BannerDesign.
    QRadioButton *buttons[] = {RadioButtonTopleft,    RadioButtonTopCenter,    RadioButtonTopRight,
                               RadioButtonMiddleLeft, RadioButtonMiddleCenter, RadioButtonMiddleRight,
                               RadioButtonBottomLeft, RadioButtonBottomCenter, RadioButtonBottomRight};
    for (int i = 0; i < BannerDesign::PositionCount; ++i) {
        PositionButtons[i] = buttons[i];
        // Moving the choice toggles two buttons, one off and one on. Reacting to "on" alone gives
        // one rebuild per change. The signal also fires when code calls setChecked.
        connect(buttons[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButtonTopleftClick();
        });
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("Edit Text"), this, [this] { Button17Click(); });
    PopupMenu1->addAction(QStringLiteral("Text Color"), this, [this] { Button18Click(); });
    PopupMenu1->addAction(QStringLiteral("Text Font"), this, [this] { TextFont1Click(); });
    PopupMenu1->addAction(QStringLiteral("Text Size"), this, [this] { TextSize1Click(); });
    PopupMenu1->addAction(QStringLiteral("__________"))->setEnabled(false);
    PopupMenu1->addAction(QStringLiteral("Use an Image"), this, [this] { Button11Click(); });

    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
    connect(Button17, &QPushButton::clicked, this, [this] { Button17Click(); });
    connect(Button18, &QPushButton::clicked, this, [this] { Button18Click(); });
    connect(BitBtn20, &QPushButton::clicked, this, [this] { BitBtn20Click(); });
    connect(BitBtnApplyBanner, &QPushButton::clicked, this, [this] { BitBtnApplyBannerClick(); });
    // This signal also fires when code sets the font, which is why FormShow and LoadBannerSettings
    // block signals around setCurrentFont.
    connect(scFontComboBox2, &QFontComboBox::currentFontChanged, this, [this] { scFontComboBox2Change(); });
    // activated comes only from a pick by the user, so filling the box from code starts no
    // rebuild.
    connect(ComboBoxBannerTextSize, &QComboBox::activated, this,
            [this](int index) { ComboBoxBannerTextSizeChange(index); });
    ComboBoxBannerTextSize->installEventFilter(this);
    WidgetEvents::OnListPick(ListBoxBannerList, [this] { ListBoxBannerListMouseDown(); });

    // The hook captures this window, so the destructor must remove it by its id; otherwise it
    // could be called on a destroyed object.
    m_hookId = ApplicationHook::Add(
        [this](QObject *target, QEvent *event) { return ApplicationEvents1Message(target, event); });
}

TFormBannerDesigner::~TFormBannerDesigner()
{
    ApplicationHook::Remove(m_hookId);
}

// Falls back to the middle when no button is checked, so the result is a valid position either
// way.
int TFormBannerDesigner::CheckedPosition() const
{
    for (int i = 0; i < BannerDesign::PositionCount; ++i)
        if (PositionButtons[i]->isChecked())
            return i;
    return BannerDesign::MiddleCenter;
}

// ---- Pages ----------------------------------------------------------------------------

QString TFormBannerDesigner::MeasuredHeight(const QString &picture) const
{
    // The pages take their sizes as text: a 750x200 picture gives "200", and one whose size can't
    // be read gives "300".
    const QSize size = Picture::ReadSize(picture);
    return size.isValid() ? QString::number(size.height()) : QStringLiteral("300");
}

bool TFormBannerDesigner::WritePage(const QString &name, const QString &width, const QString &height,
                                    const QString &picture)
{
    const QString path = BannersFolder() + name;
    KeepForCancel(path);
    return TextFile::SaveLines(path, BannerDesign::FragmentLines(width, height, picture, CheckedPosition(), Settings));
}

void TFormBannerDesigner::ShowBanner(const QString &picture, const QString &previewPage, const QString &cellPicture,
                                     FinalPages finals)
{
    struct PageToWrite
    {
        QString name;
        QString width;
        QString cellPicture;
    };
    const QString banner = QStringLiteral("banner.jpg");
    QList<PageToWrite> pages;
    if (finals == FinalPages::AllWidths)
        pages << PageToWrite{kFinal1250Page, QStringLiteral("1250"), banner}
              << PageToWrite{kFinal1000Page, QStringLiteral("1000"), banner};
    if (finals != FinalPages::None)
        pages << PageToWrite{kFinalPage, QStringLiteral("750"), banner};
    pages << PageToWrite{previewPage, QStringLiteral("750"), cellPicture};

    const QString height = MeasuredHeight(picture);
    for (const PageToWrite &page : pages) {
        if (!WritePage(page.name, page.width, height, page.cellPicture)) {
            ShowBlank();
            return;
        }
    }
    ShowPage(previewPage);
    CurrentPicture = picture;
}

void TFormBannerDesigner::ShowPage(const QString &name)
{
    WebBrowserBannerPreview->Navigate(QUrl::fromLocalFile(BannersFolder() + name));
}

// Drops the picture along with the preview: ApplyBanner reads "none" as having no picture to
// publish.
void TFormBannerDesigner::ShowBlank()
{
    WebBrowserBannerPreview->Navigate(QStringLiteral("about:blank"));
    CurrentPicture = QStringLiteral("none");
}

void TFormBannerDesigner::KeepForCancel(const QString &path)
{
    if (m_keptForCancel.contains(path))
        return;
    // Our own pages and the reduced picture; anything far larger is not ours to keep.
    constexpr qint64 largestKept = 16 * 1024 * 1024;
    std::optional<QByteArray> content;
    QByteArray bytes;
    if (RegularFile::ReadAll(path, bytes, largestKept))
        content = bytes;
    m_keptForCancel.insert(path, content);
}

void TFormBannerDesigner::RestoreKeptFiles()
{
    for (auto it = m_keptForCancel.cbegin(); it != m_keptForCancel.cend(); ++it) {
        if (!it.value()) {
            QFile::remove(it.key());
            continue;
        }
        QSaveFile out(it.key());
        if (out.open(QIODevice::WriteOnly) && out.write(*it.value()) == it.value()->size())
            out.commit();
    }
    m_keptForCancel.clear();
}

// ---- Showing --------------------------------------------------------------------------

void TFormBannerDesigner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance on un-minimising. Loading
    // then would replace unsaved edits with banner.dat.
    if (!event->spontaneous())
        FormShow();
}

void TFormBannerDesigner::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Closed without "Use Banner": the listing keeps the banner it had, and
    // the next showing finds the files as they were.
    if (!event->spontaneous() && !m_applied)
        Guarded([this] { RestoreKeptFiles(); });
}

void TFormBannerDesigner::FormShow()
{
    m_applied = false;
    m_keptForCancel.clear();
    Guarded([this] { ProgramFolderPath = ProgramFolder(); });
    Guarded([this] {
        const QSignalBlocker block(ListBoxBannerList);
        ListBoxBannerList->clear();
        ListBoxBannerList->addItems(BannerDesign::BannerPictureCatalogue());
    });
    Guarded([this] { LoadBannerSettings(); });
    RadioButtonTopleftClick();
    Guarded([this] { ShowBannerFont(); });
    TForm1 *form1 = Windows().Form1;
    if (form1 && form1->BannerDesignerShowCount >= 1 && RememberedListIndex >= 0
        && RememberedListIndex < ListBoxBannerList->count()) {
        const QSignalBlocker block(ListBoxBannerList);
        ListBoxBannerList->setCurrentRow(RememberedListIndex);
    }
    if (form1)
        ++form1->BannerDesignerShowCount;
}

void TFormBannerDesigner::LoadBannerSettings()
{
    const BannerDesign::StoredBanner stored = BannerDesign::ReadBannerDat(BannersFolder() + QStringLiteral("banner.dat"));
    if (!stored.Exists)
        return;
    Guarded([&] {
        {
            const QSignalBlocker block(CheckBoxShowBanner);
            CheckBoxShowBanner->setChecked(stored.UseBanner != QLatin1String("no"));
        }
        Settings = stored.Text;
        BannerDesign::ApplyDefaults(Settings);

        const QString fileName = BannerDesign::PictureFileName(stored.Bannerused);
        int match = -1;
        for (int i = 0; i < ListBoxBannerList->count() && match < 0; ++i)
            if (ListBoxBannerList->item(i)->text().compare(fileName, Qt::CaseInsensitive) == 0)
                match = i;
        if (match >= 0) {
            const QSignalBlocker block(ListBoxBannerList);
            ListBoxBannerList->setCurrentRow(match);
            RememberedListIndex = match;
            Guarded([&] { PreviewListBanner(ListBoxBannerList->item(match)->text()); });
        } else if (!stored.Bannerused.isEmpty() && QFileInfo(stored.Bannerused).isFile()) {
            StoredPicture = stored.Bannerused;
            Guarded([this] { PreviewUserBanner(); });
        }
        Guarded([this] { ComboBoxBannerTextSize->setEditText(Settings.Size); });
        const int position = BannerDesign::PositionFromAlign(stored.AlignH, stored.AlignV);
        PositionButtons[position]->setChecked(true);
        StoredPicture = stored.Bannerused;
    });
}

void TFormBannerDesigner::PreviewListBanner(const QString &item)
{
    if (item.isEmpty() || item == QLatin1String("No Banner")) {
        ShowBlank();
        return;
    }
    ShowBanner(BannersFolder() + item, kStoredPreviewPage, item, FinalPages::None);
}

void TFormBannerDesigner::PreviewUserBanner()
{
    const QString picture = StoredPicture;
    if (picture.isEmpty() || !UnsafePathCharacter(picture).isNull()) {
        ShowBlank();
        return;
    }
    ShowBanner(picture, kStoredPreviewPage, picture, FinalPages::None);
}

// ---- Rebuilds -------------------------------------------------------------------------

void TFormBannerDesigner::RadioButtonTopleftClick()
{
    BannerDesign::ApplyDefaults(Settings);
    if (CurrentPicture == QLatin1String("No Banner") || CurrentPicture.isEmpty()) {
        ShowBlank();
        return;
    }
    const QString picture = CurrentPicture;
    ShowBanner(picture, kPreviewPage, picture, FinalPages::AllWidths);
}

void TFormBannerDesigner::WriteBannerHtml()
{
    BannerDesign::ApplyDefaults(Settings);
    QListWidgetItem *selected = ListBoxBannerList->currentItem();
    if (!selected || selected->text() == QLatin1String("No Banner")) {
        ShowBlank();
        return;
    }
    const QString picture = BannersFolder() + selected->text();
    ShowBanner(picture, kPreviewPage, picture, FinalPages::Narrow);
}

void TFormBannerDesigner::ListBoxBannerListMouseDown()
{
    // A click with no current row is ignored; WriteBannerHtml would otherwise blank the preview.
    if (ListBoxBannerList->currentItem())
        WriteBannerHtml();
}

bool TFormBannerDesigner::eventFilter(QObject *watched, QEvent *event)
{
    // Fills the size list on focus without consuming the event, so the box still receives it.
    if (watched == ComboBoxBannerTextSize && event->type() == QEvent::FocusIn)
        ComboBoxBannerTextSizeEnter();
    return QWidget::eventFilter(watched, event);
}

// ---- Text -----------------------------------------------------------------------------

void TFormBannerDesigner::Button17Click()
{
    Guarded([this] {
        // The dialog edits a copy, so cancelling or entering a refused text leaves Settings.Text
        // unchanged.
        QString text = Settings.Text;
        if (!Dialogs::InputQuery(QStringLiteral("Banner Text"), QStringLiteral("Enter banner text"), text))
            return;
        const QString problem = BannerDesign::TextProblem(text);
        if (!problem.isEmpty()) {
            Dialogs::ShowMessage(problem);
            return;
        }
        Settings.Text = text;
        RadioButtonTopleftClick();
    });
}

void TFormBannerDesigner::Button18Click()
{
    if (Settings.TextColor.isEmpty())
        Settings.TextColor = QStringLiteral("ffffff");
    static QColor dialogColour(Qt::black); // the dialog keeps its last colour
    bool ok = false;
    // Six hex digits become the starting colour: "ff8000" parses to 16744448, which is red 255,
    // green 128, blue 0. Text that doesn't parse, or has another length, leaves the last dialog
    // colour as the start.
    const int rgb = Settings.TextColor.toInt(&ok, 16);
    if (ok && Settings.TextColor.size() == 6)
        dialogColour = QColor::fromRgb(QRgb(rgb));
    QColor picked = dialogColour;
    if (!Dialogs::PickColor(picked))
        return;
    dialogColour = picked;
    Settings.TextColor = EditorValues::HexColor(picked).toLower();
    RadioButtonTopleftClick();
}

// The box names the face the banner is written with, also one that this
// machine only has a stand-in for (arial: Liberation Sans, which the list
// then marks).
void TFormBannerDesigner::ShowBannerFont()
{
    const QSignalBlocker block(scFontComboBox2);
    scFontComboBox2->setCurrentFont(QFont(Settings.Font));
    scFontComboBox2->setEditText(Settings.Font);
}

void TFormBannerDesigner::scFontComboBox2Change()
{
    const QString family = scFontComboBox2->currentFont().family();
    if (family.isEmpty())
        return;
    Settings.Font = family;
    RadioButtonTopleftClick();
}

void TFormBannerDesigner::ComboBoxBannerTextSizeChange(int index)
{
    Guarded([this, index] {
        // Rows 0 to 3 stand for sizes "1" to "4", so row 2 gives "3". Another index keeps the size
        // but still rebuilds.
        if (index >= 0 && index < 4)
            Settings.Size = QString::number(index + 1);
        RadioButtonTopleftClick();
    });
}

void TFormBannerDesigner::ComboBoxBannerTextSizeEnter()
{
    // More than one entry means the list was filled by an earlier call.
    if (ComboBoxBannerTextSize->count() > 1)
        return;
    // clear() and addItems() change the edit text, since the first added entry becomes current and
    // shows "1". The text is saved here and put back after deselecting, so "4" remains "4".
    const QString text = ComboBoxBannerTextSize->currentText();
    const QSignalBlocker block(ComboBoxBannerTextSize);
    ComboBoxBannerTextSize->clear();
    ComboBoxBannerTextSize->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    ComboBoxBannerTextSize->setCurrentIndex(-1);
    ComboBoxBannerTextSize->setEditText(text);
}

void TFormBannerDesigner::TextFont1Click()
{
    scFontComboBox2->showPopup();
}

void TFormBannerDesigner::TextSize1Click()
{
    // Fills the list first, as the box may not have had focus yet and an empty one would open no
    // popup.
    ComboBoxBannerTextSizeEnter();
    ComboBoxBannerTextSize->showPopup();
}

// ---- Own picture ----------------------------------------------------------------------

void TFormBannerDesigner::Button11Click()
{
    Dialogs::ShowMessage(QStringLiteral("Note: The best image size to use is 750x200"));
    BannerDesign::ApplyDefaults(Settings);

    QString folder = QDir::homePath();
    if (TForm1 *form1 = Windows().Form1; form1 && form1->StartInDocumentsFlag == QLatin1String("yes")) {
        const QString documents = form1->GetSpecialFolderPath();
        if (!documents.isEmpty() && QFileInfo(documents).isDir())
            folder = documents;
    }
    QString path = Dialogs::OpenPictureName(QStringLiteral("Select an image"), folder,
                                            QStringLiteral("Pictures (*.gif *.jpg *.jpeg *.png);;All files (*)"));
    if (path.isEmpty())
        return;

    const QFileInfo info(path);
    const qint64 bytes = info.isFile() ? info.size() : -1;
    const QChar unsafe = UnsafePathCharacter(path);
    if (!unsafe.isNull()) {
        QString shown = path;
        shown.replace(QLatin1String("&"), QLatin1String("&&"));
        const QString mark = unsafe == u'&' ? QStringLiteral("&&") : QString(unsafe);
        Dialogs::ShowMessage(QStringLiteral("Could not add this image because it contains \"%1\":\r\n\r\n").arg(mark)
                             + shown
                             + QStringLiteral("\r\n\r\nPlease rename so that the %1 character is removed, then re-add the image")
                                   .arg(mark));
        return;
    }
    if (bytes < 0) {
        Dialogs::ShowMessage(QStringLiteral("The picture cannot be read:\r\n\r\n") + path);
        return;
    }
    if (bytes > 350000) {
        Dialogs::ShowMessage(QStringLiteral("File is too large. It Must be less than 350Kb"));
        return;
    }
    const QString lower = path.toLower();
    if (!lower.contains(QLatin1String(".gif")) && !lower.contains(QLatin1String(".jpg"))
        && !lower.contains(QLatin1String(".jpeg")) && !lower.contains(QLatin1String(".png"))) {
        Dialogs::ShowMessage(QStringLiteral("Banner image must be a .gif .jpg or .png"));
        return;
    }

    Guarded([&] {
        if (BannerDesign::NeedsReduction(Picture::ReadSize(path))) {
            const QString resized = BannersFolder() + QStringLiteral("resized.jpg");
            KeepForCancel(resized);
            if (ReduceOwnPicture(path, resized))
                path = resized;
        }
    });

    ShowBanner(path, kPreviewPage, path, FinalPages::Narrow);
}

// ---- Use Banner / Cancel --------------------------------------------------------------

void TFormBannerDesigner::BitBtnApplyBannerClick()
{
    ApplyBanner();
}

void TFormBannerDesigner::ApplyBanner()
{
    const bool include = Dialogs::Question(QStringLiteral("Do you want to include this banner in your listings?"))
        == Dialogs::Yes;
    CheckBoxShowBanner->setChecked(include);

    StoredPicture = CurrentPicture;
    BannerDesign::TextSettings stored = Settings;
    BannerDesign::ApplyDefaults(stored, false);
    Guarded([&] {
        BannerDesign::WriteBannerDat(BannersFolder() + QStringLiteral("banner.dat"), include, StoredPicture, stored,
                                     CheckedPosition());
    });

    const QStringList targets = {BannersFolder() + QStringLiteral("banner.jpg"),
                                 ProgramFolderPath + QStringLiteral("banner.jpg")};
    const bool hasPicture = !CurrentPicture.isEmpty() && CurrentPicture != QLatin1String("none")
        && CurrentPicture != QLatin1String("No Banner") && QFileInfo(CurrentPicture).isFile();
    for (const QString &target : targets) {
        Guarded([&] {
            // No picture: no old banner may be published in its place.
            if (!hasPicture)
                QFile::remove(target);
            else
                RegularFile::Copy(CurrentPicture, target); // whole, or the old file stays
        });
    }

    m_applied = true;
    if (OpenedFromMainWindow == QLatin1String("yes")) {
        OpenedFromMainWindow.clear();
        Guarded([] {
            if (TForm1 *form1 = Windows().Form1)
                form1->PreviewUseTheseSettingsClick();
        });
    }
    close();
}

void TFormBannerDesigner::BitBtn20Click()
{
    // m_applied is still false here, so hideEvent undoes the trial pages.
    close();
}

// ---- Window ---------------------------------------------------------------------------

bool TFormBannerDesigner::ApplicationEvents1Message(QObject *target, QEvent *event)
{
    if (!WidgetEvents::IsRightPressIn(target, event, WebBrowserBannerPreview))
        return false;
    // The cast relies on IsRightPressIn having accepted the event as a mouse press, so it must
    // stay behind that check.
    PopupMenu1->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    return true;
}

void TFormBannerDesigner::FormResize()
{
    // The limits are 780 by 331, but a smaller size is raised to one pixel above: width 700
    // becomes 781, while 780 stays.
    const int w = width() < 780 ? 781 : width();
    const int h = height() < 331 ? 332 : height();
    // resize() leads back here through resizeEvent. The new size passes both tests, so the second
    // round ends without another resize.
    if (w != width() || h != height())
        resize(w, h);
}

void TFormBannerDesigner::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}
