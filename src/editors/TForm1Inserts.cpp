#include "shell/TForm1.h"

#include "editors/EditorInserts.h"
#include "editors/FileSizes.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTimer>

// The editors' inserts of links, pictures, lists and tables. What the editor
// cannot insert itself goes through a small page in a hidden browser, which
// is selected, copied and pasted into the editor once it has loaded.

namespace {

const QString kCaption = QStringLiteral("Tallowmere");

QString FragmentFile(const TForm1 *f, const char *name)
{
    return f->DataFolder + QStringLiteral("/") + QLatin1String(name);
}

// The shown editor takes the keyboard; an editor on a covered tab cannot.
void FocusIfShown(TForm1 *f, WebBrowser *editor)
{
    const int tab = editor == f->WebBrowserHtmlEditor ? 0 : 1;
    if (f->PageControl1->currentIndex() == tab)
        f->FocusEditor(editor);
}

// ---- Insert Link ----------------------------------------------------------------------

void InsertLink(TForm1 *f, WebBrowser *editor, const QString &prompt)
{
    f->HideAllEditorHoverImages();
    QString address;
    for (;;) {
        if (!Dialogs::InputQuery(kCaption, prompt, address))
            return;
        if (address.size() > EditorInserts::MaxLinkLength) {
            Dialogs::ShowMessage(QStringLiteral("Must be less than 250 characters"));
            continue;
        }
        // A link that runs script when clicked is no website address.
        if (EditorInserts::IsScriptAddress(address)) {
            Dialogs::ShowMessage(QStringLiteral("Not a website address - Please try again"));
            continue;
        }
        break;
    }
    editor->EnsureCaret();
    // An empty answer is sent as an empty text, not as no value.
    TForm1::EditorCommand(editor, QStringLiteral("createlink"),
                          address.isNull() ? QStringLiteral("") : EditorInserts::LinkAddress(address));
}

// ---- Insert Image ---------------------------------------------------------------------

// The kinds the editor's browser shows; anything else is not inserted.
bool ShowablePicture(const QString &path, int &width)
{
    // Only the kind and the stored width matter: decode as small as the
    // picture layer allows.
    const Picture::Decoded picture = Picture::Decode(path, [](QSize) { return QSize(1, 1); });
    if (!picture.ok())
        return false;
    using F = Picture::Format;
    if (picture.format != F::Jpeg && picture.format != F::Png && picture.format != F::Gif
        && picture.format != F::Bmp)
        return false;
    width = picture.sourceSize.width();
    return true;
}

void InsertImage(TForm1 *f, WebBrowser *editor, const QString &wrongKind)
{
    f->HideAllEditorHoverImages();
    QString folder = QDir::homePath();
    if (f->StartInDocumentsFlag == QLatin1String("yes")) {
        const QString documents = f->GetSpecialFolderPath();
        if (!documents.isEmpty() && QFileInfo(documents).isDir())
            folder = documents;
    }
    const QString path = Dialogs::OpenPictureName(
        QStringLiteral("Select an IMAGE File to upload)"), folder,
        QStringLiteral("Pictures (*.gif *.jpg *.jpeg *.bmp *.tiff *.tif *.png);;All files (*)"));
    if (path.isEmpty())
        return;

    // Measured by reading only: the seller's file is never opened for writing.
    QString error;
    const qint64 size = RegularFile::Measure(path, &error);
    if (size < 0) {
        QString shown = path;
        shown.replace(QLatin1String("&"), QLatin1String("&&"));
        Dialogs::ShowMessage(QStringLiteral("Cannot open file \"%1\". %2").arg(shown, error));
        return;
    }

    // These would break out of the picture's src="..." in the editor and the page.
    const QChar unsafe = EditorInserts::UnsafePathCharacter(path);
    if (!unsafe.isNull()) {
        Dialogs::ShowMessage(EditorInserts::UnsafePathMessage(path, unsafe));
        return;
    }
    if (size > f->MaxImageFileSize) {
        Dialogs::ShowMessage(FileSizes::FileTooLargeMessage(f->MaxImageFileSize));
        return;
    }
    if (!EditorInserts::HasPictureName(path)) {
        Dialogs::ShowMessage(wrongKind);
        return;
    }

    int width = 0;
    if (!ShowablePicture(path, width))
        return;
    // The browser reads the picture's name as an address: "#" or "?" in a
    // file name would cut it short, "%20" would name another file.
    const QString address = EditorInserts::PictureAddress(path);
    if (width <= EditorInserts::MaxPictureWidth) {
        editor->EnsureCaret();
        TForm1::EditorCommand(editor, QStringLiteral("insertimage"), address);
        return;
    }
    // Wider pictures come in scaled to the page's width.
    const QString page = FragmentFile(f, "img.html");
    if (!TextFile::SavePage(page, EditorInserts::WidePicturePageLines(address))) {
        Dialogs::ShowMessage(QStringLiteral("Error"));
        return;
    }
    f->LoadFragmentPage(f->WebBrowserHiddenBullets, page);
    FocusIfShown(f, editor);
}

// ---- Insert List ------------------------------------------------------------------------

void InsertList(TForm1 *f, bool ordered)
{
    QString text = QStringLiteral("10");
    if (!Dialogs::InputQuery(kCaption, QStringLiteral("Enter number of bullet points"), text))
        return;
    int items = 0;
    const QString problem =
        EditorInserts::CountProblem(text, QStringLiteral("Bullet points number"), EditorInserts::MaxListItems, items);
    if (!problem.isEmpty()) {
        Dialogs::ShowMessage(problem);
        return;
    }
    const QString page = FragmentFile(f, "bullets.html");
    if (!TextFile::SavePage(page, EditorInserts::ListPageLines(items, ordered))) {
        Dialogs::ShowMessage(QStringLiteral("Error"));
        return;
    }
    f->LoadFragmentPage(f->WebBrowserHiddenBullets, page);
    FocusIfShown(f, f->WebBrowserHtmlEditor);
}

// ---- Insert Table -----------------------------------------------------------------------

void InsertTable(TForm1 *f, WebBrowser *hidden, const char *pageName)
{
    f->HideAllEditorHoverImages();
    QString columnsText = QStringLiteral("2");
    if (!Dialogs::InputQuery(kCaption, QStringLiteral("Enter number of columns"), columnsText))
        return;
    QString rowsText = QStringLiteral("5");
    if (!Dialogs::InputQuery(kCaption, QStringLiteral("Enter number of rows"), rowsText))
        return;
    int rows = 0;
    int columns = 0;
    QString problem = EditorInserts::CountProblem(rowsText, QStringLiteral("Row number"), EditorInserts::MaxTableCells, rows);
    if (problem.isEmpty())
        problem = EditorInserts::CountProblem(columnsText, QStringLiteral("Column number"), EditorInserts::MaxTableCells,
                                              columns);
    if (!problem.isEmpty()) {
        Dialogs::ShowMessage(problem);
        return;
    }
    const QString page = FragmentFile(f, pageName);
    if (!TextFile::SavePage(page, EditorInserts::TablePageLines(rows, columns))) {
        Dialogs::ShowMessage(QStringLiteral("Cannot create file \"%1\"").arg(QDir::toNativeSeparators(page)));
        return;
    }
    f->LoadFragmentPage(hidden, page);
    TForm1::BrowserWait(100);
}

// ---- Paste -----------------------------------------------------------------------------

// Whether this completion is the load that the latest insert started, and it
// loaded; it pastes once. A load that insert cut short, or one that no insert
// started, pastes nothing.
bool TakeFragmentLoad(TForm1 *f, WebBrowser *hidden)
{
    const auto wanted = f->FragmentLoadWanted.constFind(hidden);
    if (wanted == f->FragmentLoadWanted.cend() || hidden->url() != *wanted || !hidden->LastLoadSucceeded())
        return false;
    f->FragmentLoadWanted.erase(wanted);
    return true;
}

void PasteFragment(TForm1 *f, WebBrowser *hidden, WebBrowser *target)
{
    if (!TakeFragmentLoad(f, hidden))
        return;
    // Not inside the load signal: the commands wait for the browsers' answers.
    QTimer::singleShot(0, f, [hidden, target] {
        if (!hidden->ExecCommand(QStringLiteral("selectall")).ran)
            return;
        if (!hidden->ExecCommand(QStringLiteral("copy")).ran)
            return;
        // An editor under a spell check takes nothing in.
        if (!target->isEnabled())
            return;
        target->EnsureCaret();
        target->ExecCommand(QStringLiteral("paste"));
    });
}

} // namespace

