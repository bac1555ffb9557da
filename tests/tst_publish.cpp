#include "window/WindowTestSupport.h"
#include "hosting/Publishing.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QTest>

using namespace TestSupport;

class TestPublish : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void transferTypeByExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("picture");
        QTest::newRow("jpg") << "/p/photo.jpg" << true;
        QTest::newRow("jpeg") << "/p/photo.jpeg" << true;
        QTest::newRow("png") << "/p/a.png" << true;
        QTest::newRow("gif") << "/p/a.gif" << true;
        QTest::newRow("bmp") << "/p/a.bmp" << true;
        QTest::newRow("upper-case JPG is text") << "/p/PHOTO.JPG" << false;
        QTest::newRow("page") << "/p/html.html" << false;
        QTest::newRow("jpg only in a folder name") << "/p/x.jpg/file" << false;
        QTest::newRow("no extension") << "/p/file" << false;
        QTest::newRow("jpg inside the name") << "/p/a.jpg.txt" << false;
    }

    void transferTypeByExtension()
    {
        QFETCH(QString, path);
        QFETCH(bool, picture);
        QCOMPARE(Publishing::IsPictureExtension(path), picture);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("empty");
        QTest::newRow("seven") << "7" << "Listing 8" << "Listing 7";
        QTest::newRow("zero") << "0" << "Listing 1" << "Listing 0";
        QTest::newRow("not a number") << "x7" << "Listing x7" << "Listing x7";
    }

    void titles()
    {
        QFETCH(QString, counter);
        QFETCH(QString, offered);
        QFETCH(QString, empty);
        QCOMPARE(Publishing::DefaultListingTitle(counter), offered);
        QCOMPARE(Publishing::EmptyTitle(counter), empty);
    }

    void indexKeepsNewestFirst()
    {
        QStringList index = Publishing::IndexLines({}, "Garden Chairs", "7");
        QCOMPARE(index.size(), 2);
        QCOMPARE(index[0], Publishing::IndexHeaderLine());
        QCOMPARE(index[1], QString("<div id=\"line\">Garden Chairs&nbsp;&nbsp;&nbsp;<a href=\"7.html\">[View]</a>"
                                   "&nbsp;&nbsp;&nbsp;<a href=\"7.txt\">[Get Code]</a></div><BR><BR>"));
        // The start-up's empty index has one empty line, which is dropped as its header.
        index = Publishing::IndexLines({""}, "First", "0");
        QCOMPARE(index.size(), 2);
        index = Publishing::IndexLines(index, "<b>Second</b>", "1");
        QCOMPARE(index.size(), 3);
        QVERIFY(index[1].startsWith("<div id=\"line\"><b>Second</b>&nbsp;"));
        QVERIFY(index[2].contains("href=\"0.html\""));
    }

    void uploadLabelNames()
    {
        QCOMPARE(Publishing::UploadDisplayName("/opt/Tallowmere/Tallowmere/html.html", "/opt/Tallowmere/Tallowmere"),
                 QString(".../html.html"));
        QCOMPARE(Publishing::UploadDisplayName("/home/s/Pictures/PHOTO.JPG", "/opt/Tallowmere/Tallowmere"),
                 QString("photo.jpg"));
    }
};

QTEST_MAIN(TestPublish)
#include "tst_publish.moc"
