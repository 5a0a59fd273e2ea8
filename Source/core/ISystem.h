#pragma once

#include <string>

/// Base of the Engine and of every manager: one instance each, initialised, updated and shut down by the Engine.
class ISystem
{
public:
    virtual ~ISystem() = default;
    /// Prepares the system once its neighbours exist.
    virtual void Init() {}
    /// Advances the system by one frame; dt is the frame time in seconds (0 on the main thread).
    virtual void Update(float dt) = 0;
    /// Releases what Init acquired; the destructor frees the rest.
    virtual void Shutdown() {}
    /// The system's name, such as "Factory" or "LevelManager".
    virtual std::string GetName() const = 0;
};
