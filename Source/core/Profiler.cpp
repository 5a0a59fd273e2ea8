/*
 * Builds the shared profiler on the first call to Instance.
 */
#include "core/Profiler.h"

SectionProfiler& Profiler::Instance()
{
    static SectionProfiler profiler("ProfilerData", "profiler");
    return profiler;
}
