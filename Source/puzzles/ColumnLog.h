#pragma once

#include <string>

/// Trace lines about column content that a level lacks: each text is written once, so a level full of
/// columns missing the same part reports it one time.
class ColumnLog
{
public:
    /// Writes the text to standard error unless it was written before (until Reset).
    static void Once(const std::string& text);
    /// Forgets the texts written so far (a new level reports its own faults).
    static void Reset();
};
