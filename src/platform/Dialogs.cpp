#include "platform/Dialogs.h"
#include "platform/FontDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QWindow>
#include <QPointer>
#include <QScreen>
#include <QTreeView>
#include <QUrl>

namespace {
Dialogs::Responder g_responder;
QString g_caption = QStringLiteral("Tallowmere");
QPointer<QWidget> g_parent;
QPointer<QWidget> g_asking;
// The last window of the program the user worked in (no dialog of ours).
QPointer<QWidget> g_working;
Desktop::Opener g_opener;

QString CaptionOr(const QString &caption)
{
    return caption.isEmpty() ? g_caption : caption;
}

// Room for the caption in the window frame beside its buttons, so that the
// title of a short message is not cut down to "...".
int WidthForCaption(const QWidget &dialog, const QString &caption)
{
    QFont title = dialog.font();
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(caption) + 160;
}

// A message box takes the width of its text alone: widened for its caption.
int ShowMessageBox(QMessageBox::Icon icon, const Dialogs::Request &r, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, r.caption, r.text, buttons, r.parent);
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(WidthForCaption(box, r.caption), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box.exec();
}

// A file dialog wide enough for its name, size, type and date columns; the
// window frame carries its resize handles, so no grip of its own.
QStringList AskFiles(const Dialogs::Request &r, QFileDialog::FileMode mode, QFileDialog::AcceptMode accept)
{
    QFileDialog dialog(r.parent, r.caption, r.value, r.filter);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    dialog.setSizeGripEnabled(false);
    // A proposed name (a save) shows in the name box, in its folder.
    if (!r.value.isEmpty() && !QFileInfo(r.value).isDir())
        dialog.selectFile(r.value);
    // Size, type and date whole; the name takes the rest.
    if (auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    const QSize screen = dialog.screen() ? dialog.screen()->availableSize() : QSize(1280, 800);
    dialog.resize(QSize(860, 520).boundedTo(screen * 0.9).expandedTo(dialog.minimumSizeHint()));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

// The window a dialog belongs to: the one whose handler asks, else the
// window the user is working in, else the main window.
QWidget *AskingParent()
{
    if (g_asking)
        return g_asking->window();
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    // Between two dialogs of one handler no window is active for a moment:
    // the next one still belongs to the window the user was in.
    if (g_working && g_working->isVisible() && !g_working->isMinimized())
        return g_working;
    return g_parent;
}

Dialogs::Reply Ask(Dialogs::Request r)
{
    using namespace Dialogs;
    if (!r.parent)
        r.parent = AskingParent();
    if (g_responder)
        return g_responder(r);
    QWidget *const parent = r.parent;
    Reply reply;
    switch (r.kind) {
    case Kind::Message:
        ShowMessageBox(QMessageBox::Information, r, QMessageBox::Ok);
        reply.button = Ok;
        break;
    case Kind::Question: {
        QMessageBox::StandardButtons b;
        if (r.buttons & Yes) b |= QMessageBox::Yes;
        if (r.buttons & No) b |= QMessageBox::No;
        if (r.buttons & Cancel) b |= QMessageBox::Cancel;
        if (r.buttons & Ok) b |= QMessageBox::Ok;
        const int answer = ShowMessageBox(QMessageBox::Question, r, b);
        reply.button = answer == QMessageBox::Yes ? Yes : answer == QMessageBox::No ? No
                     : answer == QMessageBox::Ok ? Ok : Cancel;
        break;
    }
    case Kind::InputBox:
    case Kind::InputQuery: {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(r.caption);
        dialog.setLabelText(r.text);
        dialog.setTextValue(r.value);
        // Wide enough for its caption in the frame and for a title or an
        // address; a one-line prompt has nothing to gain from resizing.
        const int width = qMax(qMax(400, WidthForCaption(dialog, r.caption)), dialog.sizeHint().width());
        // Its layout would let it grow again.
        if (dialog.layout())
            dialog.layout()->setSizeConstraint(QLayout::SetNoConstraint);
        dialog.setFixedSize(width, dialog.sizeHint().height());
        const bool ok = dialog.exec() == QDialog::Accepted;
        reply.text = ok ? dialog.textValue() : QString();
        reply.button = ok ? Ok : Cancel;
        break;
    }
    case Kind::OpenFile:
    case Kind::OpenPicture:
        reply.text = AskFiles(r, QFileDialog::ExistingFile, QFileDialog::AcceptOpen).value(0);
        reply.button = reply.text.isEmpty() ? Cancel : Ok;
        break;
    case Kind::OpenPictures: {
        Request pictures = r;
        pictures.parent = g_parent;
        reply.files = AskFiles(pictures, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen);
        reply.button = reply.files.isEmpty() ? Cancel : Ok;
        break;
    }
    case Kind::SaveFile:
        reply.text = AskFiles(r, QFileDialog::AnyFile, QFileDialog::AcceptSave).value(0);
        reply.button = reply.text.isEmpty() ? Cancel : Ok;
        break;
    case Kind::Color: {
        const QColor c = QColorDialog::getColor(r.color, parent);
        reply.color = c;
        reply.button = c.isValid() ? Ok : Cancel;
        break;
    }
    case Kind::Font: {
        FontDialog dlg(r.font, parent);
        if (dlg.exec() == QDialog::Accepted) {
            reply.font = dlg.SelectedFont();
            reply.button = Ok;
        } else {
            reply.button = Cancel;
        }
        break;
    }
    }
    return reply;
}
} // namespace

namespace Dialogs {

void SetResponder(Responder responder) { g_responder = std::move(responder); }
void SetDefaultCaption(const QString &caption) { g_caption = caption; }
QString DefaultCaption() { return g_caption; }
void SetParentWindow(QWidget *parent)
{
    g_parent = parent;
    static bool tracking = false;
    if (tracking || !qApp)
        return;
    tracking = true;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [] {
        QWidget *active = QApplication::activeWindow();
        if (active && !qobject_cast<QDialog *>(active))
            g_working = active;
    });
}

// The former asker is kept and put back at the end of the scope, so these objects nest: when an
// inner window's scope ends, the outer window is the asker again. They must end in the reverse
// order of their creation, as local variables do.
AskingWindow::AskingWindow(QWidget *window) : m_previous(g_asking) { g_asking = window; }
AskingWindow::~AskingWindow() { g_asking = m_previous; }

QString DisplayText(const QString &text)
{
    QString t = text;
    // Texts may carry the doubled ampersand that labels need: "Save && close" is shown as "Save &
    // close", while a single one stays.
    t.replace(QLatin1String("&&"), QLatin1String("&"));
    return t;
}

void ShowMessage(const QString &text, const QString &caption)
{
    Request r;
    r.kind = Kind::Message;
    r.caption = CaptionOr(caption);
    r.text = DisplayText(text);
    Ask(r);
}

int Question(const QString &text, int buttons, const QString &caption)
{
    Request r;
    r.kind = Kind::Question;
    r.caption = CaptionOr(caption);
    r.text = DisplayText(text);
    r.buttons = buttons;
    return Ask(r).button;
}

QString InputBox(const QString &caption, const QString &prompt, const QString &value)
{
    Request r;
    r.kind = Kind::InputBox;
    r.caption = CaptionOr(caption);
    r.text = prompt;
    r.value = value;
    const Reply reply = Ask(r);
    // Cancel gives back the starting value, so the caller cannot tell it from an unchanged Ok.
    // InputQuery is the one to use where that matters.
    return reply.button == Cancel ? value : reply.text;
}

bool InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    Request r;
    r.kind = Kind::InputQuery;
    r.caption = CaptionOr(caption);
    r.text = prompt;
    r.value = value;
    const Reply reply = Ask(r);
    // On Cancel the caller's value stays untouched; on Ok it may become empty.
    if (reply.button == Cancel)
        return false;
    value = reply.text;
    return true;
}

namespace {
QString AskFileName(Kind kind, const QString &title, const QString &start, const QString &filter)
{
    Request r;
    r.kind = kind;
    // The title is passed as it stands; unlike messages and input boxes, file dialogs do not fall
    // back to the default caption.
    r.caption = title;
    r.value = start;
    r.filter = filter;
    const Reply reply = Ask(r);
    // An empty name is the sign for Cancel that callers test for.
    return reply.button == Cancel ? QString() : reply.text;
}
} // namespace

QString OpenFileName(const QString &title, const QString &folder, const QString &filter)
{
    return AskFileName(Kind::OpenFile, title, folder, filter);
}

QString OpenPictureName(const QString &title, const QString &folder, const QString &filter)
{
    return AskFileName(Kind::OpenPicture, title, folder, filter);
}

QStringList OpenPictureNames(const QString &title, const QString &folder, const QString &filter)
{
    Request r;
    r.kind = Kind::OpenPictures;
    r.caption = title;
    r.value = folder;
    r.filter = filter;
    // Several names come back in the reply's list, not in its text, which is why this does not go
    // through AskFileName.
    const Reply reply = Ask(r);
    return reply.button == Cancel ? QStringList() : reply.files;
}

QString SaveFileName(const QString &title, const QString &proposed, const QString &filter)
{
    return AskFileName(Kind::SaveFile, title, proposed, filter);
}

bool PickColor(QColor &color)
{
    Request r;
    r.kind = Kind::Color;
    r.color = color;
    const Reply reply = Ask(r);
    // A responder can answer Ok without setting a colour, so validity is checked as well; in both
    // cases the caller's colour is kept.
    if (reply.button == Cancel || !reply.color.isValid())
        return false;
    color = reply.color;
    return true;
}

bool PickFont(QFont &font)
{
    Request r;
    r.kind = Kind::Font;
    r.font = font;
    const Reply reply = Ask(r);
    // The caller's font is replaced only after an accepted dialog.
    if (reply.button == Cancel)
        return false;
    font = reply.font;
    return true;
}

} // namespace Dialogs

namespace Desktop {
void SetOpener(Opener opener) { g_opener = std::move(opener); }
void OpenUrl(const QString &url)
{
    // An installed opener gets every address, even an empty one; the check for empty guards just
    // the desktop call.
    if (g_opener) {
        g_opener(url);
        return;
    }
    if (!url.isEmpty())
        QDesktopServices::openUrl(QUrl(url));
}
} // namespace Desktop
