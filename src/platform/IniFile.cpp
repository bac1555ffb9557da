#include "platform/IniFile.h"

#include "platform/RegularFile.h"
#include "platform/TextFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringDecoder>


struct IniFile::Parsed
{
    struct Section
    {
        QStringList keys;              // in file order, as written (trimmed)
        QHash<QString, QString> values; // folded key -> first value, as read
    };
    QList<Section> sections;
    QHash<QString, qsizetype> index;   // folded name -> first section of that name
};

namespace {

using RegularFile::Version;

// A file changed within the file system's clock tick of now may change again
// without its version changing: such a parse is used once and not kept.
bool Settled(const Version &v)
{
    constexpr qint64 tick = 100LL * 1000 * 1000;
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000 * 1000;
    return qAbs(now - v.modifiedNs) > tick && qAbs(now - v.changedNs) > tick;
}

// Text with the blanks around it dropped, of which only the first cap
// characters are kept; what follows is only looked at.
struct TrimmedText
{
    explicit TrimmedText(qsizetype cap) : cap(cap) {}
    qsizetype cap;
    QString head;
    bool more = false; // characters other than blanks beyond the cap
    QChar last;        // the last character that is not a blank

    void Add(QChar c)
    {
        const bool blank = c.isSpace();
        if (head.isEmpty() && blank)
            return;
        if (head.size() < cap)
            head.append(c);
        else if (!blank)
            more = true;
        if (!blank)
            last = c;
    }
    bool Empty() const { return head.isEmpty(); }
    // The whole text when it fits, else its first cap characters.
    QString Text() const
    {
        if (more)
            return head;
        qsizetype n = head.size();
        while (n > 0 && head.at(n - 1).isSpace())
            --n;
        return head.left(n);
    }
    void Clear()
    {
        head.clear();
        more = false;
        last = QChar();
    }
};

bool IsQuote(QChar c) { return c == u'"' || c == u'\''; }

// The value a read returns: enclosing quotes stripped, then cut.
QString ValueOf(const TrimmedText &v)
{
    QString t = v.Text();
    if (!v.more) {
        if (t.size() >= 2 && IsQuote(t.front()) && t.back() == t.front())
            t = t.mid(1, t.size() - 2);
        return t.left(IniFile::MaxValueLength);
    }
    // Longer than the cap: the closing quote, if any, lies beyond what is kept.
    const bool quoted = IsQuote(t.front()) && v.last == t.front();
    return t.mid(quoted ? 1 : 0).left(IniFile::MaxValueLength);
}

// Reads lines as they stream in, keeping only what a read can return. A line
// is a section line when, blanks dropped, it starts with "[" and holds a "]"
// (the name lies between them); else a key line when it holds a "=" with a
// key before it that does not start with ";".
class Parser
{
public:
    explicit Parser(IniFile::Parsed &out) : m_out(out) {}

    void Feed(QStringView text)
    {
        for (const QChar c : text) {
            const bool cr = c == u'\r';
            if (c == u'\n' || cr) {
                if (!(c == u'\n' && m_afterCr))
                    EndLine();
                m_afterCr = cr;
                continue;
            }
            m_afterCr = false;
            Add(c);
        }
    }
    void Finish() { EndLine(); }

private:
    void Add(QChar c)
    {
        if (m_first.isNull()) {
            if (c.isSpace())
                return;
            m_first = c;
            if (c == u'[') {
                m_key.Add(c);
                return;
            }
        }
        if (m_equals)
            m_value.Add(c);
        else if (c == u'=')
            m_equals = true;
        else
            m_key.Add(c);
        if (m_first == u'[' && !m_closed) {
            if (c == u']')
                m_closed = true;
            else
                m_name.Add(c);
        }
    }

    void EndLine()
    {
        if (m_first == u'[' && m_closed)
            StartSection();
        else if (m_equals && !m_key.Empty() && m_key.head.front() != u';')
            AddKey();
        m_first = QChar();
        m_closed = m_equals = false;
        m_name.Clear();
        m_key.Clear();
        m_value.Clear();
    }

    void StartSection()
    {
        m_section = -1; // keys of a later section of the same name are never read
        if (m_name.more)
            return;
        const QString folded = m_name.Text().toCaseFolded();
        if (m_out.index.contains(folded))
            return;
        m_section = m_out.sections.size();
        m_out.index.insert(folded, m_section);
        m_out.sections.append(IniFile::Parsed::Section());
    }