void TForm1::EhyperlinkClick()
{
    InsertLink(this, WebBrowserHtmlEditor, QStringLiteral("Type website address, e.g. www.example.com"));
}

void TForm1::Image63Click()
{
    InsertLink(this, WebBrowserHtmlEditor2, QStringLiteral("Enter website address, e.g. http://www.example.com"));
}

void TForm1::EimageClick() { InsertImage(this, WebBrowserHtmlEditor, QStringLiteral("Error (115) - Not an image file")); }
void TForm1::Image68Click() { InsertImage(this, WebBrowserHtmlEditor2, QStringLiteral("Error (117) - Not an image file")); }
void TForm1::EbulletsClick() { InsertList(this, false); }
void TForm1::EorderedClick() { InsertList(this, true); }
void TForm1::Image53Click() { EbulletsClick(); }
void TForm1::Image65Click() { EbulletsClick(); }
void TForm1::Image54Click() { EorderedClick(); }
void TForm1::Image66Click() { EorderedClick(); }
void TForm1::EtableClick() { InsertTable(this, WebBrowserhiddentable, "tableinput.html"); }
void TForm1::tablec2Click() { InsertTable(this, WebBrowserhiddentable2, "tableinput2.html"); }

void TForm1::LoadFragmentPage(WebBrowser *hidden, const QString &file)
{
    // Each load has an address of its own, so its completion names its insert.
    QUrl url = QUrl::fromLocalFile(file);
    url.setQuery(QStringLiteral("insert=%1").arg(++FragmentLoadsStarted));
    FragmentLoadWanted.insert(hidden, url);
    hidden->Navigate(url);
}

