/*
 * Moves the owner along a path once per Init and then hands its children back to the world in
 * stages spread over frames. The event starts the path tween, the sound and the camera shake, and
 * Update does the rest, steered by three flags: one for the whole journey, one for detaching and
 * one for reinserting. The end of the path only raises the detaching flag. Both later stages walk
 * the same release list with the same cursor, so the second may begin only when the first has gone
 * through the whole list.
 */
#include "environment/TowerOrbitBehavior.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "objects/Deserializer.h"
#include "objects/GameObject.h"
#include "objects/Scene.h"
#include "objects/SceneManager.h"
#include "objects/Serializer.h"
#include "objects/Space.h"
#include "objects/Transform.h"
#include "puzzles/ColumnBehavior.h"
#include "tweens/PathNode.h"
#include "tweens/Tween.h"

namespace
{
Camera* CurrentCamera()
{
    GraphicsManager* graphics = GraphicsManager::Get();
    return graphics ? &graphics->GetCurrentCamera() : nullptr;
}

// Last link of the shake chain: the amplitude is back at 0 by now, so switching the shake off
// causes no visible jump.
void OnShakeDummy2Complete(GameObject*)
{
    if (Camera* camera = CurrentCamera())
        camera->shaking = false;
}

// The rise has reached its peak of 0.008; a second tween takes the same camera value back to 0 in
// another 8.5 s, so the whole shake lasts 17 s.
void OnShakeDummyComplete(GameObject* tower)
{
    Camera* camera = CurrentCamera();
    if (!tower || !camera)
        return;
    Tween* calm = CreateTween(tower);
    calm->Name = "ShakeDummy2";
    calm->TweenType = TweenType::ValueTo;
    calm->Targets["f2"] = &camera->shakeAmplitude;
    calm->Amounts["f2"] = 0.0f;
    calm->LoopType = LoopType::Once;
    calm->EaseType = EaseType::QuadIn;
    calm->Duration = TowerOrbitBehavior::ShakeSeconds;
    calm->OnComplete = &OnShakeDummy2Complete;
    calm->Start();
}

void OnFollowPathComplete(GameObject* tower)
{
    if (auto* self = tower ? tower->Get<TowerOrbitBehavior>() : nullptr)
        self->OnPathEnd();
}

std::unique_ptr<PathNode> MakeNode(const glm::vec3& position, const glm::vec3& scale, const glm::quat& rotation,
                                   float duration)
{
    auto node = std::make_unique<PathNode>();
    node->transform.position = position;
    node->transform.scale = scale;
    node->transform.rotation = rotation;
    node->Duration = duration;
    return node;
}

glm::vec3 SceneOffset()
{
    SceneManager* scenes = SceneManager::Get();
    const Scene* scene = scenes ? scenes->FindSceneByName(TowerOrbitBehavior::OffsetSceneName) : nullptr;
    // Without that scene the nodes stand where the file puts them.
    return scene ? scene->Offset : glm::vec3(0.0f);
}

// Objects without a "Space" component, and null entries among the children, are passed over.
void ReinsertSpace(GameObject* object)
{
    if (auto* space = object ? static_cast<Space*>(object->has("Space")) : nullptr)
        space->Reinsert();
}
}

TowerOrbitBehavior::TowerOrbitBehavior() = default;
TowerOrbitBehavior::~TowerOrbitBehavior() = default;

void TowerOrbitBehavior::Init()
{
    Behavior::Init();
    // Everything an earlier run left behind is cleared, so the orbit can be triggered again after
    // a new Init.
    started = moving = detaching = reinserting = false;
    followTween = shakeTween = nullptr;
    carriedObjects.clear();
    carriedColumns.clear();
    columnsWereBlocked.clear();
    releaseList.clear();
    cursor = 0;
    transform = owner->Get<Transform>();
    BuildOrbitPath();
    Unsubscribe();
    if (EventManager* events = EventManager::Get())
    {
        triggerHandler = new EventHandlerType<TowerOrbitBehavior>(this, &TowerOrbitBehavior::OnTriggerActivate);
        events->Register("TriggerActivate", triggerHandler);
    }
}

