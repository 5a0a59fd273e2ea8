/*
 * Moves a point mass in steps and carries its forces through files and editor text. Init copies
 * the Transform and joins the PhysicsManager, whose Update then steps the body; collision
 * responses set a new velocity and call Update as well. A step reads the Transform, lets the
 * forces act, integrates and writes the Transform back. The body owns the forces in its map, and
 * SetMass is the place where the inverse mass is derived from the mass.
 */
#include "physics/PhysicsCmp.h"

#include "core/Conversions.h"
#include "core/ObjectAllocatorRegistry.h"
#include "objects/ComponentWriter.h"
#include "objects/GameObject.h"
#include "objects/Serializer.h"
#include "objects/Transform.h"
#include "physics/ConstantForce.h"
#include "physics/Drag.h"
#include "physics/Gravity.h"
#include "physics/PhysicsManager.h"

#include <glm/geometric.hpp>

PhysicsCmp::~PhysicsCmp()
{
    // After Terminate the map is empty and the body is off the list, so both steps then find
    // nothing to do. The manager may already be gone, hence the test of Get().
    ClearForces();
    if (PhysicsManager::Get())
        PhysicsManager::Get()->RemoveBody(this);
}

Transform* PhysicsCmp::OwnerTransform() const
{
    return owner ? owner->Get<Transform>() : nullptr;
}

void PhysicsCmp::Init()
{
    if (PhysicsManager::Get())
        PhysicsManager::Get()->AddBody(this);
    // A body without an owner or a Transform keeps the position and rotation it has.
    if (Transform* transform = OwnerTransform())
    {
        position = transform->position;
        rotation = transform->rotation;
    }
}

void PhysicsCmp::Terminate()
{
    ClearForces();
    position = velocity = acceleration = glm::vec3(0.0f);
    mass = inverseMass = 0.0f;
    rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (PhysicsManager::Get())
        PhysicsManager::Get()->RemoveBody(this);
}

float PhysicsCmp::ClampStep(float dt)
{
    // Update divides by the step, so a zero frame time must become something else. A frame of 0.1
    // is cut to 0.08, which limits how far a body jumps after a slow frame, while 0.016 passes
    // unchanged.
    if (dt == 0.0f)
        return 0.01f;
    return dt > 0.08f ? 0.08f : dt;
}

void PhysicsCmp::Update(float dt)
{
    float step = ClampStep(dt);
    Transform* transform = OwnerTransform();
    if (transform)
    {
        // The Transform wins over the stored position, so a move made on it between steps is kept.
        // previousPosition is taken after this read, which keeps such a move out of
        // measuredVelocity.
        position = transform->position;
        rotation = transform->rotation;
    }
    previousPosition = position;
    ApplyForces(step);
    // Velocity changes before position, so the position already moves with the new velocity. From
    // rest, an acceleration of -10 and a step of 0.01 give a velocity of -0.1 and a move of
    // -0.001.
    velocity += acceleration * step;
    position += velocity * step;
    // Cleared once used, so an acceleration counts for one step and has to be supplied again for
    // the next.
    acceleration = glm::vec3(0.0f);
    measuredVelocity = (position - previousPosition) / step;
    // Compares squares to spare a root: 0.25 stands for a speed of 0.5. Slower steps use up the
    // 1.5 seconds of the timer; one faster step, or CanSleep being false, starts it afresh.
    if (CanSleep && glm::dot(measuredVelocity, measuredVelocity) < 0.25f)
        sleepTimer -= step;
    else
        sleepTimer = 1.5f;
    if (sleepTimer <= 0.0f)
        sleepTimer = 0.0f;
    if (transform)
    {
        transform->position = position;
        transform->rotation = rotation;
    }
}

void PhysicsCmp::ApplyForces(float step)
{
    for (auto& entry : forces)
        entry.second->Apply(step, *this);
}

void PhysicsCmp::ClearForces()
{
    for (auto& entry : forces)
        delete entry.second;
    // Emptying the map keeps the deleted pointers from being applied or deleted a second time, as
    // ClearForces runs in both Terminate and the destructor.
    forces.clear();
}

void PhysicsCmp::AddForce(Force* force)
{
    forces[force->id] = force;
}

void PhysicsCmp::SetMass(float value)
{
    mass = value;
    // A mass of 0 gets an inverse of 0 in place of a division by zero, and the collision code
    // treats a body whose inverse mass is not above 0 as immovable. A mass of 4 gives 0.25.
    inverseMass = mass == 0.0f ? 0.0f : 1.0f / mass;
}

void PhysicsCmp::ReadForces(Serializer& reader)
{
    // Leave is called only if EnterChildren succeeded, so the two stay paired.
    if (!reader.EnterChildren())
        return;
    // The reader already stands on the first child here, so the test for a next one comes last.
    // Elements with other names are passed over.
    do
    {
        std::string name;
        reader.GetElementName(name);
        if (name == "ConstantForce")
        {
            glm::vec3 f(0.0f);
            reader.ReadVec3(f.x, f.y, f.z);
            AddForce(new ConstantForce(f));
        }
        else if (name == "Drag" || name == "Gravity")
        {
            float value = 0.0f;
            reader.ReadFloat(value);
            // The cast gives both branches of the conditional the common type Force*.
            AddForce(name == "Drag" ? static_cast<Force*>(new Drag(value)) : new Gravity(value));
        }
    } while (reader.Next());
    reader.Leave();
}

