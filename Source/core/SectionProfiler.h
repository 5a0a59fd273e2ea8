#pragma once

#include "core/ProfilerData.h"

#include <string>
#include <vector>

/// A frame's tree of named, nested sections, timed by the caller; F11 appends the current tree to a log file.
/// `Profiler` (update thread) and `Profiler2` (main thread) are two instances of this design.
class SectionProfiler
{
public:
    /// logPrefix names the log file ("ProfilerData"); reportName goes into the misuse message ("profiler").
    SectionProfiler(const std::string& logPrefix, const std::string& reportName);

    /// Opens a section inside the innermost open one.
    void Start(const std::string& name);
    /// Closes the innermost section, which must carry that name, with its duration.
    void End(const std::string& name, double seconds);
    /// Appends the current records to this profiler's log file of the run.
    void WriteLog();
    /// Drops the frame's records and any section left open by a misuse.
    void EndFrame();

    const std::vector<ProfilerData>& GetRecords() const { return records; }
    /// The log file's name, fixing the run's stamp on first use.
    std::string LogFileName();
    /// The stamp of a date and time: "MMDDYY - HHMMSS".
    static std::string MakeStamp(int month, int day, int year, int hour, int minute, int second);

private:
    void WriteRecords(std::ostream& out) const;

    std::string logPrefix;
    std::string reportName;
    std::vector<int> open; // indices of the open sections' records, innermost last
    std::vector<ProfilerData> records;
    std::string stamp;
    bool stampFixed = false;
};
