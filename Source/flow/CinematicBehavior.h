#pragma once

#include "core/EventParam.h"
#include "flow/CameraScene.h"
#include "objects/PooledBehavior.h"

#include <glm/vec3.hpp>

#include <set>
#include <string>
#include <vector>

class Camera;
class EventHandler;
class GameObject;
class RenderableHUD;
class Transform;
class Tween;

/// Camera sequences: scenes of shots, each shot a path of nodes, kept in the level file. While a scene plays the
/// object travels along the current shot, the camera sits at the object looking along its forward axis, and a
/// fade through black on the "DieFade" picture covers each change of shot and the hand-back at the end.
/// A scene starts with Play, or with "TriggerActivate" of EventType 3 whose "ID" is the scene's index (once each).
class CinematicBehavior : public PooledBehavior<CinematicBehavior>
{
public:
    static constexpr const char* TypeName = "CinematicBehavior";
    static constexpr float FadeSeconds = 0.8f;
    static constexpr int PlayEventType = 3;

    /// Joins the game logic, finds "DieFade" and its picture, the own Transform and the current camera, and
    /// listens for the event that plays a scene.
    void Init() override;
    /// Ends a play, stops listening and leaves the game logic.
    void Terminate() override;
    /// Counts the clock, starts the fade before a shot ends, moves the object along the shot and the camera with it.
    void Update(float dt) override;
    /// Appends one scene per "CameraScene" child.
    void Deserialize(Serializer& reader) override;
    /// "CinematicBehavior" holding every scene.
    void Serialize(Deserializer& writer) override;

    /// Appends one shot per "Shot" child of the "CameraScene" element the reader stands on.
    static void ReadCameraScene(Serializer& reader, std::vector<Shot>& shots);
    /// Appends one node per "PathNode" child of the "Shot" element the reader stands on, and sums the duration.
    static void ReadShot(Serializer& reader, Shot& shot);
    /// Writes "CameraScene" with its shots in order.
    static void WriteCameraScene(const CameraScene& scene, Deserializer& writer);
    /// Writes "Shot" with one "PathNode" per node, in order.
    static void WriteShot(const Shot& shot, Deserializer& writer);

    /// Plays the scene from its first shot, taking the camera; false (and nothing changes) for a scene that does
    /// not exist or has no shot, or while a scene is playing.
    bool Play(int sceneIndex);
    /// Ends the play and gives the camera back as it was before.
    void Stop();
    /// With the screen black: the next shot of the scene, or the end of the play after the last.
    void NextShot();
    /// Fades the "DieFade" picture to black over FadeSeconds.
    void StartShotChangeFadeOut();
    /// Fades it back to clear.
    void StartShotChangeFadeIn();
    /// "TriggerActivate": EventType 3 plays the scene numbered by "ID" if that scene has not played yet.
    void OnEvent(const std::string& eventName, EventParams& params);

    /// The shot at ShotIndex of the scene at SceneIndex, or null when either is out of range.
    const Shot* CurrentShot() const;

    float Clock = 0.0f;
    std::vector<CameraScene> Scenes;
    int ShotIndex = 0;
    int SceneIndex = 0;
    bool Playing = false;
    ::Camera* Camera = nullptr;
    Transform* OwnTransform = nullptr;
    Tween* FadeTween = nullptr;
    GameObject* DieFadeObject = nullptr;
    RenderableHUD* DieFadeHUD = nullptr;
    bool ShotChangePending = false;

private:
    void Subscribe();
    void Unsubscribe();
    void StartShot();
    void FollowShot();
    void FollowCamera();
    Tween* FadeTo(GameObject* object, float alpha);

    EventHandler* triggerHandler = nullptr;
    std::set<int> playedScenes;
    // The view the play took over, given back at its end.
    glm::vec3 savedEye{0.0f};
    glm::vec3 savedDirection{0.0f, 0.0f, -1.0f};
    float savedPitch = 0.0f;
};
