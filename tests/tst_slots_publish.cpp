// Attached files and a hosted link, from the loaders through "DONE" and
// publishing to the stand-in's data host and its web server.
#include "window/HostingWindowSupport.h"

#include "platform/Dialogs.h"
#include "platform/WebBrowser.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace TestSupport;
using Dialogs::Kind;

class TestSlotsPublish : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;

private Q_SLOTS:
    void initTestCase() { QVERIFY(hosting.Start()); }
    void attachedFilesArePublishedAndServed();
};

void TestSlotsPublish::attachedFilesArePublishedAndServed()
{
    // Declared before the fixture and therefore destroyed after it, so a dialog raised while the
    // program shuts down still meets the script.
    DialogScript dialogs;
    ProgramFixture fx;
    TForm1 *f = LogOnAsSeller(fx, hosting, "slotseller", 4);
    QVERIFY(f);

    const QString folder = fx.Folder().Path() + "My Files/";
    QDir().mkpath(folder);
    const QString word = folder + "Care Guide.DOC", pdf = folder + "Leaflet.pdf", song = folder + "Bird (1).mp3";
    QVERIFY(WriteFile(word, "word document bytes"));
    QVERIFY(WriteFile(pdf, "%PDF-1.4 leaflet"));
    QVERIFY(WriteFile(song, QByteArray(3000, '\x7f')));
    // A loader shows its dialogs before it returns, so both answers are queued first: the file to
    // open, then "No" to the description question.
    auto attach = [&](const QString &path, const QString &question, void (TForm1::*loader)(int)) {
        dialogs.Expect(Kind::OpenFile, QString(), Dialogs::Ok, path).Expect(Kind::Question, question, Dialogs::No);
        (f->*loader)(1);
    };
    attach(word, "Add a description of the Word file?", &TForm1::LoadWordSlot);
    attach(pdf, "Add a description of the PDF file?", &TForm1::LoadPdfSlot);
    attach(song, "Add a description of the audio file?", &TForm1::LoadAudioSlot);
    const QString picture = f->IconBaseUrl + "Play.png";
    dialogs.Expect(Kind::InputBox, "Add link to file, e.g. http://www.example.com/picture.jpg", Dialogs::Ok, picture);
    f->ButtonAddURLFILEClick();
    QVERIFY(dialogs.AllShown());

    // DONE builds the page from the editor, so the editor must have finished loading first.
    QVERIFY(WaitUntil([f] { return !f->WebBrowserHtmlEditor->Busy(); }));
    f->BitBtnDONEClick();
    QVERIFY(f->ListingBuildComplete);
    // The link, the page and the upload list are copied before publishing, so the checks below
    // compare the host with what DONE built.
    const QString listingUrl = f->ListingUrl;
    const QString page = QString::fromLatin1(ReadFile(fx.DataFolder() + "/html.html"));
    const QStringList locals = f->UploadList.LocalPaths;
    const QStringList remotes = f->UploadList.RemoteNames;
    // The upload order differs from the attaching order: the PDF was attached second but comes
    // last.
    QCOMPARE(locals, (QStringList{word, song, pdf}));
    QCOMPARE(remotes.first(), FlattenedFileName(word.toLower()));

    dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Garden guide");
    QTest::mouseClick(f->ButtonSubmitarea, Qt::LeftButton);
    QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
    QVERIFY(dialogs.AllShown());

    // The files lie on the data host under their remote names, with their bytes.
    const QString listingFolder = listingUrl.section(u'/', -2, -2);
    // The listing link ends in a slash, so its last section is empty and section -2 is the folder:
    // ".../a/b/" gives "b".
    const QString stored = hosting.FtpRoot() + "Drive/" + HostingStandIn::TodayFolder() + "/" + listingFolder + "/";
    for (int i = 0; i < locals.size(); ++i)
        QCOMPARE(ReadFile(stored + remotes.at(i)), ReadFile(locals.at(i)));

    // Every link of the page into the listing folder is served with those bytes.
    QSet<QString> links;
    // The link is escaped because its dots would match any character. At least one more character
    // must follow, so the bare folder link does not count, and the set folds repeated links into
    // one.
    const QRegularExpression linkIn("\"(" + QRegularExpression::escape(listingUrl) + "[^\"]+)\"");
    for (const QRegularExpressionMatch &m : linkIn.globalMatch(page))
        links.insert(m.captured(1));
    QCOMPARE(links.size(), 3);
    const QString fetched = fx.Folder().Path() + "fetched";
    for (const QString &link : links) {
        long status = 0;
        QVERIFY2(f->DownloadUrlToFile(link, fetched, &status), qPrintable(link));
        QCOMPARE(status, 200L);
        // Cutting the folder link off the front leaves the remote name, which is also the name of
        // the stored file.
        QCOMPARE(ReadFile(fetched), ReadFile(stored + link.mid(listingUrl.size())));
    }
    // So are the player and reader pages the page links to, and their icons.
    for (const QString &link : {f->MediaPlayerLink, f->QuickTimeLink, f->AdobeLink}) {
        // The page must really link to each address; a download alone would not show that.
        QVERIFY2(page.contains("href=\"" + link + "\""), qPrintable(link));
        long status = 0;
        QVERIFY2(f->DownloadUrlToFile(link, fetched, &status) && status == 200, qPrintable(link));
    }
    for (const char *icon : {"worddoc.png", "pdfdoc.png", "speaker.png", "Play.png", "mediaplayer.jpg",
                             "quicktime.gif", "GET_adobe_reader.gif"}) {
        long status = 0;
        QVERIFY2(f->DownloadUrlToFile(f->IconBaseUrl + icon, fetched, &status) && status == 200, icon);
    }

    // "View" shows the hosted picture.
    f->ListBoxhostedfiles->setCurrentRow(0);
    QTest::mouseClick(f->ButtonViewUrlfile, Qt::LeftButton);
    WebBrowser *view = f->WebBrowserhostedview;
    QVERIFY(WaitUntil([view, picture] { return !view->Busy() && view->url().toString() == picture; }));
    // A finished load does not prove that the picture was decoded. A broken image has a natural
    // width of 0, so the test waits for the real width of 81 pixels.
    QVERIFY(WaitUntil([view] {
        return view->RunJavaScript("document.images.length ? document.images[0].naturalWidth : 0").toInt() == 81;
    }));
    QTest::mouseClick(f->Buttonhostback, Qt::LeftButton);
}

QTEST_MAIN(TestSlotsPublish)
#include "tst_slots_publish.moc"
