/*
 * Drives the spell check and the thesaurus through the program's own editors, with scripted
 * answers in place of a seller. A single SpellFixture keeps one program running for the whole
 * class, and Reset gives a test new bodies and a new dialog script. The check and the thesaurus
 * dialog both hold their caller until they end, so answers and expected messages must be set up
 * before the button is pressed. Afterwards the tests compare the body of the editor, the messages
 * shown and what is left on the clipboard.
 */
#include "window/WindowTestSupport.h"
#include "window/EditorTestSupport.h"
#include "platform/Spelling.h"
#include "platform/SpellingDialogs.h"
#include "platform/WebBrowser.h"
#include "shell/TForm1.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace TestSupport;
using Dialogs::Kind;

namespace {

const QString Complete = QStringLiteral("Spell check complete");

// What the seller does at a prompt: a button of the spell dialog, with the
// "Change to" text for Change and Change All ("Close" closes the frame).
struct Answer
{
    // The object name of a button, or "Close" for the window frame. An empty name leaves the
    // prompt unanswered.
    QString button;
    // Null leaves the dialog's own suggestion in place; an empty but non-null text would clear the
    // field.
    QString changeTo;
};
using Answers = QList<Answer>;

// The highlighted word's colours as the browser computes them, "" without one.
QString HighlightColours(WebBrowser *b)
{
    // Looks only at the first span in the body, so a test document that uses this must not bring
    // spans of its own. The result has the form "quikc|rgb(255, 255, 255)|rgb(255, 0, 0)".
    return b->RunJavaScript(QStringLiteral(
        "(function(){var s=document.body.querySelector('span');if(!s)return '';"
        "var c=getComputedStyle(s);return s.textContent+'|'+c.color+'|'+c.backgroundColor;})()")).toString();
}

// Holds the running program and the current dialog script. The script is declared first and so is
// destroyed last, after the program has shut down.
struct SpellFixture
{
    std::unique_ptr<DialogScript> dialogs = std::make_unique<DialogScript>();
    ProgramFixture program;
    TForm1 *form = nullptr;

    SpellFixture() { form = StartOnEditorsPage(program, QSize(1200, 800)); }

    // Must be called at the start of each test, since expectations and seen messages belong to the
    // script and would otherwise carry over. The result is false when the editors could not be
    // loaded.
    bool Reset(const QString &body1, const QString &body2 = QStringLiteral("<p>Standard</p>"))
    {
        // One script at a time: the old one's end restores the real dialogs.
        dialogs.reset();
        dialogs = std::make_unique<DialogScript>();
        return LoadBothEditors(form, body1, body2);
    }
    DialogScript &Dialogs() { return *dialogs; }
    WebBrowser *Editor(int n) const { return n == 1 ? form->WebBrowserHtmlEditor : form->WebBrowserHtmlEditor2; }
    SpellCheckComponent *Spell(int n) const { return n == 1 ? form->AddictSpell : form->AddictSpell2; }

    // Runs the editor's spell check, answering its prompts in order; onPrompt
    // sees each prompt first. Returns the words put to the seller.
    QStringList Check(int editor, const Answers &answers, const std::function<void(const QString &)> &onPrompt = {})
    {
        // The call to the button's handler at the end returns only when the check is over.
        // Everything before it is preparation: the handler below notes each prompted word and
        // schedules the answer, and the timers fire while the check waits.
        QStringList prompts;
        Answers left = answers;
        SpellCheckComponent *spell = Spell(editor);
        // The connection below captures local variables by reference. It is tied to this object,
        // so it ends with the function and a later check cannot reach dead variables.
        QObject context;
        // A check that a test failure left waiting is cancelled.
        QTimer watchdog;
        // Closing the dialog after 30 seconds counts as a cancel, so a stuck check ends as a
        // failed comparison and not as a hanging test.
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, spell->Dialog(), [spell] { spell->Dialog()->close(); });
        watchdog.start(30000);
        QObject::connect(spell, &SpellCheckComponent::PromptWord, &context, [&](const QString &word) {
            prompts << word;
            // One prompt more than expected is answered with Cancel. The extra word stays in the
            // returned list, where the caller's comparison shows it.
            const Answer a = left.isEmpty() ? Answer{QStringLiteral("ButtonCancel"), {}} : left.takeFirst();
            SpellDialog *dialog = spell->Dialog();
            // The signal arrives before the dialog waits for an answer, so a click made right here
            // would come too early. The zero timer runs the click from the event loop once the
            // check is waiting.
            QTimer::singleShot(0, dialog, [dialog, a] {
                if (!a.changeTo.isNull())
                    dialog->findChild<QLineEdit *>(QStringLiteral("EditChangeTo"))->setText(a.changeTo);
                if (a.button.isEmpty())
                    return; // the seller does nothing
                if (a.button == QLatin1String("Close"))
                    dialog->close();
                else
                    dialog->findChild<QPushButton *>(a.button)->click();
            });
            if (onPrompt)
                onPrompt(word);
        });
        // Image122 starts the check of editor 1 and Image124 that of editor 2.
        if (editor == 1)
            form->Image122Click();
        else
            form->Image124Click();
        return prompts;
    }
};

