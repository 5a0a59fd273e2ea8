#pragma once

#include "physics/ICollider.h"

/// Sphere against box, in either order: closest point on the box, a face normal, separation and a bounce.
class SpheretoOBB : public ICollider
{
public:
    int GetType() const override { return 2; }
    /// Every pair passes: the exact test is cheap.
    bool PreTest(IShape*, IShape*, float) override { return true; }
    bool Collide(IShape* a, IShape* b, float step, CollisionResult* refresh) override;
    void Resolve(IShape* a, IShape* b, CollisionResult* record, float step) override;
};
