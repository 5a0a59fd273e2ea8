#pragma once

#include <cstdint>

/// The monotonic high-resolution clock that stands in for the performance counter.
namespace Clock
{
/// Current counter reading in ticks.
std::int64_t Counter();
/// Ticks per second.
std::int64_t Frequency();
}
