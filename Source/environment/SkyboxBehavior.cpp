/*
 * Keeps the sky box on the camera and directs the level's music and ambience. Trigger events
 * either set zone flags, which the next Update turns into a cross-fade and then clears, or run
 * numbered one-time cues straight away. Update also finds the scene around the camera and runs
 * that scene's opening sounds. Volume changes are tweens on a sound's MaxVolume, so the full
 * volumes are saved in Init before some sounds are silenced. FadeOutAll handles the shrine
 * transitions, whose completion callbacks stop or resume loops.
 */
#include "environment/SkyboxBehavior.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Scene.h"
#include "objects/SceneManager.h"
#include "objects/Transform.h"
#include "tweens/Tween.h"
#include "tweens/ValueFade.h"

#include <iostream>

namespace
{
SkyboxBehavior* SkyboxOf(GameObject* object)
{
    return object ? object->Get<SkyboxBehavior>() : nullptr;
}

/// The volume a slot had at Init, or 1 for a missing slot.
float SavedVolume(const Sound* sound)
{
    return sound ? sound->MaxVolume : 1.0f;
}

bool Playing(const Sound* sound)
{
    return sound && sound->IsPlaying();
}

void StopSound(Sound* sound)
{
    if (sound)
        sound->Stop();
}
}

// Tween callbacks receive only a game object, so each of these three looks the behaviour up again
// and does nothing if it is gone.
void OnShrineFadeOutRestartNexo(GameObject* object)
{
    if (SkyboxBehavior* skybox = SkyboxOf(object))
        skybox->ResumeNexoLoop();
}

void OnAmbienceFadeOutStop(GameObject* object)
{
    if (SkyboxBehavior* skybox = SkyboxOf(object))
        skybox->StopChannelsA();
}

void OnShrineFadeOutStopNexo(GameObject* object)
{
    if (SkyboxBehavior* skybox = SkyboxOf(object))
        skybox->StopChannelsB();
}

SkyboxBehavior::~SkyboxBehavior()
{
    // The handler holds a pointer to this object, so it must be unregistered before the object
    // goes away.
    Unsubscribe();
}

void SkyboxBehavior::Init()
{
    Behavior::Init();
    transform = owner->Get<Transform>();
    audio = owner->Get<AudioCmp>();
    // Init may run again on the same object; removing the old handler first avoids taking each
    // trigger twice.
    Unsubscribe();
    Subscribe();

    zoneEvent = inZone4 = inZone5 = false;
    wasInZone4 = wasInZone5 = false;
    indoorAudible = windAudible = false;
    weirdStartDone = lvl0100StartDone = lvl0500StartDone = false;
    musicCueDone.fill(false);
    leaveCueDone.fill(false);
    shrineToggle = true;
    indoorVolume = windVolume = 0.0f;
    sceneName.clear();
    lastFadeIn = lastFadeOut = nullptr;
    FetchSounds();
    currentSound = nullptr;

    // These must be read before the loop below sets the volumes to 0, or the later fades would
    // have 0 as their target.
    nexoVolume = SavedVolume(nexoLoop);
    laserWorldVolume = SavedVolume(laserWorldLoop);
    shadowsVolume = SavedVolume(shadowsLoop);
    ambience2Volume = SavedVolume(indoorAmbience2);
    windCueVolume = SavedVolume(windCue);
    // These start silent and are faded in by their cues. The wind is the same sound as windCue, so it is
    // silent from here on too.
    for (Sound* silent : {laserWorldLoop, shadowsLoop, indoorAmbience2, windCue})
        if (silent)
            silent->MaxVolume = 0.0f;
    player = nullptr;
}

void SkyboxBehavior::FetchSounds()
{
    // Without an audio component every slot becomes null, which is why each use of a slot is
    // guarded.
    auto fetch = [this](const char* name) { return audio ? audio->GetSound(name) : nullptr; };
    indoorAmbience = fetch("ambience_indoors_generic_01.ogg");
    wind = fetch("wind_outside_1.ogg");
    towerLoop = fetch("Tower_Constant_Loop.mp3");
    towerSpecialLoop = fetch("Tower_Special_Room_Loop.mp3");
    resolveSound = fetch("lvl_05_01_resolve.mp3");
    introSound = fetch("lvl_05_01_intro.mp3");
    shrineTransitionLoop = fetch("Shrine_Transition_Loop.ogg");
    nexoLoop = fetch("nexo_loop.mp3");
    laserWorldLoop = fetch("laserworld_loop.ogg");
    laserFinalMusic = fetch("Laser_Final_Room_Music.mp3");
    elevatorLoop = fetch("elevator_loop.mp3");
    shadowsLoop = fetch("shadows_loop.ogg");
    mazeLoop = fetch("maze_loop.ogg");
    indoorAmbience2 = fetch("ambience_indoors_generic_02.ogg");
    windCue = fetch("wind_outside_1.ogg");
}

