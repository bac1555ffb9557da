#include "window/WindowTestSupport.h"

#include "platform/HostSettings.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TMovingFolderProgress.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace TestSupport;

// The program's event loop ends when it should. Kept in its own program: the
// loop's end also ends the browser engine for whatever would run after it.
class TestProgramEnd : public QObject
{
    Q_OBJECT
private slots:
    // The retire notice of the log-on comes with the main window already
    // hidden; its button must still end the program, not leave it running
    // with no window.
    void updateNoticeEndsTheEventLoop_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("button") << true;
        QTest::newRow("closing the notice") << false;
    }
    void updateNoticeEndsTheEventLoop()
    {
        QFETCH(bool, byButton);
        DialogScript dialogs; // the exit question would fail the test
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->hide();
        TMovingFolderProgress *notice = Windows().MovingFolderProgress;
        notice->show();
        QVERIFY(QTest::qWaitForWindowExposed(notice));

        QTimer::singleShot(0, notice, [notice, byButton] {
            if (byButton)
                QTest::mouseClick(notice->Button1, Qt::LeftButton);
            else
                notice->close();
        });
        // A loop that nothing ends is stopped here with another code.
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(f->ForceCloseFlag, QString("true"));
    }
};

QTEST_MAIN(TestProgramEnd)
#include "tst_programend.moc"
