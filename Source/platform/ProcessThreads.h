#pragma once

/// The number of threads the process is running now (0 when the system cannot tell).
int CountProcessThreads();
