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
};

QTEST_APPLESS_MAIN(TestEditorValues)
#include "tst_editorvalues.moc"
