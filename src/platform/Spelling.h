#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;
class MyThes;

// The spelling pack: Hunspell with an English dictionary and MyThes with the
// English thesaurus, found under the program's Dictionaries folder first,
// then where Debian's packages install them.
namespace Spelling {

// Where Debian puts the dictionaries (/usr/share/hunspell, /usr/share/mythes).
QStringList SystemFolders();
// Test setting: these folders replace the system folders (an empty list: none).
void SetSystemFolders(const QStringList &folders);
// Back to Debian's folders.
void ResetSystemFolders();

// The first existing pair base.aff/base.dic (en_US, then en_GB) in the
// Dictionaries folder, then in the system folders; empty when none.
QString FindSpellingDictionary(const QString &dictionariesFolder);
// The first existing th_en_US_v2.idx/.dat pair, found the same way; the
// path without extension, empty when none.
QString FindThesaurus(const QString &dictionariesFolder);

class SpellChecker
{
public:
    // Opens the dictionary found for this folder and the seller's added words
    // (personal.dic in that folder).
    explicit SpellChecker(const QString &dictionariesFolder);
    ~SpellChecker();
    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    bool IsOpen() const { return m_hunspell != nullptr; }
    bool Check(const QString &word) const;
    QStringList Suggest(const QString &word) const;
    // Accepts the word from now on and keeps it in personal.dic; false when
    // the file could not be written (the word is still accepted in this run).
    bool Add(const QString &word);

private:
    QByteArray Encode(const QString &word) const;
    QString Decode(const std::string &bytes) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
    QString m_personalFile;
};

// One meaning of a thesaurus entry: its part of speech ("(adj)") and its
// terms, each as MyThes writes it ("glad (related term)").
struct Meaning
{
    QString Definition;
    QStringList Terms;
};

class Thesaurus
{
public:
    explicit Thesaurus(const QString &dictionariesFolder);
    ~Thesaurus();
    Thesaurus(const Thesaurus &) = delete;
    Thesaurus &operator=(const Thesaurus &) = delete;

    bool IsOpen() const { return m_thes != nullptr; }
    // The meanings of the text, looked up trimmed and lower-cased.
    QList<Meaning> Lookup(const QString &text) const;

private:
    std::unique_ptr<MyThes> m_thes;
    bool m_utf8 = true;
};

// A word of a text as the checker reads it: letters with apostrophes inside.
struct WordSpan
{
    int Start = -1;
    int Length = 0;
    bool IsValid() const { return Start >= 0; }
};
// The next word at or after `from`; words holding digits are passed over.
WordSpan NextWord(const QString &text, int from);
// The next word from `from` that the checker questions and that is not in `ignored`.
WordSpan NextQuestionableWord(const QString &text, int from, const SpellChecker &checker,
                              const QSet<QString> &ignored);

// A thesaurus term without MyThes' note: "glad (related term)" gives "glad".
QString TermWithoutNote(const QString &term);
// The chosen term written in place of the looked-up text: without MyThes'
// note and with the text's blanks before and after.
QString ReplacementKeepingBlanks(const QString &text, const QString &term);

} // namespace Spelling
