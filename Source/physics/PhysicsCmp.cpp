#include "physics/PhysicsCmp.h"

#include "core/Conversions.h"
#include "core/ObjectAllocatorRegistry.h"
#include "objects/Deserializer.h"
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
    ClearForces();
    if (PhysicsManager::Get())
        PhysicsManager::Get()->RemoveBody(this);
}

Transform* PhysicsCmp::OwnerTransform() const
{
    return owner ? static_cast<Transform*>(owner->has("Transform")) : nullptr;
}

void PhysicsCmp::Init()
{
    if (PhysicsManager::Get())
        PhysicsManager::Get()->AddBody(this);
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

void PhysicsCmp::Destroy()
{
    ReturnToPool(this);
}

float PhysicsCmp::ClampStep(float dt)
{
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
        position = transform->position;
        rotation = transform->rotation;
    }
    previousPosition = position;
    ApplyForces(step);
    velocity += acceleration * step;
    position += velocity * step;
    acceleration = glm::vec3(0.0f);
    measuredVelocity = (position - previousPosition) / step;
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
    forces.clear();
}

void PhysicsCmp::AddForce(Force* force)
{
    forces[force->id] = force;
}

void PhysicsCmp::SetMass(float value)
{
    mass = value;
    inverseMass = mass == 0.0f ? 0.0f : 1.0f / mass;
}

void PhysicsCmp::ReadForces(Serializer& reader)
{
    if (!reader.EnterChildren())
        return;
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
            AddForce(name == "Drag" ? static_cast<Force*>(new Drag(value)) : new Gravity(value));
        }
    } while (reader.Next());
    reader.Leave();
}

void PhysicsCmp::Deserialize(Serializer& reader)
{
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string name;
        reader.GetElementName(name);
        if (name == "Vel")
            reader.ReadVec3(velocity.x, velocity.y, velocity.z);
        else if (name == "Acc")
            reader.ReadVec3(acceleration.x, acceleration.y, acceleration.z);
        else if (name == "Friction")
            reader.ReadFloat(friction);
        else if (name == "Restitution")
            reader.ReadFloat(restitution);
        else if (name == "Mass")
        {
            float value = 0.0f;
            reader.ReadFloat(value);
            SetMass(value);
        }
        else if (name == "CanSleep")
            reader.ReadBool(CanSleep);
        else if (name == "Forces")
            ReadForces(reader);
    } while (reader.Next());
    reader.Leave();
}

static void WriteFloatField(Deserializer& writer, const char* name, float value)
{
    writer.BeginElement(name);
    writer.WriteFloat(value);
    writer.EndElement();
}

static void WriteForce(Deserializer& writer, const Force& force)
{
    writer.BeginElement(force.GetName());
    if (auto* constant = dynamic_cast<const ConstantForce*>(&force))
        writer.WriteVec3(constant->force.x, constant->force.y, constant->force.z);
    else if (auto* drag = dynamic_cast<const Drag*>(&force))
        writer.WriteFloat(drag->coefficient);
    else if (auto* gravity = dynamic_cast<const Gravity*>(&force))
        writer.WriteFloat(gravity->value);
    writer.EndElement();
}

void PhysicsCmp::Serialize(Deserializer& writer)
{
    writer.BeginElement("PhysicsCmp");
    writer.BeginElement("Forces");
    // Each element goes first under its parent: writing from the highest id keeps the file in id order,
    // so the forces apply in the same order after the file is read again.
    for (auto it = forces.rbegin(); it != forces.rend(); ++it)
        WriteForce(writer, *it->second);
    writer.EndElement();
    writer.BeginElement("CanSleep");
    writer.WriteBool(CanSleep);
    writer.EndElement();
    WriteFloatField(writer, "Mass", mass);
    WriteFloatField(writer, "Restitution", restitution);
    WriteFloatField(writer, "Friction", friction);
    writer.BeginElement("Acc");
    writer.WriteVec3(acceleration.x, acceleration.y, acceleration.z);
    writer.EndElement();
    writer.BeginElement("Vel");
    writer.WriteVec3(velocity.x, velocity.y, velocity.z);
    writer.EndElement();
    writer.EndElement();
}

std::string PhysicsCmp::GetEditorText()
{
    std::string text = "PhysicsCmp#friction#" + FloatToString(friction) + "#restitution#" +
                       FloatToString(restitution) + "#mass#" + FloatToString(mass) + "#invmass#" +
                       FloatToString(inverseMass) + "#";
    for (auto& entry : forces)
        text += entry.second->GetEditorText();
    return text;
}

void PhysicsCmp::ParseForce(const std::string& text, int& position)
{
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
    float values[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < count; ++i)
    {
        position = GetNextToken(position, token, text, "#");
        StringToFloat(token, values[i]);
    }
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
    std::string token;
    int position = GetNextToken(0, token, text, "#");
    while (position >= 0 && position < static_cast<int>(text.size()))
    {
        position = GetNextToken(position, token, text, "#");
        float* field = token == "friction"      ? &friction
                       : token == "restitution" ? &restitution
                       : token == "mass"        ? &mass
                       : token == "invmass"     ? &inverseMass
                                                : nullptr;
        if (field)
        {
            position = GetNextToken(position, token, text, "#");
            StringToFloat(token, *field);
        }
        else if (token == "Force")
            ParseForce(text, position);
    }
    SetMass(mass);
}
