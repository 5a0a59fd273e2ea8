#include "objects/Transform.h"

#include "core/Conversions.h"
#include "core/ObjectAllocatorRegistry.h"
#include "core/VectorHelpers.h"
#include "objects/SceneManager.h"
#include "objects/Scene.h"
#include "objects/Deserializer.h"
#include "objects/GameObject.h"
#include "objects/Serializer.h"
#include "objects/Space.h"
#include "objects/TransformManager.h"
#include "physics/CollisionCmp.h"

#include <glm/gtc/matrix_transform.hpp>

namespace
{

Transform* TransformOf(GameObject* object)
{
    return object ? static_cast<Transform*>(object->hasEachFrame(GameObject::FrameLookup::Transform)) : nullptr;
}
}

void Transform::Init()
{
    if (TransformManager* manager = TransformManager::Get())
        manager->AddTransform(this);
    if (!owner || owner->Parent)
        return;
    SceneManager* scenes = SceneManager::Get();
    if (Scene* scene = scenes ? scenes->GetScene(static_cast<unsigned>(owner->SceneId)) : nullptr)
        position += scene->Offset;
}

void Transform::Terminate()
{
    if (TransformManager* manager = TransformManager::Get())
        manager->RemoveTransform(this);
}

void Transform::Update(float)
{
    if (owner && owner->Parent)
        return;
    const bool moved = position != previousPosition || scale != previousScale;
    previousPosition = position;
    previousScale = scale;
    // The matrices come first: the re-insertion reads the shapes' bounds from this very frame, which
    // is what refreshing them from the root during the insertion would compute.
    UpdateMatrices();
    if (moved)
        ReinsertMoved();
}

void Transform::ReinsertMoved()
{
    if (!owner)
        return;
    auto* collision = static_cast<CollisionCmp*>(owner->hasEachFrame(GameObject::FrameLookup::CollisionCmp));
    if (!collision)
        return;
    if (auto* space = static_cast<Space*>(owner->hasEachFrame(GameObject::FrameLookup::Space)))
        space->Reinsert(collision, this);
}

void Transform::UpdateMatrices()
{
    translationRotationMatrix = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    worldMatrix = glm::scale(translationRotationMatrix, scale);
    ComposeChildren(translationRotationMatrix, scale);
}

void Transform::ComposeChildren(const glm::mat4& frame, const glm::vec3& accumulatedScale)
{
    if (!owner)
        return;
    for (GameObject* child : owner->Children)
        if (Transform* transform = TransformOf(child))
            transform->ComposeUnder(frame, accumulatedScale);
}

void Transform::ComposeUnder(const glm::mat4& parentFrame, const glm::vec3& parentScale)
{
    // The parent's composed frame places the child at every depth; scales act innermost, along the
    // child's own axes, and accumulate down the hierarchy.
    translationRotationMatrix = glm::translate(parentFrame, position) * glm::mat4_cast(rotation);
    const glm::vec3 accumulated = scale * parentScale;
    worldMatrix = glm::scale(translationRotationMatrix, accumulated);
    ComposeChildren(translationRotationMatrix, accumulated);
}

void Transform::UpdateFromRoot()
{
    // The top of the unbroken chain of transforms above this one: an ancestor without a Transform
    // ends the chain, and the highest transform below it stands for the root.
    Transform* top = this;
    for (GameObject* object = owner ? owner->Parent : nullptr; object; object = object->Parent)
    {
        Transform* above = TransformOf(object);
        if (!above)
            break;
        top = above;
    }
    top->UpdateMatrices();
}

void Transform::DeclareFields(FieldTable& fields)
{
    fields.EditorKind("TransformCmp");
    fields.Vec3("Sca", &Transform::scale).EditorKey("sca");
    fields.Quat("Rot", &Transform::rotation).EditorKey("rot");
    fields.Vec3("Pos", &Transform::position).EditorKey("pos");
    // Designers may give the rotation in degrees; it is kept (and written) as the quaternion.
    fields.Elements<Transform>(
        {"Euler"},
        [](Transform& t, Serializer& reader, const std::string&) {
            glm::vec3 degrees(0.0f);
            reader.ReadVec3(degrees.x, degrees.y, degrees.z);
            t.rotation = EulerDegreesToQuat(degrees);
        },
        nullptr);
    fields.EditorOrder({"pos", "sca", "rot"});
}

void Transform::ParseEditorText(unsigned start, std::string text)
{
    ApplyEditorText(text, start);
}
