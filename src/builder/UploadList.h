#pragma once
#include <QString>
#include <QStringList>

// The longest file name the host holds.
inline constexpr qsizetype MaxRemoteNameLength = 255;

// The remote name of a seller's file in the listing folder: its full local path
// with blanks, path separators, colons and other punctuation removed, and
// every character that has no Windows-1252 form as "_". A name longer than
// the host holds keeps its start and its extension, with a short hash of the
// whole path between them.
QString FlattenedFileName(const QString &path);

// The files that publishing stores in the listing folder: two parallel lists,
// appended together and never merged, so the same file may stand twice.
struct ListingUploadList
{
    QStringList LocalPaths;
    QStringList RemoteNames;

    // Appends a pair and returns the remote name it was given. Two different
    // local files never share a remote name (the later one gets a counter
    // before its extension); the same file again keeps the name it got first.
    QString Append(const QString &localPath, const QString &remoteName);
    void Clear();
    int Count() const { return int(LocalPaths.size()); }

private:
    // The name each pair asked for, so that a repeated file finds its own.
    QStringList m_requested;
    bool Taken(const QString &remote, const QString &localPath) const;
};
