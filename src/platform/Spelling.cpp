/*
 * Finds the Hunspell and MyThes data on disk, wraps both libraries behind QString calls and splits
 * text into words to check. SpellChecker and Thesaurus look for their files once, in the
 * constructor. Without them the object stays closed: the checker then accepts what it is asked and
 * suggests nothing, and the thesaurus returns no meanings. Words go to the libraries in the data's
 * own encoding, so m_utf8 has to be set before the first word is passed. NextQuestionableWord
 * joins the halves by walking the words of NextWord and asking the checker. The folder override is
 * shared by the whole process.
 */
#include "platform/Spelling.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio> // mythes.hxx needs FILE
#include <hunspell/hunspell.hxx>
#include <mythes.hxx>

namespace Spelling {

namespace {

// The typographic apostrophe is the dictionary's plain one.
QString PlainApostrophes(QString word)
{
    return word.replace(QChar(0x2019), QLatin1Char('\''));
}

QStringList &FolderOverride()
{
    static QStringList folders;
    return folders;
}

// Kept apart from the list, so that an empty list can mean "no system folders" rather than "no
// override".
bool &Overridden()
{
    static bool on = false;
    return on;
}

QStringList SearchFolders(const QString &dictionariesFolder)
{
    QStringList folders;
    // QDir takes an empty name for the current directory, so an unset folder is left out.
    if (!dictionariesFolder.isEmpty())
        folders << dictionariesFolder;
    return folders + SystemFolders();
}

QString InFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

// A null name matches nothing; blanks around the name and its letter case do not count.
bool IsEncoding(const char *name, const char *wanted)
{
    return name && QByteArray(name).trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
}

// Longer words get no suggestions: Hunspell can take seconds over them.
constexpr int MaxSuggestedLength = 60;
// Hunspell's own limit for a word.
constexpr int MaxWordBytes = 100;

bool IsPersonalWord(const QString &word)
{
    if (word.isEmpty() || word.size() > MaxWordBytes)
        return false;
    // personal.dic holds one word a line, so blanks and control characters cannot be part of one.
    // A slash starts the affix flags in Hunspell's word lists.
    for (const QChar c : word)
        if (c.isSpace() || c.category() == QChar::Other_Control || c == QLatin1Char('/'))
            return false;
    return true;
}

bool IsApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

bool IsWordCharacter(QChar c)
{
    // Combining marks count, so that a letter followed by a separate accent does not split its
    // word.
    return c.isLetterOrNumber() || c.isMark();
}

} // namespace

QStringList SystemFolders()
{
    if (Overridden())
        return FolderOverride();
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/mythes")};
}

void SetSystemFolders(const QStringList &folders)
{
    FolderOverride() = folders;
    Overridden() = true;
}

void ResetSystemFolders()
{
    FolderOverride().clear();
    Overridden() = false;
}

QString FindSpellingDictionary(const QString &dictionariesFolder)
{
    const QStringList folders = SearchFolders(dictionariesFolder);
    // The language is the outer loop: en_US in a system folder wins over en_GB in the program's
    // own folder. Half a pair, such as an .aff without its .dic, is passed over.
    for (const char *base : {"en_US", "en_GB"})
        for (const QString &folder : folders) {
            const QString path = InFolder(folder, QLatin1String(base));
            if (QFileInfo(path + QStringLiteral(".aff")).isFile() && QFileInfo(path + QStringLiteral(".dic")).isFile())
                return path;
        }
    return QString();
}

QString FindThesaurus(const QString &dictionariesFolder)
{
    for (const QString &folder : SearchFolders(dictionariesFolder)) {
        const QString path = InFolder(folder, QStringLiteral("th_en_US_v2"));
        if (QFileInfo(path + QStringLiteral(".idx")).isFile() && QFileInfo(path + QStringLiteral(".dat")).isFile())
            return path;
    }
    return QString();
}

// ---- Spell checker -------------------------------------------------------------

SpellChecker::SpellChecker(const QString &dictionariesFolder)
{
    const QString base = FindSpellingDictionary(dictionariesFolder);
    if (base.isEmpty())
        return;
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(base + QStringLiteral(".aff")).constData(),
                                            QFile::encodeName(base + QStringLiteral(".dic")).constData());
    // Has to come before the personal words below, because Encode depends on it. An encoding other
    // than UTF-8 is handled as Latin-1.
    m_utf8 = IsEncoding(m_hunspell->get_dict_encoding().c_str(), "UTF-8");
    if (dictionariesFolder.isEmpty())
        return;
    // Stays empty when no folder was given; Add then accepts words for this run without storing
    // them.
    m_personalFile = InFolder(dictionariesFolder, QStringLiteral("personal.dic"));
    QFile personal;
    if (!RegularFile::Open(personal, m_personalFile))
        return;
    // A hand-edited or damaged file adds only what looks like a word.
    int lines = 0;
    // Both limits bound the work on a huge file. A line over 4096 bytes arrives in pieces, each
    // tested on its own.
    while (!personal.atEnd() && lines++ < 100000) {
        const QString word = QString::fromUtf8(personal.readLine(4096)).trimmed();
        if (IsPersonalWord(word))
            m_hunspell->add(Encode(word).toStdString());
    }
}