// Puts the tower's present place in front of the file's nodes, so three file nodes give a path of
// four. The scene offset is added to the file's nodes only: with an offset of (100, 0, 50), a node
// at (10, 0, 0) ends up at (110, 0, 50). All nodes take the tower's scale, not their own. Needs
// the transform fetched before; without one it falls back to the origin and scale 1.
void TowerOrbitBehavior::BuildOrbitPath()
{
    orbitPath.clear();
    const glm::vec3 position = transform ? transform->position : glm::vec3(0.0f);
    const glm::vec3 scale = transform ? transform->scale : glm::vec3(1.0f);
    orbitPath.push_back(MakeNode(position, scale, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), FirstNodeSeconds));
    const glm::vec3 offset = SceneOffset();
    for (const auto& node : pathNodes)
        orbitPath.push_back(
            MakeNode(node->transform.position + offset, scale, node->transform.rotation, node->Duration));
}

void TowerOrbitBehavior::Unsubscribe()
{
    // The event deletes the handler it is given back; forget it so it is never handed back twice.
    EventManager* events = EventManager::Get();
    if (triggerHandler && events && events->HasEvent("TriggerActivate"))
        events->GetEvent("TriggerActivate").Unregister(triggerHandler);
    triggerHandler = nullptr;
}

void TowerOrbitBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void TowerOrbitBehavior::OnTriggerActivate(const std::string&, EventParams& params)
{
    // Many triggers can share this event, so the type picks out the orbit's own; once started,
    // repeats are ignored.
    if (params["EventType"].intValue != OrbitEventType || started)
        return;
    StartOrbit();
    started = true;
}

void TowerOrbitBehavior::StartOrbit()
{
    if (auto* audio = owner->Get<AudioCmp>())
        if (Sound* rumble = audio->GetSound("tower_moving.ogg"))
        {
            rumble->SetMaxVolume(5.0f);
            rumble->Play();
        }
    StartShake();

    followTween = CreateTween(owner);
    followTween->Name = "FollowPath";
    // The tween gets fresh copies, whose ownership release() gives up; orbitPath keeps its own
    // nodes, so no node has two owners.
    for (const auto& node : orbitPath)
        followTween->AddPathNode(
            MakeNode(node->transform.position, node->transform.scale, node->transform.rotation, node->Duration)
                .release());
    followTween->TweenType = TweenType::Path;
    followTween->LoopType = LoopType::Once;
    followTween->EaseType = EaseType::PathSpline;
    // ReleaseChildren computes world places from the tower's transform after the path, so the
    // tower has to stay at its end.
    followTween->ReturnToStartPoint = false;
    followTween->OnComplete = &OnFollowPathComplete;
    followTween->OnCompleteObject = owner;
    followTween->Start();

    TakeChildren();
    moving = true;
}

void TowerOrbitBehavior::StartShake()
{
    Camera* camera = CurrentCamera();
    if (!camera)
        return;
    // Starting from zero lets the shake swell from nothing when the flag goes up.
    camera->shakeAmplitude = 0.0f;
    camera->shakeStep = 0;
    camera->shaking = true;
    shakeTween = CreateTween(owner);
    shakeTween->Name = "ShakeDummy";
    shakeTween->TweenType = TweenType::ValueTo;
    shakeTween->Targets["f"] = &camera->shakeAmplitude;
    shakeTween->Amounts["f"] = ShakeAmount;
    shakeTween->LoopType = LoopType::Once;
    shakeTween->EaseType = EaseType::QuadIn;
    shakeTween->Duration = ShakeSeconds;
    shakeTween->OnComplete = &OnShakeDummyComplete;
    shakeTween->Start();
}

// Flags are pushed together with their columns, so entry i of both lists belongs to the same
// column; ReinsertChildren relies on that. Only direct children are taken.
void TowerOrbitBehavior::TakeChildren()
{
    for (GameObject* child : owner->Children)
    {
        if (!child)
            continue;
        carriedObjects.push_back(child);
        if (auto* column = child->Get<ColumnBehavior>())
        {
            carriedColumns.push_back(column);
            columnsWereBlocked.push_back(column->Blocked);
            // No shot moves a column while it travels.
            column->Blocked = true;
        }
    }
}

void TowerOrbitBehavior::Update(float)
{
    if (detaching)
        ReleaseChildren();
    // Comes after the release step, so the frame that detaches the last child already reinserts
    // the first two.
    if (reinserting)
        ReinsertChildren();
    if (moving)
    {
        ForceDrawCarried();
        for (ColumnBehavior* column : carriedColumns)
            column->UpdateGeometry();
    }
}

