/*
 * Checks the conversions between what the toolbar shows and what the editing commands take or
 * report, with one table of rows for each function. No form or browser is involved: a row goes in
 * and the result is compared directly. Where a function writes through a pointer, the target
 * starts with a known value, so a refused answer can be seen to leave it alone.
 */
#include "editors/EditorValues.h"

#include <QTest>

class TestEditorValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hexColor_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("hex");
        QTest::newRow("pure red") << QColor(255, 0, 0) << "FF0000";
        QTest::newRow("pure blue") << QColor(0, 0, 255) << "0000FF";
        QTest::newRow("mixed") << QColor(0x12, 0x34, 0x56) << "123456";
        // Each channel takes two digits in the order red, green, blue, with no leading #: 1, 0 and
        // 10 give "01", "00" and "0A".
        QTest::newRow("small values keep their zeros") << QColor(1, 0, 0x0a) << "01000A";
        QTest::newRow("upper case") << QColor(0xab, 0xcd, 0xef) << "ABCDEF";
    }
    void hexColor()
    {
        QFETCH(QColor, color);
        QFETCH(QString, hex);
        QCOMPARE(EditorValues::HexColor(color), hex);
    }

    void fontSizeValue_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("value");
        // QComboBox uses -1 for no entry. It gives an empty value, as does index 6, one past the
        // six sizes; inside the list the value is the index plus one.
        QTest::newRow("typed text") << -1 << "";
        QTest::newRow("8") << 0 << "1";
        QTest::newRow("12") << 3 << "4";
        QTest::newRow("16") << 5 << "6";
        QTest::newRow("past the list") << 6 << "";
    }
    void fontSizeValue()
    {
        QFETCH(int, index);
        QFETCH(QString, value);
        QCOMPARE(EditorValues::FontSizeValue(index), value);
    }

    // What the editors report about the caret's formatting, as the toolbar shows it.
    void fontNameFromReport_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("name");
        QTest::newRow("one family") << "Verdana" << "Verdana";
        QTest::newRow("quoted") << "\"Times New Roman\"" << "Times New Roman";
        QTest::newRow("list") << "\"Courier New\", monospace" << "Courier New";
        // The first family counts: the text is cut at the comma, then blanks and quotes are
        // dropped from both ends.
        QTest::newRow("single quotes, blanks") << " 'Comic Sans MS' ,cursive" << "Comic Sans MS";
        QTest::newRow("generic") << "serif" << "serif";
        QTest::newRow("nothing") << "" << "";
    }
    void fontNameFromReport()
    {
        QFETCH(QString, answer);
        QFETCH(QString, name);
        QCOMPARE(EditorValues::FontNameFromReport(answer), name);
    }

    void fontSizeListText_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<QString>("text");
        const char *const texts[] = {"8", "10", "11", "12", "14", "16"};
        // The reverse of FontSizeValue: size 4 reads texts[3], which is "12", and index 3 gives
        // "4" there.
        for (int size = 1; size <= 6; ++size)
            QTest::addRow("size %d", size) << QString::number(size) << true << texts[size - 1];
        // A whole number outside 1 to 6 is still a number, so the result is true and the text is
        // emptied. An answer that is no whole number gives false and leaves the text as it was.
        QTest::newRow("size 7") << "7" << true << "";
        QTest::newRow("size 0") << "0" << true << "";
        QTest::newRow("negative") << "-1" << true << "";
        QTest::newRow("mixed selection") << "mixed" << false << "untouched";
        QTest::newRow("empty") << "" << false << "untouched";
        QTest::newRow("fraction") << "2.5" << false << "untouched";
    }
    void fontSizeListText()
    {
        QFETCH(QString, answer);
        QFETCH(bool, isNumber);
        QFETCH(QString, text);
        QString shown = QStringLiteral("untouched");
        QCOMPARE(EditorValues::FontSizeListText(answer, &shown), isNumber);
        QCOMPARE(shown, text);
    }

    void colourFromReport_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("isColour");
        QTest::addColumn<QColor>("colour");
        // Must equal the starting colour of got in the test function, because the refused rows
        // expect that colour to survive.
        const QColor untouched(1, 2, 3);
        QTest::newRow("red") << "rgb(255, 0, 0)" << true << QColor(255, 0, 0);
        QTest::newRow("mixed") << "rgb(18, 52, 86)" << true << QColor(0x12, 0x34, 0x56);
        QTest::newRow("no blanks") << "rgb(0,128,255)" << true << QColor(0, 128, 255);
        // The rgba form is refused whatever its channels hold, so neither a transparent nor a half
        // transparent background turns into a colour.
        QTest::newRow("transparent") << "rgba(0, 0, 0, 0)" << false << untouched;
        QTest::newRow("half transparent") << "rgba(255, 0, 0, 0.5)" << false << untouched;
        QTest::newRow("out of range") << "rgb(256, 0, 0)" << false << untouched;
        QTest::newRow("a name") << "red" << false << untouched;
        QTest::newRow("empty") << "" << false << untouched;
        QTest::newRow("a bare number") << "255" << false << untouched;
    }
    void colourFromReport()
    {
        QFETCH(QString, answer);
        QFETCH(bool, isColour);
        QFETCH(QColor, colour);
        QColor got(1, 2, 3);
        QCOMPARE(EditorValues::ColourFromReport(answer, &got), isColour);
        QCOMPARE(got, colour);
    }
};

// No application object is created, which is enough for conversions of strings and colours.
QTEST_APPLESS_MAIN(TestEditorValues)
#include "tst_editorvalues.moc"
