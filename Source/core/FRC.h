#pragma once

/// The frame-rate controller: measures each update-thread frame.
class FRC
{
public:
    double frameRate = 0.0;
};

/// The process-wide frame-rate controller, null outside the Engine's lifetime.
extern FRC* gFRC;