void SkyboxBehavior::Subscribe()
{
    EventManager* events = EventManager::Get();
    if (!events)
        return;
    triggerHandler = new EventHandlerType<SkyboxBehavior>(this, &SkyboxBehavior::OnTriggerActivate);
    events->Register("TriggerActivate", triggerHandler);
}

void SkyboxBehavior::Unsubscribe()
{
    EventManager* events = EventManager::Get();
    if (events && triggerHandler && events->HasEvent("TriggerActivate"))
        events->GetEvent("TriggerActivate").Unregister(triggerHandler);
    triggerHandler = nullptr;
}

void SkyboxBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void SkyboxBehavior::Update(float)
{
    // The player is looked up again on each frame until it is found, then the pointer is kept.
    if (!player)
        if (Factory* factory = Factory::Get())
            player = factory->FindGameObjectByName("Player");
    // The order matters: the scene is searched at the position just copied from the camera, and
    // the scene starts depend on the name found.
    FollowCamera();
    FindScene();
    RunSceneStarts();
    if (zoneEvent)
        ZoneCrossFade();
    // The flags describe only the triggers received since the last update, so they are cleared
    // after use.
    inZone4 = inZone5 = zoneEvent = false;
}

void SkyboxBehavior::FollowCamera()
{
    GraphicsManager* graphics = GraphicsManager::Get();
    if (graphics && transform)
        transform->position = graphics->GetCurrentCamera().eye;
}

void SkyboxBehavior::FindScene()
{
    SceneManager* scenes = SceneManager::Get();
    if (!scenes || !transform)
        return;
    // Outside every box the last scene still counts, so its start does not repeat on the way back.
    if (Scene* scene = scenes->FindSceneAt(transform->position))
        sceneName = scene->GetName();
}

void SkyboxBehavior::RunSceneStarts()
{
    const bool weird =
        sceneName == "weirdCave.xml" || sceneName == "weirdStart.xml" || sceneName == "weirdStartAfterTower.xml";
    // At most one start runs per frame. Once the weird start is done, the other branches are
    // tested, but their scene names cannot match at the same time.
    if (weird && !weirdStartDone)
        WeirdStart();
    else if (!lvl0100StartDone && sceneName == "lvl_01_00.xml")
        World0100Start();
    else if (!lvl0500StartDone && sceneName == "lvl_05_00.xml")
        World0500Start();
}

void SkyboxBehavior::WeirdStart()
{
    if (!nexoLoop)
        return;
    if (!nexoLoop->HasLoadedAsset())
    {
        // Nothing plays before the asset is in; the start is tried again next frame.
        nexoLoop->Stop();
        nexoLoop->MaxVolume = nexoVolume;
        PlayCurrent(nexoLoop);
        return;
    }
    // The done flag is set only when the loaded loop is found not playing and is started here.
    // Until then, each frame in one of these scenes comes back to this check.
    if (nexoLoop->IsPlaying())
        return;
    nexoLoop->MaxVolume = nexoVolume;
    PlayCurrent(nexoLoop);
    weirdStartDone = true;
}

void SkyboxBehavior::World0100Start()
{
    if (indoorAmbience && !indoorAmbience->IsPlaying())
    {
        indoorAmbience->Play();
        indoorVolume = indoorAmbience->MaxVolume;
    }
    if (wind && !wind->IsPlaying())
    {
        wind->Play();
        windVolume = wind->MaxVolume;
        // The wind runs silently from the start, so the zone cross-fade only has to move volumes
        // and never calls Play.
        wind->MaxVolume = 0.0f;
    }
    indoorAudible = true;
    windAudible = false;
    lvl0100StartDone = true;
}

// The loop was silenced in Init, so it starts at volume 0 and rises to its saved volume.
void SkyboxBehavior::World0500Start()
{
    if (laserWorldLoop)
    {
        PlayCurrent(laserWorldLoop);
        FadeIn(laserWorldLoop, laserWorldVolume, CueFadeSeconds);
    }
    lvl0500StartDone = true;
}

