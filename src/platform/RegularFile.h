#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

// Opening files named by the seller or by a stored file. Only a regular file
// (links followed) is opened: a FIFO, a device, a socket or a folder is
// refused at once, so nothing ever waits for a writer on the other end, and
// the opened file is checked again, so a swap after the check is caught too.
namespace RegularFile {

// Why a name was refused, in words for a message.
QString NotRegularText();

// Whether the name is a regular file now.
bool Is(const QString &path);

// Opens the file for reading; false (the file closed, *error set when given)
// when it is not a regular file or cannot be opened.
bool Open(QFile &file, const QString &path, QString *error = nullptr);

// The size of a regular file that can be opened for reading, else -1.
qint64 Measure(const QString &path, QString *error = nullptr);

// The whole file; false when it is not a regular file, cannot be read or is
// larger than maxBytes.
bool ReadAll(const QString &path, QByteArray &data, qint64 maxBytes);

// Copies a regular file into a file written whole or not at all.
bool Copy(const QString &from, const QString &to);

// One version of a regular file on disk: a write, a replacement or a rename
// over it gives another, within the file system's clock tick.
struct Version
{
    qint64 device = 0;
    qint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const Version &) const = default;
};
// The version of the regular file a name leads to; none when there is no
// such file or it is not a regular file.
std::optional<Version> VersionOf(const QString &path);
// The same of an open file.
std::optional<Version> VersionOf(const QFile &file);

} // namespace RegularFile
