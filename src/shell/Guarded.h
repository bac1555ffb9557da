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
