#include "platform/Random.h"

#include <atomic>

namespace
{
// The classic linear congruential step with 15 output bits; one atomic state so any thread may draw.
std::atomic<unsigned> state{1};
}

int Random::Next()
{
    unsigned current = state.load(std::memory_order_relaxed);
    unsigned next = 0;
    do
        next = current * 1103515245u + 12345u;
    while (!state.compare_exchange_weak(current, next, std::memory_order_relaxed));
    return static_cast<int>((next / 65536u) % 32768u);
}

void Random::Seed(unsigned seed)
{
    state.store(seed, std::memory_order_relaxed);
}
