#pragma once

#include <string>
#include <vector>

/// The number of threads the process is running now (0 when the system cannot tell).
int CountProcessThreads();
/// The names of the threads the process is running now.
std::vector<std::string> ProcessThreadNames();
/// Names the calling thread (at most 15 characters are kept), so it can be told apart in reports.
void SetCurrentThreadName(const std::string& name);