void PhysicsCmp::WriteForces(ComponentWriter& w) const
{
    // In id order, so the forces apply in the same order after the file is read again.
    for (const auto& entry : forces)
    {
        const Force& force = *entry.second;
        // The value is written under the force's own name, in the shape ReadForces expects for it:
        // three numbers for a constant force, one for drag or gravity.
        if (auto* constant = dynamic_cast<const ConstantForce*>(&force))
            w.Vec3(force.GetName(), constant->force);
        else if (auto* drag = dynamic_cast<const Drag*>(&force))
            w.Float(force.GetName(), drag->coefficient);
        else if (auto* gravity = dynamic_cast<const Gravity*>(&force))
            w.Float(force.GetName(), gravity->value);
        else
            w.Empty(force.GetName());
    }
}

std::string PhysicsCmp::ForcesEditorText() const
{
    std::string text;
    for (const auto& entry : forces)
        text += entry.second->GetEditorText();
    return text;
}

void PhysicsCmp::DeclareFields(FieldTable& fields)
{
    using P = PhysicsCmp;
    // Runs after a mass or inverse mass has been changed from outside. The mass decides, so with a
    // mass of 4 an inverse mass typed in as 1 goes back to 0.25.
    auto massFollows = [](Component& c) {
        auto& body = static_cast<P&>(c);
        body.SetMass(body.mass);
    };
    fields.EditorKind("PhysicsCmp");
    fields.Vec3("Vel", &P::velocity).NotInEditor();
    fields.Vec3("Acc", &P::acceleration).NotInEditor();
    fields.Float("Friction", &P::friction).EditorKey("friction");
    fields.Float("Restitution", &P::restitution).EditorKey("restitution");
    fields.Float("Mass", &P::mass).EditorKey("mass").OnRead(massFollows).OnEditorChange(massFollows);
    fields.Float("InvMass", &P::inverseMass).EditorKey("invmass").NotInFile().OnEditorChange(massFollows);
    fields.Bool("CanSleep", &P::CanSleep).NotInEditor();
    fields.Elements<P>(
        {"Forces"}, [](P& body, Serializer& reader, const std::string&) { body.ReadForces(reader); },
        [](const P& body, ComponentWriter& w) {
            w.Nested("Forces", [&body](ComponentWriter& inner) { body.WriteForces(inner); });
        });
    // "Force#<id>#..." edits a force by its id; id 0 adds one.
    fields.EditorPart<P>(
        "Force", [](const P& body) { return body.ForcesEditorText(); },
        [](P& body, const std::string& text, int at) {
            body.ParseForce(text, at);
            return at;
        });
}

void PhysicsCmp::ParseForce(const std::string& text, int& position)
{
    // position is both input and output: it enters at the id and leaves behind the text that was
    // consumed, where the caller goes on.
    std::string token;
    position = GetNextToken(position, token, text, "#");
    unsigned id = 0;
    StringToUInt(token, id);
    auto found = forces.find(static_cast<int>(id));
    if (found != forces.end())
    {
        found->second->SetEditorText(text, position);
        return;
    }
    // An id that is neither known nor 0 changes nothing, and position stays just behind the id.
    if (id != 0)
        return;
    position = GetNextToken(position, token, text, "#");
    Force* force = nullptr;
    if (token == "Drag")
        force = new Drag();
    else if (token == "Gravity")
        force = new Gravity();
    else if (token == "ConstantForce")
        force = new ConstantForce();
    if (!force)
        return;
    // The new force's values follow its name directly, without a label.
    int count = token == "ConstantForce" ? 3 : 1;
    // The loop reuses token, so the count is taken from the name beforehand and the type is asked
    // of the object afterwards. "0#ConstantForce#1#2#3#" gives the force (1, 2, 3).
    float values[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < count; ++i)
    {
        position = GetNextToken(position, token, text, "#");
        StringToFloat(token, values[i]);
    }
    // The last branch casts without a check because only three types can be created above; a
    // further type needs its own branch here.
    if (auto* constant = dynamic_cast<ConstantForce*>(force))
        constant->force = glm::vec3(values[0], values[1], values[2]);
    else if (auto* drag = dynamic_cast<Drag*>(force))
        drag->coefficient = values[0];
    else
        static_cast<Gravity*>(force)->value = values[0];
    AddForce(force);
}

void PhysicsCmp::ParseEditorText(const std::string& text)
{
    std::string kind;
    const int position = GetNextToken(0, kind, text, "#");
    // A negative position must not reach the cast, which would turn it into a huge unsigned
    // offset.
    if (position >= 0)
        ApplyEditorText(text, static_cast<std::size_t>(position));
    SetMass(mass);
}