void TForm1::WebBrowserHiddenBulletsDocumentComplete()
{
    // The list or picture goes to the editor whose tab shows now.
    WebBrowser *target = PageControl1->currentIndex() == 0 ? WebBrowserHtmlEditor : WebBrowserHtmlEditor2;
    PasteFragment(this, WebBrowserHiddenBullets, target);
}

void TForm1::WebBrowserhiddentableDocumentComplete()
{
    PasteFragment(this, WebBrowserhiddentable, WebBrowserHtmlEditor);
}

void TForm1::WebBrowserhiddentable2DocumentComplete()
{
    PasteFragment(this, WebBrowserhiddentable2, WebBrowserHtmlEditor2);
}

void TForm1::WireEditorInserts()
{
    for (WebBrowser *hidden : {WebBrowserHiddenBullets, WebBrowserhiddentable, WebBrowserhiddentable2})
        hidden->SetScriptClipboardAccess(true);
    connect(WebBrowserHiddenBullets, &WebBrowser::DocumentComplete, this,
            [this] { WebBrowserHiddenBulletsDocumentComplete(); });
    connect(WebBrowserhiddentable, &WebBrowser::DocumentComplete, this,
            [this] { WebBrowserhiddentableDocumentComplete(); });
    connect(WebBrowserhiddentable2, &WebBrowser::DocumentComplete, this,
            [this] { WebBrowserhiddentable2DocumentComplete(); });
}
