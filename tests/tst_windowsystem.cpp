// The windows as a real X server and window manager see them: their titles,
// the maximised main window, the start-up picture and the build's progress
// window on screen, and the code window in front after its message.
// The test runs its own Xvfb with openbox; it does not use the offscreen platform.
#include "window/WindowTestSupport.h"
#include "window/XServerSupport.h"

#include "hosting/TOutputResults.h"
#include "platform/SpellingDialogs.h"
#include "shell/Program.h"
#include "shell/THelp.h"
#include "shell/TMovingFolderProgress.h"
#include "shell/TForm1.h"
#include "shell/TProgress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTreeView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>


using namespace TestSupport;

namespace {

// How many of a grid of points of `part` match `whole` at `at` (each colour
// channel within a small tolerance).
double Match(const QImage &whole, const QImage &part, QPoint at)
{
    // Samples from 4 pixels in, at steps of an eighth of the height and a twelfth of the width. A
    // part of 674 by 201 gets steps of 56 and 25, so 12 columns by 8 rows, 96 points. The part
    // must be at least 12 wide and 8 high, or a step becomes 0.
    int good = 0, all = 0;
    for (int y = 4; y < part.height(); y += part.height() / 8) {
        for (int x = 4; x < part.width(); x += part.width() / 12) {
            ++all;
            const QPoint p = at + QPoint(x, y);
            // A point off the screen stays counted in the total but not as a match, so a part that
            // hangs over the edge scores lower.
            if (!whole.rect().contains(p))
                continue;
            const QColor a = whole.pixelColor(p), b = part.pixelColor(x, y);
            if (qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24)
                ++good;
        }
    }
    return all ? double(good) / all : 0.0;
}

bool Exposed(QWidget *w)
{
    return w->windowHandle() && w->windowHandle()->isExposed();
}

// A size the window gives the window manager in WM_NORMAL_HINTS ("minimum"
// or "maximum"), or an invalid size.
QSize SizeHintOfWindow(WId id, const char *which)
{
    const QString hints = WindowProperty(id, "WM_NORMAL_HINTS");
    const QRegularExpression line(QStringLiteral("program specified %1 size: (\\d+) by (\\d+)").arg(QLatin1String(which)));
    const QRegularExpressionMatch m = line.match(hints);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

// Runs `open` (which shows a dialog and waits for it); once the dialog that
// `find` names is on screen, `look` sees it and the dialog is closed.
void WhileShown(const std::function<void()> &open, const std::function<QWidget *()> &find,
                const std::function<void(QWidget *)> &look)
{
    auto *poll = new QTimer;
    poll->setInterval(100);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        QWidget *dialog = find();
        const bool timedOut = waited.elapsed() > 10000;
        if (!timedOut && !(dialog && Exposed(dialog)))
            return;
        poll->stop();
        if (dialog) {
            QTest::qWait(300); // the window manager has framed it
            look(dialog);
            dialog->close();
        }
    });
    poll->start();
    open();
    delete poll;
}

} // namespace

