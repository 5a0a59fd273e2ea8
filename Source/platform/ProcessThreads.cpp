/*
 * Lists the process's threads through Linux's /proc/self/task, where each thread has a folder
 * whose comm file holds its name, and names the calling thread.
 */
#include "platform/ProcessThreads.h"

#include <pthread.h>

#include <filesystem>
#include <fstream>
#include <system_error>

int CountProcessThreads()
{
    return static_cast<int>(ProcessThreadNames().size());
}

std::vector<std::string> ProcessThreadNames()
{
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
    {
        std::ifstream comm(it->path() / "comm");
        std::string name;
        std::getline(comm, name);
        names.push_back(name);
    }
    return names;
}

void SetCurrentThreadName(const std::string& name)
{
    // Linux refuses a name longer than 15 characters outright, so it is cut first.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}
