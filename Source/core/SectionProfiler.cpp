/*
 * Records a frame's nested sections and writes them as an indented text tree. Start appends a
 * record and pushes its index on the open stack; End pops it and attaches it to the section that
 * is then innermost. EndFrame empties both, so WriteLog has to come before it to find anything. No
 * locking is done, so an instance belongs to one thread.
 */
#include "core/SectionProfiler.h"

#include "platform/MessageBox.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <utility>

SectionProfiler::SectionProfiler(const std::string& logPrefix, const std::string& reportName)
    : logPrefix(logPrefix), reportName(reportName)
{
    records.reserve(64);
}

void SectionProfiler::Start(const std::string& name)
{
    records.push_back(ProfilerData{name, 0.0, {}});
    open.push_back(static_cast<int>(records.size()) - 1);
}

void SectionProfiler::End(const std::string& name, double seconds)
{
    if (open.empty())
        return;
    const int closed = open.back();
    if (records[closed].name != name)
    {
        const std::string caption = reportName == "profiler" ? "Profiler" : "Profiler2";
        ShowMessageBox(caption + " badly used! NOOB!",
                       "You forgot to end " + reportName + " for " + records[closed].name, MessageBoxIcon::Error);
        // The section stays open, so later calls to End keep being compared with it until its own
        // name arrives or EndFrame clears the stack.
        return;
    }
    // The open stack holds record indices, so a repeated name is timed in its own record and never becomes its own child.
    records[closed].seconds = seconds;
    open.pop_back();
    if (!open.empty())
        records[open.back()].children.push_back(closed);
}

void SectionProfiler::EndFrame()
{
    // Clearing keeps the vector's capacity, so later frames reuse its storage.
    records.clear();
    open.clear();
}

std::string SectionProfiler::MakeStamp(int month, int day, int year, int hour, int minute, int second)
{
    char text[32];
    // The remainder accepts both a full year and the years since 1900 that tm_year holds: 2024 and
    // 124 both give 24. For example 3, 7, 124, 9, 5, 2 gives "030724 - 090502".
    std::snprintf(text, sizeof text, "%02d%02d%02d - %02d%02d%02d", month, day, year % 100, hour, minute, second);
    return text;
}

std::string SectionProfiler::LogFileName()
{
    if (!stampFixed)
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        stamp = MakeStamp(local.tm_mon + 1, local.tm_mday, local.tm_year, local.tm_hour, local.tm_min, local.tm_sec);
        stampFixed = true;
    }
    return logPrefix + " (" + stamp + ").log";
}

void SectionProfiler::WriteLog()
{
    std::ofstream out(LogFileName(), std::ios::app);
    if (!out)
        return;
    // WriteRecords starts at record 0, so it must not be called without records.
    if (!records.empty())
    {
        out << "\n";
        WriteRecords(out);
    }
    out << "\n\n";
}

void SectionProfiler::WriteRecords(std::ostream& out) const
{
    // A walk with a stack: children come out last-closed first, and the indentation is one string that
    // grows by five blanks at every record with children and never shrinks (the log's own layout).
    std::vector<int> pending{0};
    std::string indent;
    while (!pending.empty())
    {
        const ProfilerData& record = records[pending.back()];
        pending.pop_back();
        out << indent << "->" << record.name;
        // Pads the name to column 40, not counting the arrow: 5 blanks and a 7-letter name leave
        // 28 dots, and a longer line gets none.
        const int dots = 40 - static_cast<int>(indent.size()) - static_cast<int>(record.name.size());
        if (dots > 0)
            out << std::string(dots, '.');
        out << "Time: " << record.seconds;
        if (!record.children.empty())
        {
            pending.insert(pending.end(), record.children.begin(), record.children.end());
            indent += "     ";
        }
        // The share is relative to record 0, the frame's first section, which must already be
        // closed with a time above zero: 0.004 of 0.016 seconds gives 25%.
        out << std::string(15, '.') << record.seconds * 100.0 / records[0].seconds << "%\n";
    }
}
