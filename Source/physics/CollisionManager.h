#pragma once

/// Placeholder of the collision system: only its debug-draw flag is read here.
class CollisionManager
{
public:
    CollisionManager() { instance = this; }
    ~CollisionManager()
    {
        if (instance == this)
            instance = nullptr;
    }
    /// The one collision system, or null.
    static CollisionManager* Get() { return instance; }

    bool debugDraw = false;

private:
    static inline CollisionManager* instance = nullptr;
};
