#pragma once

/// Collision system: only its debug-draw flag is read here.
class CollisionManager
{
public:
    CollisionManager() { instance = this; }
    ~CollisionManager() { instance = nullptr; }

    static inline CollisionManager* instance = nullptr;
    bool debugDraw = false;
};
