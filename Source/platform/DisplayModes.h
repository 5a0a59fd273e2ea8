#pragma once

#include <vector>

/// One mode the display offers; modes that differ only in depth or refresh rate appear once each.
struct DisplayModeSize
{
    int width = 0;
    int height = 0;
};

/// Every mode of the first display, in the order the system reports them (mode 0, 1, 2, ...).
std::vector<DisplayModeSize> ListDisplayModes();
