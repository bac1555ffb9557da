/*
 * Checks the reading, writing and caching rules of IniFile against real files in a temporary
 * folder. Raw bytes are put on disk with WriteFile, an IniFile on that path is asked to read or
 * change them, and the answer is compared with the expected text. For writes the file's bytes are
 * usually compared too, so an unwanted change to other lines shows up. The tests share one folder,
 * and those using the common path write its content first, so none depends on what an earlier one
 * left behind.
 */
#include "core/FifoTrap.h"
#include "core/TestSupport.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace TestSupport;

class TestIniFile : public QObject
{
    Q_OBJECT
private:
    // Lives as long as the test object, so files stay from one test to the next. Tests that need a
    // missing or special file therefore use names of their own, and these must not be reused
    // elsewhere.
    QTemporaryDir m_dir;
    QString Path() const { return m_dir.path() + QStringLiteral("/t.ini"); }

private Q_SLOTS:
    // Qt Test pairs this with readRules by the _data suffix and runs that test once per row.
    void readRules_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("case-insensitive names") << QByteArray("[Details]\r\nEbayID=seller\r\n") << "details" << "EBAYID" << "seller";
        QTest::newRow("blanks dropped") << QByteArray("[a]\r\n  k  =   v w   \r\n") << "a" << "k" << "v w";
        // Blanks outside the quotes are dropped but those inside survive, which makes quoting the
        // way to keep them.
        QTest::newRow("double quotes stripped") << QByteArray("[a]\r\nk=\" v \"\r\n") << "a" << "k" << " v ";
        QTest::newRow("single quotes stripped") << QByteArray("[a]\r\nk='x'\r\n") << "a" << "k" << "x";
        QTest::newRow("unbalanced quote kept") << QByteArray("[a]\r\nk=\"x\r\n") << "a" << "k" << "\"x";
        QTest::newRow("first key wins") << QByteArray("[a]\r\nk=1\r\nk=2\r\n") << "a" << "k" << "1";
        // Section names match without regard to case, so [A] repeats [a] and its k=2 is never
        // reached.
        QTest::newRow("first section wins") << QByteArray("[a]\r\nk=1\r\n[A]\r\nk=2\r\n") << "a" << "k" << "1";
        QTest::newRow("key of other section") << QByteArray("[a]\r\nx=1\r\n[b]\r\nk=2\r\n") << "a" << "k" << "default";
        QTest::newRow("missing section") << QByteArray("[b]\r\nk=2\r\n") << "a" << "k" << "default";
        QTest::newRow("LF line ends") << QByteArray("[a]\nk=lf\n") << "a" << "k" << "lf";
        QTest::newRow("value with equals") << QByteArray("[a]\r\nk=x=y\r\n") << "a" << "k" << "x=y";
        // A key that is present but empty gives an empty string, not the default.
        QTest::newRow("empty value") << QByteArray("[a]\r\nk=\r\n") << "a" << "k" << "";
        // The literal is split because a hex escape takes every hex digit after it, and the 5
        // would become part of it.
        QTest::newRow("1252 text") << QByteArray("[a]\r\nk=\xA3" "5\r\n") << "a" << "k" << QString::fromUtf8("\xC2\xA3" "5");
        QTest::newRow("utf8 text behind its mark") << QByteArray("\xEF\xBB\xBF[a]\r\nk=\xC2\xA3" "5\r\n") << "a" << "k" << QString::fromUtf8("\xC2\xA3" "5");
        // Without the mark each byte is one 1252 character, so C2 A3 reads as two characters
        // instead of one pound sign.
        QTest::newRow("utf8 bytes without the mark") << QByteArray("[a]\r\nk=\xC2\xA3" "5\r\n") << "a" << "k" << QString::fromUtf8("\xC3\x82\xC2\xA3" "5");
    }
    void readRules()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QVERIFY(WriteFile(Path(), content));
        QCOMPARE(IniFile(Path()).ReadString(section, key, QStringLiteral("default")), expected);
    }

    void valueCutAt2047()
    {
        QVERIFY(WriteFile(Path(), "[a]\r\nk=" + QByteArray(3000, 'x') + "\r\n"));
        QCOMPARE(IniFile(Path()).ReadString("a", "k").size(), 2047);
    }

    // Long lines are cut while they are read: the value still follows the
    // rules on the whole line.
    void longLinesCutWhileReading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QByteArray x(5000, 'x');
        QTest::newRow("cut") << "[a]\r\nk=" + x + "\r\n" << "k" << QString(2047, u'x');
        // The closing quote lies 5000 characters in, far past the cut, yet it still decides that
        // the opening one is stripped.
        QTest::newRow("quoted, cut") << "[a]\r\nk=\"" + x + "\"  \r\n" << "k" << QString(2047, u'x');
        // With no partner the quote is part of the value and uses up one of the 2047 characters,
        // leaving 2046 for x.
        QTest::newRow("open quote kept") << "[a]\r\nk=\"" + x + "\r\n" << "k" << QStringLiteral("\"") + QString(2046, u'x');
        QTest::newRow("quote only at the end") << "[a]\r\nk=" + x + "\"\r\n" << "k" << QString(2047, u'x');
        // Leading blanks do not count towards the limit, otherwise the v behind 4000 of them would
        // be lost.
        QTest::newRow("long blanks before") << "[a]\r\nk=" + QByteArray(4000, ' ') + "v\r\n" << "k" << "v";
        QTest::newRow("long blanks after") << "[a]\r\nk='v'" + QByteArray(4000, ' ') + "\r\nj=1\r\n" << "k" << "v";
        // Trimming looks at the whole line before the cut. The w makes the blanks inner ones, so v
        // and 2046 blanks remain although the cut value ends in blanks.
        QTest::newRow("blanks inside kept") << "[a]\r\nk=v" + QByteArray(3000, ' ') + "w\r\n" << "k"
                                            << QStringLiteral("v") + QString(2046, u' ');
        QTest::newRow("key after a long key") << "[a]\r\n" + x + "=1\r\nk=2\r\n" << "k" << "2";
        // A header too long to keep must still close [a], or k would wrongly be found there.
        QTest::newRow("long section line ends the section") << "[a]\r\n[" + x + "]\r\nk=1\r\n" << "k" << "default";
        QTest::newRow("long line without a break") << "[a]\r\nj=1\r\nk=" + QByteArray(10 * 1024 * 1024, 'y') << "j"
                                                   << "1";
    }
    void longLinesCutWhileReading()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QVERIFY(WriteFile(Path(), content));
        QCOMPARE(IniFile(Path()).ReadString("a", key, QStringLiteral("default")), expected);
    }

    // Thirty values of a megabyte each: every one read, cut, and the keys
    // after them still found.
    void largeFileReadsEveryValue()
    {
        QByteArray content = "[IMAGES]\r\n";
        // Neighbouring values get different letters, so a mix-up is noticed: n=1 gives b, n=26
        // gives a, n=30 gives e.
        for (int n = 1; n <= 30; ++n)
            content += "D" + QByteArray::number(n) + "=" + QByteArray(1 << 20, char('a' + n % 26)) + "\r\n";
        content += "[SETTINGS]\r\nFontSize=+1\r\n";
        QVERIFY(WriteFile(Path(), content));
        const IniFile ini(Path());
        for (int n = 1; n <= 30; ++n)
            QCOMPARE(ini.ReadString("images", "d" + QString::number(n)), QString(2047, QChar(u'a' + n % 26)));
        QCOMPARE(ini.ReadString("SETTINGS", "FontSize"), QString("+1"));
        QCOMPARE(ini.ReadSection("Images").size(), 30);
    }

    // One parsed copy serves the reads, and a change on disk is seen at once,
    // whoever made it.
    void changedFileIsReadAgain()
    {
        QVERIFY(WriteFile(Path(), "[a]\r\nk=1\r\n"));
        const IniFile ini(Path());
        QCOMPARE(ini.ReadString("a", "k"), QString("1"));
        QVERIFY(WriteFile(Path(), "[a]\r\nk=2\r\n")); // same size, same file
        QCOMPARE(ini.ReadString("a", "k"), QString("2"));
        // Written through a second IniFile, so the first object has to notice a change it did not
        // make itself.
        QVERIFY(IniFile(Path()).WriteString("a", "k", "3"));
        QCOMPARE(ini.ReadString("a", "k"), QString("3"));
        QThread::msleep(300); // long enough for the parse to be kept
        QCOMPARE(ini.ReadString("a", "k"), QString("3"));
        QVERIFY(WriteFile(Path(), "[a]\r\nk=4\r\n"));
        QCOMPARE(ini.ReadString("a", "k"), QString("4"));
        // Once the file is gone the default must come back, not the last value read.
        QVERIFY(QFile::remove(Path()));
        QCOMPARE(ini.ReadString("a", "k", "gone"), QString("gone"));
    }

    // A FIFO in place of the file reads as missing and is not written over.
    void fifoIsNeitherReadNorWritten()
    {
        FifoTrap fifo(m_dir.path() + "/fifo.ini");
        QVERIFY(fifo.IsValid());
        IniFile ini(fifo.Path());
        QCOMPARE(ini.ReadString("a", "k", "d"), QString("d"));
        QVERIFY(!ini.SectionExists("a"));
        QVERIFY(!ini.WriteString("a", "k", "v"));
        // Asked after both reads and the write, so it covers all of them. Opening a FIFO normally
        // blocks until the other end is opened.
        QVERIFY2(!fifo.Waited(), "the ini file reader waited on a FIFO");
        QVERIFY(!ini.Exists());
        QVERIFY(fifo.StillThere());
    }

    void missingFileReadsDefault()
    {
        IniFile ini(m_dir.path() + "/none.ini");
        QVERIFY(!ini.Exists());
        QCOMPARE(ini.ReadString("a", "k", "d"), QString("d"));
        QCOMPARE(ini.ReadInteger("a", "k", 7), 7);
    }

    void writeUpdatesInPlaceKeepingOtherLines()
    {
        QVERIFY(WriteFile(Path(), "; note\r\n[Details]\r\nEbayID=old\r\nEmail=e@x\r\n\r\n[Other]\r\nz=1\r\n"));
        IniFile ini(Path());
        // The whole line is replaced, so the key takes the caller's spelling (EbayID=old becomes
        // ebayid=new), while the section header keeps its own.
        QVERIFY(ini.WriteString("details", "ebayid", "new"));
        // A new key goes after the section's last filled line, ahead of the blank line that
        // separates it from [Other].
        QVERIFY(ini.WriteString("Details", "SD", "YES"));
        // An unknown section is appended at the end of the file, with no blank line before it.
        QVERIFY(ini.WriteString("Third", "k", "v"));
        QCOMPARE(ReadFile(Path()),
                 QByteArray("; note\r\n[Details]\r\nebayid=new\r\nEmail=e@x\r\nSD=YES\r\n\r\n[Other]\r\nz=1\r\n[Third]\r\nk=v\r\n"));
    }

    void writeCreatesFile()
    {
        const QString p = m_dir.path() + "/new.ini";
        IniFile ini(p);
        QVERIFY(ini.WriteString("width", "value", "1000"));
        QCOMPARE(ReadFile(p), QByteArray("[width]\r\nvalue=1000\r\n"));
    }

    void eraseSectionAndDeleteKey()
    {
        QVERIFY(WriteFile(Path(), "[a]\r\nk=1\r\nj=2\r\n[b]\r\nk=3\r\n"));
        IniFile ini(Path());
        QVERIFY(ini.DeleteKey("A", "J"));
        // Takes out the header along with its keys, and leaves the k of [a] alone.
        QVERIFY(ini.EraseSection("B"));
        QCOMPARE(ReadFile(Path()), QByteArray("[a]\r\nk=1\r\n"));
        QVERIFY(!ini.SectionExists("b"));
        QVERIFY(ini.ValueExists("a", "K"));
    }

    void unreadableFileIsNotRewritten()
    {
        // Unreadable also for root: a folder where the file should be, with
        // something in it that must survive.
        const QString folder = m_dir.path() + "/unreadable.ini";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(WriteFile(folder + "/keep.txt", "[a]\r\nkeep=1\r\n"));
        IniFile ini(folder);
        QVERIFY(!ini.WriteString("a", "k", "v"));
        QVERIFY(!ini.DeleteKey("a", "keep"));
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(ReadFile(folder + "/keep.txt"), QByteArray("[a]\r\nkeep=1\r\n"));
        // Hidden entries are listed as well, so a leftover temporary file from the refused writes
        // would fail the test.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"keep.txt"});
    }

    void lineBreaksAndSeparatorsAreNotWritten_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Written as it stands, this would put a second [UserPlan] ahead of the real one, and
        // since the first section wins, 999 would be read instead of 3.
        QTest::newRow("value with CR LF") << "Details" << "Email" << "a@b.c\r\n[UserPlan]\r\nTallowmereTimesUsed=999";
        QTest::newRow("value with LF") << "Details" << "Email" << "a@b.c\nx=1";
        QTest::newRow("value with CR") << "Details" << "Email" << "a@b.c\rx=1";
        // The line would become Email=x=1 and read back as key Email with value x=1.
        QTest::newRow("key with =") << "Details" << "Email=x" << "1";
        QTest::newRow("key with LF") << "Details" << "E\n[UserPlan]" << "1";
        QTest::newRow("section with ]") << "Details]\r\n[UserPlan" << "k" << "1";
        QTest::newRow("section with ] alone") << "a]b" << "k" << "1";
    }
    void lineBreaksAndSeparatorsAreNotWritten()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QByteArray before = "[Details]\r\nEbayID=seller\r\n[UserPlan]\r\nTallowmereTimesUsed=3\r\n";
        QVERIFY(WriteFile(Path(), before));
        IniFile ini(Path());
        QVERIFY(!ini.WriteString(section, key, value));
        // A refusal must leave the file byte for byte as it was, not merely return false.
        QCOMPARE(ReadFile(Path()), before);
        QCOMPARE(ini.ReadString("UserPlan", "TallowmereTimesUsed"), QString("3"));
    }

    void writeFailureIsReported()
    {
        // Missing parent folders are not created, unlike a missing file in an existing folder.
        IniFile ini(m_dir.path() + "/no/such/folder/x.ini");
        QVERIFY(!ini.WriteString("a", "k", "v"));
    }
};

// Runs the tests without an application object, so they cannot rely on one being there.
QTEST_APPLESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
