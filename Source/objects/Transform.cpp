#include "objects/Transform.h"

#include "core/ObjectAllocator.h"
#include "objects/GameObject.h"
#include "objects/Serializer.h"
#include "objects/Deserializer.h"
#include "objects/Space.h"
#include "objects/TransformManager.h"

#include <glm/gtc/matrix_transform.hpp>

void Transform::Init()
{
    if (TransformManager::Get())
        TransformManager::Get()->Add(this);
}

void Transform::Terminate()
{
    if (TransformManager::Get())
        TransformManager::Get()->Remove(this);
}

void Transform::Destroy()
{
    ReturnToPool(this);
}

void Transform::Update(float)
{
    if (owner && owner->Parent)
        return;
    bool moved = position != previousPosition || scale != previousScale;
    if (moved && owner && owner->has("CollisionCmp"))
        if (auto* space = static_cast<Space*>(owner->has("Space")))
            space->Reinsert();
    previousPosition = position;
    previousScale = scale;
    UpdateMatrices();
}

void Transform::Deserialize(Serializer& reader)
{
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string name;
        reader.GetElementName(name);
        if (name == "Pos")
            reader.ReadVec3(position.x, position.y, position.z);
        else if (name == "Sca")
            reader.ReadVec3(scale.x, scale.y, scale.z);
        else if (name == "Rot")
            reader.ReadVec4(rotation.x, rotation.y, rotation.z, rotation.w);
    } while (reader.Next());
    reader.Leave();
}

void Transform::Serialize(Deserializer& writer)
{
    writer.BeginElement("Transform");
    writer.BeginElement("Pos");
    writer.WriteVec3(position.x, position.y, position.z);
    writer.EndElement();
    writer.EndElement();
}

void Transform::UpdateMatrices()
{
    glm::mat4 tr = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    translationRotationMatrix = tr;
    worldMatrix = glm::scale(tr, scale);
    if (!owner)
        return;
    for (GameObject* child : owner->Children)
        if (auto* t = static_cast<Transform*>(child->has("Transform")))
            t->Compose(tr, scale);
}

void Transform::Compose(const glm::mat4& parentTR, const glm::vec3& parentScale)
{
    glm::mat4 tr = parentTR * glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    translationRotationMatrix = tr;
    worldMatrix = glm::scale(tr, scale * parentScale);
    for (GameObject* child : owner->Children)
        if (auto* t = static_cast<Transform*>(child->has("Transform")))
            t->Compose(tr, scale * parentScale);
}

void Transform::UpdateFromRoot()
{
    GameObject* top = owner;
    while (top && top->Parent)
        top = top->Parent;
    auto* root = top ? static_cast<Transform*>(top->has("Transform")) : this;
    (root ? root : this)->UpdateMatrices();
}
