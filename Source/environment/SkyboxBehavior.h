#pragma once

#include "core/EventParam.h"
#include "objects/PooledBehavior.h"

#include <array>
#include <string>

class AudioCmp;
class EventHandler;
class GameObject;
class Sound;
class Transform;
class Tween;

/// The music and ambience director on "Skybox": rides with the camera, starts the ambience of the scene the
/// camera is in, cross-fades indoor ambience and wind between two kinds of touch zone, plays the music cues the
/// touch triggers send, and fades everything out for a level transition. Every fade is a tween on a sound's
/// MaxVolume; a faded sound keeps playing at volume 0 unless a completion step stops it.
class SkyboxBehavior : public PooledBehavior<SkyboxBehavior>
{
public:
    static constexpr const char* TypeName = "SkyboxBehavior";
    /// No fields: the element is written empty and nothing is read.
    static void DeclareFields(FieldTable&) {}

    static constexpr float CueFadeSeconds = 5.5f;
    static constexpr float TowerFadeSeconds = 6.0f;
    static constexpr float ZoneFadeSeconds = 0.7f;
    /// The music cues of EventType 6 (IDs 1 to 11) and 8 (IDs 1 to 3).
    static constexpr int MusicCues = 11;
    static constexpr int LeaveCues = 3;

    ~SkyboxBehavior() override;
    void Init() override;
    void Terminate() override;
    void Update(float dt) override;

    /// Handler of "TriggerActivate": zone events (EventType 4, 5) and music cues (6, 8).
    void OnTriggerActivate(const std::string& eventName, EventParams& params);
    /// True: the level-transition fade of the whole soundscape. False: alternately stops and restarts the
    /// shrine-transition loop (after a transition's fade-in).
    void FadeOutAll(bool all);

    void FadeIn(Sound* sound, float target, float duration);
    void FadeOut(Sound* sound, float duration);
    void FadeOutThenRestartNexo(Sound* sound);
    void FadeOutThenStopAmbience(Sound* sound);
    void FadeOutThenStopNexo(Sound* sound);

    // The completion steps of the fades above.
    void ResumeNexoLoop();
    void StopChannelsA();
    void StopChannelsB();

    Transform* transform = nullptr;
    AudioCmp* audio = nullptr;
    GameObject* player = nullptr;
    std::string sceneName;

    Sound* indoorAmbience = nullptr;
    Sound* wind = nullptr;
    Sound* towerLoop = nullptr;
    Sound* towerSpecialLoop = nullptr;
    Sound* resolveSound = nullptr;
    Sound* introSound = nullptr;
    Sound* shrineTransitionLoop = nullptr;
    Sound* nexoLoop = nullptr;
    Sound* laserWorldLoop = nullptr;
    Sound* laserFinalMusic = nullptr;
    Sound* elevatorLoop = nullptr;
    Sound* shadowsLoop = nullptr;
    Sound* mazeLoop = nullptr;
    Sound* indoorAmbience2 = nullptr;
    Sound* windCue = nullptr;

    float nexoVolume = 1.0f;
    float laserWorldVolume = 1.0f;
    float shadowsVolume = 1.0f;
    float ambience2Volume = 1.0f;
    float windCueVolume = 1.0f;
    float indoorVolume = 0.0f;
    float windVolume = 0.0f;

    Sound* currentSound = nullptr;
    Tween* lastFadeIn = nullptr;
    Tween* lastFadeOut = nullptr;

    bool zoneEvent = false;
    bool inZone4 = false;
    bool inZone5 = false;
    bool wasInZone4 = false;
    bool wasInZone5 = false;
    bool indoorAudible = false;
    bool windAudible = false;
    bool weirdStartDone = false;
    bool lvl0100StartDone = false;
    bool lvl0500StartDone = false;
    std::array<bool, MusicCues> musicCueDone{};
    std::array<bool, LeaveCues> leaveCueDone{};
    bool shrineToggle = true;

private:
    void FetchSounds();
    void Subscribe();
    void Unsubscribe();
    void FollowCamera();
    void FindScene();
    void RunSceneStarts();
    void WeirdStart();
    void World0100Start();
    void World0500Start();
    void ZoneCrossFade();
    void MusicCue(int id);
    void LeaveCue(int id);
    /// A new voice of the sound, which becomes the current one.
    void PlayCurrent(Sound* sound);

    EventHandler* triggerHandler = nullptr;
};
