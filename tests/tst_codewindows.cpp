/*
 * Exercises the window that hands finished listing code to the user, then the main window's
 * handling of right presses and the eBay help sheet. ShowListingCode reads html.html from
 * PageFolder into OutputCode and keeps the title; COPY puts that text on the clipboard, and SAVE
 * writes it to a chosen file, proposing a name made from the title. Line ends change on the way:
 * CR LF on disk, LF in the box, CR LF again when saved. Dialogs are answered by a script or a
 * responder, which has to be set up before the action that opens them.
 */
#include "window/WindowTestSupport.h"
#include "hosting/TAddToEbayHelp.h"
#include "hosting/TOutputResults.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/THelp.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;

namespace {
// CR LF throughout, with one at the very end, so that a save can be compared byte for byte with
// what was loaded.
const QByteArray PageBytes = "<HTML><HEAD></HEAD>\r\n<BODY><DIV align=\"center\">\r\n<B>Garden Chairs</B>\r\n"
                             "</DIV></BODY></HTML>\r\n";

// True when the widget at the centre of `area` belongs to `top`.
bool InFront(QWidget *area, QWidget *top)
{
    // childAt gives the topmost visible child at that point, or null when there is none. Of two
    // overlapping panels it therefore finds the one in front.
    QWidget *hit = area->childAt(area->rect().center());
    // The hit may be an inner part, such as the viewport of a text edit, so descendants of top
    // count too.
    return hit && (hit == top || top->isAncestorOf(hit));
}
} // namespace

class TestCodeWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsPublishedCodeAndCopiesIt()
    {
        QTemporaryDir data;
        QVERIFY(WriteFile(data.filePath("html.html"), PageBytes));
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::Message, "Copied to Clipboard");
        TOutputResults w;
        QCOMPARE(w.windowTitle(), QString("Listing Data"));
        w.PageFolder = data.path();
        w.ShowListingCode("Garden Chairs");
        QCOMPARE(w.ListingCodeTitle, QString("Garden Chairs"));
        // The box holds LF between lines, so the expected text is the same page split into lines
        // and joined with LF.
        const QString expected = TextFile::SplitLines(QString::fromLatin1(PageBytes)).join('\n');
        QCOMPARE(w.OutputCode->toPlainText(), expected);
        QVERIFY(!w.isVisible()); // the caller shows it

        // Different text goes in first, so that an earlier clipboard content cannot make the check
        // pass.
        QApplication::clipboard()->setText("something else");
        QTest::mouseClick(w.ButtonCopy, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), expected);
        QVERIFY(dialogs.AllShown());
        // The message belongs to the code window, which stays in front of the main one.
        QCOMPARE(dialogs.Seen().first().parent, static_cast<QWidget *>(&w));
    }

    // While COPY's message is open, neither button runs again.
    void buttonsDoNotRunInsideEachOther()
    {
        TOutputResults w;
        w.OutputCode->setPlainText("code");
        QList<Dialogs::Request> seen;
        // A responder instead of a script, because it runs while COPY is still being handled and
        // can press the buttons at that very moment.
        Dialogs::SetResponder([&](const Dialogs::Request &r) {
            seen << r;
            // The nested clicks are made for the first request only. If a button did run again,
            // its request would be counted and answered instead of going round without end.
            if (seen.size() == 1) {
                w.ButtonSave->click();
                w.ButtonCopy->click();
            }
            return Dialogs::Reply{Dialogs::Cancel, {}, {}, {}};
        });
        w.ButtonCopy->click();
        // The responder refers to the local window and list, so it must be taken away before they
        // go out of scope.
        Dialogs::SetResponder({});
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().text, QString("Copied to Clipboard"));
    }

    void saveStartsInDocumentsElseHome_data()
    {
        QTest::addColumn<bool>("documentsExist");
        QTest::newRow("documents folder") << true;
        QTest::newRow("no documents folder") << false;
    }

    void saveStartsInDocumentsElseHome()
    {
        QFETCH(bool, documentsExist);
        QTemporaryDir home;
        // Both values are kept so that the tests after this one find their environment as it was.
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // On Linux the documents folder can be redirected by a file in the configuration folder,
        // so that is moved into the temporary home as well.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
        if (documentsExist)
            QVERIFY(QDir().mkpath(home.filePath("Documents")));
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::SaveFile, QString(), Dialogs::Cancel);
        dialogs.Expect(Dialogs::Kind::Message, "Save file was cancelled");
        TOutputResults w;
        w.ListingCodeTitle = "Lamp";
        w.ButtonSaveClick();
        // Put back before the checks, because a failing check leaves the function at once.
        qputenv("HOME", oldHome);
        // qgetenv returns a null array for a variable that was not set. It is then removed again,
        // since setting it to an empty value would not be the same.
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
        QVERIFY(dialogs.AllShown());
        // A documents folder that does not exist is not proposed; the home folder takes its place.
        const QString expected = documentsExist ? home.filePath("Documents") : home.path();
        QCOMPARE(QFileInfo(dialogs.Seen().first().value).absolutePath(), QDir(expected).absolutePath());
        QCOMPARE(dialogs.Seen().first().parent, static_cast<QWidget *>(&w));
    }

    void missingPageKeepsTheOldCode()
    {
        QTemporaryDir data;
        DialogScript dialogs;
        TOutputResults w;
        w.OutputCode->setPlainText("earlier code");
        w.PageFolder = data.path();
        // With no html.html in the folder the box keeps its text, but the title is taken over all
        // the same.
        w.ShowListingCode("Next");
        QCOMPARE(w.OutputCode->toPlainText(), QString("earlier code"));
        QCOMPARE(w.ListingCodeTitle, QString("Next"));
    }

    void saveWritesTheCode_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("proposedName");
        QTest::addColumn<QString>("answerName");
        QTest::addColumn<QString>("writtenName");
        QTest::newRow("plain title") << "Garden Chairs" << "Garden Chairs.txt" << "chairs.txt" << "chairs.txt";
        // Both kinds of slash are dropped and the rest is kept: a/b\c proposes abc.txt.
        QTest::newRow("separators removed") << "a/b\\c" << "abc.txt" << "abc.txt" << "abc.txt";
        // An answer without an extension gets .txt added: lamp is written as lamp.txt.
        QTest::newRow("no extension chosen") << "Lamp" << "Lamp.txt" << "lamp" << "lamp.txt";
        // The slashes go but the dots stay, so ../../x becomes ....x.txt, a plain name inside the
        // chosen folder.
        QTest::newRow("dotted title") << "../../x" << "....x.txt" << "....x.txt" << "....x.txt";
    }

    void saveWritesTheCode()
    {
        QFETCH(QString, title);
        QFETCH(QString, proposedName);
        QFETCH(QString, answerName);
        QFETCH(QString, writtenName);
        QTemporaryDir data, target;
        QVERIFY(WriteFile(data.filePath("html.html"), PageBytes));
        // Kept to show that saving somewhere else does not move the program's working folder.
        const QString cwd = QDir::currentPath();

        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::SaveFile, QString(), Dialogs::Ok, target.filePath(answerName));
        dialogs.Expect(Dialogs::Kind::Message, "Saved");
        TOutputResults w;
        w.PageFolder = data.path();
        w.ShowListingCode(title);
        QTest::mouseClick(w.ButtonSave, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());

        const Dialogs::Request save = dialogs.Seen().first();
        QCOMPARE(save.caption, QString("Select where to save file"));
        QVERIFY(save.filter.contains("*.txt"));
        // The request carries the proposed path: its last part comes from the title, its folder
        // from the documents or home folder.
        QCOMPARE(QFileInfo(save.value).fileName(), proposedName);
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(QFileInfo(save.value).absolutePath(),
                 QDir(QFileInfo(docs).isDir() ? docs : QDir::homePath()).absolutePath());
        // The LF ends in the box are turned back into CR LF, and the final one is restored as
        // well.
        QCOMPARE(ReadFile(target.filePath(writtenName)), PageBytes);
        QCOMPARE(QDir::currentPath(), cwd);
        // Hidden files are counted too, so a temporary file left behind would show. The source
        // page lies in the other folder and does not count.
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void saveCancelledOrFailing()
    {
        QTemporaryDir target;
        DialogScript dialogs;
        // Answers are used up in order: the first save takes the cancel and its message, the
        // second takes the path that cannot be written. That makes three requests in all.
        dialogs.Expect(Dialogs::Kind::SaveFile, QString(), Dialogs::Cancel);
        dialogs.Expect(Dialogs::Kind::Message, "Save file was cancelled");
        // A file that cannot be written ends SAVE without any message.
        dialogs.Expect(Dialogs::Kind::SaveFile, QString(), Dialogs::Ok, target.filePath("missing/folder/x.txt"));
        TOutputResults w;
        w.OutputCode->setPlainText("code");
        w.ButtonSaveClick();
        w.ButtonSaveClick();
        QVERIFY(dialogs.AllShown());
        QCOMPARE(dialogs.Seen().size(), 3);
        // The missing folders must not be created on the way to the failed save either.
        QVERIFY(QDir(target.path()).isEmpty());
    }

    void howToPanelAndBack()
    {
        DialogScript dialogs;
        TOutputResults w;
        w.OutputCode->setPlainText("the code");
        w.show();
        // Waits for the window to be really on screen, since the focus check and the mouse click
        // depend on it.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(InFront(w.PanelLower, w.OutputCode));
        QCOMPARE(QApplication::focusWidget(), w.ButtonCopy);

        QTest::mouseClick(w.Panel16, Qt::LeftButton);
        QVERIFY(InFront(w.PanelLower, w.Panelhowtoaddtoebay));
        // The panel and label that lead to the instructions hide while these are showing, and come
        // back with the code.
        QVERIFY(!w.Panel16->isVisible());
        QVERIFY(!w.Label16->isVisible());
        // Looked up by object name, with the pointer checked before use because findChild gives
        // null when nothing matches.
        auto *back = w.findChild<QPushButton *>("Button12");
        QVERIFY(back);
        QCOMPARE(back->text(), QString("<< Back to Code"));
        QVERIFY(w.findChild<QLabel *>("ImageDescriptionBox")->pixmap().width() > 0);

        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(InFront(w.PanelLower, w.OutputCode));
        QVERIFY(w.Panel16->isVisible());
        QVERIFY(w.Label16->isVisible());
        // Going to the instructions and back must not reload or clear the box.
        QCOMPARE(w.OutputCode->toPlainText(), QString("the code"));
    }

    void keepsItsMinimumSize()
    {
        DialogScript dialogs;
        TOutputResults w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Asks for a small size and accepts whatever the window settles on, as long as neither
        // side is under its minimum.
        w.resize(400, 300);
        QTest::qWait(20);
        QVERIFY(w.width() >= TOutputResults::MinimumWidth);
        QVERIFY(w.height() >= TOutputResults::MinimumHeight);
        // A size above the minimum must be taken exactly, so the limit works downwards only.
        w.resize(900, 700);
        QTest::qWait(20);
        QCOMPARE(w.size(), QSize(900, 700));
    }

    void rightPressesReachNoControl()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        // An event filter on the control itself, counting what gets that far. It returns false, so
        // the control still receives the events.
        struct Watcher : QObject
        {
            int right = 0, left = 0, menus = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::ContextMenu)
                    ++menus;
                // The conditional picks which counter to raise; any button other than the right
                // one counts as left.
                if (e->type() == QEvent::MouseButtonPress)
                    ++(static_cast<QMouseEvent *>(e)->button() == Qt::RightButton ? right : left);
                return false;
            }
        } watcher;
        form->EditEbay->installEventFilter(&watcher);
        auto press = [](QWidget *w, Qt::MouseButton b) {
            QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), b, b, Qt::NoModifier);
            // sendEvent still passes through filters installed on the application, and these run
            // before the control's own filter. A press swallowed there never reaches the watcher.
            QApplication::sendEvent(w, &e);
        };
        press(form->EditEbay, Qt::RightButton);
        press(form->EditEbay, Qt::LeftButton);
        QCOMPARE(watcher.right, 0);
        // The left press shows that the watcher works, so the zero for the right one means
        // something.
        QCOMPARE(watcher.left, 1);
        // A context menu caused by the mouse is held back, while one asked for from the keyboard,
        // sent further down, must reach the control.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5));
        QApplication::sendEvent(form->EditEbay, &menu);
        QCOMPARE(watcher.menus, 0);
        QContextMenuEvent keyMenu(QContextMenuEvent::Keyboard, QPoint(5, 5));
        QApplication::sendEvent(form->EditEbay, &keyMenu);
        QCOMPARE(watcher.menus, 1);

        // The help window's own menu still opens: its hook sees the press first.
        THelp *help = Windows().Help;
        help->show();
        // A web view hands its input to an inner widget, its focus proxy, so the press is sent
        // there; the view itself is used when there is no proxy.
        QWidget *inside = help->HelpWebBrowser->focusProxy() ? help->HelpWebBrowser->focusProxy() : help->HelpWebBrowser;
        press(inside, Qt::RightButton);
        // Polls instead of checking once, because the menu need not be open by the time the press
        // returns.
        QTRY_VERIFY(help->PopupMenu1->isVisible());
        // An open popup menu holds on to mouse and keyboard, so it is closed before the window.
        help->PopupMenu1->hide();
        help->hide();
    }

    void addToEbayHelpSheet()
    {
        TAddToEbayHelp w;
        QCOMPARE(w.windowTitle(), QString("How to add to eBay"));
        QCOMPARE(w.size(), QSize(711, 496));
        QStringList texts;
        for (QLabel *label : w.findChildren<QLabel *>()) {
            // A label with no pixmap counts as text. The same test below separates out the
            // pictures.
            if (label->pixmap().isNull())
                texts << label->text();
        }
        for (const char *text : {"Press '[Get Code]' and then press the 'COPY' button from this program.",
                                 "Then in eBay simply paste the code into the eBay item description box.",
                                 "If the item description box looks like the one opposite select 'Enter your own HTML' "
                                 "and paste the code. (right click and press paste).",
                                 "Press '[View]' and then press the 'COPY' button from this program..",
                                 "Select the 'Design View' tab in turbolister and paste the code. (right click and "
                                 "press paste)."})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        int pictures = 0;
        for (QLabel *label : w.findChildren<QLabel *>())
            pictures += label->pixmap().isNull() ? 0 : 1;
        QCOMPARE(pictures, 3);
        // The sheet offers no buttons of its own; it is there just to be read.
        QVERIFY(w.findChildren<QPushButton *>().isEmpty());
    }
};

QTEST_MAIN(TestCodeWindows)
#include "tst_codewindows.moc"
