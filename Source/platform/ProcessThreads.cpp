#include "platform/ProcessThreads.h"

#include <filesystem>
#include <system_error>

int CountProcessThreads()
{
    std::error_code error;
    int count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return error ? 0 : count;
}
