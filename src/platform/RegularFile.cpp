/*
 * Opens, measures, reads and copies files by name, accepting regular files and Qt resources only.
 * Open does the real checking, once on the name and again on the opened descriptor, and Measure,
 * ReadAll and Copy all go through it. Is and VersionOf only query the file's status, so their
 * answer describes that moment and promises nothing about a later open. Version is taken from the
 * same status data, for a name or for an open file.
 */
#include "platform/RegularFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

// Compiled-in resources are never special files.
bool IsResource(const QString &path)
{
    return path.startsWith(u':') || path.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive);
}

void SetError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

std::optional<Version> VersionFrom(const struct stat &st)
{
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    Version v;
    v.device = qint64(st.st_dev);
    v.inode = qint64(st.st_ino);
    v.size = qint64(st.st_size);
    // Seconds and nanoseconds are joined into one 64-bit count: 2 s and 5 ns become 2000000005.
    v.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    v.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return v;
}

} // namespace

QString NotRegularText()
{
    return QStringLiteral("It is not a regular file.");
}

// Says nothing about permission: a file that exists but cannot be read still gives true.
bool Is(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (IsResource(path))
        return QFile::exists(path);
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Open(QFile &file, const QString &path, QString *error)
{
    // QFile takes a new name only while closed, and a failed call must not leave the previous file
    // open.
    file.close();
    if (IsResource(path)) {
        file.setFileName(path);
        if (file.open(QIODevice::ReadOnly))
            return true;
        SetError(error, file.errorString());
        return false;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (path.isEmpty() || ::stat(name.constData(), &st) != 0) {
        // An empty path never reaches stat, so errno would be stale; ENOENT stands in for it.
        SetError(error, QString::fromLocal8Bit(std::strerror(path.isEmpty() ? ENOENT : errno)));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        SetError(error, NotRegularText());
        return false;
    }
    // Without blocking: the name may have become a FIFO since the check.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        SetError(error, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Checks the descriptor itself, which no longer depends on what the name points to.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        SetError(error, NotRegularText());
        return false;
    }
    // The flag was needed only for the opening; reads through the QFile then behave as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.setFileName(path);
    // With AutoCloseHandle the QFile owns the descriptor from here on and closes it with itself.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        SetError(error, file.errorString());
        return false;
    }
    return true;
}

qint64 Measure(const QString &path, QString *error)
{
    QFile file;
    if (!Open(file, path, error))
        return -1;
    return file.size();
}

bool ReadAll(const QString &path, QByteArray &data, qint64 maxBytes)
{
    data.clear();
    QFile file;
    if (!Open(file, path))
        return false;
    const qint64 size = file.size();
    // Refuses a file that is already too large before any memory is reserved for it.
    if (size > maxBytes)
        return false;
    data.reserve(qsizetype(size));
    // A file that grows while it is read still stops at the bound.
    QByteArray chunk;
    // Asks for at most one byte beyond the bound, which is how growth shows. With maxBytes at 100,
    // a file of 100 bytes ends on an empty read, while one that has grown delivers byte 101 and is
    // refused.
    while (!(chunk = file.read(qMin<qint64>(1 << 20, maxBytes + 1 - data.size()))).isEmpty()) {
        data += chunk;
        if (data.size() > maxBytes)
            break;
    }
    // An empty chunk means either the end or a read error, so the error state has to be asked for.
    // Partial data is dropped.
    if (file.error() != QFileDevice::NoError || data.size() > maxBytes) {
        data.clear();
        return false;
    }
    return true;
}

bool Copy(const QString &from, const QString &to)
{
    QFile in;
    if (!Open(in, from))
        return false;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    // Copies in pieces of 1 MiB, so memory use does not depend on the file's size.
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    // A read error ends the loop just as the end of the file does; without this check a shortened
    // copy would be committed.
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

std::optional<Version> VersionOf(const QString &path)
{
    struct stat st;
    // Resources have no status on disk, so they have no version either.
    if (path.isEmpty() || IsResource(path) || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return VersionFrom(st);
}

std::optional<Version> VersionOf(const QFile &file)
{
    struct stat st;
    // The handle is -1 for a file that is not open or has no descriptor, such as a resource.
    if (file.handle() < 0 || ::fstat(file.handle(), &st) != 0)
        return std::nullopt;
    return VersionFrom(st);
}

} // namespace RegularFile
