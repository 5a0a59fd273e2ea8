#pragma once

#include "core/Semaphore.h"

/// Holds a semaphore for one scope: waits without limit on construction and releases on destruction,
/// so every path out of the scope (early return, exception) gives it back.
class SemaphoreGuard
{
public:
    explicit SemaphoreGuard(Semaphore& held) : semaphore(held) { semaphore.Wait(-1); }
    ~SemaphoreGuard() { semaphore.Release(); }
    SemaphoreGuard(const SemaphoreGuard&) = delete;
    SemaphoreGuard& operator=(const SemaphoreGuard&) = delete;

private:
    Semaphore& semaphore;
};
