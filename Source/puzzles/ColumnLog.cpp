/*
 * Writes each distinct text to standard error once; a set remembers the texts, and one mutex
 * covers both the set and the output.
 */
#include "puzzles/ColumnLog.h"

#include <iostream>
#include <mutex>
#include <set>

namespace
{
std::mutex logLock;
std::set<std::string>& Written()
{
    static std::set<std::string> written;
    return written;
}
}

void ColumnLog::Once(const std::string& text)
{
    std::lock_guard<std::mutex> guard(logLock);
    if (Written().insert(text).second)
        std::cerr << "Columns: " << text << std::endl;
}

void ColumnLog::Reset()
{
    std::lock_guard<std::mutex> guard(logLock);
    Written().clear();
}
