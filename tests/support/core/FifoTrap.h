#pragma once
#include <QString>

#include <atomic>
#include <memory>

class QThread;

namespace TestSupport {

// A FIFO where the program expects a file. Nothing should open it: a reader
// that does waits for a writer for ever (and a writer for a reader), so after
// a bounded wait the other end is opened and closed (a reader then sees an
// empty file, a writer writes into nothing, and both go on), and Waited()
// tells the test that the program was caught waiting.
class FifoTrap
{
public:
    explicit FifoTrap(const QString &path, int graceMs = 1500);
    ~FifoTrap();
    FifoTrap(const FifoTrap &) = delete;
    FifoTrap &operator=(const FifoTrap &) = delete;

    bool IsValid() const { return m_valid; }
    bool Waited() const { return m_waited.load(); }
    // Still a FIFO (nothing replaced it).
    bool StillThere() const;
    QString Path() const { return m_path; }

private:
    QString m_path;
    bool m_valid = false;
    std::atomic<bool> m_waited{false};
    std::atomic<bool> m_stop{false};
    std::unique_ptr<QThread> m_thread;
};

} // namespace TestSupport
