/*
 * Reads and edits an ini file as a plain list of lines. Nothing is cached: each read or write
 * loads the file anew, finds the section header with FindSection, bounds it with SectionEnd and
 * picks out keys with SplitKeyLine. Writers change that list and save it whole, which keeps
 * comments and the order of the other entries. They give up without saving when an existing file
 * cannot be read.
 */
#include "platform/IniFile.h"

#include "platform/TextFile.h"

#include <QFileInfo>

IniFile::IniFile(const QString &path) : m_path(path) {}

bool IniFile::Exists() const
{
    return QFileInfo::exists(m_path);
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
    const QStringList lines = Load();
    const int header = FindSection(lines, section);
    if (header < 0)
        return defaultValue;
    const int end = SectionEnd(lines, header);
    for (int i = header + 1; i < end; ++i) {
        QString k, v;
        if (!SplitKeyLine(lines[i], &k, &v) || k.compare(key.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        v = v.trimmed();
        // Strips one matching pair after the trim, so blanks inside the quotes stay; the size
        // check keeps a lone quote as it is.
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        return v.left(MaxValueLength);
    }
    return defaultValue;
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
    return FindSection(Load(), section) >= 0;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    const QStringList lines = Load();
    const int header = FindSection(lines, section);
    if (header < 0)
        return keys;
    const int end = SectionEnd(lines, header);
    for (int i = header + 1; i < end; ++i) {
        QString k;
        if (SplitKeyLine(lines[i], &k, nullptr))
            keys.append(k);
    }
    return keys;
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
