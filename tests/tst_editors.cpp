/*
 * Drives the form's two HTML editors through its buttons, lists, menus and focus changes, and
 * checks the outcome in the body of each document. A test starts its own program and form through
 * EditorFixture, loads documents where it needs them, selects a word or places the caret, and then
 * sends the command. Formatting commands are read back at once, while effects that reach the page
 * later, such as typing, undo, clipboard and focus, are polled with WaitUntil. Colour dialogs are
 * answered by a responder that is in force for one scope and then gives way to one that fails the
 * test.
 */
#include "window/WindowTestSupport.h"
#include "window/EditorTestSupport.h"
#include "platform/IniFile.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "platform/SelectionReport.h"
#include "shell/TForm1.h"

#include <QAction>
#include <QFontComboBox>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

using namespace TestSupport;

namespace {

// The body holds a line break even when blank, so tests that load this page look for their own
// text instead of expecting an empty body.
const char *const BlankEditorPage = "<html><head></head><body><BR></body></html>";

// Selecting the whole body and collapsing to its end leaves a bare caret behind the last content.
// Without the collapse the next key or paste would replace the entire document.
void CaretToEnd(WebBrowser *b)
{
    b->RunJavaScript(QStringLiteral("(function(){var s=getSelection();s.selectAllChildren(document.body);"
                                    "s.collapseToEnd();})()"));
}

// A mouse move with no button held, as the mouse passing over a control.
void MoveOver(QWidget *w, QPoint pos = QPoint(5, 5))
{
    // The event goes straight to the widget, so the hover handling runs inside this call and does
    // not depend on where the real pointer is.
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Case is ignored, so <BR> and <br> count as the same tag.
int Count(const QString &text, const QString &part)
{
    return text.count(part, Qt::CaseInsensitive);
}

// The log-on fills the size lists.
void FillSizeLists(TForm1 *f)
{
    // The order matters: a size command carries the position in this list plus one, so "12" at
    // index 3 is sent as "4".
    const QStringList sizes{"8", "10", "11", "12", "14", "16"};
    f->ComboBoxFontsize->addItems(sizes);
    f->ComboBoxFontsize2->addItems(sizes);
}

// Members are built in the order written, so the dialog script is in place before the program
// starts and is still there while the program closes. The form is a borrowed pointer that is not
// deleted here.
struct EditorFixture
{
    DialogScript dialogs;
    ProgramFixture program;
    TForm1 *form = nullptr;

    EditorFixture() { form = StartOnEditorsPage(program, QSize(1100, 760)); }

    // Loads one editor and leaves the other alone, for tests in which the order of the two loads
    // matters. The result has to be checked, since a failed load is reported through it alone.
    bool Load(WebBrowser *editor, const QString &file, const QString &body)
    {
        return LoadEditorDocument(form, editor, file, body);
    }
    bool LoadBoth(const QString &body1, const QString &body2) { return LoadBothEditors(form, body1, body2); }
    // Any number but 1 gives the second editor. Callers get the opposite editor with 3 - n: 3 - 1
    // is 2 and 3 - 2 is 1.
    WebBrowser *Editor(int n) const { return n == 1 ? form->WebBrowserHtmlEditor : form->WebBrowserHtmlEditor2; }
    // Looks a control up by its object name, which lets data rows name the controls of either
    // toolbar. A name that no child has gives null.
    QWidget *Control(const QString &name) const { return form->findChild<QWidget *>(name); }
};

// Answers every colour dialog with a fixed colour (an invalid one cancels)
// and records the presets; any other dialog fails the test.
struct ColourResponder
{
    // The colour each colour dialog opened with, in the order the dialogs were asked for.
    QList<QColor> presets;
    explicit ColourResponder(const QColor &answer)
    {
        // The lambda holds a pointer to this object, so it must not stay installed after the
        // object is gone; the destructor replaces it.
        Dialogs::SetResponder([this, answer](const Dialogs::Request &r) {
            Dialogs::Reply reply;
            // Cancel is the starting answer, so an unexpected dialog and an invalid colour both
            // end as a cancelled dialog.
            reply.button = Dialogs::Cancel;
            if (r.kind != Dialogs::Kind::Color) {
                // qFail records the failure but does not leave the lambda, so a reply still has to
                // be returned for the program to go on.
                QTest::qFail(qPrintable("Unexpected dialog: " + r.text), __FILE__, __LINE__);
                return reply;
            }
            presets.append(r.color);
            if (answer.isValid()) {
                reply.button = Dialogs::Ok;
                reply.color = answer;
            }
            return reply;
        });
    }
    ~ColourResponder()
    {
        // This replacement captures nothing and can therefore outlive the object. It does not
        // bring back the responder that was set before, so after the scope any dialog that reaches
        // it fails the test and is cancelled.
        Dialogs::SetResponder([](const Dialogs::Request &r) {
            QTest::qFail(qPrintable("Unexpected dialog: " + r.text), __FILE__, __LINE__);
            Dialogs::Reply reply;
            reply.button = Dialogs::Cancel;
            return reply;
        });
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data function once for
// each of its rows.
class TestEditors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formattingReachesOnlyItsEditor_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("boldPicture");
        QTest::addColumn<QString>("colourPicture");
        QTest::addColumn<QString>("sizeList");
        // Each row names the matching controls of one toolbar, so the same steps run against the
        // first editor with EBold and against the second with Image43.
        QTest::newRow("item description") << 1 << "EBold" << "Efontcolor" << "ComboBoxFontsize";
        QTest::newRow("standard information") << 2 << "Image43" << "Image49" << "ComboBoxFontsize2";
    }
    void formattingReachesOnlyItsEditor()
    {
        QFETCH(int, editor);
        QFETCH(QString, boldPicture);
        QFETCH(QString, colourPicture);
        QFETCH(QString, sizeList);
        EditorFixture fx;
        TForm1 *f = fx.form;
        FillSizeLists(f);
        // The lists show "11" until a choice is made.
        QCOMPARE(f->ComboBoxFontsize->currentText(), QString("11"));
        QCOMPARE(f->ComboBoxFontsize2->currentIndex(), -1);
        QVERIFY(fx.LoadBoth("<p>Hello world</p>", "<p>Hello world</p>"));
        // The second editor and its toolbar are on the other tab, which has to be in front before
        // its pictures can be clicked.
        if (editor == 2)
            f->PageControl1->setCurrentIndex(1);
        WebBrowser *target = fx.Editor(editor);
        WebBrowser *other = fx.Editor(3 - editor);
        // Taken after both loads and the tab change, so a difference at the end can only come from
        // the formatting steps.
        const QString otherBefore = Body(other);

        QVERIFY(SelectWord(target, "Hello"));
        QTest::mouseClick(fx.Control(boldPicture), Qt::LeftButton);
        QVERIFY2(Body(target).contains("<b>Hello</b>"), qPrintable(Body(target)));

        {
            ColourResponder colours(QColor(0x12, 0x34, 0x56));
            QTest::mouseClick(fx.Control(colourPicture), Qt::LeftButton);
            // The markup holds the colour in hex, while the query answers in decimal: 0x12, 0x34
            // and 0x56 are 18, 52 and 86. A count of one also shows that the colour was written a
            // single time.
            QVERIFY2(Count(Body(target), "#123456") == 1, qPrintable(Body(target)));
            QCOMPARE(target->QueryCommandValue("forecolor"), QString("rgb(18, 52, 86)"));
            // The dialog opens on its last colour.
            QTest::mouseClick(fx.Control(colourPicture), Qt::LeftButton);
            QCOMPARE(colours.presets.size(), 2);
            QCOMPARE(colours.presets.at(1), QColor(0x12, 0x34, 0x56));
        }

        auto *sizes = qobject_cast<QComboBox *>(fx.Control(sizeList));
        QVERIFY(SelectWord(target, "Hello"));
        // Setting the list from code sends nothing.
        sizes->setCurrentIndex(5);
        QVERIFY(!Body(target).contains("size=", Qt::CaseInsensitive));
        // A typed size that is not in the list sends nothing.
        sizes->setEditText("13");
        // QComboBox::setEditText changes the text but leaves the current index at 5, so the
        // handler must not take that index for the user's choice; it would send the size of "16".
        editor == 1 ? f->ComboBoxFontsizeChange() : f->ComboBoxFontsize2Change();
        QVERIFY(!Body(target).contains("size=", Qt::CaseInsensitive));
        // The user's choice of index 3 ("12") sends "4".
        sizes->setCurrentIndex(3);
        // Qt emits activated for a user's choice and not for setCurrentIndex, so the test emits it
        // itself to play the user.
        Q_EMIT sizes->activated(3);
        QVERIFY2(Body(target).contains("size=\"4\""), qPrintable(Body(target)));

        // A font chosen in the font box.
        auto *fonts = qobject_cast<QFontComboBox *>(fx.Control(editor == 1 ? "scFontComboBox1" : "scFontComboBox2"));
        fonts->setCurrentFont(QFont("DejaVu Sans Mono"));
        // Setting the font from code must leave the document alone, just as with the size list.
        QVERIFY(!Body(target).contains("face="));
        // The box follows the new selection's font a moment later; the
        // seller's choice comes after that, with no event in between.
        auto *report = target->findChild<SelectionReport *>();
        QVERIFY(report);
        // The spy exists before the selection changes, so a report that arrives during SelectWord
        // is counted too. That is why the count is looked at before waiting: wait() alone would
        // miss that report and run into its five seconds.
        QSignalSpy reported(report, &SelectionReport::Reported);
        QVERIFY(SelectWord(target, "world"));
        QVERIFY(reported.count() > 0 || reported.wait(5000));
        // Set a second time, because the report has meanwhile turned the box to the font of
        // "world". The index passed to activated has to belong to the chosen font.
        fonts->setCurrentFont(QFont("DejaVu Sans Mono"));
        Q_EMIT fonts->activated(fonts->currentIndex());
        QVERIFY2(Body(target).contains("face=\"DejaVu Sans Mono\""), qPrintable(Body(target)));

        QCOMPARE(Body(other), otherBefore);
    }

    void backgroundColourAndPlainCommands()
    {
        EditorFixture fx;
        TForm1 *f = fx.form;
        // Before any document is loaded a command does nothing (and asks nothing).
        f->EBoldClick();
        QVERIFY(fx.LoadBoth("<p>Hello world</p>", "<p>Other</p>"));
        WebBrowser *e = f->WebBrowserHtmlEditor;
        QVERIFY(SelectWord(e, "world"));
        {
            // The block ends the responder's life before the next commands, so a dialog opened by
            // one of those would fail the test.
            ColourResponder colours(QColor(255, 0, 0));
            f->EfontbgcolorClick();
        }
        QVERIFY2(Body(e).contains("background-color: rgb(255, 0, 0)"), qPrintable(Body(e)));
        f->EmiddleClick();
        QVERIFY2(Body(e).contains("text-align: center"), qPrintable(Body(e)));
        // With "world" still selected the rule would take the place of the word; a bare caret at
        // the end adds it after the text.
        CaretToEnd(e);
        f->EhrClick();
        QVERIFY2(Body(e).contains("<hr>"), qPrintable(Body(e)));
        // Text reaches the document as a value, never as script.
        QVERIFY(SelectWord(e, "Hello"));
        // The text holds what could end a quoted script argument early: both kinds of quote, a
        // closing bracket with a semicolon, a comment start, a backslash and the line separator
        // U+2028.
        const QString odd = "Odd\"');document.title='x';//\\ \u2028Name";
        QVERIFY(e->ExecCommand("insertText", false, odd).ran);
        // Reading textContent gives the characters without HTML escaping, so they can be compared
        // with the original text directly.
        QVERIFY2(e->RunJavaScript("document.body.textContent").toString().contains(odd), qPrintable(Body(e)));
        QVERIFY(e->RunJavaScript("document.title").toString() != "x");
        // Cancel sends nothing.
        ColourResponder cancel{QColor()};
        // Taken after all earlier commands, so the comparison below covers the cancelled dialog
        // alone.
        const QString before = Body(e);
        f->EfontcolorClick();
        // One preset proves that the dialog was really asked for; without it an unchanged body
        // would prove nothing.
        QCOMPARE(cancel.presets.size(), 1);
        QCOMPARE(Body(e), before);
    }

    void undoRedoCopyPaste()
    {
        EditorFixture fx;
        TForm1 *f = fx.form;
        QVERIFY(fx.LoadBoth("<p>Hello world</p>", BlankEditorPage));
        WebBrowser *e = f->WebBrowserHtmlEditor;
        e->FocusDocument();
        QVERIFY(SelectWord(e, "Hello"));
        f->EBoldClick();
        QVERIFY(Body(e).contains("<b>Hello</b>"));
        f->Image70Click();
        // The undo can finish in the page after the click has returned, so the body is polled. On
        // a timeout the message shows the last body.
        QVERIFY2(WaitUntil([&] { return !Body(e).contains("<b>"); }), qPrintable(Body(e)));
        QCOMPARE(Body(e), QString("<p>Hello world</p>"));
        f->Redo1->trigger();
        QVERIFY2(WaitUntil([&] { return Body(e).contains("<b>Hello</b>"); }), qPrintable(Body(e)));

        // With the clipboard emptied first, finding "world" in it can only be the work of Copy.
        QApplication::clipboard()->clear();
        QVERIFY(SelectWord(e, "world"));
        f->Copy1->trigger();
        QVERIFY(WaitUntil([] { return QApplication::clipboard()->text() == "world"; }));
        // The copied word is still selected, and a paste over it would leave the count at one.
        // Moving the caret to the end makes the paste add a second "world".
        CaretToEnd(e);
        f->Paste1->trigger();
        QVERIFY2(WaitUntil([&] { return Count(Body(e), "world") == 2; }), qPrintable(Body(e)));
    }

    void documentsAndCodePanelsStayApart()
    {
        EditorFixture fx;
        TForm1 *f = fx.form;
        QVERIFY(fx.LoadBoth(BlankEditorPage, BlankEditorPage));
        WebBrowser *e = f->WebBrowserHtmlEditor;

        // Button5 swaps the editor for the code panel and hides itself; Button7 below reverses all
        // three changes.
        QTest::mouseClick(f->Button5, Qt::LeftButton);
        QVERIFY(f->Panelhtml->isVisible());
        QVERIFY(!f->PanelWebEditor->isVisible());
        QVERIFY(!f->Button5->isVisible());
        QTest::keyClicks(f->RichEdit1, "<b>memo text</b>");
        QApplication::clipboard()->setText("pasted code");
        // Button6 pastes into the code memo, and the editor behind it must stay as it was.
        QTest::mouseClick(f->Button6, Qt::LeftButton);
        QVERIFY(f->RichEdit1->toPlainText().contains("pasted code"));
        QVERIFY(!Body(e).contains("memo"));
        QVERIFY(!Body(e).contains("pasted"));

        QTest::mouseClick(f->Button7, Qt::LeftButton);
        QVERIFY(!f->Panelhtml->isVisible());
        QVERIFY(f->PanelWebEditor->isVisible() && f->Button5->isVisible());
        // The typing goes on into the editor.
        QVERIFY(WaitUntil([&] { return e->isAncestorOf(QApplication::focusWidget()); }));
        // The browser takes its input through an inner widget, so keys are sent to whatever has
        // the focus inside it and not to the browser itself.
        QTest::keyClicks(QApplication::focusWidget(), "typed words");
        QVERIFY2(WaitUntil([&] { return Body(e).contains("typed words"); }), qPrintable(Body(e)));
        // The words may turn up in the first editor and nowhere else, so both memos and the second
        // editor are looked at as well.
        QVERIFY(!f->RichEdit1->toPlainText().contains("typed"));
        QVERIFY(!Body(f->WebBrowserHtmlEditor2).contains("typed"));
        QVERIFY(f->RichEdit2->toPlainText().isEmpty());
    }

    void enterAfterCommandInsertsLineBreak()
    {
        EditorFixture fx;
        TForm1 *f = fx.form;
        FillSizeLists(f);
        QVERIFY(fx.LoadBoth("<p>Line one</p>", BlankEditorPage));
        WebBrowser *e = f->WebBrowserHtmlEditor;
        e->FocusDocument();
        CaretToEnd(e);
        // The size command puts the form into the state under test: the focus goes back to the
        // document, and the next Enter gives a line break instead of a new block.
        f->ComboBoxFontsize->setCurrentIndex(2);
        f->ComboBoxFontsizeChange();
        QVERIFY(WaitUntil([&] { return e->isAncestorOf(QApplication::focusWidget()); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "two");
        QVERIFY2(WaitUntil([&] { return Body(e).contains("two"); }), qPrintable(Body(e)));
        QVERIFY2(Body(e).contains("<br>"), qPrintable(Body(e)));
        // Still a single paragraph, so Enter broke the line inside it and did not start another.
        QCOMPARE(Count(Body(e), "<p"), 1);
        // A click in the document ends it: Enter makes a new block again.
        QTest::mouseClick(QApplication::focusWidget(), Qt::LeftButton, {}, QPoint(200, 60));
        // The click has moved the caret to wherever it landed, so the caret is put back at the end
        // before typing goes on.
        CaretToEnd(e);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "three");
        QVERIFY2(WaitUntil([&] { return Body(e).contains("three"); }), qPrintable(Body(e)));
        // The count has not moved since the first Enter, so this one made a block and no line
        // break.
        QCOMPARE(Count(Body(e), "<br>"), 1);
        // The new-line button itself inserts a line break into the shown editor.
        f->Buttonnewline1->click();
        // More than one is asked for instead of exactly two, since a browser may add a filler
        // break when a line break is inserted at the end of a block.
        QVERIFY2(WaitUntil([&] { return Count(Body(e), "<br>") > 1; }), qPrintable(Body(e)));
    }

    void standardInformationLoadPressesDoneOnce()
    {
        EditorFixture fx;
        TForm1 *f = fx.form;
        // The spy is connected before the load, because the load itself presses the button.
        QSignalSpy done(f->BitBtnDONE, &QPushButton::clicked);
        // Both twins start disabled so that the test can tell which load enables them: Image55 has
        // to be enabled after the second editor's load and EboldC after the first editor's.
        f->EboldC->setEnabled(false);
        f->Image55->setEnabled(false);
        // "yes" asks for one press of Done at the next load of the second editor. The load turns
        // it into "done", and with that value further loads leave the button alone.
        f->StandardInfoRefreshState = "yes";
        QVERIFY(fx.Load(f->WebBrowserHtmlEditor2, "editorstandard.html", "<p>Standard</p>"));
        QVERIFY(WaitUntil([&] { return done.count() == 1; }));
        QCOMPARE(f->StandardInfoRefreshState, QString("done"));
        QVERIFY(f->Image55->isEnabled());
        // The second editor alone does not make the form ready; the flag turns true once the first
        // editor has loaded.
        QVERIFY(!f->EditorReady);
        // A later load does not press it again.
        f->WebBrowserHtmlEditor2->reload();
        QVERIFY(f->WebBrowserHtmlEditor2->WaitForLoad());
        // A press that must not happen cannot be waited for, so a late one gets 50 ms to show up
        // before the count is read.
        QTest::qWait(50);
        QCOMPARE(done.count(), 1);

        QVERIFY(fx.Load(f->WebBrowserHtmlEditor, "editor.html", "<p>Item</p>"));
        QVERIFY(f->EditorReady);
        QCOMPARE(f->EditorPagesState, 99);
        QVERIFY(f->EboldC->isEnabled());
        QCOMPARE(done.count(), 1);
    }

    void switchingTabsTurnsDesignModeOn()
    {
        EditorFixture fx;
        TForm1 *f = fx.form;
        QVERIFY(fx.LoadBoth(BlankEditorPage, BlankEditorPage));
        WebBrowser *e2 = f->WebBrowserHtmlEditor2;
        // Switched off by script first, so the "on" found below can only come from the tab change.
        e2->RunJavaScript("document.designMode = 'off'");
        QCOMPARE(e2->DesignMode(), QString("off"));
        f->PageControl1->setCurrentIndex(1);
        QCOMPARE(e2->DesignMode(), QString("on"));
        QVERIFY(WaitUntil([&] { return e2->isAncestorOf(QApplication::focusWidget()); }));
        // Whoever hands the keyboard to the new-line button reaches the shown editor.
        f->RichEdit2->setFocus();
        // The focus was moved to RichEdit2 before this, so finding it in the editor again proves
        // that the button passed it on.
        f->Buttonnewline1->setFocus();
        QVERIFY(WaitUntil([&] { return e2->isAncestorOf(QApplication::focusWidget()); }));

        // Back on the Add page's first tab both editors are switched on again.
        f->WebBrowserHtmlEditor->RunJavaScript("document.designMode = 'off'");
        // (a tab the user picks: a page set from code is no change)
        f->PageControlAdd1->setCurrentIndex(1);
        QTabBar *bar = f->PageControlAdd1->tabBar();
        // A click in the middle of the first tab goes through the tab bar as a user's pick does.
        // The index check after it shows that the click hit the tab.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        QCOMPARE(f->PageControlAdd1->currentIndex(), 0);
        QCOMPARE(f->WebBrowserHtmlEditor->DesignMode(), QString("on"));
    }

    void checkBoxWritesStandardInformationKey()
    {
        EditorFixture fx;
        TForm1 *f = fx.form;
        const QString ini = f->DataFolder + "/FirstTime.ini";
        // The file has keys beside SD and a second section, so a write that disturbed its
        // neighbours would show.
        QVERIFY(WriteFile(ini, "[Details]\r\nEbayID=seller1\r\nEmail=a@b.example\r\nSD=\r\n[Other]\r\nX=1\r\n"));
        f->CheckBoxStandardDescription->setChecked(true);
        // The same object is read again after the second change, so the test relies on IniFile
        // seeing what the form has written since it was made.
        IniFile file(ini);
        QCOMPARE(file.ReadString("Details", "SD"), QString("YES"));
        f->CheckBoxStandardDescription->setChecked(false);
        QVERIFY(file.ValueExists("Details", "SD"));
        // The default "missing" tells an absent key from an empty value: unticking the box has to
        // clear the value and keep the key.
        QCOMPARE(file.ReadString("Details", "SD", "missing"), QString());
        QCOMPARE(file.ReadString("Details", "EbayID"), QString("seller1"));
        QCOMPARE(file.ReadString("Details", "Email"), QString("a@b.example"));
        QCOMPARE(file.ReadString("Other", "X"), QString("1"));

        // Without a data folder nothing is written anywhere: not at the root,
        // not in the current folder (run from the data folder, where a write
        // of "FirstTime.ini" or "/FirstTime.ini" would land or be seen).
        const QByteArray before = ReadFile(ini);
        const QString cwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(f->DataFolder));
        // A file may already lie at the root of the machine, so the test compares before and after
        // instead of demanding that there is none.
        const bool rootHadOne = QFile::exists("/FirstTime.ini");
        const QString folder = f->DataFolder;
        f->DataFolder.clear();
        f->CheckBoxStandardDescription->setChecked(true);
        f->CheckBoxStandardDescription->setChecked(false);
        // The data folder and the current folder are put back before the checks, because a failing
        // QCOMPARE leaves the function at once and would leave the wrong current folder to the
        // tests that follow.
        f->DataFolder = folder;
        QDir::setCurrent(cwd);
        QCOMPARE(QFile::exists("/FirstTime.ini"), rootHadOne);
        QCOMPARE(ReadFile(ini), before);
        QCOMPARE(QDir(folder).entryList({"*.ini"}, QDir::Files), QStringList{"FirstTime.ini"});
    }

    void hoverTwinsAndMenus()
    {
        EditorFixture fx;
        TForm1 *f = fx.form;
        QVERIFY(fx.LoadBoth("<p>Hello</p>", BlankEditorPage));
        QVERIFY(!f->EboldC->isVisible());
        MoveOver(f->EBold);
        QVERIFY(f->EboldC->isVisible());
        // One hover shows the twins of both toolbars. isHidden looks at the widget's own state,
        // while isVisible is also false when a parent is hidden, as for a control on the tab
        // behind.
        QVERIFY(!f->EboldC->isHidden() && !f->Image55->isHidden());
        QCOMPARE(f->HoverImageFlag, QString("yes"));
        // The mouse now over the twin keeps it shown.
        MoveOver(f->EboldC);
        QVERIFY(f->EboldC->isVisible());
        // The twin carries the same click.
        QVERIFY(SelectWord(f->WebBrowserHtmlEditor, "Hello"));
        QTest::mouseClick(f->EboldC, Qt::LeftButton);
        QVERIFY(Body(f->WebBrowserHtmlEditor).contains("<b>Hello</b>"));
        // The editor taking the focus takes the twins away and clears the flag.
        MoveOver(f->Image44);
        QVERIFY(f->EitalicC->isVisible());
        // The focus is parked on a button first, so that handing it to the document is a real
        // change of focus.
        f->Button5->setFocus();
        f->WebBrowserHtmlEditor->FocusDocument();
        QVERIFY(WaitUntil([&] { return f->EitalicC->isHidden(); }));
        QCOMPARE(f->HoverImageFlag, QString());
        MoveOver(f->EBold);
        // Moving over the editor panel takes it away.
        MoveOver(f->PanelEditorControls2Used, QPoint(f->PanelEditorControls2Used->width() - 5, 10));
        QVERIFY(f->EboldC->isHidden());
        QVERIFY(f->Image55->isHidden());
        // Called with the twins already hidden, to show that it can be repeated and leaves the
        // flag empty.
        f->HideEditorHoverImages();
        QCOMPARE(f->HoverImageFlag, QString());

        // Joins object name and text, so one comparison checks the names, the captions and the
        // order of the entries.
        auto captions = [](QMenu *menu) {
            QStringList list;
            for (QAction *a : menu->actions())
                list << a->objectName() + "=" + a->text();
            return list;
        };
        QCOMPARE(captions(f->PopupMenu1),
                 QStringList({"Copy1=Copy   (Ctrl + C)", "Paste1=Paste  (Ctrl + V)", "N2=__________",
                              "Undo1=Undo  (Ctrl + Z)", "Redo1=Redo  (Ctrl + Y)", "N1=__________",
                              "InsertImage1=Insert Image", "InsertLink1=Insert Link", "InsertTable1=Insert Table",
                              "N3=__________", "SpellCheck1=Spell Check", "The1=Thesaurus"}));
        QCOMPARE(captions(f->PopupMenu2),
                 QStringList({"Copy2=Copy   (Ctrl + C)", "Paste2=Paste  (Ctrl + V)", "N5=__________",
                              "Undo2=Undo  (Ctrl + Z)", "Redo2=Redo  (Ctrl + Y)", "N4=__________",
                              "InsertPicture1=Insert Image", "InsertLink2=Insert Link",
                              "InsertTable2=Insert Table", "N6=__________", "SpellCheck2=Spell Check",
                              "Thesaurus1=Thesaurus"}));
        // The lines of underscores are ordinary menu entries and not Qt separators, so they have
        // to be disabled to keep them from being chosen.
        QVERIFY(!f->N1->isEnabled() && !f->N6->isEnabled());

        // The page as the seller sees it, when asked for.
        const QString shots = qEnvironmentVariable("TALLOWMERE_SCREENSHOT_DIR");
        // The pictures are taken only when the variable names a folder; an ordinary run ends here.
        if (!shots.isEmpty()) {
            f->WebBrowserHtmlEditor->LoadFromString(
                "<html><body><h2>Vintage brass telescope</h2><p>A <b>fine</b> <i>working</i> telescope with "
                "<font color=\"#C00000\">original</font> leather case.</p><ul><li>Length 80 cm</li>"
                "<li>Magnification 25x</li></ul></body></html>");
            f->WebBrowserHtmlEditor->WaitForLoad();
            f->PageControlAdd1->raise();
            // A loaded page is not yet a painted one, so the window gets 300 ms before it is
            // grabbed.
            QTest::qWait(300);
            f->grab().save(shots + "/item_description.png");
            f->PageControl1->setCurrentIndex(1);
            QTest::qWait(300);
            f->grab().save(shots + "/standard_information.png");
        }
    }
};

// The macro creates the QApplication that widgets need. The include after it supplies the moc
// output for a Q_OBJECT class defined in a source file.
QTEST_MAIN(TestEditors)
#include "tst_editors.moc"
