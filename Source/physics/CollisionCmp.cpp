/*
 * Ties an object's collision shapes to the collision manager and to their saved form. Reading a
 * file creates the shapes, Init then hands them to the manager and links them to the object's body
 * and transform, and Terminate undoes both. The lookup methods search the contact records that the
 * manager's detection pass leaves on the shapes, so their results last only until the next pass or
 * until a shape involved goes away.
 */
#include "physics/CollisionCmp.h"

#include "core/ObjectAllocatorRegistry.h"
#include "objects/ComponentWriter.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Serializer.h"
#include "objects/Transform.h"
#include "physics/CollisionManager.h"
#include "physics/CollisionResult.h"
#include "physics/OBBShape.h"
#include "physics/PhysicsCmp.h"
#include "physics/SphereShape.h"

CollisionCmp::~CollisionCmp()
{
    // Naming the class fixes the call to this version. After an earlier Terminate the shape list
    // is empty and the component is no longer registered, so running it again does no harm.
    CollisionCmp::Terminate();
}

void CollisionCmp::Init()
{
    CollisionManager* manager = CollisionManager::Get();
    if (manager)
        manager->RegisterComponent(this);
    // The manager reads these links: a shape whose body is null never starts a test, though moving
    // shapes can still run into it.
    auto* body = owner->Get<PhysicsCmp>();
    auto* transform = owner->Get<Transform>();
    for (IShape* shape : shapes)
    {
        if (manager)
            manager->AddShape(shape);
        shape->body = body;
        shape->transform = transform;
    }
    // Left for GameObject::Init to initialise: "Space" sorts after "CollisionCmp" in its walk.
    if (!owner->has("Space") && Factory::Get())
        if (Component* space = Factory::Get()->CreateComponent("Space"))
            owner->AddComponent("Space", space);
}

void CollisionCmp::Terminate()
{
    CollisionManager* manager = CollisionManager::Get();
    for (IShape* shape : shapes)
    {
        // The other shape holds its own record of the contact, which points back here, so it has
        // to go before this shape is deleted.
        for (CollisionResult* record : shape->contacts)
        {
            IShape* other = record->shapeB == shape ? record->shapeA : record->shapeB;
            other->EraseResultsWith(shape);
            delete record;
        }
        shape->contacts.clear();
        // The shape leaves the manager's list before its memory is freed, so the next pass cannot
        // reach it.
        if (manager)
            manager->RemoveShape(shape);
        delete shape;
    }
    shapes.clear();
    if (manager)
        manager->UnregisterComponent(this);
}

void CollisionCmp::ReadShape(Serializer& reader, IShape* shape)
{
    if (reader.EnterChildren())
    {
        // Elements may come in any order; one that is absent leaves the shape's own default, and
        // an unknown name is passed over.
        do
        {
            std::string name;
            reader.GetElementName(name);
            if (name == "LocalPos")
                reader.ReadVec3(shape->LocalPos.x, shape->LocalPos.y, shape->LocalPos.z);
            else if (name == "LocalRot")
                reader.ReadVec4(shape->LocalRot.x, shape->LocalRot.y, shape->LocalRot.z, shape->LocalRot.w);
            else if (name == "LocalSca")
                reader.ReadVec3(shape->LocalSca.x, shape->LocalSca.y, shape->LocalSca.z);
            else if (name == "Radius" && shape->GetType() == 2)
                reader.ReadFloat(static_cast<SphereShape*>(shape)->radius);
        } while (reader.Next());
        reader.Leave();
    }
    shape->collisionComponent = this;
    // From here the component owns the shape, and Terminate deletes it.
    shapes.push_back(shape);
}

void CollisionCmp::WriteShape(ComponentWriter& w, const IShape& shape)
{
    const bool sphere = shape.GetType() == 2;
    w.Nested(sphere ? "Sphere" : "OBB", [&](ComponentWriter& inner) {
        inner.Vec3("LocalPos", shape.LocalPos);
        // Written as x, y, z, w, the order in which ReadShape takes them back.
        inner.Vec4("LocalRot", glm::vec4(shape.LocalRot.x, shape.LocalRot.y, shape.LocalRot.z, shape.LocalRot.w));
        inner.Vec3("LocalSca", shape.LocalSca);
        if (sphere)
            inner.Float("Radius", static_cast<const SphereShape&>(shape).radius);
    });
}

void CollisionCmp::DeclareFields(FieldTable& fields)
{
    using C = CollisionCmp;
    fields.EditorKind("CollisionCmp");
    fields.Bool("ResolveCollision", &C::ResolveCollision).NotInEditor();
    fields.Elements<C>(
        {"OBB", "Sphere"},
        [](C& collision, Serializer& reader, const std::string& tag) {
            if (tag == "Sphere")
            {
                collision.ReadShape(reader, new SphereShape());
                return;
            }
            auto* box = new OBBShape();
            // The number is taken before ReadShape appends the box, so it equals the box's index
            // in the list: a box after one sphere gets 1.
            box->shapeNumber = static_cast<int>(collision.shapes.size());
            collision.ReadShape(reader, box);
        },
        [](const C& collision, ComponentWriter& w) {
            for (const IShape* shape : collision.shapes)
                WriteShape(w, *shape);
        });
    fields.EditorPart<C>(
        "",
        [](const C& collision) {
            std::string text;
            for (const IShape* shape : collision.shapes)
                text += shape->GetEditorText();
            return text;
        },
        nullptr);
}

CollisionResult* CollisionCmp::FindCollisionWith(const std::string& name) const
{
    // Resolve leaves a shape's contacts sorted by depth, so after an update the deepest match of
    // the first matching shape is returned.
    for (IShape* shape : shapes)
        for (CollisionResult* record : shape->contacts)
            if ((record->objectA && record->objectA->Name == name) ||
                (record->objectB && record->objectB->Name == name))
                return record;
    return nullptr;
}

CollisionResult* CollisionCmp::FindCollisionWithObject(const GameObject* object) const
{
    for (IShape* shape : shapes)
        for (CollisionResult* record : shape->contacts)
            if (record->objectA == object || record->objectB == object)
                return record;
    return nullptr;
}

static bool Resolves(const GameObject* object)
{
    // A null object, or one without a collision component, counts as not resolving.
    auto* collision = object ? object->Get<CollisionCmp>() : nullptr;
    return collision && collision->ResolveCollision;
}

bool CollisionCmp::GetCollisionsWith(const std::string& name, std::list<CollisionResult*>& out) const
{
    // Earlier contents of the caller's list are dropped, even when nothing matches. The resolve
    // flag tested is that of the named object, so a detector can still ask for the solid objects
    // it touches.
    out.clear();
    for (IShape* shape : shapes)
        for (CollisionResult* record : shape->contacts)
            if ((record->objectA && record->objectA->Name == name && Resolves(record->objectA)) ||
                (record->objectB && record->objectB->Name == name && Resolves(record->objectB)))
                out.push_back(record);
    return !out.empty();
}
