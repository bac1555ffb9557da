// An exception that escapes an event handler is caught at dispatch: logged,
// one message, and the program goes on.
#include "window/WindowTestSupport.h"

#include "shell/Application.h"

#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace TestSupport;

namespace {
// A control whose click handler fails.
struct Failing : QObject
{
    int thrown = 0;
    // Throws for User events only; anything else goes to QObject. The count rises before the
    // throw, so it records deliveries even though none of them returns normally.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            ++thrown;
            // The first delivery throws a standard exception and the second a plain int, so both
            // kinds of catch are exercised.
            if (thrown % 2)
                throw std::runtime_error("handler failed");
            throw 42; // not a standard exception
        }
        return QObject::event(e);
    }
};
} // namespace

class TestApplication : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void handlerExceptionsAreCaughtAtDispatch()
    {
        DialogScript dialogs;
        // Two posted events must give two messages, so the expectation is queued twice.
        dialogs.Expect(Dialogs::Kind::Message, TallowmereApplication::UnexpectedErrorMessage())
            .Expect(Dialogs::Kind::Message, TallowmereApplication::UnexpectedErrorMessage());
        Failing failing;
        QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
        bool wentOn = false;
        // Runs from the same event loop, which shows that the loop outlives the exceptions.
        QTimer::singleShot(0, this, [&] { wentOn = true; });
        // Qt Test fails the test if an announced message never arrives, so these lines also check
        // the logging.
        QTest::ignoreMessage(QtCriticalMsg, "Unexpected error in an event handler: handler failed");
        QTest::ignoreMessage(QtCriticalMsg, "Unexpected error in an event handler: unknown exception");
        // A count of 2 shows the second event was still delivered after the first had thrown.
        QVERIFY(WaitUntil([&] { return wentOn && failing.thrown == 2; }, 5000));
        QVERIFY(dialogs.AllShown());
        QCOMPARE(dialogs.Seen().size(), 2);

        // A click handler that throws: the same, and the button works again.
        QPushButton button;
        int clicks = 0;
        connect(&button, &QPushButton::clicked, this, [&] {
            ++clicks;
            throw std::runtime_error("click failed");
        });
        dialogs.Expect(Dialogs::Kind::Message, TallowmereApplication::UnexpectedErrorMessage());
        QTest::ignoreMessage(QtCriticalMsg, "Unexpected error in an event handler: click failed");
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QVERIFY(dialogs.AllShown());
    }
};

// Written out because QTEST_MAIN would create a plain QApplication, without the dispatch that
// catches exceptions. The application has to exist before the test makes widgets.
int main(int argc, char *argv[])
{
    TallowmereApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
