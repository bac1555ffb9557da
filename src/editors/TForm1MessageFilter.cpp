#include "shell/TForm1.h"

#include "editors/EditorValues.h"
#include "platform/ApplicationHook.h"
#include "platform/SelectionReport.h"
#include "platform/WebBrowser.h"
#include "shell/Guarded.h"
#include "shell/WidgetEvents.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

// The main window's browsers never show the engine's own menu: a right press
// in one of them opens the program's menu for it, or nothing. The filter also
// takes the editors' hover pictures away when the seller types or clicks.

namespace {

// The browsers in the order they are tested, each with its menu (none: the
// press is only swallowed). A browser joins with one row.
struct BrowserRow
{
    WebBrowser *TForm1::*browser;
    QMenu *TForm1::*menu;
    bool editor; // hides the hover pictures first
};

const BrowserRow BrowserRows[] = {
    {&TForm1::WebBrowserReviewFront, &TForm1::PopupMenu_WebBrowserReviewFront, false},
    {&TForm1::WebBrowserReview, &TForm1::PopupMenu_WebBrowserReview, false},
    {&TForm1::PreviewWebBrowser, &TForm1::PopupMenuPreviewArea, false},
    {&TForm1::WebBrowserHtmlEditor, &TForm1::PopupMenu1, true},
    {&TForm1::WebBrowserHtmlEditor2, &TForm1::PopupMenu2, true},
    {&TForm1::MapWebBrowser, nullptr, false},
    {&TForm1::WebBrowserFlashbanner, &TForm1::PopupMenuFlashBanner, false},
    {&TForm1::FeedbackWebBrowser, nullptr, false},
    {&TForm1::WebBrowserhostedview, nullptr, false},
    {&TForm1::WebBrowserComparisons, nullptr, false},
    {&TForm1::WebBrowserPreviewSettings, &TForm1::PopupMenuApply, false},
};

bool IsInside(QObject *target, const QWidget *area)
{
    auto *widget = qobject_cast<QWidget *>(target);
    return widget && area && area->isAncestorOf(widget);
}

// A typed key or a left press: the seller is at work in the editor.
bool IsKeyOrLeftPress(QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        return true;
    return event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
}

} // namespace

bool TForm1::ApplicationEvents1Message(QObject *target, QEvent *event)
{
    bool handled = false;
    for (const BrowserRow &row : BrowserRows) {
        Guarded([&] {
            if (handled || !WidgetEvents::IsRightPressIn(target, event, this->*row.browser))
                return;
            handled = true;
            if (row.editor)
                HideEditorHoverImages();
            if (QMenu *menu = row.menu ? this->*row.menu : nullptr)
                menu->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        });
    }
    // "No Banner" hides the preview and its menu with it: the banner list
    // offers the menu too, for the item under the mouse, so that the banner in
    // use can still be taken off.
    Guarded([&] {
        if (handled || !WidgetEvents::IsRightPressIn(target, event, ListBoxFlash))
            return;
        handled = true;
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        if (QListWidgetItem *item = ListBoxFlash->itemAt(ListBoxFlash->viewport()->mapFromGlobal(at))) {
            const QSignalBlocker quiet(ListBoxFlash);
            ListBoxFlash->setCurrentItem(item);
        }
        ListBoxFlashMouseDown();
        PopupMenuFlashBanner->popup(at);
    });
    // Typing and clicking reach the editor as usual.
    if (HoverImageFlag == QLatin1String("yes") && IsKeyOrLeftPress(event)) {
        Guarded([&] {
            if (IsInside(target, WebBrowserHtmlEditor))
                HideEditorHoverImages();
        });
        Guarded([&] {
            if (IsInside(target, WebBrowserHtmlEditor2))
                HideEditorHoverImages();
        });
    }
    return handled;
}

// ---- Toolbars following the caret ------------------------------------------------

// Sets a list's text as if chosen, without its change handler (only the
// seller's pick, `activated`, sends anything to the editor).
static void ShowInBox(QComboBox *box, const QString &text)
{
    const int index = text.isEmpty() ? -1 : box->findText(text, Qt::MatchFixedString);
    box->setCurrentIndex(index);
    if (index < 0)
        box->setEditText(text);
}

static bool DroppedDown(const QComboBox *box)
{
    return box->view() && box->view()->isVisible();
}

void TForm1::SyncEditorToolbar(WebBrowser *editor, const SelectionFormat &format)
{
    // The toolbars follow only once editor 1 has loaded a document.
    if (!EditorReady)
        return;
    const bool first = editor == WebBrowserHtmlEditor;
    if (!first && editor != WebBrowserHtmlEditor2)
        return;
    QComboBox *fontBox = first ? static_cast<QComboBox *>(scFontComboBox1) : scFontComboBox2;
    QComboBox *sizeBox = first ? ComboBoxFontsize : ComboBoxFontsize2;
    ColorDialogT &textColour = first ? ColorDialog1 : ColorDialog3;
    ColorDialogT &backColour = first ? ColorDialog2 : ColorDialog4;

    // An open list is the seller's choosing: it is left alone.
    Guarded([&] {
        if (!format.FontName.isEmpty() && !DroppedDown(fontBox))
            ShowInBox(fontBox, EditorValues::FontNameFromReport(format.FontName));
    });
    Guarded([&] {
        QString text;
        if (!DroppedDown(sizeBox) && EditorValues::FontSizeListText(format.FontSize, &text))
            ShowInBox(sizeBox, text);
    });
    Guarded([&] {
        QColor colour;
        if (EditorValues::ColourFromReport(format.ForeColor, &colour))
            textColour.Color = colour;
    });
    Guarded([&] {
        QColor colour;
        if (EditorValues::ColourFromReport(format.BackColor, &colour))
            backColour.Color = colour;
    });
}

// ---- Wiring --------------------------------------------------------------------------

void TForm1::WireMessageFilter()
{
    MessageFilterHookId = ApplicationHook::Add(
        [this](QObject *target, QEvent *event) { return ApplicationEvents1Message(target, event); });
    for (WebBrowser *editor : {WebBrowserHtmlEditor, WebBrowserHtmlEditor2})
        connect(SelectionReport::Attach(editor), &SelectionReport::Reported, this,
                [this, editor](const SelectionFormat &format) { SyncEditorToolbar(editor, format); });
}

void TForm1::UnwireMessageFilter()
{
    ApplicationHook::Remove(MessageFilterHookId);
    MessageFilterHookId = 0;
}