void SkyboxBehavior::ZoneCrossFade()
{
    // Fades happen on the first frame that reports one zone alone after the other was visited.
    // Going from zone 4 through the overlap to zone 5, the overlap frames report both and change
    // nothing; the first frame with only zone 5 fades the ambience out and starts the wind's fade.
    if (inZone5 && !inZone4 && wasInZone4)
    {
        // The audible flags stop a needless fade when the player enters the overlap and turns
        // back: wasInZone4 is then set, but the wind already has its turn.
        if (indoorAmbience && wind && indoorAudible && !windAudible)
        {
            FadeIn(wind, windVolume, ZoneFadeSeconds);
            std::cout << "max wind: " << windVolume << std::endl;
            FadeOut(indoorAmbience, ZoneFadeSeconds);
            indoorAudible = false;
            windAudible = true;
        }
        wasInZone4 = false;
    }
    else if (inZone4 && !inZone5 && wasInZone5)
    {
        if (indoorAmbience && wind && windAudible && !indoorAudible)
        {
            FadeIn(indoorAmbience, indoorVolume, ZoneFadeSeconds);
            FadeOut(wind, ZoneFadeSeconds);
            indoorAudible = true;
            windAudible = false;
        }
        wasInZone5 = false;
    }
    // In the overlap only wasInZone4 is set, while an earlier wasInZone5 is kept, so leaving
    // towards zone 4 still triggers the fade back.
    if (inZone4)
        wasInZone4 = true;
    else if (inZone5)
        wasInZone5 = true;
}

void SkyboxBehavior::OnTriggerActivate(const std::string&, EventParams& params)
{
    const int type = params["EventType"].intValue;
    const int id = params["ID"].intValue;
    // An id other than 1 still sets zoneEvent, but with both zone flags false the cross-fade then
    // does nothing.
    if (type == 4 || type == 5)
    {
        zoneEvent = true;
        if (id == 1)
            (type == 4 ? inZone4 : inZone5) = true;
    }
    else if (type == 6 && id >= 1 && id <= MusicCues && !musicCueDone[id - 1])
    {
        // Marked before it plays, so a cue is used up even if its sound is absent. LeaveCue sets
        // its own mark, because its first cue can be put off.
        musicCueDone[id - 1] = true;
        MusicCue(id);
    }
    else if (type == 8 && id >= 1 && id <= LeaveCues && !leaveCueDone[id - 1])
        LeaveCue(id);
}

void SkyboxBehavior::MusicCue(int id)
{
    switch (id)
    {
    case 1:
        if (towerLoop)
            PlayCurrent(towerLoop);
        break;
    case 2:
        // Played without becoming currentSound, so FadeOutAll does not fade it; the same holds for
        // cue 4.
        if (Sound* intro = audio ? audio->GetSound("lvl_05_01_intro.mp3") : nullptr)
            intro->Play();
        break;
    case 3:
        // The special room music takes over only while the normal tower loop is playing; otherwise
        // the cue passes without effect.
        if (Playing(towerLoop) && towerSpecialLoop)
            PlayCurrent(towerSpecialLoop);
        break;
    case 4:
        if (laserFinalMusic)
            laserFinalMusic->Play();
        break;
    case 5:
        if (indoorAmbience2 && shadowsLoop)
        {
            PlayCurrent(shadowsLoop);
            FadeIn(shadowsLoop, shadowsVolume, CueFadeSeconds);
            FadeOut(indoorAmbience2, CueFadeSeconds);
        }
        break;
    case 6:
        if (indoorAmbience2)
            FadeOut(indoorAmbience2, CueFadeSeconds);
        break;
    case 7:
    case 8:
    {
        // Both cues return to the second indoor ambience; they differ only in the loop being left,
        // shadows for 7 and maze for 8.
        Sound* leaving = id == 7 ? shadowsLoop : mazeLoop;
        if (indoorAmbience2 && leaving)
        {
            // Only the volume is raised here, without a call to Play. Setting currentSound by hand
            // makes FadeOutAll fade the right sound.
            currentSound = indoorAmbience2;
            FadeIn(indoorAmbience2, ambience2Volume, CueFadeSeconds);
            FadeOut(leaving, CueFadeSeconds);
        }
        break;
    }
    case 9:
        if (mazeLoop)
            PlayCurrent(mazeLoop);
        break;
    case 10:
        if (windCue)
        {
            PlayCurrent(windCue);
            FadeIn(windCue, windCueVolume, CueFadeSeconds);
        }
        break;
    case 11:
        if (indoorAmbience2 && windCue)
        {
            currentSound = indoorAmbience2;
            FadeIn(indoorAmbience2, ambience2Volume, CueFadeSeconds);
            FadeOut(windCue, CueFadeSeconds);
        }
        break;
    }
}

void SkyboxBehavior::LeaveCue(int id)
{
    if (id == 1)
    {
        // Taken only once the tower loop plays, so a cue that comes too early is taken again later.
        if (musicCueDone[0] && Playing(towerLoop))
        {
            leaveCueDone[0] = true;
            FadeOut(towerLoop, TowerFadeSeconds);
        }
        return;
    }
    // From the second cue on, an id is used up at once, even if its sounds are absent.
    leaveCueDone[id - 1] = true;
    if (id == 2)
    {
        if (nexoLoop)
            FadeOut(nexoLoop, CueFadeSeconds);
        return;
    }
    if (elevatorLoop)
        FadeOut(elevatorLoop, CueFadeSeconds);
    if (indoorAmbience2)
    {
        // Play comes before the fade, since a fade only changes the volume and does not start a
        // sound.
        indoorAmbience2->Play();
        FadeIn(indoorAmbience2, ambience2Volume, CueFadeSeconds);
    }
}

