// The page scripts shared by the listing page, the zoom pages and the
// workspace's sample page: picture protection, pop-up message, escaping.
#include "builder/PageScripts.h"

#include <QTest>

using namespace PageScripts;

namespace {

// The whole silent script as eleven lines joined by line feeds. It is compared character by
// character, so the blank after the closing tag counts and there is no line feed at the end.
const char *const kSilent =
    "<SCRIPT LANGUAGE=\"JavaScript\">\n"
    "var messageprotect=\"\";\n"
    "function clickIE() {if (document.all) {return false;}}\n"
    "function clickNS(e) {if\n"
    "(document.layers||(document.getElementById&&!document.all)) {\n"
    "if (e.which==2||e.which==3) {return false;}}}\n"
    "if (document.layers)\n"
    "{document.captureEvents(Event.MOUSEDOWN);document.onmousedown=clickNS;}\n"
    "else{document.onmouseup=clickNS;document.oncontextmenu=clickIE;}\n"
    "document.oncontextmenu=new Function(\"return false\")\n"
    "</SCRIPT> ";

QString Joined(const QStringList &lines)
{
    return lines.join(u'\n');
}

} // namespace

class TestPageScripts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void protectionChoice_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("silentWhenEmpty");
        QTest::addColumn<QString>("kind");
        // The flag decides just the empty message: nothing at all when false, the silent script
        // when true. For other texts it changes nothing, and the special wording is matched with
        // its exact capitals, so "Do not display message" is shown as an ordinary message.
        QTest::newRow("empty, web") << QString() << false << "none";
        QTest::newRow("empty, local") << QString() << true << "silent";
        QTest::newRow("exact text") << "Do Not Display Message" << false << "silent";
        QTest::newRow("exact text, local") << "Do Not Display Message" << true << "silent";
        QTest::newRow("other case") << "Do not display message" << false << "message";
        QTest::newRow("own text") << "My Images are Copyright" << true << "message";
    }
    void protectionChoice()
    {
        QFETCH(QString, message);
        QFETCH(bool, silentWhenEmpty);
        QFETCH(QString, kind);
        const QStringList lines = PictureProtectionLines(message, silentWhenEmpty);
        if (kind == "none") {
            QVERIFY(lines.isEmpty());
        } else if (kind == "silent") {
            QCOMPARE(lines.size(), 11);
            QCOMPARE(Joined(lines), QString(kSilent));
        } else {
            QCOMPARE(lines.size(), 6);
            QCOMPARE(lines[0], QString("<SCRIPT LANGUAGE=\"JavaScript\">"));
            // Neither message that gets here needs escaping, so the plain text can be compared.
            // The browser checks in the two lines after it are tested by key words and not in
            // full.
            QCOMPARE(lines[1], "var messageprotect = \"" + message + "\";");
            QVERIFY(lines[2].startsWith("function rtclickcheck(keyp)"));
            QVERIFY(lines[2].contains("\"Netscape\""));
            QVERIFY(lines[3].contains("\"MSIE\""));
            QCOMPARE(lines[4], QString("document.onmousedown = rtclickcheck;"));
            QCOMPARE(lines[5], QString("</SCRIPT>"));
        }
    }

    void popUp()
    {
        // An empty message gives no script at all, so the page does not open with a blank alert.
        QVERIFY(PopUpMessageLines(QString()).isEmpty());
        QCOMPARE(Joined(PopUpMessageLines("Free Postage")),
                 QString("<script language=\"javascript\">\nalert(\"Free Postage\");\n</script>"));
    }

    void scriptLiteral_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "Free Postage 100 % off" << "Free Postage 100 % off";
        QTest::newRow("quote, tag, backslash") << "a\"b<c\\d" << "a\\\"b\\u003Cc\\\\d";
        // An HTML parser ends a script at the closing tag even inside a string, so "<" must not
        // appear as itself. The ">" does no harm alone and stays.
        QTest::newRow("script end") << "</script><b>" << "\\u003C/script>\\u003Cb>";
        QTest::newRow("line breaks") << "one\r\ntwo\nthree" << "one\\r\\ntwo\\nthree";
        // The text is placed between double quotes, so a single quote cannot end it.
        QTest::newRow("single quote stays") << "o'neil" << "o'neil";
    }
    void scriptLiteral()
    {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(ScriptStringLiteral(value), escaped);
    }

    void scriptsCarryTheEscapedText()
    {
        // value(1) is the line that carries the text. If that line were missing it would give an
        // empty string, so the comparison fails instead of reading past the list.
        QCOMPARE(PopUpMessageLines("a\"b<c\\d").value(1), QString("alert(\"a\\\"b\\u003Cc\\\\d\");"));
        QCOMPARE(PictureProtectionLines("x\"</SCRIPT>").value(1),
                 QString("var messageprotect = \"x\\\"\\u003C/SCRIPT>\";"));
    }
};

// Runs without an application object, as these functions just build strings.
QTEST_APPLESS_MAIN(TestPageScripts)
#include "tst_pagescripts.moc"