// Calls fn on the modal dialog of that name once it is up (bounded).
void WhenModal(const QString &name, const std::function<void(QWidget *)> &fn)
{
    // Must be called before the action that opens the dialog, because that action does not return
    // while the dialog is up. The timer looks every 20 ms and gives up after 500 looks, about 10
    // seconds.
    auto *timer = new QTimer;
    auto *tries = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, name, fn] {
        QWidget *w = QApplication::activeModalWidget();
        if ((w && w->objectName() == name) || ++*tries > 500) {
            // The timer is stopped before fn runs, because fn may let events through and another
            // tick would handle the dialog twice. It is deleted later because this code runs
            // inside its own signal.
            timer->stop();
            timer->deleteLater();
            delete tries;
            if (w && w->objectName() == name)
                fn(w);
        }
    });
    timer->start(20);
}

// A cleared clipboard may have no data object, an object without formats, or formats with blank
// contents; all three count as empty.
bool ClipboardEmpty()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return !data || data->formats().isEmpty() || (data->text().isEmpty() && data->html().isEmpty());
}

} // namespace

// All tests share one fixture, so settings and files of the program last from one test to the
// next. Only the editor bodies and the dialog script are renewed.
class TestSpellingWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<SpellFixture> fx;

private Q_SLOTS:
    void initTestCase() { fx = std::make_unique<SpellFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    // noDictionary points the search at an empty folder; this undoes it even if that test stops
    // halfway.
    void cleanup() { Spelling::ResetSystemFolders(); }

    void check_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("body");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<QString>("after"); // null: the body as before
        // Whether the closing message is due. Cancelling or closing the frame ends the check
        // without it.
        QTest::addColumn<bool>("complete");
        const QString fox = "<p>I have a <b>quikc</b> fox</p>";
        const Answers change{{"ButtonChange", "quick"}};
        // Only the text inside the bold element may change, not the element itself.
        QTest::newRow("change keeps bold") << 1 << fox << change << QStringList{"quikc"}
                                           << "<p>I have a <b>quick</b> fox</p>" << true;
        QTest::newRow("editor 2 change") << 2 << fox << change << QStringList{"quikc"}
                                         << "<p>I have a <b>quick</b> fox</p>" << true;
        QTest::newRow("ignore") << 1 << fox << Answers{{"ButtonIgnore", {}}} << QStringList{"quikc"} << QString() << true;
        QTest::newRow("cancel") << 1 << fox << Answers{{"ButtonCancel", {}}} << QStringList{"quikc"} << QString() << false;
        QTest::newRow("frame closed") << 2 << fox << Answers{{"Close", {}}} << QStringList{"quikc"} << QString() << false;
        QTest::newRow("nothing questionable") << 1 << "<p>I have a quick fox</p>" << Answers() << QStringList()
                                              << QString() << true;
        const QString twice = "<p>A quikc dog</p><p>One quikc cat</p>";
        // A plain Change or Ignore settles one occurrence, so the same word is put to the seller
        // again at the next one. Change All, Ignore All and Add settle every later occurrence, so
        // their rows expect a single prompt.
        QTest::newRow("a word twice") << 1 << twice << Answers{{"ButtonChange", "quick"}, {"ButtonChange", "quick"}}
                                      << QStringList{"quikc", "quikc"} << "<p>A quick dog</p><p>One quick cat</p>" << true;
        QTest::newRow("ignore then change") << 1 << twice << Answers{{"ButtonIgnore", {}}, {"ButtonChange", "quick"}}
                                            << QStringList{"quikc", "quikc"} << "<p>A quikc dog</p><p>One quick cat</p>"
                                            << true;
        QTest::newRow("change all") << 1 << twice << Answers{{"ButtonChangeAll", "quick"}} << QStringList{"quikc"}
                                    << "<p>A quick dog</p><p>One quick cat</p>" << true;
        QTest::newRow("ignore all") << 2 << twice << Answers{{"ButtonIgnoreAll", {}}} << QStringList{"quikc"}
                                    << QString() << true;
        // The added word stays in the personal dictionary of the shared program folder, so no
        // other row may use it as an unknown word.
        QTest::newRow("add") << 1 << "<p>A zorblaxine dog</p><p>zorblaxine</p>" << Answers{{"ButtonAdd", {}}}
                             << QStringList{"zorblaxine"} << QString() << true;
        // Characters that are markup in HTML go in as text.
        QTest::newRow("replacement with markup") << 1 << fox << Answers{{"ButtonChange", "<i>q&a</i>"}}
                                                 << QStringList{"quikc"} << "<p>I have a <b>&lt;i&gt;q&amp;a&lt;/i&gt;</b> fox</p>"
                                                 << true;
        // The word must be found although no-break spaces stand near it, and they must survive the
        // change unaltered.
        QTest::newRow("no-break spaces") << 1 << "<p>I&nbsp;have&nbsp; a&nbsp;<i>quikc</i> fox</p>" << change
                                         << QStringList{"quikc"} << "<p>I&nbsp;have&nbsp; a&nbsp;<i>quick</i> fox</p>" << true;
    }
    void check()
    {
        QFETCH(int, editor);
        QFETCH(QString, body);
        QFETCH(Answers, answers);
        QFETCH(QStringList, prompts);
        QFETCH(QString, after);
        QFETCH(bool, complete);
        // Both editors get the same body, so a change that went to the wrong one would show up in
        // the comparison of the other.
        QVERIFY(fx->Reset(body, body));
        WebBrowser *e = fx->Editor(editor);
        // 3 - editor swaps the numbers: 1 gives 2 and 2 gives 1.
        WebBrowser *other = fx->Editor(3 - editor);
        // Taken from the browser after loading, because it may write the markup differently from
        // the test's string.
        const QString before = Body(e);
        const QString otherBefore = Body(other);
        // The message appears before Check returns, so it has to be expected beforehand.
        if (complete)
            fx->Dialogs().Expect(Kind::Message, Complete);
        QStringList colours;
        QList<bool> inputTaken;
        QList<bool> dialogShown;
        const QStringList seen = fx->Check(editor, answers, [&](const QString &) {
            colours << HighlightColours(e);
            // The checked editor takes no input, and a second press only raises the dialog.
            inputTaken << e->isEnabled();
            dialogShown << fx->Spell(editor)->Dialog()->isVisible();
            fx->form->Image122Click();
            fx->form->Image124Click();
            // Nor do its toolbar's commands reach it.
            if (editor == 1) {
                // Each of these commands could alter the document; the comparison of the body
                // after the check would reveal it.
                fx->form->EBoldClick();
                fx->form->Image70Click();
            } else {
                fx->form->Image43Click();
                fx->form->Image72Click();
            }
        });
        // The findings are collected and tested only here, because a QVERIFY inside the callback
        // would leave just the callback and let the test go on.
        QVERIFY(!inputTaken.contains(true));
        QVERIFY(!dialogShown.contains(false));
        QCOMPARE(seen, prompts);
        // Each highlight is compared with the first prompted word, so a row may prompt for only
        // one distinct word. Without prompts the loop does not run, and first() is not called on
        // an empty list.
        for (const QString &c : colours)
            QCOMPARE(c, QStringLiteral("%1|rgb(255, 255, 255)|rgb(255, 0, 0)").arg(prompts.first()));
        QVERIFY(fx->Dialogs().AllShown());
        // Counting catches both a message after a cancelled check and one shown twice.
        QCOMPARE(fx->Dialogs().SeenTexts().count(Complete), complete ? 1 : 0);
        QCOMPARE(Body(e), after.isNull() ? before : after);
        QCOMPARE(Body(other), otherBefore);
        // The newline is part of the search, so the word must end its line in the file.
        for (const Answer &a : answers)
            if (a.button == QLatin1String("ButtonAdd")) // kept for later runs
                QVERIFY(ReadFile(fx->program.Folder().Path() + "Dictionaries/personal.dic").contains(prompts.first().toUtf8() + "\n"));
        // Whatever ended the check, the editor must take input again and the dialog must be gone.
        QVERIFY(e->isEnabled());
        QVERIFY(!fx->Spell(editor)->Dialog()->isVisible());
        QVERIFY(!fx->Spell(editor)->Running());
    }

    // A word the memo breaks over two lines is not found: nothing is
    // highlighted and no undo takes back the seller's last edit.
    void wordSplitAcrossMemoLines()
    {
        QVERIFY(fx->Reset("<p>Some text</p>"));
        WebBrowser *e = fx->Editor(1);
        // The word is typed in with an editing command because that makes an undo step. An undo
        // issued without a highlight to take back would remove this very edit, and the last
        // comparison would fail.
        QVERIFY(e->RunJavaScript("(function(){var s=getSelection();s.selectAllChildren(document.body);s.collapseToEnd();"
                                 "return document.execCommand('insertText',false,' xyzzyquikcfoobarbazquuxwibble');})()")
                    .toBool());
        const QString edited = Body(e);
        QVERIFY2(edited.contains("xyzzyquikcfoobarbazquuxwibble"), qPrintable(edited));
        QString line;
        // A start value that the browser cannot return. If the callback never ran, this would not
        // pass for "no highlight".
        QString colours = "unset";
        fx->Dialogs().Expect(Kind::Message, Complete);
        const QStringList seen = fx->Check(1, {{"ButtonIgnore", {}}}, [&](const QString &) {
            line = fx->form->MemoCaretLine();
            colours = HighlightColours(e);
        });
        QCOMPARE(seen, QStringList{"xyzzyquikcfoobarbazquuxwibble"});
        // Confirms that the case really arose: the memo's caret line has text but not the whole
        // word.
        QVERIFY2(!line.isEmpty() && !line.contains("xyzzyquikcfoobarbazquuxwibble"), qPrintable(line));
        QCOMPARE(colours, QString());
        QVERIFY(fx->Dialogs().AllShown());
        QCOMPARE(Body(e), edited);
    }

    // A new document in the editor ends the check: nothing reaches it.
    void documentReplacedDuringCheck()
    {
        QVERIFY(fx->Reset("<p>I have a <b>quikc</b> fox</p>"));
        WebBrowser *e = fx->Editor(1);
        const QString next = fx->form->DataFolder + "/next.html";
        QVERIFY(WriteFile(next, "<html><head></head><body><p>A quikc dog</p></body></html>"));
        SpellDialog *dialog = fx->Spell(1)->Dialog();
        // The prompt gets no answer, so the check should end through the navigation. Without that,
        // only the watchdog would close the dialog.
        const QStringList seen = fx->Check(1, {{QString(), {}}}, [&](const QString &) {
            e->Navigate(next);
            // A Change pressed on a dialog still open would reach the new document.
            QTimer::singleShot(1500, dialog, [dialog] {
                if (dialog->isVisible())
                    dialog->findChild<QPushButton *>("ButtonChange")->click();
            });
        });
        QCOMPARE(seen, QStringList{"quikc"});
        // Check may return while the new document is still loading, so its body is read only after
        // the load.
        QVERIFY(e->WaitForLoad());
        QVERIFY(WaitUntil([&] { return Body(e) == "<p>A quikc dog</p>"; }));
        // Longer than the 1.5 seconds of the delayed Change, so that a press on a dialog left open
        // would have done its damage before the body is compared again.
        QTest::qWait(2000);
        QCOMPARE(Body(e), QString("<p>A quikc dog</p>"));
        // Nothing may be shown at all, not even the message that the check is complete.
        QVERIFY(fx->Dialogs().Seen().isEmpty());
        QVERIFY(e->isEnabled());
        QVERIFY(!fx->Spell(1)->Running());
    }

    // Look Up, Previous and the looked-up list.
    void thesaurusDialogHistory()
    {
        // Braces are needed here: with round brackets this line would declare a function.
        Spelling::Thesaurus thesaurus{QString()};
        QVERIFY(thesaurus.IsOpen());
        // The dialog is never run modally; its slots are driven directly by clicks.
        ThesaurusDialog dialog(thesaurus);
        auto *lookedUp = dialog.findChild<QComboBox *>("ComboLookedUp");
        auto *terms = dialog.findChild<QListWidget *>("ListTerms");
        auto *replaceWith = dialog.findChild<QLineEdit *>("EditReplaceWith");
        auto *previous = dialog.findChild<QPushButton *>("ButtonPrevious");
        auto items = [lookedUp] {
            QStringList out;
            for (int i = 0; i < lookedUp->count(); ++i)
                out << lookedUp->itemText(i);
            return out;
        };
        // The looked-up word is trimmed before it enters the list. With a single entry there is
        // nothing to go back to, so Previous is off.
        dialog.LookUp(" Happy ");
        QCOMPARE(items(), QStringList{"Happy"});
        QVERIFY(!previous->isEnabled());
        QVERIFY(terms->count() > 0);
        // Choosing a term copies it into the field without its note, since the note must not end
        // up in the document.
        terms->setCurrentRow(terms->count() - 1);
        QVERIFY(!replaceWith->text().contains('('));
        replaceWith->setText("glad");
        dialog.findChild<QPushButton *>("ButtonLookUp")->click();
        // The newest word stands first in the list.
        QCOMPARE(items(), (QStringList{"glad", "Happy"}));
        QCOMPARE(dialog.ReplaceWith(), QString("glad"));
        // Looking up an empty field adds no entry to the list.
        replaceWith->clear();
        dialog.findChild<QPushButton *>("ButtonLookUp")->click();
        QCOMPARE(items(), (QStringList{"glad", "Happy"}));
        // After the empty look-up, the first press returns to "glad". The second goes back to
        // "Happy" and takes "glad" off the list.
        previous->click();
        QCOMPARE(lookedUp->currentText(), QString("glad"));
        previous->click();
        QCOMPARE(items(), QStringList{"Happy"});
        QCOMPARE(dialog.ReplaceWith(), QString("Happy"));
        QVERIFY(terms->count() > 0);
    }

    void noDictionary()
    {
        QTemporaryDir none;
        // An empty folder is the only system folder now, so neither the dictionary nor the
        // thesaurus can be found.
        Spelling::SetSystemFolders({none.path()});
        QVERIFY(fx->Reset("<p>I have a <b>quikc</b> fox</p>"));
        const QString before = Body(fx->Editor(1));
        fx->Dialogs().Expect(Kind::Message, "Unable to spell check this document\r\n\r\n"
                                            "No English dictionary is installed (package hunspell-en-us)");
        QCOMPARE(fx->Check(1, {}), QStringList());
        QVERIFY(fx->Dialogs().AllShown());
        // The error is the only message: a check that could not start must not also report that it
        // is complete.
        QCOMPARE(fx->Dialogs().Seen().size(), 1);
        QCOMPARE(Body(fx->Editor(1)), before);

        // The thesaurus checks the selection first.
        QVERIFY(SelectWord(fx->Editor(1), "fox"));
        // With a word selected, the request to highlight one does not apply, and the missing
        // thesaurus is what gets reported.
        fx->Dialogs().Expect(Kind::Message, "The thesaurus cannot be used\r\n\r\n"
                                            "No English thesaurus is installed (package mythes-en-us)");
        fx->form->Image126Click();
        QVERIFY(fx->Dialogs().AllShown());
        QCOMPARE(Body(fx->Editor(1)), before);
        QVERIFY(ClipboardEmpty());
    }

    void thesaurus_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("select"); // null: nothing selected
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("term");  // the term chosen; null: Close
        QTest::addColumn<QString>("after"); // the bold text after; null: the body as before
        QTest::newRow("nothing selected") << 1 << QString() << false << QString() << QString();
        // The same limit as for any selection: four blanks count as nothing selected, while five
        // open the dialog.
        QTest::newRow("four blanks") << 1 << "    " << false << QString() << QString();
        QTest::newRow("five blanks") << 2 << "     " << true << QString() << QString();
        // The blank after "happy" is part of the selection and must come back after the new word;
        // otherwise the result would be "gladtoday".
        QTest::newRow("replace keeps the blank") << 1 << "happy " << true << "glad (related term)"
                                                 << "glad today";
        QTest::newRow("editor 2 replace") << 2 << "happy" << true << "blissful (similar term)"
                                          << "blissful today";
        QTest::newRow("close") << 1 << "happy " << true << QString() << QString();
    }
    void thesaurus()
    {
        QFETCH(int, editor);
        QFETCH(QString, select);
        QFETCH(bool, opens);
        QFETCH(QString, term);
        QFETCH(QString, after);
        // The five blanks stand in a span with white-space: pre, because ordinary HTML would
        // collapse them into one and they could not be selected.
        const QString body = "<p>I am <b>happy today</b></p><p>a<span style=\"white-space: pre\">     </span>b</p>";
        QVERIFY(fx->Reset(body, body));
        WebBrowser *e = fx->Editor(editor);
        const QString before = Body(e);
        // Gives the clipboard known contents, so finding it empty at the end proves that the
        // program cleared it.
        QApplication::clipboard()->setText("the seller's own text");
        if (select.isNull())
            QVERIFY(e->RunJavaScript("getSelection().removeAllRanges(),true").toBool());
        else
            QVERIFY(SelectWord(e, select));
        if (!opens)
            fx->Dialogs().Expect(Kind::Message, "Please highlight a word and then select this option");
        bool opened = false;
        QStringList terms;
        // Set up before the button is pressed, because the press does not return until the dialog
        // is closed.
        WhenModal("ThesaurusDialog", [&](QWidget *dialog) {
            opened = true;
            auto *list = dialog->findChild<QListWidget *>("ListTerms");
            for (int i = 0; i < list->count(); ++i)
                terms << list->item(i)->text();
            // A term that is not listed closes the dialog instead of leaving the test stuck in it.
            // The check of the collected terms further down then fails and prints the list.
            const int row = terms.indexOf(term);
            if (term.isNull() || row < 0) {
                dialog->findChild<QPushButton *>("ButtonClose")->click();
                return;
            }
            list->setCurrentRow(row);
            dialog->findChild<QPushButton *>("ButtonReplace")->click();
        });
        if (editor == 1)
            fx->form->Image126Click();
        else
            fx->form->Image128Click();
        QVERIFY(fx->Dialogs().AllShown());
        // Compared in both directions: the dialog must also stay away when too little is selected.
        QCOMPARE(opened, opens);
        if (!term.isNull())
            QVERIFY2(terms.contains(term), qPrintable(terms.join(", ")));
        if (after.isNull())
            QCOMPARE(Body(e), before);
        else // the browser may write a blank at the pasted word's edge as a no-break space
            QCOMPARE(e->RunJavaScript("document.querySelector('p').innerText.replace(/\\u00a0/g,' ') + '|'"
                                      " + document.querySelector('p b').textContent.replace(/\\u00a0/g,' ')").toString(),
                     "I am " + after + "|" + after);
        QVERIFY(ClipboardEmpty());
        // A paste handled late could still put something on the clipboard, so it is looked at
        // again after a short wait.
        QTest::qWait(200);
        QVERIFY(ClipboardEmpty());
    }
};

// Widgets, clipboard and browser views need a full application with an event loop, which this
// macro creates.
QTEST_MAIN(TestSpellingWindow)
#include "tst_spelling_window.moc"
