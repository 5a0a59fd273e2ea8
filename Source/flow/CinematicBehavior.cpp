/*
 * Plays scenes of shots by moving the owner's Transform along the current shot and copying its
 * pose to the camera. A trigger event or a direct call enters Play, which saves the view and
 * starts the first shot. Update advances the clock and starts a fade-out near the shot's end; the
 * fade's completion calls NextShot, until no shot is left and Stop restores the view. SceneIndex
 * and ShotIndex select the shot, and Clock restarts with each one. The reading and writing
 * functions walk the same nesting of scenes, shots and nodes.
 */
#include "flow/CinematicBehavior.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/RenderableHUD.h"
#include "objects/Deserializer.h"
#include "objects/Factory.h"
#include "objects/GameLogicManager.h"
#include "objects/GameObject.h"
#include "objects/Serializer.h"
#include "objects/Transform.h"
#include "tweens/Tween.h"

#include <cstdio>

namespace
{
// Calls read for every child element of that name of the element the reader stands on.
template <class Read>
void ForEachChildNamed(Serializer& reader, const char* name, Read read)
{
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string tag;
        reader.GetElementName(tag);
        if (tag == name)
            read();
    } while (reader.Next());
    // Pairs with the successful EnterChildren above, so the reader stands on the parent again and
    // calls can nest: scene, shot, node.
    reader.Leave();
}
}

/// The end of a shot-change fade-out: the screen is black, so the shot changes before it clears again.
void OnShotChangeFadeOutComplete(GameObject* object)
{
    auto* cinematic = object ? object->Get<CinematicBehavior>() : nullptr;
    if (!cinematic)
        return;
    cinematic->NextShot();
    // Runs even when NextShot has just ended the play, because the restored view must be uncovered
    // too.
    cinematic->StartShotChangeFadeIn();
}

void CinematicBehavior::Init()
{
    Behavior::Init();
    Factory* factory = Factory::Get();
    DieFadeObject = factory ? factory->FindGameObjectByName("DieFade") : nullptr;
    DieFadeHUD = DieFadeObject ? DieFadeObject->Get<RenderableHUD>() : nullptr;
    ShotIndex = 0;
    Playing = false;
    ShotChangePending = false;
    FadeTween = nullptr;
    // Forgetting the played scenes lets each trigger work once more after a new Init.
    playedScenes.clear();
    OwnTransform = owner->Get<Transform>();
    Camera = GraphicsManager::Get() ? &GraphicsManager::Get()->GetCurrentCamera() : nullptr;
    Subscribe();
}

void CinematicBehavior::Terminate()
{
    // A level left in the middle of a scene gives the camera back.
    Stop();
    Unsubscribe();
    Behavior::Terminate();
}

void CinematicBehavior::Subscribe()
{
    // Drops an earlier handler first, so a repeated Init does not leave two of them registered.
    Unsubscribe();
    if (EventManager* events = EventManager::Get())
    {
        triggerHandler = new EventHandlerType<CinematicBehavior>(this, &CinematicBehavior::OnEvent);
        events->Register("TriggerActivate", triggerHandler);
    }
}

void CinematicBehavior::Unsubscribe()
{
    EventManager* events = EventManager::Get();
    if (triggerHandler && events && events->HasEvent("TriggerActivate"))
        events->GetEvent("TriggerActivate").Unregister(triggerHandler);
    triggerHandler = nullptr;
}

void CinematicBehavior::OnEvent(const std::string&, EventParams& params)
{
    if (params["EventType"].intValue != PlayEventType)
        return;
    // A touch trigger fires in every frame of contact: each scene plays once, not again and again.
    const int scene = params["ID"].intValue;
    // A scene is recorded only when Play accepts it. One triggered while another is running is
    // refused and can still start on a later event.
    if (playedScenes.count(scene) == 0 && Play(scene))
        playedScenes.insert(scene);
}

void CinematicBehavior::Update(float dt)
{
    Clock += dt;
    if (!Playing)
        return;
    const Shot* shot = CurrentShot();
    if (!shot)
    {
        Stop();
        return;
    }
    // A shot of 5 seconds starts its fade once the clock passes 4.2, so black is reached at about
    // its end. The pending flag keeps the fade from starting again every frame; a shot shorter
    // than FadeSeconds starts it on its first update.
    if (!ShotChangePending && Clock > shot->Duration - FadeSeconds)
    {
        ShotChangePending = true;
        StartShotChangeFadeOut();
    }
    FollowShot();
    FollowCamera();
    // Without the fade picture the shots change by a cut at their ends.
    if (ShotChangePending && !DieFadeHUD && Clock >= shot->Duration)
        NextShot();
}

const Shot* CinematicBehavior::CurrentShot() const
{
    if (SceneIndex < 0 || SceneIndex >= static_cast<int>(Scenes.size()))
        return nullptr;
    const std::vector<Shot>& shots = Scenes[SceneIndex].Shots;
    if (ShotIndex < 0 || ShotIndex >= static_cast<int>(shots.size()))
        return nullptr;
    return &shots[ShotIndex];
}

bool CinematicBehavior::Play(int sceneIndex)
{
    // Refusing while a scene plays also protects the saved view, which would otherwise be
    // overwritten with the cinematic's own camera.
    if (Playing || sceneIndex < 0 || sceneIndex >= static_cast<int>(Scenes.size()) ||
        Scenes[sceneIndex].Shots.empty())
        return false;
    // Must come before StartShot, which already writes the first pose to the camera.
    if (Camera)
    {
        savedEye = Camera->eye;
        savedDirection = Camera->direction;
        savedPitch = Camera->accumulatedPitch;
    }
    SceneIndex = sceneIndex;
    ShotIndex = 0;
    Playing = true;
    StartShot();
    // The player places the camera in its own update: the play's camera must be written after it.
    if (GameLogicManager* logic = GameLogicManager::Get())
        logic->MoveToEnd(this);
    return true;
}

