/*
 * Tests the main form from start-up to close, each time in a fresh program folder. A test first
 * prepares files, settings or expected dialogs, then lets ProgramFixture start the form, and
 * finally inspects widgets, files on disk and the dialogs that appeared. Preparation has to come
 * before Start, because stored details, host settings and left-over files are dealt with while the
 * form starts. Local HTTP servers stand in for the web host where a request or a download is
 * involved.
 */
#include "core/LocalHttpServer.h"
#include "platform/FtpClient.h"
#include "platform/IniFile.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "window/WindowTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace TestSupport;

namespace {
const QString CloseQuestion = QStringLiteral("Are you sure you want to close this program?");

// Returns the texts in row order, so comparing the result checks the order of a list as well as
// its content.
QStringList Items(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

// Call this before Start, which uses the host settings. The lines in hosts need their own line
// ends. A failed QVERIFY leaves just this helper, so the calling test carries on.
void WriteSettings(ProgramFixture &fx, const QByteArray &hosts)
{
    QVERIFY(WriteFile(fx.Folder().Path() + "settings.ini", "[Hosts]\r\n" + hosts));
    SetProgramFolder(fx.Folder().Path());
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void restoresWhatSurvivesARestart_data()
    {
        QTest::addColumn<QByteArray>("firstTime");
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<QByteArray>("savewidth");
        QTest::addColumn<QString>("logonMode");
        QTest::addColumn<QStringList>("listings");
        QTest::addColumn<bool>("listingButtons");
        QTest::addColumn<bool>("standardInfo");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("widthRewritten");

        const QByteArray user = "[Details]\r\nEbayID=seller1\r\nEmail=s@example.com\r\nSD=YES\r\n";
        const QByteArray abc = "a\r\nb\r\nc\r\n";
        // An empty firstTime means that FirstTime.ini is not written at all, which is what makes a
        // first run. Saved listings are present here, yet the list must stay empty and its buttons
        // disabled.
        QTest::newRow("first run") << QByteArray() << abc << QByteArray() << "FirstORNew" << QStringList()
                                   << false << false << 1 << false;
        // Flag.dat holds a, b, c and the list shows c, b, a: the last line of the file comes
        // first.
        QTest::newRow("user with listings") << user << abc << QByteArray() << "User" << QStringList{"c", "b", "a"}
                                            << true << true << 1 << false;
        // The file exists, so this is not a first run, but without an id the logon mode stays
        // empty instead of "User".
        QTest::newRow("empty EbayID") << QByteArray("[Details]\r\nEbayID=\r\nEmail=s@example.com\r\n") << QByteArray()
                                      << QByteArray() << "" << QStringList() << false << false << 1 << false;
        // The SD value is compared with its case: "yes" does not tick the standard description,
        // "YES" in the other rows does.
        QTest::newRow("SD in lower case") << QByteArray("[Details]\r\nEbayID=seller1\r\nSD=yes\r\n") << abc
                                          << QByteArray() << "User" << QStringList{"c", "b", "a"} << true << false
                                          << 1 << false;
        // 1000 selects the second width button and 1250 the third, and restoring either one
        // rewrites the file. 750 matches no stored value, so the first button stays selected and
        // the file is left untouched.
        QTest::newRow("width 1000") << user << QByteArray() << QByteArray("1000") << "User" << QStringList() << false
                                    << true << 2 << true;
        QTest::newRow("width 1250") << user << QByteArray() << QByteArray("1250") << "User" << QStringList() << false
                                    << true << 3 << true;
        QTest::newRow("width 750 is no stored value") << user << QByteArray() << QByteArray("750") << "User"
                                                      << QStringList() << false << true << 1 << false;
    }
    void restoresWhatSurvivesARestart()
    {
        QFETCH(QByteArray, firstTime);
        QFETCH(QByteArray, flag);
        QFETCH(QByteArray, savewidth);
        QFETCH(QString, logonMode);
        QFETCH(QStringList, listings);
        QFETCH(bool, listingButtons);
        QFETCH(bool, standardInfo);
        QFETCH(int, width);
        QFETCH(bool, widthRewritten);

        // The script is declared before the fixture, here and in the other tests, so it is
        // destroyed after it and still exists while the fixture is taken down.
        DialogScript dialogs;
        ProgramFixture fx;
        const QString data = fx.DataFolder();
        // An empty column means no file rather than an empty file; the same goes for the two files
        // below.
        if (!firstTime.isEmpty())
            QVERIFY(WriteFile(data + "/FirstTime.ini", firstTime));
        if (!flag.isEmpty())
            QVERIFY(WriteFile(data + "/Saves/Flag.dat", flag));
        // Blanks around the value, so a rewrite by the width handler shows in the bytes.
        const QByteArray widthBytes = "[width]\r\nvalue = " + savewidth + "\r\n";
        if (!savewidth.isEmpty())
            QVERIFY(WriteFile(data + "/savewidth.ini", widthBytes));

        TForm1 *f = fx.Start();

        const bool firstRun = firstTime.isEmpty();
        QCOMPARE(f->LogonMode, logonMode);
        QCOMPARE(f->EditEbay->isEnabled(), !firstRun);
        QCOMPARE(f->EditEmail->isEnabled(), !firstRun);
        // isVisibleTo asks whether the page would show if PanelFirst were shown, so it gives an
        // answer even while the form itself is not on screen.
        QCOMPARE(f->Page0->isVisibleTo(f->PanelFirst), firstRun);
        QCOMPARE(f->ButtonLiveFaqs->isEnabled(), !firstRun);
        // On a first run both sides become true, so the button is not tested there. In the other
        // rows it must be enabled exactly when Flag.dat was written.
        QCOMPARE(f->ButtonOpenExistingFaq->isEnabled() || firstRun, !flag.isEmpty() || firstRun);
        QCOMPARE(Items(f->ListBoxSavedListings), listings);
        QCOMPARE(f->BitBtnOpenListing->isEnabled(), listingButtons);
        QCOMPARE(f->BitBtnDeletelisting->isEnabled(), listingButtons);
        QCOMPARE(f->CheckBoxStandardDescription->isChecked(), standardInfo);
        QCOMPARE(f->RadioButtonWidth1->isChecked(), width == 1);
        QCOMPARE(f->RadioButtonWidth2->isChecked(), width == 2);
        QCOMPARE(f->RadioButtonWidth3->isChecked(), width == 3);
        if (!savewidth.isEmpty()) {
            // A rewrite loses the blanks around the equals sign, so a difference in bytes reveals
            // it. The value read back must be the same either way, even for 750.
            QCOMPARE(ReadFile(data + "/savewidth.ini") != widthBytes, widthRewritten);
            QCOMPARE(IniFile(data + "/savewidth.ini").ReadString("width", "value"), QString(savewidth));
        }
        const IniFile ini(data + "/FirstTime.ini");
        // The expected details are read from the file itself, so rows without an Email line need
        // no special case.
        QCOMPARE(f->StoredEbayId, ini.ReadString("Details", "EbayID"));
        QCOMPARE(f->StoredEmail, ini.ReadString("Details", "Email"));
        if (!firstRun) {
            QCOMPARE(f->EditEbay->text(), f->StoredEbayId);
            QVERIFY(f->AccountSettings->isVisibleTo(f->PanelFirst));
            for (QLineEdit *e : {f->EditEbayChange, f->EditEbayNEW})
                QCOMPARE(e->text(), f->EditEbay->text());
            for (QLineEdit *e : {f->EditEmailChange, f->EditEmailNEW})
                QCOMPARE(e->text(), f->EditEmail->text());
        }
        QCOMPARE(QFileInfo::exists(fx.Folder().Path() + "accnt/Tallowmere.html"), !firstRun);
    }

    void leavesTheLogOnPageWithCataloguesAndIdleFtpClients()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        const QString data = fx.DataFolder();
        // Left-overs of an earlier run that the start must delete; the three files written after
        // them must survive it.
        for (const char *name : {"User.ini", "image7.html", "MapPreview.jpg", "imagepreview001.gif"})
            QVERIFY(WriteFile(data + "/" + name, "old run"));
        for (const char *name : {"bullets.html", "editorstandard.html", "theme.ini"})
            QVERIFY(WriteFile(data + "/" + name, "stays"));

        TForm1 *f = fx.Start();

        QCOMPARE(f->DataFolder, fx.Folder().Path() + "Tallowmere");
        QCOMPARE(QDir(data).entryList(QDir::Files, QDir::Name),
                 QStringList({"bullets.html", "editorstandard.html", "theme.ini"}));
        QVERIFY(QFileInfo(data + "/Saves").isDir());
        QVERIFY(QFileInfo(data + "/previous_images").isDir());
        // QCOMPARE needs both arguments to have the same type, hence the cast to QWidget.
        QCOMPARE(f->FrontPage(), static_cast<QWidget *>(f->PanelFirst));
        QVERIFY(f->windowState() & Qt::WindowMaximized);
        // isHidden looks at a widget's own state and not at its parents, so it is meaningful
        // before the form is shown.
        QVERIFY(f->NavPanel->isHidden() && f->BACK->isHidden() && f->NEXT->isHidden());
        QVERIFY(f->SpellReplaceToggle && f->SpellIgnoreToggle && f->SpellReplaceToggle2 && f->SpellIgnoreToggle2);
        QCOMPARE(f->FeedbackRefreshState, 99);
        QCOMPARE(f->ImageListChanged, QString("yes"));
        QCOMPARE(f->ReviewRefreshFlag, QString("yes"));
        QCOMPARE(f->StartInDocumentsFlag, QString("yes"));
        // Without host settings nothing is fetched.
        QVERIFY(f->WebRoot.isEmpty());
        QVERIFY(f->WebBrowserlogonkick->url().isEmpty());

        const QStringList banners = Items(f->ListBoxFlash);
        QCOMPARE(banners.size(), 281);
        QCOMPARE(banners.first(), QString("No Banner"));
        QCOMPARE(banners.at(1), QString("awesome1.swf"));
        QCOMPARE(banners.last(), QString("wow4.swf"));
        // The numbering has gaps: welcome40 and feedback2 are in the list, welcome38 and feedback1
        // are not. A list made by counting up from 1 would fail here.
        QVERIFY(banners.contains("welcome40.swf") && banners.contains("feedback2.swf"));
        QVERIFY(!banners.contains("welcome38.swf") && !banners.contains("feedback1.swf"));
        const QStringList effects = Items(f->ListBoxEffectsFloating);
        QCOMPARE(effects.size(), 39);
        QCOMPARE(effects.first(), QString("ballon1.gif"));
        QCOMPARE(effects.last(), QString("star2.gif"));
        QVERIFY(f->ListBoxEffectsFloating->isEnabled());
        QCOMPARE(Items(f->ListBoxEffectsCursor), QStringList({"eyes following", "comet trail"}));

        struct Expected { FtpClient *client; const char *name; };
        for (const Expected &e : {Expected{f->AccountFtp, "NMFTP1"}, Expected{f->DataFtp, "NMFTP_DATASERVER"}}) {
            // Stops the test before the lines below use a null pointer. Apart from the name, both
            // clients must have the same settings.
            QVERIFY(e.client);
            QCOMPARE(e.client->Name(), QString(e.name));
            QVERIFY(!e.client->Connected());
            QCOMPARE(e.client->Port, 21);
            QVERIFY(e.client->Passive);
            QCOMPARE(e.client->TimeOut, 5000);
            QCOMPARE(e.client->Vendor, 2411);
            QCOMPARE(e.client->ProxyPort, 0);
            QCOMPARE(e.client->FirewallType, QString("FTUser"));
            QVERIFY(!e.client->FWAuthenticate && !e.client->ParseList);
        }

        // The design page's main area fills what the left bar and the bottom bar leave.
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->ShowPage(f->PanelDesignSurveyPage1);
        // Lets pending resize events run, so that the geometry read below is the final one.
        QCoreApplication::processEvents();
        const int left = f->PanelLeftNav->width();
        QCOMPARE(f->PanelMain->geometry(),
                 QRect(left, 0, f->PanelDesignSurveyPage1->width() - left, f->PanelDesignBottom->y()));
        // QRect::bottom() is y + height - 1, so a bar that touches the lower edge of the page ends
        // at the page height minus 1.
        QCOMPARE(f->PanelDesignBottom->geometry().bottom(), f->PanelDesignSurveyPage1->height() - 1);
    }

    void hostSettingsGiveTheHelpAddressAndTheNoticePage()
    {
        LocalHttpServer server;
        LocalHttpServer::Response notice;
        notice.contentType = "text/html";
        notice.body = "<html><body>Notice</body></html>";
        server.Route("/Program/programlogonhtml.html", notice);
        DialogScript dialogs;
        ProgramFixture fx;
        // The two hosts differ on purpose: the notice page must be requested from ProgramWebSite,
        // while the help address is built from MakerWebHost and compared as text.
        WriteSettings(fx, "ProgramWebSite=" + server.BaseUrl().toUtf8() + "\r\nMakerWebHost=http://127.0.0.1:9/\r\n");

        TForm1 *f = fx.Start();

        QCOMPARE(f->WebRoot, QString("http://127.0.0.1:9/Common/HelpDirectoryLogon.htm#Logon"));
        // The request may arrive after Start has returned, so wait for it instead of checking
        // once.
        QVERIFY(WaitUntil([&] { return server.LastPath() == "/Program/programlogonhtml.html"; }));

        // The download of the form reports the status of the answer; an error page is no file.
        long status = 0;
        const QString file = fx.DataFolder() + "/tempsettings.ini";
        // No route exists for this path, so the server answers 404. The call must return false,
        // pass the status on and leave no file behind.
        QVERIFY(!f->DownloadUrlToFile(server.BaseUrl() + "/nothing.ini", file, &status));
        QCOMPARE(status, 404L);
        QVERIFY(!QFileInfo::exists(file));
        // The user agent equals the name of the local target file, not the "nothing.ini" that was
        // asked for.
        QCOMPARE(server.LastUserAgent(), QByteArray("tempsettings.ini"));
    }

    void closeDuringADownloadWaitsForIt()
    {
        LocalHttpServer server;
        LocalHttpServer::Response slow;
        slow.body = QByteArray(1500, 'x');
        // 1500 bytes in pieces of 150 every 100 ms take about a second, so the close after 300 ms
        // falls well inside the transfer.
        slow.trickleMs = 100;
        slow.trickleBytes = 150;
        server.Route("/slow.bin", slow);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));