class TestWindowSystem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startupPictureIsOnScreenDuringItsWait()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        QImage during;
        // Half way through the 2200 ms the picture is shown.
        QTimer::singleShot(1100, this, [&] { during = GrabScreen(); });
        // The timer must be armed before this call, because the picture's wait happens inside it.
        // If no events ran during that wait, the image would still be null here.
        fx.Start();
        QVERIFY2(!during.isNull(), "nothing ran while the start-up picture was shown");
        KeepShot(during, "startup-picture");
        const QImage splash(QStringLiteral(":/images/splash.png"));
        QVERIFY(!splash.isNull());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // QRect::center rounds down, and the added pixel makes up for it. With the full 1600 by
        // 1000 screen available the centre is (799, 499); less (337, 100) and plus (1, 1) that
        // gives (463, 400).
        const QPoint at = area.center() - QPoint(674 / 2, 201 / 2) + QPoint(1, 1);
        // The picture's own pixels, allowing for a pixel of rounding in the centring.
        double best = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                best = qMax(best, Match(during, splash.convertToFormat(QImage::Format_RGB32), at + QPoint(dx, dy)));
        QVERIFY2(best > 0.9, qPrintable(QStringLiteral("the start-up picture matched at %1").arg(best)));
    }

    void titlesAreExactlyTheWindowsOwn()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        form->show();
        ProgramWindows &w = Windows();
        w.Help->show();
        w.Progress->show();
        w.MovingFolderProgress->show();
        // xprop is asked only after the windows are exposed, when the server surely has them
        // mapped.
        for (QWidget *window : std::initializer_list<QWidget *>{form, w.Help, w.Progress, w.MovingFolderProgress})
            QVERIFY(QTest::qWaitForWindowExposed(window));
        // The trailing space belongs to the expected title. SystemTitle cuts at the quotes, so the
        // trimming of xprop's output does not remove it.
        QCOMPARE(SystemTitle(form), QStringLiteral("Tallowmere "));
        QCOMPARE(SystemTitle(w.Help), QStringLiteral("Help and Support"));
        QCOMPARE(SystemTitle(w.Progress), QStringLiteral("Loading . . ."));
        QCOMPARE(SystemTitle(w.MovingFolderProgress), QStringLiteral("Please Download and Install the Updated Version"));
        w.Progress->close();
    }

    void mainWindowOpensMaximisedAndCentred()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // The window manager sets these states some time after the window is mapped, so both are
        // polled, with a new xprop run at each try.
        QTRY_VERIFY_WITH_TIMEOUT(WindowProperty(form->winId(), "_NET_WM_STATE").contains("_NET_WM_STATE_MAXIMIZED_HORZ")
                                     && WindowProperty(form->winId(), "_NET_WM_STATE").contains("_NET_WM_STATE_MAXIMIZED_VERT"),
                                 5000);
        // Qt learns of the new state from an event of its own, which may come later than the
        // property, hence a second retry.
        QTRY_VERIFY(form->windowState() & Qt::WindowMaximized);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_COMPARE(form->frameGeometry().size(), area.size());
        QCOMPARE(form->frameGeometry().center(), area.center());
        // Gives the painting time to settle for the saved shot; no check depends on it.
        QTest::qWait(300);
        KeepShot(GrabScreen(), "main-window");
    }

    void buildProgressIsPaintedBeforeTheBuild()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // grab() renders the widget without needing it on screen, which gives a reference that
        // does not depend on the call under test.
        TProgress *progress = Windows().Progress;
        // What the window looks like once painted.
        const QImage painted = progress->grab().toImage().convertToFormat(QImage::Format_RGB32);

        // No event loop may run between this call and the grab. The match then proves that the
        // call itself got the window painted; a wait added here would let a late paint pass.
        form->ShowBuildProgress();
        // Straight away, as the build that follows lets nothing paint.
        const QImage screen = GrabScreen();
        KeepShot(screen, "build-progress");
        QVERIFY(progress->isVisible());
        // This is the corner of the window's contents without its frame, the same area that grab()
        // rendered.
        const QPoint at = progress->mapToGlobal(QPoint(0, 0));
        const double match = Match(screen, painted, at);
        QVERIFY2(match > 0.9, qPrintable(QStringLiteral("the progress window matched at %1").arg(match)));
        progress->close();
    }

    void codeWindowStaysInFrontAfterCopy()
    {
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        TOutputResults *code = Windows().OutputResults;
        code->OutputCode->setPlainText(QStringLiteral("<p>listing</p>"));
        code->show();
        code->raise();
        code->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(code));
        // Qt's view of the active window is confirmed by the server's before the copy, so the
        // later check starts from a known state.
        QTRY_COMPARE(ActiveWindow(), code->winId());

        // A real message box, closed by the test once it is on screen.
        QWidget *parentSeen = nullptr;
        Dialogs::SetResponder([&](const Dialogs::Request &r) {
            parentSeen = r.parent;
            QMessageBox box(QMessageBox::Information, r.caption, r.text, QMessageBox::Ok, r.parent);
            // The timer is set before exec() blocks and fires inside its event loop. With the box
            // as its context it is dropped if the box goes first.
            QTimer::singleShot(800, &box, [&box] {
                KeepShot(GrabScreen(), "copy-message");
                box.accept();
            });
            box.exec();
            return Dialogs::Reply();
        });
        code->ButtonCopy->click();
        // The responder holds a reference to a local variable, so it is removed before any
        // comparison can return from the test.
        Dialogs::SetResponder({});
        QCOMPARE(parentSeen, static_cast<QWidget *>(code));
        QTRY_COMPARE(ActiveWindow(), code->winId());
        QTest::qWait(300);
        KeepShot(GrabScreen(), "code-window-after-copy");
        // Checked again after the pause, so that the window getting the focus only for a moment is
        // not enough.
        QCOMPARE(ActiveWindow(), code->winId());
        code->hide();
    }

    // One-line prompts and the spelling, thesaurus and font dialogs have
    // nothing to gain from resizing: their least and greatest sizes agree,
    // so openbox draws no resize handle under their buttons.
    void smallDialogsHaveNoResizeHandle_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::newRow("input box") << 0;
        QTest::newRow("input query") << 1;
        QTest::newRow("spelling") << 2;
        QTest::newRow("thesaurus") << 3;
        QTest::newRow("font") << 4;
    }

    void smallDialogsHaveNoResizeHandle()
    {
        QFETCH(int, dialog);
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        SpellCheckComponent spelling(QStringLiteral("SpellCheckShot"), form);
        spelling.SetDictionariesFolder(ProgramFolder() + QStringLiteral("Dictionaries"));
        ThesaurusComponent thesaurus(QStringLiteral("ThesaurusShot"), form);
        thesaurus.SetDictionariesFolder(ProgramFolder() + QStringLiteral("Dictionaries"));
        QTextEdit memo(QStringLiteral("Thsi"));
        QLineEdit word(QStringLiteral("happy"));
        const std::function<void()> open[] = {
            [] { Dialogs::InputBox(QStringLiteral("Tallowmere"), QStringLiteral("Type message, e.g. Print Page"), QStringLiteral("Print this Page")); },
            [] { QString user = QStringLiteral("seller"); Dialogs::InputQuery(QStringLiteral("Tallowmere"), QStringLiteral("eBay username"), user); },
            [&] { spelling.CheckWinControl(&memo); },
            [&] { QVERIFY(thesaurus.LookupWinControl(&word)); },
            [] { QFont font(QStringLiteral("Verdana"), 10); Dialogs::PickFont(font); },
        };
        const auto find = [&]() -> QWidget * {
            return dialog == 2 ? static_cast<QWidget *>(spelling.Dialog()) : QApplication::activeModalWidget();
        };
        QSize least, greatest, shown;
        WhileShown(open[dialog], find, [&](QWidget *d) {
            least = SizeHintOfWindow(d->winId(), "minimum");
            greatest = SizeHintOfWindow(d->winId(), "maximum");
            shown = d->size();
            KeepShot(GrabScreen(), QTest::currentDataTag());
        });
        QVERIFY2(shown.isValid(), "the dialog was not shown");
        QVERIFY(least.isValid());
        QCOMPARE(greatest, least);
        QCOMPARE(shown, least);
    }

    // The file dialogs stay resizable (the frame carries the handles, so no
    // grip of their own) and show a file's size, type and date whole.
    void fileDialogShowsWholeColumns()
    {
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTemporaryDir folder;
        QVERIFY(WriteFile(folder.filePath("a picture of the wool scarf for sale.jpg"), QByteArray(5000, 'x')));
        bool grip = true;
        QList<int> cut;
        WhileShown([&] { Dialogs::OpenPictureName(QStringLiteral("Open"), folder.path(), QStringLiteral("Pictures (*.jpg)")); },
                   [] { return QApplication::activeModalWidget(); },
                   [&](QWidget *d) {
                       auto *dialog = qobject_cast<QFileDialog *>(d);
                       auto *details = d->findChild<QTreeView *>(QStringLiteral("treeView"));
                       QVERIFY(dialog && details);
                       QVERIFY(WaitUntil([&] { return details->model()->rowCount(details->rootIndex()) > 0; }));
                       QTest::qWait(200);
                       grip = dialog->isSizeGripEnabled();
                       for (int column = 0; column < 4; ++column)
                           if (details->columnWidth(column) < static_cast<QAbstractItemView *>(details)->sizeHintForColumn(column))
                               cut << column;
                       KeepShot(GrabScreen(), "file-dialog");
                   });
        QVERIFY(!grip);
        QCOMPARE(cut, QList<int>());
    }

    // A short message ("Saved", "Updated") is wide enough for its title beside
    // the frame's buttons, which would otherwise cut the title to "...".
    void shortMessageShowsItsTitle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Saved") << "Saved";
        QTest::newRow("Updated") << "Updated";
    }

    void shortMessageShowsItsTitle()
    {
        QFETCH(QString, text);
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        int frameWidth = 0;
        WhileShown([&] { Dialogs::ShowMessage(text); }, [] { return QApplication::activeModalWidget(); },
                   [&](QWidget *box) {
                       frameWidth = box->frameGeometry().width();
                       KeepShot(GrabScreen(), "short-message");
                   });
        // openbox's title: bold 8 point Sans, beside its icon and three buttons.
        const QFont title(QStringLiteral("Sans"), 8, QFont::Bold);
        const int needed = QFontMetrics(title).horizontalAdvance(QStringLiteral("Tallowmere")) + 4 * 18 + 24;
        QVERIFY2(frameWidth >= needed, qPrintable(QStringLiteral("%1 < %2").arg(frameWidth).arg(needed)));
    }
};

int main(int argc, char *argv[])
{
    // The start-up picture's wait at its real length.
    qunsetenv("TALLOWMERE_TEST_FAST_TIMERS");
    return RunOnOwnXServer(argc, argv, [&] {
        TestWindowSystem test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_windowsystem.moc"
