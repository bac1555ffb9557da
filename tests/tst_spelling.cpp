/*
 * Checks the spelling and thesaurus code without a window: the pieces of text used to find a word
 * again, the fixed messages, word splitting, dictionary search, checking, the personal dictionary
 * and thesaurus lookups. Most text rules are tables, where a _data function supplies rows to the
 * test of the same name. The dictionary tests build temporary folders and use the installed
 * English files, so those packages must be present. The list of system folders is shared state in
 * Spelling, which cleanup puts back after every test.
 */
#include "editors/DocumentSpelling.h"
#include "platform/Spelling.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace DocumentSpelling;

namespace {

// A folder holding links to Debian's files under the given names.
bool LinkInto(const QString &folder, const QString &from, const QStringList &names)
{
    // An existing folder is fine here, but QFile::link fails when the name is already taken, so a
    // file can be linked into a folder only once.
    QDir().mkpath(folder);
    for (const QString &name : names)
        if (!QFile::link(from + QStringLiteral("/") + name, folder + QStringLiteral("/") + name))
            return false;
    return true;
}

// A dictionary is a pair of files with one base name; the searches below return the path of that
// base name without an extension.
const QStringList UsFiles{QStringLiteral("en_US.aff"), QStringLiteral("en_US.dic")};
const QStringList GbFiles{QStringLiteral("en_GB.aff"), QStringLiteral("en_GB.dic")};
const QStringList ThesaurusFiles{QStringLiteral("th_en_US_v2.idx"), QStringLiteral("th_en_US_v2.dat")};

// Collects every word by starting each search where the previous word ended. An invalid span means
// that no word is left and ends the loop.
QStringList Words(const QString &text)
{
    QStringList out;
    for (Spelling::WordSpan w = Spelling::NextWord(text, 0); w.IsValid(); w = Spelling::NextWord(text, w.Start + w.Length))
        out << text.mid(w.Start, w.Length);
    return out;
}

} // namespace