    void AddKey()
    {
        if (m_section < 0 || m_keys >= IniFile::MaxKeys)
            return;
        ++m_keys;
        IniFile::Parsed::Section &section = m_out.sections[m_section];
        const QString key = m_key.Text();
        section.keys.append(key);
        if (m_key.more)
            return;
        const QString folded = key.toCaseFolded();
        if (!section.values.contains(folded))
            section.values.insert(folded, ValueOf(m_value));
    }

    IniFile::Parsed &m_out;
    qsizetype m_section = -1;
    int m_keys = 0;
    bool m_afterCr = false;
    // The line being read.
    QChar m_first;
    bool m_closed = false, m_equals = false;
    TrimmedText m_name{IniFile::MaxNameLength};
    TrimmedText m_key{IniFile::MaxNameLength};
    TrimmedText m_value{IniFile::MaxValueLength + 2};
};

std::shared_ptr<const IniFile::Parsed> Parse(const QString &path, std::optional<Version> &version)
{
    auto parsed = std::make_shared<IniFile::Parsed>();
    QFile file;
    version = RegularFile::Open(file, path) ? RegularFile::VersionOf(file) : std::nullopt;
    if (!version)
        return parsed;

    Parser parser(*parsed);
    QStringDecoder utf8(QStringDecoder::Utf8);
    bool marked = false, first = true;
    qint64 total = 0;
    QByteArray chunk;
    while (total < TextFile::MaxReadBytes
           && !(chunk = file.read(qMin<qint64>(1 << 16, TextFile::MaxReadBytes - total))).isEmpty()) {
        total += chunk.size();
        if (first) {
            first = false;
            marked = chunk.startsWith("\xEF\xBB\xBF");
            if (marked)
                chunk.remove(0, 3);
        }
        parser.Feed(marked ? QString(utf8.decode(chunk)) : TextFile::FromWindows1252(chunk));
    }
    parser.Finish();
    return parsed;
}

// The last files parsed, shared by every IniFile of the same name.
struct CacheEntry
{
    QString path;
    Version version;
    std::shared_ptr<const IniFile::Parsed> parsed;
};
constexpr int CacheSize = 8;
QMutex cacheMutex;
QList<CacheEntry> cache; // most recent first

} // namespace

IniFile::IniFile(const QString &path) : m_path(path) {}

bool IniFile::Exists() const
{
    return RegularFile::Is(m_path);
}

std::shared_ptr<const IniFile::Parsed> IniFile::Current() const
{
    const std::optional<Version> now = RegularFile::VersionOf(m_path);
    {
        QMutexLocker lock(&cacheMutex);
        for (qsizetype i = 0; i < cache.size(); ++i) {
            if (cache[i].path != m_path)
                continue;
            if (now && cache[i].version == *now) {
                cache.move(i, 0);
                return cache.first().parsed;
            }
            cache.removeAt(i);
            break;
        }
    }
    if (!now)
        return std::make_shared<const Parsed>();
    std::optional<Version> version;
    std::shared_ptr<const Parsed> parsed = Parse(m_path, version);
    if (version && Settled(*version)) {
        QMutexLocker lock(&cacheMutex);
        cache.prepend({m_path, *version, parsed});
        while (cache.size() > CacheSize)
            cache.removeLast();
    }
    return parsed;
}

QStringList IniFile::Load(bool *ok) const
{
    QStringList lines;
    const bool read = TextFile::LoadLines(m_path, lines);
    // A missing file reads as empty; one that exists but cannot be read must not
    // be rewritten from nothing.
    if (ok)
        *ok = read || !QFileInfo::exists(m_path);
    return lines;
}

bool IniFile::Save(const QStringList &lines) const
{
    return TextFile::SaveLines(m_path, lines);
}

bool IniFile::IsSectionLine(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return false;
    // Text after the bracket is ignored: "[Hosts] x" names Hosts. Without a closing bracket the
    // line is no header and does not end a section.
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return false;
    if (name)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}

bool IniFile::SplitKeyLine(const QString &line, QString *key, QString *value)
{
    // Only the first "=" divides: "a=b=c" gives key a and value "b=c". A line without one, with
    // nothing before it or starting with ";" is no key.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    const QString k = line.left(eq).trimmed();
    if (k.isEmpty() || k.startsWith(u';'))
        return false;
    if (key)
        *key = k;
    if (value)
        *value = line.mid(eq + 1);
    return true;
}