// The sound must not be null. The one stored here is what FadeOutAll later fades.
void SkyboxBehavior::PlayCurrent(Sound* sound)
{
    sound->Play();
    currentSound = sound;
}

// With true, the running sounds fade out and the shrine loop fades in. With false, only the shrine
// loop fades out, and successive calls alternate what follows: after Init the first stops the nexo
// loop, the second resumes it, the third stops it again.
void SkyboxBehavior::FadeOutAll(bool all)
{
    if (all)
    {
        if (currentSound)
            FadeOut(currentSound, CueFadeSeconds);
        if (shrineTransitionLoop)
            FadeIn(shrineTransitionLoop, 1.0f, CueFadeSeconds);
        if (Playing(wind))
            FadeOut(wind, CueFadeSeconds);
        // This fade's callback stops both the indoor ambience and the wind.
        if (Playing(indoorAmbience))
            FadeOutThenStopAmbience(indoorAmbience);
        AudioCmp* playerAudio = player ? player->Get<AudioCmp>() : nullptr;
        if (Sound* footsteps = playerAudio ? playerAudio->GetSound("player_footsteps.mp3") : nullptr)
            footsteps->Stop();
        return;
    }
    if (!shrineTransitionLoop)
        return;
    if (shrineToggle)
    {
        FadeOutThenStopNexo(shrineTransitionLoop);
        shrineToggle = false;
        std::cout << "false" << std::endl;
    }
    else
    {
        FadeOutThenRestartNexo(shrineTransitionLoop);
        shrineToggle = true;
        std::cout << "true" << std::endl;
    }
}

namespace
{
/// A linear fade of the sound's MaxVolume on the sky box's object.
ValueFade VolumeFade(const char* name, Sound* sound, float target, float duration, TweenCallback done = nullptr)
{
    // The tween writes through this address, so the sound has to exist for as long as the fade
    // runs.
    return ValueFade{.name = name, .channel = "v", .target = &sound->MaxVolume, .amount = target,
                     .seconds = duration, .done = done};
}

// Returns null when nothing was started, which lets the three callers below keep their previous
// lastFadeOut.
Tween* FadeOutWith(SkyboxBehavior& skybox, Sound* sound, TweenCallback done)
{
    if (!sound || !skybox.owner)
        return nullptr;
    return VolumeFade("FadeOut", sound, 0.0f, SkyboxBehavior::CueFadeSeconds, done).Start(skybox.owner);
}
}

void SkyboxBehavior::FadeIn(Sound* sound, float target, float duration)
{
    if (sound && owner)
        lastFadeIn = VolumeFade("FadeIn", sound, target, duration).Start(owner);
}

// Lowers the volume to 0 but leaves the sound playing, so a later FadeIn can bring it back without
// Play. The variants below add a callback for what must follow the silence.
void SkyboxBehavior::FadeOut(Sound* sound, float duration)
{
    if (sound && owner)
        lastFadeOut = VolumeFade("FadeOut", sound, 0.0f, duration).Start(owner);
}

void SkyboxBehavior::FadeOutThenRestartNexo(Sound* sound)
{
    if (Tween* tween = FadeOutWith(*this, sound, &OnShrineFadeOutRestartNexo))
        lastFadeOut = tween;
}

void SkyboxBehavior::FadeOutThenStopAmbience(Sound* sound)
{
    if (Tween* tween = FadeOutWith(*this, sound, &OnAmbienceFadeOutStop))
        lastFadeOut = tween;
}

void SkyboxBehavior::FadeOutThenStopNexo(Sound* sound)
{
    if (Tween* tween = FadeOutWith(*this, sound, &OnShrineFadeOutStopNexo))
        lastFadeOut = tween;
}

void SkyboxBehavior::ResumeNexoLoop()
{
    if (!nexoLoop)
        return;
    // The volume is restored first, because an earlier fade may have left it at 0.
    nexoLoop->MaxVolume = nexoVolume;
    PlayCurrent(nexoLoop);
    // In these two scenes the loop is stopped again at once, yet it remains currentSound.
    if (sceneName == "lvl_05_00.xml" || sceneName == "weirdCave2.xml")
        nexoLoop->Stop();
}

void SkyboxBehavior::StopChannelsA()
{
    StopSound(indoorAmbience);
    StopSound(wind);
}

void SkyboxBehavior::StopChannelsB()
{
    StopSound(nexoLoop);
    // Stopping does not reset the volume, so it is put back here for the next time the loop plays.
    if (nexoLoop)
        nexoLoop->MaxVolume = nexoVolume;
}
