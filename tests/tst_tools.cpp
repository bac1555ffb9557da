/*
 * Exercises the buttons that ask the seller for a short text or a confirmation, and the saved list
 * of website links. Each test builds its own main window and queues the expected dialogs with
 * their answers before it presses a button or calls the handler. Afterwards it checks what the
 * dialogs showed, what the labels or files now hold, and through AllShown() that no expected
 * dialog was left over. A mouse click also proves that the button is connected, while a direct
 * handler call covers the behaviour alone.
 */
#include "window/ShownMainWindow.h"
#include "editors/ToolTexts.h"
#include "platform/HostSettings.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/TForm1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;
using Dialogs::Kind;

namespace {
// The two sides of the length limit: an answer of 250 characters is stored and one of 251 is
// refused.
const QString Long250 = QString(250, u'a');
const QString Long251 = QString(251, u'b');
} // namespace

class TestTools : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stripped_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("exclamation") << "Free Postage!" << "Free Postage";
        QTest::newRow("full stop and blanks stay") << "Fast. Cheap." << "Fast. Cheap.";
        // Nothing is left of an answer made up of these characters, so callers have to cope with
        // an empty result even when the seller typed something.
        QTest::newRow("only stripped characters") << "!\"$%^&*()+<>,:;@#~{}[]|`\\/" << "";
        QTest::newRow("pound and not signs") << QString::fromUtf8("£5 ¬x") << "5 x";
        QTest::newRow("script breakers") << "a\"b<c\\d" << "abcd";
    }
    void stripped()
    {
        QFETCH(QString, answer);
        QFETCH(QString, text);
        QCOMPARE(ToolTexts::Stripped(answer), text);
    }

    void toolTextProposalAndCancel()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        // The answer is queued first because the prompt opens and closes inside the click; by the
        // next line it is already over.
        w.dialogs.Expect(Kind::InputQuery, "Type message, e.g. Print Page", Dialogs::Cancel);
        QTest::mouseClick(f->AddPrintButton, Qt::LeftButton);
        // The recorded value is what the prompt offered at the start. With no text stored yet that
        // is the default wording, and cancelling must not store it.
        QCOMPARE(w.dialogs.Seen().last().value, QString("Print this Page"));
        QCOMPARE(w.dialogs.Seen().last().caption, QString("Tallowmere"));
        QVERIFY(f->AddPrintButtonMessage->text().isEmpty());
        w.dialogs.Expect(Kind::InputQuery, QString(), Dialogs::Ok, "Print me");
        f->AddPrintButtonClick();
        QCOMPARE(f->AddPrintButtonMessage->text(), QString("Print me"));
        // The next time the prompt starts from the text.
        w.dialogs.Expect(Kind::InputQuery, QString(), Dialogs::Cancel);
        f->AddPrintButtonClick();
        QCOMPARE(w.dialogs.Seen().last().value, QString("Print me"));
        QVERIFY(w.dialogs.AllShown());
    }

    // A refused answer comes back in the prompt, after Cancel too; only a confirmed last prompt stores.
    void toolTextTooLong()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        w.dialogs.Expect(Kind::InputQuery, "Type message, e.g. Bookmark my Auctions", Dialogs::Ok, Long251)
            .Expect(Kind::Message, "Must be less than 250 characters")
            .Expect(Kind::InputQuery, QString(), Dialogs::Cancel)
            .Expect(Kind::Message, "Must be less than 250 characters")
            .Expect(Kind::InputQuery, QString(), Dialogs::Ok, Long250);
        f->AddBookmarkClick();
        QVERIFY(w.dialogs.AllShown());
        const QList<Dialogs::Request> seen = w.dialogs.Seen();
        QCOMPARE(seen.at(0).value, QString("Add to Favorites"));
        // Requests 0, 2 and 4 are the prompts, and 1 and 3 are the messages between them. Cancel
        // at request 2 does not end the loop, because the refused text is still held and is
        // checked again.
        QCOMPARE(seen.at(2).value, Long251);
        QCOMPARE(seen.at(4).value, Long251);
        QCOMPARE(f->AddbookmarkMessage->text(), Long250);
    }

    void emailQuestion()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        // Answering No must end the matter: no prompt is queued after this question, and the label
        // is checked to be empty at the end.
        w.dialogs.Expect(Kind::Question, "Please note this will reveal your email address - Continue?", Dialogs::No);
        QTest::mouseClick(f->TellAFriend, Qt::LeftButton);
        w.dialogs.Expect(Kind::Question, QString(), Dialogs::Yes)
            .Expect(Kind::InputQuery, "Type message, e.g. Subscribe to my Email Newsletter", Dialogs::Ok, "Join!");
        f->AddSubscriptionListClick();
        QCOMPARE(w.dialogs.Seen().last().value, QString("Subscribe to my Email Newsletter"));
        QCOMPARE(f->SubscriptionListMessage->text(), QString("Join!")); // not stripped
        QVERIFY(f->TellAFriendMessage->text().isEmpty());
        QVERIFY(w.dialogs.AllShown());
    }

    void protectionIsStripped()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        // Shown beforehand, so that finding it hidden later proves the handler closed it.
        f->PanelHowtoadditems->show();
        w.dialogs.Expect(Kind::InputQuery, "Type message, e.g. My Images are Copyright", Dialogs::Ok, "Mine! (c) 2026");
        f->ProtectimagesButtonClick();
        QCOMPARE(w.dialogs.Seen().last().value, QString("Do Not Display Message"));
        // The exclamation mark and brackets go but the blanks stay, so "Mine! (c) 2026" becomes
        // "Mine c 2026".
        QCOMPARE(f->ProtectImagesMessage->text(), QString("Mine c 2026"));
        QVERIFY(f->PanelHowtoadditems->isHidden());
        QTest::mouseClick(f->DeleteProtectImages, Qt::LeftButton);
        QVERIFY(f->ProtectImagesMessage->text().isEmpty());
    }

    void popUpAndScrollingMessages()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        // This prompt treats a refusal differently from the tool texts above: it offers the stored
        // "Old" again, not the rejected answer, and Cancel ends it without a second message.
        f->PopUpMessage->setText("Old");
        // Too long: the prompt comes back with the current text; Cancel then ends.
        w.dialogs.Expect(Kind::InputQuery, "Type a message, e.g. Free Postage", Dialogs::Ok, Long251)
            .Expect(Kind::Message, "Must be less than 250 characters")
            .Expect(Kind::InputQuery, QString(), Dialogs::Cancel);
        QTest::mouseClick(f->AddPopUpMessage, Qt::LeftButton);
        QCOMPARE(w.dialogs.Seen().at(2).value, QString("Old"));
        QCOMPARE(f->PopUpMessage->text(), QString("Old"));
        w.dialogs.Expect(Kind::InputQuery, QString(), Dialogs::Ok, "Free Postage!");
        f->AddPopUpMessageClick();
        QCOMPARE(f->PopUpMessage->text(), QString("Free Postage"));
        QTest::mouseClick(f->DeletePopUpMessage, Qt::LeftButton);
        QVERIFY(f->PopUpMessage->text().isEmpty());

        w.dialogs.Expect(Kind::InputQuery, QString(), Dialogs::Ok, "Sale on now");
        QTest::mouseClick(f->Scrollbarline1, Qt::LeftButton);
        // The answer goes to the second line's label, and the delete button appears because there
        // is now something to delete.
        QCOMPARE(f->LabelScrollingMessageLine2->text(), QString("Sale on now"));
        QVERIFY(!f->ButtonDeleteScrollMessage->isHidden());
        // Stripping leaves nothing of "!!!", so the answer acts as a deletion: the label is
        // emptied and the delete button disappears.
        w.dialogs.Expect(Kind::InputQuery, QString(), Dialogs::Ok, "!!!");
        f->Scrollbarline1Click();
        QCOMPARE(w.dialogs.Seen().last().value, QString("Sale on now"));
        QVERIFY(f->LabelScrollingMessageLine2->text().isEmpty());
        QVERIFY(f->ButtonDeleteScrollMessage->isHidden());

        // Both labels are filled by hand because the prompt was seen to fill just the second, and
        // deleting has to clear the two together.
        f->LabelScrollingMessageLine1->setText("x");
        f->LabelScrollingMessageLine2->setText("y");
        f->ButtonDeleteScrollMessage->show();
        f->ButtonDeleteScrollMessageClick();
        QVERIFY(f->LabelScrollingMessageLine1->text().isEmpty() && f->LabelScrollingMessageLine2->text().isEmpty());
        QVERIFY(f->ButtonDeleteScrollMessage->isHidden());
        QVERIFY(w.dialogs.AllShown());
    }

    void websiteComparisons()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        QTemporaryDir dir;
        const QString page = dir.filePath("shop.html");
        // The title is written with entities, so the test shows that the question and the saved
        // list use the decoded title, angle brackets and comma included.
        QVERIFY(WriteFile(page, "<html><head><title>Shop, Sale &lt;script&gt;</title></head><body>x</body></html>"));
        WebBrowser *browser = f->WebBrowserComparisons;
        browser->Navigate(QUrl::fromLocalFile(page));
        // The title is read by the handler, so the wait covers it as well as the end of the load.
        QVERIFY(WaitUntil([&] { return !browser->Busy() && browser->title() == "Shop, Sale <script>"; }));
        const QString address = QUrl::fromLocalFile(page).toString();
        const QString question = "Are you sure you want add a link to:\r\n\r\nShop, Sale <script>\r\n" + address;
        w.dialogs.Expect(Kind::Question, question, Dialogs::Yes).Expect(Kind::Question, question, Dialogs::Yes);
        QTest::mouseClick(f->WebsiteComparisionsAdd, Qt::LeftButton);
        f->WebsiteComparisionsAddClick();
        const QString list = f->DataFolder + "/WebsitesReview.txt";
        // Each link takes two lines, address first and title second, the reverse of their order in
        // the question. Adding the same page twice stores it twice, giving four lines.
        QCOMPARE(TextFile::LoadLines(list),
                 QStringList({address, "Shop, Sale <script>", address, "Shop, Sale <script>"}));
        w.dialogs.Expect(Kind::Question, question, Dialogs::No);
        f->WebsiteComparisionsAddClick();
        // Still the four lines from the two confirmed additions, so answering No wrote nothing.
        QCOMPARE(TextFile::LoadLines(list).size(), 4);

        w.dialogs.Expect(Kind::Question, "Are you sure you want to delete the website links you added?", Dialogs::No)
            .Expect(Kind::Message, "Website links not deleted");
        QTest::mouseClick(f->ComparasonsClear, Qt::LeftButton);
        // Checked before the second attempt, since the message alone would not show that the file
        // was kept.
        QVERIFY(QFile::exists(list));
        w.dialogs.Expect(Kind::Question, QString(), Dialogs::Yes).Expect(Kind::Message, "Website links deleted");
        f->ComparasonsClearClick();
        QVERIFY(!QFile::exists(list));
        w.dialogs.Expect(Kind::Question, QString(), Dialogs::Yes).Expect(Kind::Message, "Website links deleted");
        f->ComparasonsClearClick(); // no list: said all the same
        QVERIFY(w.dialogs.AllShown());

        // The home address is read from the settings, so pointing it at the local page keeps the
        // test off the network.
        HostSettings::SetValue("ComparisonsHomeAddress", QUrl::fromLocalFile(page).toString());
        // The browser is still on that page from the start of the test. Without leaving it first,
        // the last wait would succeed even if the home button did nothing.
        browser->Navigate(QStringLiteral("about:blank"));
        QVERIFY(WaitUntil([&] { return !browser->Busy(); }));
        QTest::mouseClick(f->WebsiteComparisionsHome, Qt::LeftButton);
        QVERIFY(WaitUntil([&] { return browser->url() == QUrl::fromLocalFile(page); }));
    }
};

QTEST_MAIN(TestTools)
#include "tst_tools.moc"