void CinematicBehavior::Stop()
{
    // Terminate calls this unconditionally; without the check it would write an old or default
    // saved view to the camera.
    if (!Playing)
        return;
    Playing = false;
    ShotChangePending = false;
    // A line for scripted play-throughs to wait on: the camera is the player's again.
    std::printf("CINEMATIC_FINISHED\n");
    if (!Camera)
        return;
    Camera->eye = savedEye;
    Camera->direction = savedDirection;
    // The target is not saved but rebuilt one direction vector ahead of the eye.
    Camera->target = savedEye + savedDirection;
    Camera->accumulatedPitch = savedPitch;
}

void CinematicBehavior::NextShot()
{
    // Stop does not remove a running fade-out, so its completion can still arrive after the play
    // has ended.
    if (!Playing)
        return;
    // With two shots, index 0 becomes 1 and starts the second; index 1 becomes 2, CurrentShot
    // returns null and the play stops.
    ++ShotIndex;
    if (CurrentShot())
        StartShot();
    else
        Stop();
}

void CinematicBehavior::StartShot()
{
    Clock = 0.0f;
    ShotChangePending = false;
    // The pose is applied at once, so the new shot does not wait for the next update to be seen.
    FollowShot();
    FollowCamera();
}

void CinematicBehavior::FollowShot()
{
    const Shot* shot = CurrentShot();
    if (shot && OwnTransform)
        shot->PoseAt(Clock, OwnTransform->position, OwnTransform->rotation);
}

void CinematicBehavior::FollowCamera()
{
    if (!Camera || !OwnTransform)
        return;
    const glm::vec3 eye = OwnTransform->position;
    // The object's forward axis is +z: an unrotated object looks along +z.
    const glm::vec3 direction = OwnTransform->rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    Camera->eye = eye;
    Camera->SetTarget(eye + direction);
}

Tween* CinematicBehavior::FadeTo(GameObject* object, float alpha)
{
    // Callers must have checked DieFadeHUD, since its alpha is the tween's target. The tween is
    // returned unstarted so that a completion can still be attached.
    Tween* tween = CreateTween(object);
    tween->Name = "ShotChange";
    tween->TweenType = TweenType::ValueTo;
    tween->Targets["a"] = &DieFadeHUD->alpha;
    tween->Amounts["a"] = alpha;
    tween->LoopType = LoopType::Once;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = FadeSeconds;
    return tween;
}

void CinematicBehavior::StartShotChangeFadeOut()
{
    // Leaving without a tween is fine here: Update then cuts to the next shot when the clock
    // reaches the duration.
    if (!DieFadeHUD || !owner)
        return;
    FadeTween = FadeTo(owner, 1.0f);
    FadeTween->OnComplete = &OnShotChangeFadeOutComplete;
    // The completion looks up the CinematicBehavior on this object, so it must be the owner and
    // not the picture.
    FadeTween->OnCompleteObject = owner;
    FadeTween->Start();
}

void CinematicBehavior::StartShotChangeFadeIn()
{
    if (!DieFadeHUD || !DieFadeObject)
        return;
    FadeTween = FadeTo(DieFadeObject, 0.0f);
    FadeTween->Start();
}

void CinematicBehavior::Deserialize(Serializer& reader)
{
    ForEachChildNamed(reader, "CameraScene", [&] {
        CameraScene scene;
        ReadCameraScene(reader, scene.Shots);
        Scenes.push_back(std::move(scene));
    });
}

void CinematicBehavior::Serialize(Deserializer& writer)
{
    // Each element goes in as the first child of the current one: the last written comes first in the file.
    writer.BeginElement(TypeName);
    for (auto scene = Scenes.rbegin(); scene != Scenes.rend(); ++scene)
        WriteCameraScene(*scene, writer);
    writer.EndElement();
}

void CinematicBehavior::ReadCameraScene(Serializer& reader, std::vector<Shot>& shots)
{
    ForEachChildNamed(reader, "Shot", [&] {
        Shot shot;
        ReadShot(reader, shot);
        shots.push_back(std::move(shot));
    });
}

void CinematicBehavior::ReadShot(Serializer& reader, Shot& shot)
{
    ForEachChildNamed(reader, "PathNode", [&] {
        PathNode node;
        node.Deserialize(reader);
        // Set after the node has been read, so the position in the file decides the index.
        node.index = static_cast<int>(shot.Nodes.size());
        shot.Nodes.push_back(node);
    });
    // Needs the complete node list, and Update relies on the result to time the fade.
    shot.ComputeDuration();
}

void CinematicBehavior::WriteCameraScene(const CameraScene& scene, Deserializer& writer)
{
    writer.BeginElement("CameraScene");
    // Shots A, B are written as B, then A; as each goes in front, the file holds A, B.
    for (auto shot = scene.Shots.rbegin(); shot != scene.Shots.rend(); ++shot)
        WriteShot(*shot, writer);
    writer.EndElement();
}

void CinematicBehavior::WriteShot(const Shot& shot, Deserializer& writer)
{
    writer.BeginElement("Shot");
    for (auto node = shot.Nodes.rbegin(); node != shot.Nodes.rend(); ++node)
        node->Serialize(writer);
    writer.EndElement();
}
