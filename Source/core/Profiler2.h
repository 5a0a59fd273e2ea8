#pragma once

#include "core/SectionProfiler.h"

#include <string>

/// The main thread's section profiler: the main loop's sections and the renderer's under "Graphics".
class Profiler2
{
public:
    static void Start(const std::string& name) { Instance().Start(name); }
    static void End(const std::string& name, double seconds) { Instance().End(name, seconds); }
    static void WriteLog() { Instance().WriteLog(); }
    static void EndFrame() { Instance().EndFrame(); }
    static SectionProfiler& Instance();
};
