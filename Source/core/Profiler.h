#pragma once

#include "core/SectionProfiler.h"

#include <string>

/// The update thread's section profiler (used only by that thread).
class Profiler
{
public:
    static void Start(const std::string& name) { Instance().Start(name); }
    static void End(const std::string& name, double seconds) { Instance().End(name, seconds); }
    static void WriteLog() { Instance().WriteLog(); }
    static void EndFrame() { Instance().EndFrame(); }
    static SectionProfiler& Instance();
};
