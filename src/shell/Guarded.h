#pragma once
#include <utility>

// Runs one step of a handler; its failure is ignored and the handler goes on.
template <typename F>
void Guarded(F &&step) noexcept
{
    try {
        std::forward<F>(step)();
    } catch (...) {
    }
}

// Keeps a handler from running inside itself: while its first run waits in a
// local event loop, a second press finds the guard taken and does nothing.
class ReentryGuard
{
public:
    explicit ReentryGuard(bool &running) : m_running(running), m_entered(!running) { m_running = true; }
    ~ReentryGuard()
    {
        if (m_entered)
            m_running = false;
    }
    ReentryGuard(const ReentryGuard &) = delete;
    ReentryGuard &operator=(const ReentryGuard &) = delete;
    bool Entered() const { return m_entered; }

private:
    bool &m_running;
    bool m_entered;
};