// Defined here because unique_ptr needs the complete Hunspell type to delete it; the header has
// just a forward declaration.
SpellChecker::~SpellChecker() = default;

QByteArray SpellChecker::Encode(const QString &word) const
{
    return m_utf8 ? word.toUtf8() : word.toLatin1();
}

QString SpellChecker::Decode(const std::string &bytes) const
{
    const QByteArray b = QByteArray::fromStdString(bytes);
    return m_utf8 ? QString::fromUtf8(b) : QString::fromLatin1(b);
}

bool SpellChecker::Check(const QString &word) const
{
    // Without a dictionary no word is questioned.
    if (!m_hunspell)
        return true;
    const QByteArray bytes = Encode(PlainApostrophes(word));
    // The limit is in encoded bytes: 60 letters of two bytes each make 120, and the word counts as
    // misspelled without asking Hunspell.
    if (bytes.size() > MaxWordBytes)
        return false;
    return m_hunspell->spell(bytes.toStdString());
}

QStringList SpellChecker::Suggest(const QString &word) const
{
    QStringList out;
    if (!m_hunspell || word.size() > MaxSuggestedLength)
        return out;
    for (const std::string &s : m_hunspell->suggest(Encode(PlainApostrophes(word)).toStdString()))
        out << Decode(s);
    return out;
}

