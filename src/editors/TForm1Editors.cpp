/*
 * Carries out the commands of two HTML editors and moves the keyboard focus back into them
 * afterwards. Toolbar, menu and combo box handlers pass a command name and value to EditorCommand,
 * or a WebBrowser method to Change; both do nothing while the editor widget is disabled. Commands
 * that would leave the focus on a control end in FocusEditorForTyping, which picks the editor by
 * the current tab of PageControl1. Each finished page load switches its editor to design mode, and
 * WireEditors connects all this once at start.
 */
#include "shell/TForm1.h"
#include "shell/WidgetEvents.h"

#include "editors/EditorValues.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/LocalWait.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>

// The two HTML editors: document commands, fonts, colours, the HTML-code
// panels, the standard-information check box, load completion and focus.

namespace {

// A short wait that keeps the browser running; no user input gets in meanwhile.
void ShortWait(int ms)
{
    LocalWait::For(ProgramWaitMs(ms));
}

void SendColour(WebBrowser *editor, TForm1::ColorDialogT &dialog, const QString &command)
{
    // When the dialog returns false nothing is sent, so the document keeps its colour.
    if (!dialog.Execute())
        return;
    // Color belongs to the dialog object. The four colour handlers each use a different one, so
    // text and background colours of the two editors don't overwrite each other's choice.
    TForm1::EditorCommand(editor, command, EditorValues::HexColor(dialog.Color));
}

// The selected index of a font-size list; -1 when its text was typed.
int ChosenIndex(const QComboBox *box)
{
    const int index = box->currentIndex();
    // Typing into an editable box can leave the old index in place, so the index alone isn't
    // enough. With "12" selected at index 3 and "13" typed over it, currentIndex() still gives 3,
    // but the texts differ and the result is -1.
    if (index < 0 || box->itemText(index) != box->currentText())
        return -1;
    return index;
}

void HideAddItemsHint(TForm1 *form)
{
    form->PanelHowtoadditems->hide();
}

bool Inside(const QWidget *w, const QWidget *browser)
{
    // The focus may sit on a child widget inside the browser, hence the ancestor test;
    // isAncestorOf() is false for the widget itself, hence the comparison. A null w, as when the
    // application loses the focus, counts as outside.
    return w && browser && (w == browser || browser->isAncestorOf(w));
}

} // namespace

void TForm1::EditorCommand(WebBrowser *editor, const QString &name, const QVariant &value)
{
    // An editor under a spell check takes no commands (its view is disabled meanwhile).
    if (!editor || !editor->isEnabled())
        return;
    const WebBrowser::CommandResult r = editor->ExecCommand(name, false, value);
    // A failed command is reported if it brings an error text; one that didn't run and has no text
    // passes silently.
    if (!r.ran && !r.error.isEmpty())
        Dialogs::ShowMessage(r.error);
}

bool TForm1::ColorDialogT::Execute()
{
    return Dialogs::PickColor(Color);
}

