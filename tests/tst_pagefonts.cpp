// The faces the listing pages name render in the program's browsers with
// their metric-compatible stand-ins, as a buyer's browser shows them, not
// with the browser's last-resort face.
#include "window/WindowTestSupport.h"
#include "platform/ProcessSetup.h"
#include "platform/WebBrowser.h"

#include <QTest>
#include <memory>

class TestPageFonts : public QObject
{
    Q_OBJECT
    std::unique_ptr<WebBrowser> m_browser;

    double Width(const QString &family)
    {
        const QString script = QStringLiteral(
            "(function(f){var s=document.createElement('span');s.style.fontFamily=f;s.style.fontSize='20px';"
            "s.style.whiteSpace='nowrap';s.textContent='Sale now on: Wool scarves and silver spoons, 1234567890';"
            "document.body.appendChild(s);var w=s.getBoundingClientRect().width;s.remove();return w;})(%1)");
        return m_browser->RunJavaScript(script.arg(QStringLiteral("\"'%1'\"").arg(family))).toDouble();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // As the program does before the engine starts.
        QVERIFY(ProcessSetup::UseProgramFonts(qEnvironmentVariable("TALLOWMERE_PROGRAM_DIR")));
        m_browser = std::make_unique<WebBrowser>();
        m_browser->resize(800, 300);
        m_browser->show();
        m_browser->LoadFromString(QStringLiteral("<html><body></body></html>"));
        QVERIFY(m_browser->WaitForLoad(20000));
    }

    void cleanupTestCase() { m_browser.reset(); }

    void face_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("standIn");
        QTest::newRow("arial") << "arial" << "Liberation Sans";
        QTest::newRow("Verdana") << "Verdana" << "DejaVu Sans";
        QTest::newRow("Tahoma") << "Tahoma" << "Tahoma";
        QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
        QTest::newRow("Courier New") << "Courier New" << "Liberation Mono";
    }

    void face()
    {
        QFETCH(QString, face);
        QFETCH(QString, standIn);
        const double lastResort = Width(QStringLiteral("No Such Face"));
        const double standInWidth = Width(standIn);
        QVERIFY(standInWidth > 0);
        // The stand-in is installed: it is not the last-resort face.
        QVERIFY2(standInWidth != lastResort, qPrintable(standIn));
        QCOMPARE(Width(face), standInWidth);
    }
};

QTEST_MAIN(TestPageFonts)
#include "tst_pagefonts.moc"