class TestSpelling : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test even when it failed, so replaced system folders cannot leak into the
    // next one.
    void cleanup() { Spelling::ResetSystemFolders(); }

    // Each list runs from the widest context to the bare word. HighlightContexts takes 15
    // characters on both sides, 5 before, 5 after, 1 on both sides, then none. ReplaceContexts
    // takes 15 on both sides, 3 before, 3 after, 2 before, 2 after, 2 on both sides, then none.
    void contexts_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("highlight");
        QTest::addColumn<QStringList>("replace");
        // Near the start of the line a piece begins at 0 but keeps its full length, so it reaches
        // further right. "quikc" stands at 4; 5 before it would be -1, so the 10 characters are
        // taken from 0 and give "The quikc " with a trailing blank.
        QTest::newRow("short line") << "The quikc brown fox" << "quikc"
            << QStringList{"The quikc brown fox", "The quikc ", "quikc brow", " quikc ", "quikc"}
            << QStringList{"The quikc brown fox", "he quikc", "quikc br", "e quikc", "quikc b", "e quikc b", "quikc"};
        // Far from both ends every piece has its full length.
        QTest::newRow("long line") << "abcdefghijklmnopqrst quikc ABCDEFGHIJKLMNOPQRST" << "quikc"
            << QStringList{"ghijklmnopqrst quikc ABCDEFGHIJKLMN", "qrst quikc", "quikc ABCD", " quikc ", "quikc"}
            << QStringList{"ghijklmnopqrst quikc ABCDEFGHIJKLMN", "st quikc", "quikc AB", "t quikc", "quikc A",
                           "t quikc A", "quikc"};
        // The first occurrence in the line decides.
        QTest::newRow("twice") << "fox quikc quikc" << "quikc"
            << QStringList{"fox quikc quikc", "fox quikc ", "quikc quik", " quikc ", "quikc"}
            << QStringList{"fox quikc quikc", "ox quikc", "quikc qu", "x quikc", "quikc q", "x quikc q", "quikc"};
        // Without an exact match there is no context at all, not even the bare word. The next row
        // shows that the match is case-sensitive.
        QTest::newRow("not in line") << "The quick brown fox" << "quikc" << QStringList() << QStringList();
        QTest::newRow("case differs") << "The Quikc fox" << "quikc" << QStringList() << QStringList();
    }
    void contexts()
    {
        QFETCH(QString, line);
        QFETCH(QString, word);
        QFETCH(QStringList, highlight);
        QFETCH(QStringList, replace);
        QCOMPARE(HighlightContexts(line, word), highlight);
        QCOMPARE(ReplaceContexts(line, word), replace);
    }

    // The wording is compared to the letter, including the CR LF pairs that separate the two parts
    // of a message.
    void texts()
    {
        QCOMPARE(UnableToCheckMessage, QStringLiteral("Unable to spell check this document"));
        QCOMPARE(CheckCompleteMessage, QStringLiteral("Spell check complete"));
        QCOMPARE(HighlightWordMessage, QStringLiteral("Please highlight a word and then select this option"));
        QCOMPARE(NoDictionaryMessage(), QStringLiteral("Unable to spell check this document\r\n\r\n"
                                                       "No English dictionary is installed (package hunspell-en-us)"));
        QCOMPARE(NoThesaurusMessage(), QStringLiteral("The thesaurus cannot be used\r\n\r\n"
                                                      "No English thesaurus is installed (package mythes-en-us)"));
        // The opening and closing parts must form one complete span around the word.
        QCOMPARE(HighlightOpen() + QStringLiteral("quikc") + HighlightClose(),
                 QStringLiteral("<span style=\"color:white; background-color: red;\">quikc</span>"));
    }

    void nothingSelected_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("nothing");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("one space") << " " << true;
        QTest::newRow("four spaces") << "    " << true;
        // The limit lies between four and five: up to four spaces count as nothing selected, five
        // count as a selection. Only the space counts, so a single tab is already a selection.
        QTest::newRow("five spaces") << "     " << false;
        QTest::newRow("a letter") << "a" << false;
        QTest::newRow("space and letter") << " a" << false;
        QTest::newRow("a tab") << "\t" << false;
    }
    void nothingSelected()
    {
        QFETCH(QString, selection);
        QFETCH(bool, nothing);
        QCOMPARE(NothingSelected(selection), nothing);
    }

    void thesaurusReplacement_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("written");
        // The blanks come from the selection and the word from the term, whose closing note in
        // brackets is cut off: "happy " with "glad (related term)" gives "glad ".
        QTest::newRow("note dropped, blank kept") << "happy " << "glad (related term)" << "glad ";
        QTest::newRow("blanks both sides") << "  happy\t" << "blissful (similar term)" << "  blissful\t";
        QTest::newRow("no note") << "happy" << "felicitous" << "felicitous";
        // Only a note at the end is dropped; brackets at the front belong to the term.
        QTest::newRow("brackets inside kept") << "x" << "(adj) term" << "(adj) term";
        // In a selection of nothing but blanks, the same blanks could count as leading and as
        // trailing. They are written once, in front of the term.
        QTest::newRow("five blanks") << "     " << "space" << "     space";
    }
    void thesaurusReplacement()
    {
        QFETCH(QString, selection);
        QFETCH(QString, term);
        QFETCH(QString, written);
        QCOMPARE(Spelling::ReplacementKeepingBlanks(selection, term), written);
    }

    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("plain") << "I have a quikc fox." << QStringList{"I", "have", "a", "quikc", "fox"};
        // An apostrophe belongs to a word only between letters, so "sellers'" loses its last one.
        // The typographic apostrophe is treated like the plain one.
        QTest::newRow("apostrophes inside") << "don't sellers' it\u2019s" << QStringList{"don't", "sellers", "it\u2019s"};
        // A digit rules out the whole run, not just itself: "mp3" does not leave "mp", nor "x2" an
        // "x".
        QTest::newRow("digits passed over") << "item 42 mp3 x2 ok" << QStringList{"item", "ok"};
        QTest::newRow("hyphen splits") << "well-known" << QStringList{"well", "known"};
        QTest::newRow("accents") << QString::fromUtf8("caf\xc3\xa9 na\xc3\xafve") << QStringList{QString::fromUtf8("caf\xc3\xa9"), QString::fromUtf8("na\xc3\xafve")};
        QTest::newRow("nothing") << " ,. " << QStringList();
    }
    void words()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(Words(text), words);
    }

    // Dictionaries/ first, then the system folders; en_US before en_GB.
    void dictionaryFolders()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath("Dictionaries");
        const QString system = dir.filePath("system");
        QVERIFY(QDir().mkpath(program));
        // From here the search sees only the two temporary folders, so installed dictionaries
        // cannot affect the results. Both are still without files, and a checker or thesaurus
        // built now stays closed.
        Spelling::SetSystemFolders({system});
        QCOMPARE(Spelling::FindSpellingDictionary(program), QString());
        QCOMPARE(Spelling::FindThesaurus(program), QString());
        QVERIFY(!Spelling::SpellChecker(program).IsOpen());
        QVERIFY(!Spelling::Thesaurus(program).IsOpen());

        // Files are added one set at a time, so each new result can only come from the set just
        // linked.
        QVERIFY(LinkInto(system, "/usr/share/hunspell", GbFiles));
        QCOMPARE(Spelling::FindSpellingDictionary(program), system + "/en_GB");
        QVERIFY(LinkInto(system, "/usr/share/hunspell", UsFiles));
        QCOMPARE(Spelling::FindSpellingDictionary(program), system + "/en_US");
        QVERIFY(LinkInto(program, "/usr/share/hunspell", GbFiles));
        // Language outranks folder: en_GB in the program's own folder still loses to en_US in the
        // system folder.
        QCOMPARE(Spelling::FindSpellingDictionary(program), system + "/en_US");
        QVERIFY(LinkInto(program, "/usr/share/hunspell", UsFiles));
        // With en_US in both places, the program's own folder wins.
        QCOMPARE(Spelling::FindSpellingDictionary(program), program + "/en_US");

        // Half a pair is no dictionary.
        QVERIFY(LinkInto(system, "/usr/share/mythes", {ThesaurusFiles.first()}));
        QCOMPARE(Spelling::FindThesaurus(program), QString());
        QVERIFY(LinkInto(system, "/usr/share/mythes", {ThesaurusFiles.last()}));
        QCOMPARE(Spelling::FindThesaurus(program), system + "/th_en_US_v2");

        // After the reset the search finds the installed packages again, so this part needs both
        // of them on the machine.
        Spelling::ResetSystemFolders();
        QCOMPARE(Spelling::FindSpellingDictionary(QString()), QStringLiteral("/usr/share/hunspell/en_US"));
        QCOMPARE(Spelling::FindThesaurus(QString()), QStringLiteral("/usr/share/mythes/th_en_US_v2"));
    }

    void checker()
    {
        QTemporaryDir dir;
        // The temporary folder holds no dictionary, so the checker opens the one from the system
        // folders.
        Spelling::SpellChecker checker(dir.path());
        QVERIFY(checker.IsOpen());
        QVERIFY(checker.Check("quick"));
        // Both forms of the apostrophe must be accepted, the plain one and the typographic one.
        QVERIFY(checker.Check("don't"));
        QVERIFY(checker.Check("don\u2019t"));
        QVERIFY(!checker.Check("quikc"));
        QVERIFY(checker.Suggest("quikc").contains("quick"));

        const QString text = "I have a quikc fox and a quikc dog, Tallowmerex.";
        Spelling::WordSpan w = Spelling::NextQuestionableWord(text, 0, checker, {});
        QCOMPARE(text.mid(w.Start, w.Length), QStringLiteral("quikc"));
        // Searching on from the end of the last hit finds the second "quikc". Its position is
        // compared, because its text alone could not tell it from the first.
        w = Spelling::NextQuestionableWord(text, w.Start + w.Length, checker, {});
        QCOMPARE(w.Start, int(text.lastIndexOf("quikc")));
        // Words in the ignore list are passed over wherever they stand, so the search skips both
        // "quikc" and reaches the unknown name.
        w = Spelling::NextQuestionableWord(text, 0, checker, {"quikc"});
        QCOMPARE(text.mid(w.Start, w.Length), QStringLiteral("Tallowmerex"));
        QVERIFY(!Spelling::NextQuestionableWord(text, w.Start + w.Length, checker, {"quikc"}).IsValid());
    }

    // Added words stay for later checks; a damaged line adds nothing.
    void personalDictionary()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("personal.dic");
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        {
            // The inner block closes the file, so its contents are on disk before a checker reads
            // them.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // One usable word, one blank line and one line with two words. The last two must
            // neither add a word nor stop the first from loading.
            f.write("Tallowmerex\n  \nfoo bar\n");
        }
        {
            Spelling::SpellChecker checker(dir.path());
            QVERIFY(checker.Check("Tallowmerex"));
            QVERIFY(!checker.Check("quikc"));
            // A word with a blank inside is refused; in the file it would be the kind of line that
            // loading passes over.
            QVERIFY(!checker.Add("two words"));
            QVERIFY(checker.Add("quikc"));
            QVERIFY(checker.Check("quikc"));
        }
        // A second checker on the same folder can know "quikc" only from the file, because the
        // first one is gone by now.
        Spelling::SpellChecker later(dir.path());
        QVERIFY(later.Check("quikc"));
        QVERIFY(!later.Check("foo bar"));
        QVERIFY(!later.Check("zzxqwv"));
    }

    void thesaurus()
    {
        QTemporaryDir dir;
        Spelling::Thesaurus thesaurus(dir.path());
        QVERIFY(thesaurus.IsOpen());
        // Lookup ignores the blanks around the word and its case: "  Happy " finds the entry for
        // "happy".
        const QList<Spelling::Meaning> meanings = thesaurus.Lookup("  Happy ");
        QVERIFY(meanings.size() >= 2);
        QVERIFY(meanings.first().Definition.startsWith("(adj)"));
        QVERIFY(meanings.first().Terms.contains("glad (related term)"));
        QVERIFY(thesaurus.Lookup("zzxqwv").isEmpty());
        QVERIFY(thesaurus.Lookup("     ").isEmpty());
        // An unknown word, a blank one and an overlong one of 300 letters all give an empty list
        // rather than an error.
        QVERIFY(thesaurus.Lookup(QString(300, QLatin1Char('a'))).isEmpty());
    }
};

// No application object is created, so the code tested here must work without one.
QTEST_APPLESS_MAIN(TestSpelling)
#include "tst_spelling.moc"
