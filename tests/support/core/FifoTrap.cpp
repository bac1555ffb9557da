#include "FifoTrap.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport {

FifoTrap::FifoTrap(const QString &path, int graceMs) : m_path(path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    const QByteArray name = QFile::encodeName(path);
    m_valid = ::mkfifo(name.constData(), 0644) == 0;
    if (!m_valid)
        return;
    m_thread.reset(QThread::create([this, name, graceMs] {
        const QDeadlineTimer grace(graceMs);
        while (!m_stop.load() && !grace.hasExpired())
            QThread::msleep(10);
        while (!m_stop.load()) {
            // Only a reader that is there lets a non-blocking writer in.
            int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_waited.store(true);
                ::close(fd);
            }
            // A writer waiting for a reader goes on once one is there; it shows
            // by what it writes or by closing its end.
            fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0 && (p.revents & (POLLIN | POLLHUP))) {
                    m_waited.store(true);
                    char drain[4096];
                    while (::read(fd, drain, sizeof drain) > 0) {
                    }
                }
                ::close(fd);
            }
            QThread::msleep(10);
        }
    }));
    m_thread->start();
}

FifoTrap::~FifoTrap()
{
    m_stop.store(true);
    if (m_thread)
        m_thread->wait();
}

bool FifoTrap::StillThere() const
{
    struct stat st;
    return ::lstat(QFile::encodeName(m_path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

} // namespace TestSupport
