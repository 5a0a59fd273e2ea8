#include "core/FRC.h"

#include "platform/Clock.h"

namespace
{
FRC* instance = nullptr;
}

FRC* FRC::Get() { return instance; }

FRC::FRC()
{
    instance = this;
}

FRC::~FRC()
{
    if (instance == this)
        instance = nullptr;
}

double FRC::GetTime()
{
    // Whole seconds in integers first, so the fraction keeps full precision however long the run.
    const std::int64_t counter = Clock::Counter();
    const std::int64_t frequency = Clock::Frequency();
    const std::int64_t whole = counter / frequency;
    return static_cast<double>(whole) + static_cast<double>(counter - whole * frequency) / static_cast<double>(frequency);
}

void FRC::EndFrame()
{
    do
    {
        now = GetTime();
        frameTime = now - frameStart;
    } while (limit && frameTime < targetFrameTime);

    ++frameCount;
    totalTime += frameTime;
    frameRate = 1.0 / frameTime;
    averageFrameRate = frameCount / totalTime;
}

void FRC::SetTargetRate(int rate)
{
    targetFrameTime = 1.0 / rate;
    targetRate = rate;
}
