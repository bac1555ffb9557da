#pragma once
#include <QString>
#include <QStringList>

#include <memory>

// Ini files with the Windows profile rules: section and key names are not
// case-sensitive, blanks around values are dropped, enclosing quotes are
// stripped, a value is cut at 2047 characters and the first occurrence of a
// section or key wins. Every write goes to disk at once (through QSaveFile),
// changing only the line it concerns.
//
// Reads share one parsed copy of the file, made again when the file changes.
// The parse keeps at most what a read can return: a long line is cut while it
// is read, names longer than MaxNameLength never match, and only the first
// MaxKeys keys and the first TextFile::MaxReadBytes bytes count. Only a regular
// file is read: any other kind of file reads as missing.
class IniFile
{
public:
    explicit IniFile(const QString &path);

    QString FileName() const { return m_path; }
    bool Exists() const;

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    bool ValueExists(const QString &section, const QString &key) const;
    bool SectionExists(const QString &section) const;
    QStringList ReadSection(const QString &section) const; // key names in file order

    // False when the file could not be written, or when a value holds a line
    // break, a key "=" or a line break, or a section name "]" or a line break:
    // such names and values would write lines of their own.
    bool WriteString(const QString &section, const QString &key, const QString &value);
    bool WriteInteger(const QString &section, const QString &key, int value);
    bool DeleteKey(const QString &section, const QString &key);
    bool EraseSection(const QString &section);

    static constexpr int MaxValueLength = 2047;
    static constexpr int MaxNameLength = 1024;
    static constexpr int MaxKeys = 100000;

    static bool Writable(const QString &section, const QString &key, const QString &value);

    struct Parsed;

private:
    // The current parsed copy (never null).
    std::shared_ptr<const Parsed> Current() const;
    // The file's lines for a rewrite.
    QStringList Load(bool *ok = nullptr) const;
    bool Save(const QStringList &lines) const;
    static bool IsSectionLine(const QString &line, QString *name);
    static bool SplitKeyLine(const QString &line, QString *key, QString *value);
    // Index of the section header line, or -1.
    static int FindSection(const QStringList &lines, const QString &section);
    // Index one past the last line of the section that starts at header.
    static int SectionEnd(const QStringList &lines, int header);

    QString m_path;
};
