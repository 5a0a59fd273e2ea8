#pragma once

#include "objects/PooledComponent.h"

#include <list>
#include <string>
#include <vector>

struct IShape;
struct CollisionResult;

/// An object's collision volume: its box and sphere shapes, and whether its contacts are pushed apart.
class CollisionCmp : public PooledComponent<CollisionCmp>
{
public:
    static constexpr const char* TypeName = "CollisionCmp";

    /// A component given back without Terminate (the factory's shut-down does that) still leaves the
    /// manager and deletes its shapes, so no list keeps a pointer to freed memory.
    ~CollisionCmp() override;
    /// Joins the collision manager with every shape and gives the object a Space when it has none.
    void Init() override;
    /// Removes every shape's records (and their mirrors), then the shapes, then leaves the manager.
    void Terminate() override;
    void Destroy() override;
    void Update(float) override {}
    void Deserialize(Serializer& reader) override;
    void Serialize(Deserializer& writer) override;
    std::string GetEditorText() override;

    /// The first record of the last pass whose object A or B has exactly that name, or null.
    CollisionResult* FindCollisionWith(const std::string& name) const;
    /// The first record of the last pass whose object A or B is that object, or null.
    CollisionResult* FindCollisionWithObject(const class GameObject* object) const;
    /// Every record with the named object, when that object's collision resolves; true when any.
    bool GetCollisionsWith(const std::string& name, std::list<CollisionResult*>& out) const;

    /// False makes the object a detector only (triggers).
    bool ResolveCollision = true;
    /// Owned; in file order.
    std::vector<IShape*> shapes;

private:
    void ReadShape(Serializer& reader, IShape* shape);
    void WriteShape(Deserializer& writer, IShape* shape) const;
};
