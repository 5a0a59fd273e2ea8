#pragma once

#include <cstdint>
#include <string>

/// The frame-rate controller: measures each update-thread frame and holds it to the target time by busy-waiting.
class FRC
{
public:
    /// The one instance, or null.
    static FRC* Get();
    /// Sets the process-wide pointer; the initial values hold a 60 Hz target.
    FRC();
    FRC(const FRC&) = delete;
    FRC& operator=(const FRC&) = delete;
    ~FRC();

    /// The current time in seconds from the high-resolution counter.
    static double GetTime();
    /// Waits out the rest of the target frame time since the frame start, then measures the frame.
    void EndFrame();
    /// Makes the target 1 / rate seconds per frame (the F7 and F8 keys).
    void SetTargetRate(int rate);

    std::string name = "FRC";
    double targetRate = 59.99999687075631;
    double targetFrameTime = 0.01666666753590107; // the single-precision 1/60, widened
    double frameTime = 0.0;
    double totalTime = 0.0;
    double frameRate = 0.0;
    double averageFrameRate = 0.0;
    std::uint32_t frameCount = 0;
    double frameStart = 0.0;
    double now = 0.0;
    bool limit = true;
};

