/*
 * Builds this profiler on first use, with its own log prefix.
 */
#include "core/Profiler2.h"

SectionProfiler& Profiler2::Instance()
{
    static SectionProfiler profiler("Profiler2Data", "Profiler2");
    return profiler;
}