// The octree entries are renewed only after the flight, so drawing is forced each frame for the
// carried objects and one level of children below them.
void TowerOrbitBehavior::ForceDrawCarried()
{
    for (GameObject* object : carriedObjects)
    {
        object->ForceDraw = true;
        for (GameObject* child : object->Children)
            if (child)
                child->ForceDraw = true;
    }
}

void TowerOrbitBehavior::OnPathEnd()
{
    // Called at the tween's completion, so it only forgets the tween and sets the state for the
    // next Update; the cursor must be back at 0 before the release begins.
    followTween = nullptr;
    cursor = 0;
    detaching = true;
}

void TowerOrbitBehavior::ReleaseChildren()
{
    // Copied again each frame, but the tower's own list is cleared only after the last child, so
    // the cursor keeps its meaning between frames.
    releaseList = owner->Children;
    const glm::vec3 towerPosition = transform ? transform->position : glm::vec3(0.0f);
    const glm::vec3 towerScale = transform ? transform->scale : glm::vec3(1.0f);
    const glm::quat towerRotation = transform ? transform->rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (int released = 0; released < ChildrenPerFrame && cursor < releaseList.size(); ++released, ++cursor)
    {
        GameObject* child = releaseList[cursor];
        if (!child)
            continue;
        // With the tower at (100, 0, 0), scale 2 and no rotation, a child at (5, 0, 0) of scale 1
        // lands at (110, 0, 0) with scale 2.
        if (auto* own = child->Get<Transform>())
        {
            // Set down exactly where it was drawn under the tower: the tower's frame applied to its own.
            own->position = towerPosition + towerRotation * (towerScale * own->position);
            own->scale = own->scale * towerScale;
            own->rotation = towerRotation * own->rotation;
        }
        // Goes with the conversion above: from here on the child's transform counts as a world
        // one, and doing only one of the two would make it jump.
        child->Parent = nullptr;
    }
    for (size_t i = cursor; i < releaseList.size(); ++i)
        if (releaseList[i])
            releaseList[i]->ForceDraw = true;
    // Five children need three frames: two, two and one.
    if (cursor < releaseList.size())
        return;
    detaching = false;
    reinserting = true;
    cursor = 0;
    // From now on releaseList alone names the former children, and the reinsert stage works from
    // it.
    owner->Children.clear();
    // The columns now have world transforms and no parent, so their geometry is worked out afresh.
    for (ColumnBehavior* column : carriedColumns)
        column->UpdateGeometry();
}

void TowerOrbitBehavior::ReinsertChildren()
{
    for (int done = 0; done < ChildrenPerFrame && cursor < releaseList.size(); ++done, ++cursor)
    {
        GameObject* object = releaseList[cursor];
        if (!object)
            continue;
        ReinsertSpace(object);
        for (GameObject* child : object->Children)
            ReinsertSpace(child);
    }
    if (cursor < releaseList.size())
        return;
    // The journey counts as over only here, so forced drawing and column updates last until the
    // final child is back in the octree.
    reinserting = false;
    moving = false;
    // Gives back the saved flag instead of clearing it, so a column that the level had blocked
    // stays blocked.
    for (size_t i = 0; i < carriedColumns.size(); ++i)
        carriedColumns[i]->Blocked = columnsWereBlocked[i];
}

// In this code Serializer is the reading side. Old nodes go first, so an element without children
// leaves an empty path; Leave is called only after a successful EnterChildren. Tags other than
// "PathNode" are skipped.
void TowerOrbitBehavior::Deserialize(Serializer& reader)
{
    pathNodes.clear();
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string tag;
        reader.GetElementName(tag);
        if (tag == "PathNode")
        {
            auto node = std::make_unique<PathNode>();
            node->Deserialize(reader);
            pathNodes.push_back(std::move(node));
        }
    } while (reader.Next());
    reader.Leave();
}

// Writes only the nodes as loaded; orbitPath is derived at Init, so the scene offset never gets
// into the file.
void TowerOrbitBehavior::Serialize(Deserializer& writer)
{
    writer.BeginElement(TypeName);
    // Each element goes in as the first child, so the nodes are written from the last.
    for (auto node = pathNodes.rbegin(); node != pathNodes.rend(); ++node)
        (*node)->Serialize(writer);
    writer.EndElement();
}
