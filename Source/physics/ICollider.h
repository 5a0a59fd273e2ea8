#pragma once

struct IShape;
struct CollisionResult;

/// The narrow phase for one pair of shape types.
class ICollider
{
public:
    virtual ~ICollider() = default;
    /// The registry key: the product of the two shape types.
    virtual int GetType() const = 0;
    /// A cheap test; false means the pair cannot touch.
    virtual bool PreTest(IShape* a, IShape* b, float step) = 0;
    /// The exact test; on contact writes the mirrored record pair (or refreshes the given one).
    virtual bool Collide(IShape* a, IShape* b, float step, CollisionResult* refresh) = 0;
    /// Pushes the pair apart and sets the bodies' velocities.
    virtual void Resolve(IShape* a, IShape* b, CollisionResult* record, float step) = 0;
};
