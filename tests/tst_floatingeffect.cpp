// The falling and rising picture scripts: their setting lines, and the
// pictures really moving in the browser.
#include "window/WindowTestSupport.h"

#include "builder/FloatingEffectScript.h"
#include "platform/WebBrowser.h"

#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;
namespace FE = FloatingEffectScript;

// Two levels are checked: the generated script as a list of lines, and the same script running in
// a real browser page, where the pictures must change place.
class TestFloatingEffect : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void previewLines_data()
    {
        QTest::addColumn<bool>("rising");
        // Only lines that matter are listed, in the order they must appear; other script lines may
        // stand between them.
        QTest::addColumn<QStringList>("expectedInOrder");
        QTest::addColumn<QString>("last");
        QTest::newRow("falling") << false
            << QStringList{"<script type=\"text/javascript\">", "var snowsrc=\"http://w/Common/EFFECTS/leaf.gif\"",
                           "var no = 3;", "var hidesnowtime = 0;", "var snowdistance = \"190\";",
                           "var i, doc_width = 580, doc_height = 190;"}
            << "</script>";
        QTest::newRow("rising") << true
            << QStringList{"<script language=\"JavaScript1.2\">", "var no = 3; // image number or falling rate",
                           "var speed = 2; // the lower the number the faster the image moves",
                           "var snow = new Array();", "snow[0] = \"http://w/Common/EFFECTS/leaf.gif\"",
                           "snow[1] = \"http://w/Common/EFFECTS/leaf.gif\"", "snow[2] = \"http://w/Common/EFFECTS/leaf.gif\"",
                           "var i, doc_width = 800, doc_height = 1800;", "// End -->"}
            << "</script>";
    }
    void previewLines()
    {
        QFETCH(bool, rising);
        QFETCH(QStringList, expectedInOrder);
        QFETCH(QString, last);
        const QString pic = QStringLiteral("http://w/Common/EFFECTS/leaf.gif");
        const QStringList lines = rising ? FE::Rising(pic, FE::PreviewRising()) : FE::Falling(pic, FE::PreviewFalling());
        QCOMPARE(lines.first(), expectedInOrder.first());
        QCOMPARE(lines.last(), last);
        // Each search starts one past the previous hit, so the lines must follow one another and a
        // repeated line cannot satisfy two entries. A missing line gives -1, which is never above
        // the last position, and the check names it.
        qsizetype at = -1;
        for (const QString &want : expectedInOrder) {
            const qsizetype found = lines.indexOf(want, at + 1);
            QVERIFY2(found > at, qPrintable(want));
            at = found;
        }
        // Each setting line stands once; no other count or size line.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^var no = "))).size(), 1);
        // Only a width set to a digit counts, so a line that computes the width some other way
        // does not disturb the count.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("doc_width = \\d"))).size(), 1);
        // Each list entry must be one line of the page, as the caller joins them with its own line
        // ends.
        for (const QString &l : lines)
            QVERIFY2(!l.contains('\n') && !l.contains('\r'), qPrintable(l));
    }

    // The caller's setting lines replace the preview's, word for word.
    void callerLinesUsed()
    {
        // The values differ from the preview's, so finding them proves that they came from the
        // caller.
        const FE::FallingSettings f{QStringLiteral("var no = 10;"), QStringLiteral("var snowdistance = 3500;"),
                                    QStringLiteral("var i, doc_width = 750, doc_height = 600;")};
        const QStringList falling = FE::Falling(QStringLiteral("p.gif"), f);
        QVERIFY(falling.contains(f.CountLine));
        QVERIFY(falling.contains(f.DistanceLine));
        QVERIFY(falling.contains(f.SizeLine));
        // The preview's count must be gone, since a second assignment further down would override
        // the caller's.
        QVERIFY(!falling.contains(QStringLiteral("var no = 3;")));
        const FE::RisingSettings r{QStringLiteral("var no = 7; // image number or falling rate"),
                                   QStringLiteral("var i, doc_width = 750, doc_height = 1800;")};
        const QStringList rising = FE::Rising(QStringLiteral("p.gif"), r);
        QVERIFY(rising.contains(r.CountLine));
        QVERIFY(rising.contains(r.SizeLine));
        QVERIFY(!rising.contains(FE::PreviewRising().SizeLine));
    }

    void picturesMoveInBrowser_data()
    {
        QTest::addColumn<bool>("rising");
        QTest::addColumn<bool>("withBodyLine");
        QTest::newRow("falling") << false << true;
        QTest::newRow("rising") << true << true;
        // Without a BODY tag the browser opens the body itself, and the script must still find a
        // place for its pictures.
        QTest::newRow("falling, no body line") << false << false;
    }
    void picturesMoveInBrowser()
    {
        QFETCH(bool, rising);
        QFETCH(bool, withBodyLine);
        QTemporaryDir dir;
        QImage pic(12, 12, QImage::Format_RGB32);
        pic.fill(Qt::blue);
        QVERIFY(pic.save(dir.filePath("flake.png")));
        // The page is loaded from disk too, so the picture needs a file URL to be found.
        const QString picUrl = QUrl::fromLocalFile(dir.filePath("flake.png")).toString();
        QStringList page{QStringLiteral("<HTML><HEAD></HEAD>")};
        if (withBodyLine)
            page << QStringLiteral("<BODY leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">");
        page << (rising ? FE::Rising(picUrl, FE::PreviewRising()) : FE::Falling(picUrl, FE::PreviewFalling()));
        page << QStringLiteral("<BR><DIV align=\"center\">Text</DIV>") << QStringLiteral("</BODY></HTML>");
        QVERIFY(WriteFile(dir.filePath("page.html"), page.join("\r\n").toUtf8() + "\r\n"));

        WebBrowser browser;
        browser.resize(600, 400);
        browser.show();
        browser.Navigate(QUrl::fromLocalFile(dir.filePath("page.html")));
        // The elements can be read only once the page has loaded and its script has run.
        QVERIFY(browser.WaitForLoad());

        // For dot0 to dot3 this gives top, left and the number of images, such as "12px/40px/1",
        // or "none" if there is no such element. Blanks separate the four answers.
        const QString where = QStringLiteral(
            "(function(){var r=[];for(var i=0;i<4;++i){var d=document.getElementById('dot'+i);"
            "r.push(d?d.style.top+'/'+d.style.left+'/'+d.getElementsByTagName('img').length:'none');}return r.join(' ');})()");
        const QStringList first = browser.RunJavaScript(where).toString().split(' ');
        QCOMPARE(first.size(), 4);
        QCOMPARE(first[3], QStringLiteral("none")); // three pictures
        QStringList later;
        // All three pictures must have moved against the first reading, not just one. The size is
        // tested first because a script without a result gives a single empty piece, and indexing
        // further would fail.
        QVERIFY(WaitUntil([&] {
            later = browser.RunJavaScript(where).toString().split(' ');
            return later.size() == 4 && later[0] != first[0] && later[1] != first[1] && later[2] != first[2];
        }, 5000));
        // The ending "/1" shows that each moving element still holds exactly one image.
        for (int i = 0; i < 3; ++i)
            QVERIFY2(later[i].endsWith(QLatin1String("/1")), qPrintable(later[i]));
    }
};

// A browser window needs the full application object with its event loop.
QTEST_MAIN(TestFloatingEffect)
#include "tst_floatingeffect.moc"