        // The window manager's close arrives in the middle of the transfer.
        bool closeArrived = false;
        QTimer::singleShot(300, f, [&] {
            closeArrived = true;
            f->windowHandle()->close();
        });
        const QString file = fx.DataFolder() + "/slow.bin";
        // The timer can fire only if the call keeps the event loop running while it waits. The
        // close must then be ignored without a question, and the transfer must still deliver its
        // 1500 bytes.
        QVERIFY(f->DownloadUrlToFile(server.BaseUrl() + "/slow.bin", file));
        QVERIFY(closeArrived);
        QVERIFY(dialogs.Seen().isEmpty());
        QVERIFY(f->isVisible());
        QVERIFY(f->AccountFtp && f->DataFtp);
        QCOMPARE(QFileInfo(file).size(), qint64(1500));

        // Once the work is done the close asks as usual.
        dialogs.Expect(Dialogs::Kind::Question, CloseQuestion, Dialogs::Yes);
        QVERIFY(f->close());
        QVERIFY(dialogs.AllShown());
    }

    void dataFolderThatCannotBeMadeEndsTheStartUp_data()
    {
        QTest::addColumn<bool>("programFolderUnusable");
        QTest::newRow("a file in its place") << false;
        // Also as root, for whom no folder is read-only: a file where the
        // program folder should be.
        QTest::newRow("program folder cannot hold folders") << true;
    }
    void dataFolderThatCannotBeMadeEndsTheStartUp()
    {
        QFETCH(bool, programFolderUnusable);
        DialogScript dialogs;
        // The message appears while the form starts, so it has to be expected before Start.
        dialogs.Expect(Dialogs::Kind::Message, "Can not make main directory");
        ProgramFixture fx;
        QString folder = fx.Folder().Path();
        if (programFolderUnusable) {
            QVERIFY(WriteFile(folder + "program", "a file"));
            // "program" is now a file, so no folder can be made below this path.
            folder += "program/";
            SetProgramFolder(folder);
        } else {
            QVERIFY(WriteFile(folder + "Tallowmere", "a file"));
        }

        TForm1 *f = fx.Start();

        QVERIFY(dialogs.AllShown());
        QCOMPARE(dialogs.Seen().size(), 1);
        QCOMPARE(f->DataFolder, folder + "Tallowmere");
        QVERIFY(!QFileInfo(f->DataFolder).isDir());
        // In the second row the form's data folder is not the fixture's usual one, so this also
        // checks that no folder was made there instead.
        QVERIFY(!QFileInfo(fx.DataFolder()).isDir());
        // The start-up stops before the FTP clients are created and the banner list is filled, yet
        // the form must still show and close normally.
        QVERIFY(!f->AccountFtp && !f->DataFtp);
        QCOMPARE(f->ListBoxFlash->count(), 0);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));

        dialogs.Expect(Dialogs::Kind::Question, CloseQuestion, Dialogs::Yes);
        QVERIFY(f->close());
        QVERIFY(dialogs.AllShown());
    }

    void exitQuestion_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("No") << "No";
        QTest::newRow("Yes") << "Yes";
        QTest::newRow("update notice") << "forced";
    }
    void exitQuestion()
    {
        QFETCH(QString, way);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        const QString data = fx.DataFolder();
        // Written after Start, because the start itself deletes left-overs such as User.ini.
        for (const char *name : {"User.ini", "editor.html", "imagepreview001.bmp", "bullets.html", "Premap.html",
                                 "FirstTime.ini"})
            QVERIFY(WriteFile(data + "/" + name, "x"));
        f->Map_postcode1->setText("SE10");
        f->Map_zipcode1->setText("10026");
        if (way == "forced")
            f->ForceCloseFlag = "true";
        else
            dialogs.Expect(Dialogs::Kind::Question, CloseQuestion, way == "Yes" ? Dialogs::Yes : Dialogs::No);

        const bool closed = f->close();

        QVERIFY(dialogs.AllShown());
        QCOMPARE(closed, way != "No");
        auto exists = [&](const char *name) { return QFileInfo::exists(data + "/" + name); };
        // This picture goes as soon as the question is asked, even when the answer is No; only the
        // forced close, which asks nothing, keeps it.
        QCOMPARE(exists("imagepreview001.bmp"), way == "forced");
        // User.ini, editor.html and both FTP clients go only after a Yes. A forced close leaves
        // them in place although the form does close.
        QCOMPARE(exists("User.ini"), way != "Yes");
        QCOMPARE(exists("editor.html"), way != "Yes");
        QCOMPARE(bool(f->AccountFtp), way != "Yes");
        QCOMPARE(bool(f->DataFtp), way != "Yes");
        // The close itself empties both maps and drops the bullets page.
        QCOMPARE(exists("bullets.html"), way == "No");
        QCOMPARE(exists("Premap.html"), way == "No");
        QCOMPARE(f->Map_postcode1->text().isEmpty(), way != "No");
        QCOMPARE(f->Map_zipcode1->text().isEmpty(), way != "No");
        QVERIFY(exists("FirstTime.ini"));
    }

    void resizeKeepsTheSmallestSize()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        // The form starts maximized, so it needs its normal state before a resize can take effect.
        f->setWindowState(Qt::WindowNoState);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(f->maximumSize(), f->screen()->size());

        f->resize(700, 500);
        // Width and height are corrected separately: 700x500 becomes 765x570, while 780x500 keeps
        // its width. The next case, 764x569, is accepted as it is, one pixel below the size that a
        // correction gives.
        QTRY_COMPARE(f->size(), QSize(765, 570));
        f->resize(764, 569);
        QTRY_COMPARE(f->size(), QSize(764, 569));
        f->resize(780, 500);
        QTRY_COMPARE(f->size(), QSize(780, 570));
    }

    void editorToolbarsCentreInWideEditors_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("left1");
        QTest::addColumn<int>("left2");
        QTest::newRow("764") << 764 << 0 << 0;
        // Centring begins at 765. From there to 1000 the area grows by 235 and both offsets by
        // 117, half of that in whole numbers; the second offset stays 8 below the first.
        QTest::newRow("765") << 765 << 58 << 50;
        QTest::newRow("1000") << 1000 << 175 << 167;
    }
    void editorToolbarsCentreInWideEditors()
    {
        QFETCH(int, area);
        QFETCH(int, left1);
        QFETCH(int, left2);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        // Start from the other placement, so that every case moves the panels.
        f->PanelWebEditor->resize(area > 764 ? 700 : 1200, 330);
        // Called directly, because resizing the editor panel does not resize the form.
        f->FormResize();
        f->PanelWebEditor->resize(area, 330);
        f->FormResize();
        QCOMPARE(f->PanelEditorControlsUsed->x(), left1);
        QCOMPARE(f->PanelEditorControlsUsedHTML->x(), left1);
        QCOMPARE(f->PanelEditorControls2Used->x(), left2);
        QCOMPARE(f->PanelEditorControlsUsedPREVIEW->x(), left2);
    }
};

// The form is made of widgets, so this test needs a full QApplication.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
