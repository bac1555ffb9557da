#include "FifoTrap.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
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
        // Only a reader that is there lets a non-blocking writer in.
        while (!m_stop.load()) {
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_waited.store(true);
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