bool SpellChecker::Add(const QString &word)
{
    if (!m_hunspell || !IsPersonalWord(word))
        return false;
    // From here on the word is accepted, so a later false means "not stored". The false above
    // means the word was not taken at all.
    m_hunspell->add(Encode(word).toStdString());
    if (m_personalFile.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(m_personalFile).absolutePath());
    // Opening a FIFO for writing would wait for a reader.
    if (QFileInfo::exists(m_personalFile) && !RegularFile::Is(m_personalFile))
        return false;
    QFile personal(m_personalFile);
    if (!personal.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // Written as UTF-8 whatever the dictionary's encoding, since the constructor reads the file
    // back as UTF-8.
    const QByteArray line = word.toUtf8() + '\n';
    return personal.write(line) == line.size();
}

// ---- Thesaurus ---------------------------------------------------------------------

Thesaurus::Thesaurus(const QString &dictionariesFolder)
{
    const QString base = FindThesaurus(dictionariesFolder);
    if (base.isEmpty())
        return;
    m_thes = std::make_unique<MyThes>(QFile::encodeName(base + QStringLiteral(".idx")).constData(),
                                      QFile::encodeName(base + QStringLiteral(".dat")).constData());
    m_utf8 = IsEncoding(m_thes->get_th_encoding(), "UTF-8");
}

Thesaurus::~Thesaurus() = default;

QList<Meaning> Thesaurus::Lookup(const QString &text) const
{
    QList<Meaning> out;
    if (!m_thes)
        return out;
    const QString key = text.trimmed().toLower();
    const QByteArray bytes = m_utf8 ? key.toUtf8() : key.toLatin1();
    // Measured after encoding, as MyThes counts bytes and not characters.
    if (bytes.isEmpty() || bytes.size() >= MAX_WD_LEN)
        return out;
    auto decode = [this](const char *s) {
        return s ? (m_utf8 ? QString::fromUtf8(s) : QString::fromLatin1(s)) : QString();
    };
    mentry *meanings = nullptr;
    const int count = m_thes->Lookup(bytes.constData(), int(bytes.size()), &meanings);
    for (int i = 0; i < count && meanings; ++i) {
        Meaning m;
        m.Definition = decode(meanings[i].defn);
        for (int k = 0; k < meanings[i].count; ++k)
            m.Terms << decode(meanings[i].psyns[k]);
        out << m;
    }
    // MyThes allocated the entries and has to free them with the same count. The loop above has
    // already copied their strings into QStrings.
    if (meanings)
        m_thes->CleanUpAfterLookup(&meanings, count);
    return out;
}

// ---- Words -------------------------------------------------------------------------

WordSpan NextWord(const QString &text, int from)
{
    int i = qMax(0, from);
    const int size = int(text.size());
    while (i < size) {
        while (i < size && !IsWordCharacter(text.at(i)))
            ++i;
        if (i >= size)
            break;
        const int start = i;
        bool digits = false;
        // An apostrophe belongs to the word when a letter follows it: "don't" is one word of
        // length 5, while "dogs'" ends after the s.
        while (i < size) {
            const QChar c = text.at(i);
            if (IsWordCharacter(c)) {
                digits = digits || c.isDigit();
                ++i;
            } else if (IsApostrophe(c) && i + 1 < size && text.at(i + 1).isLetter()) {
                ++i;
            } else {
                break;
            }
        }
        // A word with a digit is dropped and the outer loop goes on behind it: in "2nd try" the
        // result is "try", {4, 3}.
        if (!digits)
            return {start, i - start};
    }
    return {};
}

WordSpan NextQuestionableWord(const QString &text, int from, const SpellChecker &checker,
                              const QSet<QString> &ignored)
{
    // A valid span has at least one character, so each step moves forward and the loop ends.
    // Ignored words are compared exactly as written, including letter case.
    for (WordSpan w = NextWord(text, from); w.IsValid(); w = NextWord(text, w.Start + w.Length)) {
        const QString word = text.mid(w.Start, w.Length);
        if (!ignored.contains(word) && !checker.Check(word))
            return w;
    }
    return {};
}

QString TermWithoutNote(const QString &term)
{
    QString t = term.trimmed();
    if (t.endsWith(QLatin1Char(')'))) {
        // The last bracket counts, so "a (b) (c)" gives "a (b)". A term that is nothing but a
        // note, such as "(adj)", has its bracket at 0 and is kept whole.
        const int open = int(t.lastIndexOf(QLatin1Char('(')));
        if (open > 0)
            t = t.left(open).trimmed();
    }
    return t;
}

QString ReplacementKeepingBlanks(const QString &text, const QString &term)
{
    int lead = 0;
    while (lead < text.size() && text.at(lead).isSpace())
        ++lead;
    int trail = 0;
    // Stops at the leading blanks, so that a text of three blanks gives lead 3 and trail 0 and not
    // six blanks. " happy " with "glad (related term)" becomes " glad ".
    while (trail < text.size() - lead && text.at(text.size() - 1 - trail).isSpace())
        ++trail;
    return text.left(lead) + TermWithoutNote(term) + text.right(trail);
}

} // namespace Spelling
