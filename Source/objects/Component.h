#pragma once

/// Base of every component. Stand-in until its owner's version lands: only what the frame loop's systems call.
class Component
{
public:
    virtual ~Component() = default;
    /// Advances the component by one frame.
    virtual void Update(float) {}
};
