#include "window/WindowTestSupport.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace TestSupport;
using Dialogs::Kind;

class TestLogon : public QObject
{
    Q_OBJECT
private:
    // A first run on this computer: no stored seller, both fields disabled.
    static void FirstRun(TForm1 *f)
    {
        f->LogonMode = "FirstORNew";
        f->EditEbay->clear();
        f->EditEmail->clear();
        f->EditEbay->setEnabled(false);
        f->EditEmail->setEnabled(false);
    }

private Q_SLOTS:
    void firstRunAnsweredNo()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        FirstRun(f);
        dialogs.Expect(Kind::Question, "Are you a completely new user to this program?", Dialogs::No)
            .Expect(Kind::Message,
                    "Please enter your username and email address in the fields above and re-press ENTER");
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(f->LogonMode, QString("Differentuser"));
        QVERIFY(f->EditEbay->isEnabled());
        QVERIFY(f->EditEmail->isEnabled());
        QVERIFY(f->LOGON->isEnabled());

        // The typed fields are no longer checked one by one: the keys decide.
        f->EditEbay->setText("Big Shop!");
        f->EditEmail->setText("no-at-sign");
        QVERIFY(f->LogonInputChecks());
        QCOMPARE(f->EbayId, QString("bigx-51-xshopx-55-x"));
        QCOMPARE(f->EmailFirst8, QString("no-at-si"));
        QCOMPARE(dialogs.Seen().size(), 2);
    }

    void newSellerPromptsUntilUsable()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        FirstRun(f);
        f->StoredEbayId = "old";
        f->StoredEmail = "old@example.com";
        dialogs.Expect(Kind::Question, "Are you a completely new user to this program?", Dialogs::Yes)
            .Expect(Kind::InputQuery, "Please choose a username", Dialogs::Ok, "")
            .Expect(Kind::Message, "Must contain text - Please try again")
            .Expect(Kind::InputQuery, "Please choose a username", Dialogs::Ok, "Big Shop!")
            .Expect(Kind::InputQuery, "Please enter your email address", Dialogs::Ok, "")
            .Expect(Kind::Message, "Must contain text - Please try again")
            .Expect(Kind::Message, "Not a valid email address - Please try again")
            .Expect(Kind::InputQuery, "Please enter your email address", Dialogs::Ok, "shop.owner")
            .Expect(Kind::Message, "Not a valid email address - Please try again")
            .Expect(Kind::InputQuery, "Please enter your email address", Dialogs::Ok, "Shop.Owner@Example.com");
        QVERIFY(f->LogonInputChecks());
        QVERIFY(dialogs.AllShown());
        for (const Dialogs::Request &r : dialogs.Seen()) {
            if (r.kind == Kind::InputQuery) {
                QCOMPARE(r.caption, QString("Account Setup"));
                QCOMPARE(r.value, QString()); // every prompt starts empty
            }
        }
        QCOMPARE(f->LogonMode, QString("Firstuse"));
        QCOMPARE(f->EditEbay->text(), QString("big shop!"));
        QCOMPARE(f->EditEmail->text(), QString("shop.owner@example.com"));
        QCOMPARE(f->EbayId, QString("bigx-51-xshopx-55-x"));
        QCOMPARE(f->EmailFirst8, QString("shopowne"));
        // A new seller forgets the stored one, so it does not become a different user.
        QVERIFY(f->StoredEbayId.isEmpty() && f->StoredEmail.isEmpty());
    }

    void cancelledPromptEmptiesTheFields_data()
    {
        QTest::addColumn<bool>("atEmail");
        QTest::newRow("user name prompt") << false;
        QTest::newRow("e-mail prompt") << true;
    }

    void cancelledPromptEmptiesTheFields()
    {
        QFETCH(bool, atEmail);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        FirstRun(f);
        dialogs.Expect(Kind::Question, "Are you a completely new user to this program?", Dialogs::Yes);
        if (atEmail)
            dialogs.Expect(Kind::InputQuery, "Please choose a username", Dialogs::Ok, "seller")
                .Expect(Kind::InputQuery, "Please enter your email address", Dialogs::Cancel);
        else
            dialogs.Expect(Kind::InputQuery, "Please choose a username", Dialogs::Cancel);
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QVERIFY(f->EditEbay->text().isEmpty());
        QVERIFY(f->EditEmail->text().isEmpty());
        QVERIFY(!f->EditEbay->isEnabled());
        QVERIFY(!f->EditEmail->isEnabled());
        QVERIFY(f->LOGON->isEnabled());
        // The next ENTER asks the question again.
        QCOMPARE(f->LogonMode, QString("Firstuse"));
    }

    void storedSellerFieldChecks_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("ebay");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        QTest::newRow("e-mail empty") << "User" << "seller" << ""
                                      << "Your email address must contain text - Please try again";
        QTest::newRow("e-mail without at sign")
            << "User" << "seller" << "seller.example.com"
            << "Your email address is not a valid email address (no @ or .) - Please try again";
        QTest::newRow("no stored seller checks too") << "" << "seller" << "x"
            << "Your email address is not a valid email address (no @ or .) - Please try again";
        QTest::newRow("e-mail of listed characters only") << "User" << "seller" << "@."
                                                          << "Please enter a proper email address";
        QTest::newRow("different user: only the keys") << "Differentuser" << "seller" << "@."
                                                       << "Please enter a proper email address";
    }

    void storedSellerFieldChecks()
    {
        QFETCH(QString, mode);
        QFETCH(QString, ebay);
        QFETCH(QString, email);
        QFETCH(QString, message);
        DialogScript dialogs;
        dialogs.Expect(Kind::Message, message);
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        f->LogonMode = mode;
        f->EditEbay->setText(ebay);
        f->EditEmail->setText(email);
        f->EditEbay->setEnabled(false);
        f->EditEmail->setEnabled(false);
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(dialogs.Seen().size(), 1);
        QVERIFY(f->LOGON->isEnabled());
        QVERIFY(!f->Imageloading->isVisible());
        QCOMPARE(f->LogonMode, mode);
        // The proper-address stop enables both fields for typing.
        QCOMPARE(f->EditEmail->isEnabled(), message == "Please enter a proper email address");
    }

    void otherSellerThanStored_data()
    {
        QTest::addColumn<QString>("storedEbay");
        QTest::addColumn<QString>("storedEmail");
        QTest::addColumn<QString>("ebay");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("mode");
        QTest::newRow("same seller") << "seller" << "s@example.com" << "seller" << "s@example.com" << "User";
        QTest::newRow("other name") << "seller" << "s@example.com" << "Seller" << "s@example.com" << "Differentuser";
        QTest::newRow("other e-mail") << "seller" << "s@example.com" << "seller" << "t@example.com"
                                      << "Differentuser";
        QTest::newRow("stored e-mail empty") << "seller" << "" << "other" << "o@example.com" << "User";
    }

    void otherSellerThanStored()
    {
        QFETCH(QString, storedEbay);
        QFETCH(QString, storedEmail);
        QFETCH(QString, ebay);
        QFETCH(QString, email);
        QFETCH(QString, mode);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        f->LogonMode = "User";
        f->StoredEbayId = storedEbay;
        f->StoredEmail = storedEmail;
        f->EditEbay->setText(ebay);
        f->EditEmail->setText(email);
        QVERIFY(f->LogonInputChecks());
        QCOMPARE(f->LogonMode, mode);
    }

    void noticePageRefreshedOnce()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        const QString page = fx.DataFolder() + "/notice.html";
        QDir().mkpath(fx.DataFolder());
        QVERIFY(WriteFile(page, "<html><body>notice</body></html>"));
        QSignalSpy loads(f->WebBrowserlogonkick, &QWebEngineView::loadFinished);
        f->WebBrowserlogonkick->Navigate(QUrl::fromLocalFile(page));
        QVERIFY(WaitUntil([&] { return loads.size() >= 2; }));
        QTest::qWait(300);
        QCOMPARE(loads.size(), 2);
        QCOMPARE(f->LogonNoticeRefreshFlag, QString("no"));
        // A later load of another page is not refreshed again.
        f->WebBrowserlogonkick->Navigate(QUrl::fromLocalFile(page));
        QVERIFY(WaitUntil([&] { return loads.size() >= 3; }));
        QTest::qWait(300);
        QCOMPARE(loads.size(), 3);
    }
};

QTEST_MAIN(TestLogon)
#include "tst_logon.moc"
