#pragma once

/// The one random generator of the system, with the 0..32767 range every draw assumes.
namespace Random
{
constexpr int Max = 32767;
/// Next value in 0..Max.
int Next();
/// Restarts the sequence, so tests can repeat a run.
void Seed(unsigned seed);
}