QString TForm1::GetSpecialFolderPath()
{
    // Gives the user's documents folder whatever the general name suggests. Qt returns an empty
    // string if it can't determine the location, so callers have to allow for that.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// ---- Focus -------------------------------------------------------------------

// The editor of the tab that PageControl1 shows, or none.
static WebBrowser *ShownEditor(TForm1 *f)
{
    // Tab 0 is editor 1 and tab 1 is editor 2. Any other index, including -1 for no tab, gives
    // null, which callers must check.
    switch (f->PageControl1->currentIndex()) {
    case 0: return f->WebBrowserHtmlEditor;
    case 1: return f->WebBrowserHtmlEditor2;
    default: return nullptr;
    }
}

// Where a command hands the keyboard to the new-line button, the typing goes
// on into the editor instead, and the next Enter there inserts a line break
// as the button would have.
static void FocusEditorForTyping(TForm1 *f)
{
    if (WebBrowser *editor = ShownEditor(f)) {
        // Focus goes to the document first; arming then affects the next Enter typed there.
        editor->FocusDocument();
        editor->ArmLineBreakOnEnter();
    }
}

void TForm1::ButtonNewLine1Click()
{
    // Inserts the break directly, without arming Enter as FocusEditorForTyping does. With no
    // editor tab shown, only the twins are hidden.
    if (WebBrowser *editor = ShownEditor(this))
        editor->InsertLineBreak();
    HideAllEditorHoverImages();
}

// ---- Simple formatting ---------------------------------------------------------

void TForm1::EBoldClick() { EditorCommand(WebBrowserHtmlEditor, QStringLiteral("bold")); }
void TForm1::EItalicClick() { EditorCommand(WebBrowserHtmlEditor, QStringLiteral("italic")); }
void TForm1::EunderlinedClick() { EditorCommand(WebBrowserHtmlEditor, QStringLiteral("underline")); }
void TForm1::EleftClick() { EditorCommand(WebBrowserHtmlEditor, QStringLiteral("justifyleft")); }
void TForm1::EmiddleClick() { EditorCommand(WebBrowserHtmlEditor, QStringLiteral("justifycenter")); }
void TForm1::ErightClick() { EditorCommand(WebBrowserHtmlEditor, QStringLiteral("justifyright")); }
void TForm1::EhrClick() { EditorCommand(WebBrowserHtmlEditor, QStringLiteral("inserthorizontalrule")); }

void TForm1::Image43Click() { EditorCommand(WebBrowserHtmlEditor2, QStringLiteral("bold")); }
// For editor 2 the twin's handler forwards to the picture's, so each command name is written once
// and the two can't drift apart.
void TForm1::Image55Click() { Image43Click(); }
void TForm1::Image44Click() { EditorCommand(WebBrowserHtmlEditor2, QStringLiteral("italic")); }
void TForm1::Image56Click() { Image44Click(); }
void TForm1::Image45Click() { EditorCommand(WebBrowserHtmlEditor2, QStringLiteral("underline")); }
void TForm1::Image57Click() { Image45Click(); }
void TForm1::Image46Click() { EditorCommand(WebBrowserHtmlEditor2, QStringLiteral("justifyleft")); }
void TForm1::Image58Click() { Image46Click(); }
void TForm1::Image47Click() { EditorCommand(WebBrowserHtmlEditor2, QStringLiteral("justifycenter")); }
void TForm1::Image59Click() { Image47Click(); }
void TForm1::Image48Click() { EditorCommand(WebBrowserHtmlEditor2, QStringLiteral("justifyright")); }
void TForm1::Image60Click() { Image48Click(); }
void TForm1::Image52Click() { EditorCommand(WebBrowserHtmlEditor2, QStringLiteral("inserthorizontalrule")); }
void TForm1::Image64Click() { Image52Click(); }

// ---- Colours -------------------------------------------------------------------

void TForm1::EfontcolorClick() { SendColour(WebBrowserHtmlEditor, ColorDialog1, QStringLiteral("forecolor")); }
void TForm1::EfontbgcolorClick() { SendColour(WebBrowserHtmlEditor, ColorDialog2, QStringLiteral("backcolor")); }
// Wired to both Image49 and its twin Image61, which is why no Image49Click exists beside it;
// Image62Click serves Image50 in the same way.
void TForm1::Image61Click() { SendColour(WebBrowserHtmlEditor2, ColorDialog3, QStringLiteral("forecolor")); }
void TForm1::Image62Click() { SendColour(WebBrowserHtmlEditor2, ColorDialog4, QStringLiteral("backcolor")); }

// ---- Font name and size -----------------------------------------------------------

static void SendFontName(TForm1 *f, WebBrowser *editor, const QFontComboBox *box)
{
    const QString name = box->currentText();
    // With an empty box no command is sent, but the focus still returns to the editor.
    if (!name.isEmpty())
        TForm1::EditorCommand(editor, QStringLiteral("fontname"), name);
    FocusEditorForTyping(f);
}

static void SendFontSize(TForm1 *f, WebBrowser *editor, const QComboBox *box)
{
    // A typed size reaches FontSizeValue as -1. Whenever the value comes back empty, the
    // document's font size is left alone.
    const QString value = EditorValues::FontSizeValue(ChosenIndex(box));
    if (!value.isEmpty())
        TForm1::EditorCommand(editor, QStringLiteral("fontsize"), value);
    FocusEditorForTyping(f);
}

void TForm1::scFontComboBox1Change() { SendFontName(this, WebBrowserHtmlEditor, scFontComboBox1); }
void TForm1::scFontComboBox2Change() { SendFontName(this, WebBrowserHtmlEditor2, scFontComboBox2); }
void TForm1::ComboBoxFontsizeChange() { SendFontSize(this, WebBrowserHtmlEditor, ComboBoxFontsize); }
void TForm1::ComboBoxFontsize2Change() { SendFontSize(this, WebBrowserHtmlEditor2, ComboBoxFontsize2); }

// ---- Browser commands ------------------------------------------------------------

// Changes to a document; none while its editor is under a spell check.
static void Change(WebBrowser *editor, void (WebBrowser::*command)())
{
    // Undo, Redo and Paste bypass EditorCommand, so the check for a disabled editor is repeated
    // here. The editor must not be null.
    if (editor->isEnabled())
        (editor->*command)();
}

void TForm1::Image70Click() { Change(WebBrowserHtmlEditor, &WebBrowser::Undo); }
void TForm1::Image71Click() { Change(WebBrowserHtmlEditor, &WebBrowser::Redo); }
void TForm1::Image72Click() { Change(WebBrowserHtmlEditor2, &WebBrowser::Undo); }
void TForm1::Image73Click() { Change(WebBrowserHtmlEditor2, &WebBrowser::Redo); }
// Copy doesn't alter the document, so it skips Change and also works while the editor is disabled.
void TForm1::Copy1Click() { WebBrowserHtmlEditor->Copy(); }
void TForm1::Paste1Click() { Change(WebBrowserHtmlEditor, &WebBrowser::Paste); }
void TForm1::Copy2Click() { WebBrowserHtmlEditor2->Copy(); }
void TForm1::Paste2Click() { Change(WebBrowserHtmlEditor2, &WebBrowser::Paste); }

// ---- HTML-code panels ----------------------------------------------------------------

static void ShowHtmlPanel(QWidget *switchPicture, QWidget *toolbar, WebBrowser *editor, QWidget *panel)
{
    switchPicture->hide();
    toolbar->hide();
    // The editor is lowered, not hidden: it stays visible as a widget underneath, and the raised
    // panel covers it.
    editor->lower();
    panel->show();
    panel->raise();
}

// Undoes ShowHtmlPanel step by step for the same four widgets, so callers must pass matching sets:
// Button7 reverses Button5, and Button8 reverses Button9.
static void ShowEditor(TForm1 *f, QWidget *switchPicture, QWidget *toolbar, WebBrowser *editor, QWidget *panel)
{
    switchPicture->show();
    toolbar->show();
    editor->raise();
    panel->hide();
    panel->lower();
    // Picks its editor from PageControl1, not from the editor argument; the two agree as long as
    // the button pressed lies on the shown tab.
    FocusEditorForTyping(f);
}

void TForm1::Button5Click()
{
    ShowHtmlPanel(Button5, PanelWebEditor, WebBrowserHtmlEditor, Panelhtml);
    HideAddItemsHint(this);
}

void TForm1::Button9Click() { ShowHtmlPanel(Button9, PanelWebeditor2, WebBrowserHtmlEditor2, Panelhtml2); }
void TForm1::Button7Click() { ShowEditor(this, Button5, PanelWebEditor, WebBrowserHtmlEditor, Panelhtml); }
void TForm1::Button8Click() { ShowEditor(this, Button9, PanelWebeditor2, WebBrowserHtmlEditor2, Panelhtml2); }
// Inserts the clipboard as plain text at the cursor, replacing a selection if there is one. A
// clipboard without text gives an empty string.
void TForm1::Button6Click() { RichEdit1->insertPlainText(QApplication::clipboard()->text()); }
void TForm1::Button3Click() { RichEdit2->insertPlainText(QApplication::clipboard()->text()); }

// ---- Show standard information ------------------------------------------------------

void TForm1::CheckBoxStandardDescriptionClick()
{
    // Without a data folder there is no FirstTime.ini to keep the choice in.
    if (!DataFolder.isEmpty()) {
        IniFile ini(DataFolder + QStringLiteral("/FirstTime.ini"));
        // A ticked box is stored as "YES" and an unticked one as an empty value, not as a word for
        // no.
        ini.WriteString(QStringLiteral("Details"), QStringLiteral("SD"),
                        CheckBoxStandardDescription->isChecked() ? QStringLiteral("YES") : QString());
    }
    FocusEditorForTyping(this);
}

// ---- Load completion ----------------------------------------------------------------

void TForm1::WebBrowserHtmlEditorDocumentComplete()
{
    // Design mode is set again after each load, as the handler runs for every completed document
    // and not just the first.
    WebBrowserHtmlEditor->SetDesignMode(true, false);
    EditorPagesState = 99;
    for (QWidget *twin : {EboldC, EitalicC, EunderlinedC, EleftC, EmiddleC, ErightC, EfontColorC, EfontbgcolorC,
                          EhyperlinkC, EhrC, EbulletsC, EorderedC, EimageC})
        twin->setEnabled(true);
    CloseProgressWindow();
    // Set before the waits below, because events handled during them may already depend on the
    // editor being ready.
    EditorReady = true;
    // Two rounds, each waiting and then bringing the form to the front, so a window that comes up
    // during the first wait is still covered by the second.
    for (int i = 0; i < 2; ++i) {
        ShortWait(50);
        raise();
        activateWindow();
    }
}

void TForm1::WebBrowserHtmlEditor2DocumentComplete()
{
    WebBrowserHtmlEditor2->SetDesignMode(true, false);
    for (QWidget *twin : {Image55, Image56, Image57, Image58, Image59, Image60, Image61, Image62, Image63, Image64,
                          Image65, Image66, Image68})
        twin->setEnabled(true);
    CloseProgressWindow();
    if (StandardInfoRefreshState == QLatin1String("yes")) {
        // Changed before the click. If the click leads to another load of this editor, the next
        // completion finds "done" and doesn't press the button again.
        StandardInfoRefreshState = QStringLiteral("done");
        BitBtnDONE->click();
    }
}

void TForm1::WebBrowserHtmlEditorEnter()
{
    HideAllEditorHoverImages();
    // The call above hides the twins but leaves HoverImageFlag alone; this one clears it if it was
    // set.
    HideEditorHoverImages();
}

void TForm1::WebBrowserHtmlEditor2Enter()
{
    HideAllEditorHoverImages();
}

// ---- Tab changes --------------------------------------------------------------------

void TForm1::PageControl1Change()
{
    HideAddItemsHint(this);
    if (WebBrowser *editor = ShownEditor(this)) {
        editor->SetDesignMode(true, false);
        FocusEditorForTyping(this);
    }
}

void TForm1::PageControlAdd1Change()
{
    HideAddItemsHint(this);
    // Only page 0 goes on from here; other pages just lose the hint.
    if (PageControlAdd1->currentIndex() != 0)
        return;
    // Both editors are put back into design mode, since either may be the one on the current tab
    // of PageControl1.
    WebBrowserHtmlEditor->SetDesignMode(true, false);
    WebBrowserHtmlEditor2->SetDesignMode(true, false);
    FocusEditorForTyping(this);
}

// ---- Wiring ------------------------------------------------------------------------

void TForm1::WireEditors()
{
    // Call this once. A second call would connect every signal again, and each click would then
    // run its handler twice.
    WireEditorToolbars();
    WireEditorInserts();
    WireSpelling();

    for (WebBrowser *editor : {WebBrowserHtmlEditor, WebBrowserHtmlEditor2})
        editor->SetScriptClipboardAccess(true);
    connect(WebBrowserHtmlEditor, &WebBrowser::DocumentComplete, this, [this] { WebBrowserHtmlEditorDocumentComplete(); });
    connect(WebBrowserHtmlEditor2, &WebBrowser::DocumentComplete, this, [this] { WebBrowserHtmlEditor2DocumentComplete(); });

    // Only the user's choice sends a font or size; setting the boxes from code does not.
    for (QComboBox *box : {static_cast<QComboBox *>(scFontComboBox1), static_cast<QComboBox *>(scFontComboBox2),
                           ComboBoxFontsize, ComboBoxFontsize2})
        box->setInsertPolicy(QComboBox::NoInsert);
    // activated is emitted when the user picks an entry, even the one already selected, so the
    // same font can be applied again to another piece of text.
    connect(scFontComboBox1, &QComboBox::activated, this, [this] { scFontComboBox1Change(); });
    connect(scFontComboBox2, &QComboBox::activated, this, [this] { scFontComboBox2Change(); });
    connect(ComboBoxFontsize, &QComboBox::activated, this, [this] { ComboBoxFontsizeChange(); });
    connect(ComboBoxFontsize2, &QComboBox::activated, this, [this] { ComboBoxFontsize2Change(); });

    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    // toggled also fires when code changes the box's state, so such a change writes the file and
    // moves the focus too.
    connect(CheckBoxStandardDescription, &QCheckBox::toggled, this, [this] { CheckBoxStandardDescriptionClick(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    // Only a tab the user picks counts as a change, as on the original platform.
    WidgetEvents::OnUserTabChange(PageControlAdd1, [this] { PageControlAdd1Change(); });

    // The new-line button lies behind the tabs; it only passes the keyboard on.
    Buttonnewline1->lower();
    connect(Buttonnewline1, &QPushButton::clicked, this, [this] { ButtonNewLine1Click(); });
    // The form is the context object, so Qt drops this connection when the form is destroyed,
    // although qApp lives longer.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now && now == Buttonnewline1) {
            // If this moves the focus into the browser, focusChanged fires again with the browser
            // as now, and that inner call runs the enter handler.
            FocusEditorForTyping(this);
            return;
        }
        // Counts as entering only when the focus comes from outside. A move between two child
        // widgets of the same browser has both ends inside and is ignored.
        if (Inside(now, WebBrowserHtmlEditor) && !Inside(old, WebBrowserHtmlEditor))
            WebBrowserHtmlEditorEnter();
        if (Inside(now, WebBrowserHtmlEditor2) && !Inside(old, WebBrowserHtmlEditor2))
            WebBrowserHtmlEditor2Enter();
    });
}
