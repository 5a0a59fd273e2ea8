#pragma once

#include <string>
#include <vector>

/// One section of one frame: its duration once closed and the sections closed inside it.
struct ProfilerData
{
    std::string name;
    double seconds = 0.0;
    std::vector<int> children; // indices into the frame's records, in closing order
};
