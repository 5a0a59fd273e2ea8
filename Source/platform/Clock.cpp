/*
 * Counts steady_clock time in nanoseconds, so a difference of 16000000 divided by Frequency is
 * 0.016 seconds.
 */
#include "platform/Clock.h"

#include <chrono>

std::int64_t Clock::Counter()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t Clock::Frequency()
{
    return 1000000000;
}
