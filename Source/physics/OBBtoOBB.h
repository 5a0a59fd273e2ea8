#pragma once

#include "physics/ICollider.h"

/// Box against box: face-normal separating axes, positional separation and a bounce with friction.
class OBBtoOBB : public ICollider
{
public:
    int GetType() const override { return 1; }
    /// Swept bounds of both boxes (previous and current positions) overlap strictly.
    bool PreTest(IShape* a, IShape* b, float step) override;
    bool Collide(IShape* a, IShape* b, float step, CollisionResult* refresh) override;
    void Resolve(IShape* a, IShape* b, CollisionResult* record, float step) override;
};