int IniFile::FindSection(const QStringList &lines, const QString &section)
{
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (IsSectionLine(lines[i], &name) && name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The last section runs to the end of the file: with headers at 0 and 4 in 9 lines, the sections
// end at 4 and 9.
int IniFile::SectionEnd(const QStringList &lines, int header)
{
    int i = header + 1;
    while (i < lines.size() && !IsSectionLine(lines[i], nullptr))
        ++i;
    return i;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const std::shared_ptr<const Parsed> parsed = Current();
    const qsizetype at = parsed->index.value(section.trimmed().toCaseFolded(), -1);
    if (at < 0)
        return defaultValue;
    const auto &values = parsed->sections.at(at).values;
    const auto it = values.constFind(key.trimmed().toCaseFolded());
    return it == values.constEnd() ? defaultValue : *it;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    const QString s = ReadString(section, key);
    bool ok = false;
    // Decimal first, then hexadecimal after "$": "$1F" gives 31. Text such as "12x", or an empty
    // value, gives the default.
    int v = s.toInt(&ok);
    if (!ok && s.startsWith(u'$'))
        v = s.mid(1).toInt(&ok, 16);
    return ok ? v : defaultValue;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    const QStringList keys = ReadSection(section);
    for (const QString &k : keys)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IniFile::SectionExists(const QString &section) const
{
    return Current()->index.contains(section.trimmed().toCaseFolded());
}

QStringList IniFile::ReadSection(const QString &section) const
{
    const std::shared_ptr<const Parsed> parsed = Current();
    const qsizetype at = parsed->index.value(section.trimmed().toCaseFolded(), -1);
    return at < 0 ? QStringList() : parsed->sections.at(at).keys;
}

bool IniFile::Writable(const QString &section, const QString &key, const QString &value)
{
    const auto breaks = [](const QString &text) { return text.contains(u'\r') || text.contains(u'\n'); };
    return !breaks(value) && !breaks(key) && !key.contains(u'=') && !key.trimmed().isEmpty() && !breaks(section)
           && !section.contains(u']');
}

bool IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    if (!Writable(section, key, value))
        return false;
    bool readable = true;
    QStringList lines = Load(&readable);
    if (!readable)
        return false;
    const QString entry = key.trimmed() + u'=' + value;
    const int header = FindSection(lines, section);
    if (header < 0) {
        // Blank lines at the end of the file are dropped, so the new header follows the last text
        // directly.
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        lines.append(u'[' + section.trimmed() + u']');
        lines.append(entry);
        return Save(lines);
    }
    const int end = SectionEnd(lines, header);
    // Starting at the header puts the first key of an empty section right below it.
    int lastKey = header;
    for (int i = header + 1; i < end; ++i) {
        QString k;
        if (!SplitKeyLine(lines[i], &k, nullptr))
            continue;
        if (k.compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
            // The whole line is replaced, so the key takes the caller's spelling and blanks around
            // the old one go.
            lines[i] = entry;
            return Save(lines);
        }
        lastKey = i;
    }
    // A new key goes after the last key of its section, before trailing blank lines.
    int at = lastKey + 1;
    // Comments after the last key are passed too: with a key at 1, a comment at 2 and a blank at
    // 3, the entry goes in at 3.
    for (int i = lastKey + 1; i < end; ++i)
        if (!lines[i].trimmed().isEmpty())
            at = i + 1;
    lines.insert(at, entry);
    return Save(lines);
}

bool IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool IniFile::DeleteKey(const QString &section, const QString &key)
{
    bool readable = true;
    QStringList lines = Load(&readable);
    if (!readable)
        return false;
    const int header = FindSection(lines, section);
    // Nothing to delete counts as success, and the file is not rewritten.
    if (header < 0)
        return true;
    const int end = SectionEnd(lines, header);
    for (int i = header + 1; i < end; ++i) {
        QString k;
        if (SplitKeyLine(lines[i], &k, nullptr) && k.compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
            lines.removeAt(i);
            return Save(lines);
        }
    }
    return true;
}

bool IniFile::EraseSection(const QString &section)
{
    bool readable = true;
    QStringList lines = Load(&readable);
    if (!readable)
        return false;
    const int header = FindSection(lines, section);
    if (header < 0)
        return true;
    const int end = SectionEnd(lines, header);
    // Takes the header and everything up to the next one, comments and blank lines included.
    lines.erase(lines.begin() + header, lines.begin() + end);
    return Save(lines);
}
