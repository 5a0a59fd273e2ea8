#pragma once

#include "objects/PooledComponent.h"

#include <list>
#include <string>
#include <vector>

class ComponentWriter;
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
    void Update(float) override {}
    /// Files: "ResolveCollision" and the "OBB" and "Sphere" shapes in order. Editor text: "CollisionCmp#"
    /// and each shape's own text.
    static void DeclareFields(FieldTable& fields);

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
    static void WriteShape(ComponentWriter& writer, const IShape& shape);
};
