#pragma once

#include <string>

/// A GPU upload waiting for the main thread: type 0 texture, 1 mesh (shaders are never queued).
struct GraphicsTask
{
    int type = 0;
    std::string name;
};
