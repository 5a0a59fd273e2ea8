/*
 * Update polls the player's position and trigger contacts each frame, while tweens move the
 * sphere, the laser timers and the camera shake, and their completion callbacks advance the next
 * stage. Latches such as elevatorStarted, entranceDone, elevatorTriggered and riding keep the
 * order: start line, lasers, sinking, trigger, ride, hidden bridges. The entrance, the bobbing and
 * the ride all write transform->position.y, so one mover has to be gone before the next begins.
 * Ride reads that height back and places the platform, the elevator and the player from it.
 * StartEnding is called from outside and stops later stages from returning the sphere to bobbing.
 */
#include "environment/HeartSphereBehavior.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "core/VectorHelpers.h"
#include "flow/PauseMenuBehavior.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/RenderableShoot.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/CollisionCmp.h"
#include "physics/PhysicsCmp.h"
#include "player/LaserEmitterHeartBehavior.h"
#include "tweens/Tween.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <cstdio>

namespace
{
constexpr float EntranceDepth = 300.0f;
// Twice ShakeSeconds, so the 5 s of growing shake and the 5 s of fading shake end together with
// the sinking.
constexpr float EntranceSeconds = 10.0f;
constexpr float ShakeSeconds = 5.0f;
constexpr float EntranceShake = 0.002f;
constexpr float EndingShake = 0.004f;
constexpr float IdleBob = 10.0f;
constexpr float IdleSeconds = 2.5f;
constexpr float RideSeconds = 20.0f;
constexpr float RideLift = 200.0f;
constexpr float CarryHeight = 30.0f;   // how far above the platform's middle a player still rides with it
constexpr float EndingRise = 160.0f;
constexpr float EndingRiseSeconds = 8.0f;
constexpr float SpinPerSecond = 0.5f;
// A volley needs more than 0.2 s on the timer, so the four beams come to fewer than 20 per second.
constexpr float VolleySeconds = 0.2f;
constexpr int BeamsPerVolley = 4;

// Gives null for a null object or one without the behavior, which turns the completion callbacks
// below into no-ops in that case.
HeartSphereBehavior* SphereOf(GameObject* object)
{
    return object ? object->Get<HeartSphereBehavior>() : nullptr;
}

GameObject* Find(const std::string& name)
{
    Factory* factory = Factory::Get();
    return factory ? factory->FindGameObjectByName(name) : nullptr;
}

Camera* CurrentCamera()
{
    GraphicsManager* graphics = GraphicsManager::Get();
    return graphics ? &graphics->GetCurrentCamera() : nullptr;
}

/// A once tween of the sphere that drives one float to a value.
Tween* ValueTween(GameObject* sphere, const char* name, float* target, float amount, int ease, float seconds,
                  TweenCallback done)
{
    Tween* tween = CreateTween(sphere);
    tween->Name = name;
    tween->TweenType = TweenType::ValueTo;
    // The tween holds this address while it runs, so the float has to outlive it. The callers pass
    // fields of the behavior, of its Transform or of the camera.
    tween->Targets["y"] = target;
    tween->Amounts["y"] = amount;
    tween->LoopType = LoopType::Once;
    tween->EaseType = ease;
    tween->Duration = seconds;
    tween->OnComplete = done;
    // The callback receives this object and gets back to the behavior through SphereOf.
    tween->OnCompleteObject = sphere;
    tween->Start();
    return tween;
}
}

void OnLaserTimerComplete(GameObject* sphere)
{
    if (HeartSphereBehavior* self = SphereOf(sphere))
        self->OnLaserTimer();
}

void OnHexagonEntranceComplete(GameObject* sphere)
{
    if (HeartSphereBehavior* self = SphereOf(sphere))
        self->OnEntranceFinished();
}

void OnHexShakeInComplete(GameObject* sphere)
{
    if (HeartSphereBehavior* self = SphereOf(sphere))
        self->StartShakeOut();
}

void OnHexShakeOutComplete(GameObject* sphere)
{
    if (HeartSphereBehavior* self = SphereOf(sphere))
    {
        // A finished once tween is deleted, so the pointer is dropped. Shaking stops after the
        // amplitude has reached zero, which avoids a visible jump.
        self->shakeOutTween = nullptr;
        if (Camera* camera = CurrentCamera())
            camera->shaking = false;
    }
}

void OnElevatorUpComplete(GameObject* sphere)
{
    if (HeartSphereBehavior* self = SphereOf(sphere))
        self->OnRideFinished();
}

void HeartSphereBehavior::Report(const std::string& text)
{
    // The second member of the result is true just for a text not yet in the set, so a lack met
    // again on later frames is written once.
    if (reported.insert(text).second)
        std::cerr << "Heart_Sphere: " << text << std::endl;
}

GameObject* HeartSphereBehavior::FindRequired(const std::string& name)
{
    GameObject* object = Find(name);
    if (!object)
        Report("the level has no object \"" + name + "\"");
    return object;
}

void HeartSphereBehavior::Init()
{
    Behavior::Init();
    transform = owner ? owner->Get<Transform>() : nullptr;
    audio = owner ? owner->Get<AudioCmp>() : nullptr;
    // In the editor the player's pointers are not looked up; without them no trigger contact
    // counts and the start line cannot be crossed.
    if (!inEditor)
        if (GameObject* player = Find("Player"))
        {
            playerTransform = player->Get<Transform>();
            playerCollision = player->Get<CollisionCmp>();
            playerPhysics = player->Get<PhysicsCmp>();
        }
    // The triggers are looked up without a report. One that is not found stays null, and Touches
    // answers false for it.
    elevatorTrigger = Find("ElevatorTrigger");
    hideTriggers = {Find("HideBridgeTrigger0"), Find("HideBridgeTrigger1"), Find("HideBridgeTrigger2")};
    if (!inEditor)
        if (GameObject* fader = FindRequired("Pause_Fader"))
            if (!(pauseMenu = fader->Get<PauseMenuBehavior>()))
                Report("\"Pause_Fader\" has no PauseMenuBehavior: RESTART stays available during the ride");
    // Fixed here from the starting height, before a tween moves the sphere: a start at 500 gives a
    // sinking target of 200.
    entranceHeight = (transform ? transform->position.y : 0.0f) - EntranceDepth;
    childTransforms.clear();
    // Children without a Transform are left out, so the index that later picks the spin direction
    // counts just the kept ones.
    if (owner)
        for (GameObject* child : owner->Children)
            if (Transform* childTransform = child ? child->Get<Transform>() : nullptr)
                childTransforms.push_back(childTransform);
    for (int k = 0; k < LaserPairs; ++k)
    {
        leftLasers[k] = Find("L" + std::to_string(k + 1));
        rightLasers[k] = Find("R" + std::to_string(k + 1));
    }
    skybox = nullptr;
    beamTimer = 0.0f;
    shooting = false;
}

void HeartSphereBehavior::Update(float dt)
{
    // elevatorStarted makes this a one-time start: walking back over the line and in again does
    // not restart the timers. Without the first left laser the sequence does not begin.
    if (playerTransform && playerTransform->position.z > StartLineZ && !elevatorStarted && !inEditor &&
        leftLasers[0])
    {
        elevatorStarted = true;
        // Progress lines for the end-to-end run, which watches the sequence from outside.
        std::printf("HEART_SPHERE_STARTED\n");
        StartLaserTimers();
        PlaySkyboxSound("elevator_loop.mp3");
    }
    CheckElevatorTrigger();
    if (elevatorTriggered)
    {
        if (riding)
            Ride();
        CheckHideTriggers();
    }
    DrawAndSpinChildren(dt);
    if (shooting)
        ShootVolleys(dt);
}

// A missing object or a player without a CollisionCmp counts as no contact, so callers can pass
// unfound triggers.
bool HeartSphereBehavior::Touches(GameObject* object) const
{
    return object && playerCollision && playerCollision->FindCollisionWithObject(object);
}

void HeartSphereBehavior::CheckElevatorTrigger()
{
    // Before the sphere has sunk the ride's offsets are unknown: the trigger waits for the entrance.
    if (!elevatorStarted || elevatorTriggered || !entranceDone || !Touches(elevatorTrigger))
        return;
    elevatorTriggered = true;
    // RESTART stays locked through the hiding of the bridges and the whole ride, until
    // OnRideFinished lifts it.
    if (pauseMenu)
        pauseMenu->SetRestartLocked(true);
    // The elevator parts become solid before the bridges begin to fade. ShowLastBridges releases
    // them again at the top.
    SetElevatorSolid(true);
    // The chain fades bridges 7 down to 1 and then starts the ride at step 0, so about 3.5 s pass
    // before riding is set.
    bridgeStep = 7;
    HideBridges();
}

// Runs each frame of the ride and derives the heights from the sphere, which the ElevatorUp tween
// moves; the pieces have no tweens of their own.
void HeartSphereBehavior::Ride()
{
    if (playerPhysics)
        playerPhysics->acceleration.y += RideLift;
    if (!transform)
        return;
    const float y = transform->position.y;
    // The bobbing may have moved the sphere since its offsets were measured: the pieces leave from where they
    // stand and arrive at the measured offsets, blending over the ride, so neither start nor top jumps.
    const float span = RideHeight - rideStartY;
    // A sphere already at RideHeight would divide by zero here, so it counts as fully arrived. The
    // clamp keeps the blend between the two gaps.
    const float progress = std::abs(span) < 1e-4f ? 1.0f : std::clamp((y - rideStartY) / span, 0.0f, 1.0f);
    // With a starting gap of 56 and a measured gap of 50, the platform hangs 53 below the sphere
    // at half progress and 50 below it at the top.
    const float bridgeGap = rideStartBridgeOffset + (bridgeOffset - rideStartBridgeOffset) * progress;
    const float elevatorGap = rideStartElevatorOffset + (elevatorOffset - rideStartElevatorOffset) * progress;
    // The offsets were measured from bridge 0 and elevator part 0; without them the pieces stay put.
    if (bridgeTransforms[0])
    {
        // The height before the move is kept because CarryPlayer needs it both for its test and
        // for the rise.
        const float platformWas = bridgeTransforms[0]->position.y;
        // Bridge 0 is the platform; 8, 9 and 10 are brought to the same height so that
        // ShowLastBridges can fade them in there.
        for (int k : {0, 8, 9, 10})
            if (bridgeTransforms[k])
                bridgeTransforms[k]->position.y = y - bridgeGap;
        CarryPlayer(platformWas, bridgeTransforms[0]->position.y);
    }
    if (elevatorTransforms[0])
        for (Transform* part : elevatorTransforms)
            if (part)
                part->position.y = y - elevatorGap;
}

void HeartSphereBehavior::CarryPlayer(float platformWas, float platformIs)
{
    // The lift and the platform's push alone hold the player only while frames are short: a long frame moves the
    // platform past the player's middle, and the contact then reads as a crushing ceiling. A player standing
    // over the platform rises with it.
    if (!playerTransform || !bridgeTransforms[0])
        return;
    const Transform& platform = *bridgeTransforms[0];
    const glm::vec3 at = playerTransform->position;
    // The height is compared with where the platform was, since the player has not moved yet this
    // frame. With the platform going from 100 to 104, a player at 120 is carried to 124, while one
    // at 131 is above the 30 units and stays.
    const bool over = std::fabs(at.x - platform.position.x) <= std::fabs(platform.scale.x) &&
                      std::fabs(at.z - platform.position.z) <= std::fabs(platform.scale.z) && at.y >= platformWas &&
                      at.y <= platformWas + CarryHeight;
    if (!over)
        return;
    const float rise = platformIs - platformWas;
    // The Transform and the physics component each hold a position, and both get the same rise so
    // that they do not drift apart.
    playerTransform->position.y += rise;
    if (playerPhysics)
        playerPhysics->position.y += rise;
}

// Armed by OnRideFinished and fired once. The first touched trigger is enough, and the return
// keeps a second one from starting the chain again.
void HeartSphereBehavior::CheckHideTriggers()
{
    if (!watchHideTriggers || outerBridgesHidden)
        return;
    for (GameObject* trigger : hideTriggers)
        if (Touches(trigger))
        {
            // HideBridges is over by now, so its counter can be reused; 11 stands for bridge 0,
            // the first of the outer chain.
            bridgeStep = 11;
            outerBridgesHidden = true;
            HideOuterBridges();
            return;
        }
}

void HeartSphereBehavior::DrawAndSpinChildren(float dt)
{
    if (owner)
        owner->ForceDraw = true;
    if (owner)
        for (GameObject* child : owner->Children)
            if (child)
                child->ForceDraw = true;
    for (std::size_t i = 0; i < childTransforms.size(); ++i)
    {
        // Neighbours turn opposite ways about their own y axes.
        const float angle = (i % 2 == 0 ? -SpinPerSecond : SpinPerSecond) * dt;
        const glm::quat step(glm::vec3(0.0f, angle, 0.0f));
        // Multiplying on the right applies the step in the child's own frame, so a tilted panel
        // turns about its own axis and not the world's.
        const glm::quat turned = childTransforms[i]->rotation * step;
        // Repeated products slowly lose unit length through rounding, which would distort the
        // rotation. The vector is ordered x, y, z, w, but the quaternion constructor takes w
        // first.
        const glm::vec4 unit = NormalizeVec4(glm::vec4(turned.x, turned.y, turned.z, turned.w));
        childTransforms[i]->rotation = glm::quat(unit.w, unit.x, unit.y, unit.z);
    }
}

void HeartSphereBehavior::ShootVolleys(float dt)
{
    // The time of the frame that fires is not carried over to the next volley.
    if (beamTimer > VolleySeconds)
    {
        beamTimer = 0.0f;
        for (int i = 0; i < BeamsPerVolley; ++i)
            ShootBeam();
    }
    else
        beamTimer += dt;
}

void HeartSphereBehavior::PlaySkyboxSound(const char* name)
{
    // Looked up at the first sound and then kept. If it is missing, FindRequired has reported
    // that, so the branch below speaks just of a missing sound.
    if (!skybox)
        skybox = FindRequired("Skybox");
    auto* skyboxAudio = skybox ? skybox->Get<AudioCmp>() : nullptr;
    if (Sound* sound = skyboxAudio ? skyboxAudio->GetSound(name) : nullptr)
        sound->Play();
    else if (skybox)
        Report(std::string("the \"Skybox\" has no sound \"") + name + "\"");
}

// The tweened values are not read; the tweens serve as clocks of 1, 2, 3 and 4 s, and their
// completions drive OnLaserTimer.
void HeartSphereBehavior::StartLaserTimers()
{
    for (int k = 0; k < LaserPairs; ++k)
    {
        laserTimers[k] = 0.0f;
        laserTimerTweens[k] = ValueTween(owner, "Laser1", &laserTimers[k], 1.0f, EaseType::Linear,
                                         static_cast<float>(k + 1), &OnLaserTimerComplete);
    }
}

void HeartSphereBehavior::SwitchLaserPair(int pair)
{
    // Both sides of a pair give the same text, so Report writes one line even when both are
    // missing.
    for (GameObject* laser : {leftLasers[pair], rightLasers[pair]})
    {
        auto* emitter = laser ? laser->Get<LaserEmitterHeartBehavior>() : nullptr;
        if (emitter)
            emitter->on = true;
        else
            Report("laser pair " + std::to_string(pair + 1) + " needs \"L" + std::to_string(pair + 1) + "\" and \"R" +
                   std::to_string(pair + 1) + "\" with a LaserEmitterHeartBehavior");
    }
}

// The callback does not say which timer ended, so laserStep counts the calls. The third call, for
// example, clears tween 2, switches on L3 and R3 and leaves the step at 4.
void HeartSphereBehavior::OnLaserTimer()
{
    if (laserStep < 1 || laserStep > LaserPairs)
        return;
    // The timers finish in step order: the one of this step has just been deleted.
    laserTimerTweens[laserStep - 1] = nullptr;
    // The sinking begins with the first pair at about 1 s, and the bridges begin to appear with
    // the fourth at about 4 s.
    if (laserStep == 1)
        StartHexagonEntrance();
    if (laserStep == LaserPairs)
        ShowBridges();
    SwitchLaserPair(laserStep - 1);
    ++laserStep;
}

void HeartSphereBehavior::StartCameraShake(float amount)
{
    if (Camera* camera = CurrentCamera())
    {
        camera->shakeAmplitude = amount;
        camera->shaking = true;
        camera->shakeStep = 0;
    }
}

void HeartSphereBehavior::StartHexagonEntrance()
{
    if (!transform)
    {
        Report("the sphere needs a Transform to sink");
        return;
    }
    moveTween = ValueTween(owner, "HexagonEntrance", &transform->position.y, entranceHeight, EaseType::SineOut,
                           EntranceSeconds, &OnHexagonEntranceComplete);
    // Shaking is switched on at zero amplitude before the tween starts, so the shake grows from
    // nothing. In the other order this call would write over the tweened value.
    StartCameraShake(0.0f);
    if (Camera* camera = CurrentCamera())
        shakeInTween = ValueTween(owner, "HexShakeIn", &camera->shakeAmplitude, EntranceShake, EaseType::SineOut,
                                  ShakeSeconds, &OnHexShakeInComplete);
}

void HeartSphereBehavior::StartShakeOut()
{
    shakeInTween = nullptr;
    if (Camera* camera = CurrentCamera())
        shakeOutTween = ValueTween(owner, "HexShakeOut", &camera->shakeAmplitude, 0.0f, EaseType::SineOut,
                                   ShakeSeconds, &OnHexShakeOutComplete);
}

// Measures how far bridge 0 and elevator part 0 hang below the sunken sphere, before the bobbing
// can change it. With the sphere at 200 and the bridge at 150 the offset is 50, so the ride ends
// with the bridge at 1490.
void HeartSphereBehavior::OnEntranceFinished()
{
    entranceDone = true;
    std::printf("HEART_SPHERE_ENTRANCE_DONE\n");
    const float y = transform ? transform->position.y : 0.0f;
    if (bridgeTransforms[0])
        bridgeOffset = y - bridgeTransforms[0]->position.y;
    else
        Report("bridge 0 is missing: the bridges do not ride with the sphere");
    if (elevatorTransforms[0])
        elevatorOffset = y - elevatorTransforms[0]->position.y;
    else
        Report("elevator part 0 is missing: the elevator does not ride with the sphere");
    StartHeartIdle();
}

void HeartSphereBehavior::MeasureRideStart()
{
    rideStartY = transform ? transform->position.y : 0.0f;
    // Without the piece the start equals the measured offset, which leaves nothing to blend.
    rideStartBridgeOffset = bridgeTransforms[0] ? rideStartY - bridgeTransforms[0]->position.y : bridgeOffset;
    rideStartElevatorOffset = elevatorTransforms[0] ? rideStartY - elevatorTransforms[0]->position.y : elevatorOffset;
}

void HeartSphereBehavior::StartHeartIdle()
{
    // Entrance and ride both finish through here, so their ended tween is dropped even when no
    // bobbing follows.
    moveTween = nullptr;
    // Once the ending rises, a finishing entrance or ride must not take the sphere back to bobbing.
    if (shooting || !transform)
        return;
    Tween* tween = CreateTween(owner);
    tween->Name = "HeartIdle";
    tween->TweenType = TweenType::ValueBy;
    tween->Targets["f2"] = &transform->position.y;
    tween->Amounts["f2"] = IdleBob;
    tween->LoopType = LoopType::PingPong;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = IdleSeconds;
    tween->Start();
    idleTween = tween;
}

void HeartSphereBehavior::StartElevatorUp()
{
    if (!transform)
        return;
    // Has to come before the tween moves the sphere, or the blend would start from a wrong height.
    // HideBridges has already removed the bobbing.
    MeasureRideStart();
    std::printf("ELEVATOR_RIDE_STARTED\n");
    moveTween = ValueTween(owner, "ElevatorUp", &transform->position.y, RideHeight, EaseType::QuadInOut, RideSeconds,
                           &OnElevatorUpComplete);
}

void HeartSphereBehavior::OnRideFinished()
{
    // Just the name changes; the floor object and its components stay as they are.
    if (GameObject* floor = FindRequired("PreLava"))
        floor->Name = "Lava";
    std::printf("ELEVATOR_RIDE_FINISHED\n");
    riding = false;
    watchHideTriggers = true;
    if (pauseMenu)
        pauseMenu->SetRestartLocked(false);
    ShowLastBridges();
    StartHeartIdle();
}

void HeartSphereBehavior::StartEnding()
{
    std::printf("HEART_SPHERE_ENDING\n");
    // The bobbing writes the same height as the rise, so it is removed first.
    if (idleTween)
        idleTween->Remove();
    idleTween = nullptr;
    if (transform)
    {
        Tween* tween = CreateTween(owner);
        tween->Name = "HeartUp";
        tween->TweenType = TweenType::MoveBy;
        tween->Amounts["y"] = EndingRise;
        tween->LoopType = LoopType::Once;
        tween->EaseType = EaseType::QuadInOut;
        tween->Duration = EndingRiseSeconds;
        tween->Start();
        // The rise takes the bobbing's slot, so idleTween does not always mean bobbing.
        idleTween = tween;
    }
    shooting = true;
    if (audio)
    {
        if (Sound* ending = audio->GetSound("ending_loop.ogg"))
            ending->Play();
        else
            Report("the sphere's AudioCmp has no \"ending_loop.ogg\"");
    }
    StartCameraShake(EndingShake);
}

void HeartSphereBehavior::ShootBeam()
{
    if (!owner || !transform)
        return;
    const glm::vec3 start = transform->position;
    // A random point in a cube around the origin, scaled to unit length, so the beam's length
    // comes from the 200 to 400 below alone.
    const glm::vec3 direction =
        NormalizeVec3(glm::vec3(RandomFloat(-1.0f, 1.0f), RandomFloat(-1.0f, 1.0f), RandomFloat(-1.0f, 1.0f)));
    const glm::vec3 end = start + direction * RandomFloat(200.0f, 400.0f);
    auto fire = [&](GameObject* object, RenderableShoot* beam) {
        beam->active = true;
        beam->SetBeam(start, end, 2.0f, 30.0f, 10.0f, 30.0f, 400.0f, 4, 1);
        if (auto* beamTransform = object->Get<Transform>())
            beamTransform->position = start;
    };
    // The first inactive beam is used again, so new objects are made just when all pooled beams
    // are still active.
    for (GameObject* object : beamPool)
        if (auto* beam = object->Get<RenderableShoot>(); beam && !beam->active)
        {
            fire(object, beam);
            return;
        }
    Factory* factory = Factory::Get();
    if (!factory)
        return;
    GameObject* object = factory->NewGameObject(owner->SceneId);
    object->NeedSpace = false;
    // Components are added just where the new object lacks them, and their owner is set before
    // they are attached.
    if (!object->Get<RenderableShoot>())
        if (auto* beam = static_cast<RenderableShoot*>(factory->CreateComponent("RenderableShoot")))
        {
            beam->owner = object;
            beam->SetShaders("ShootD.vert", "ShootD.frag");
            object->AddComponent("RenderableShoot", beam);
        }
    if (!object->Get<Transform>())
        if (auto* beamTransform = static_cast<Transform*>(factory->CreateComponent("Transform")))
        {
            beamTransform->owner = object;
            beamTransform->scale = glm::vec3(1.0f);
            object->AddComponent("Transform", beamTransform);
        }
    if (auto* beam = object->Get<RenderableShoot>())
        fire(object, beam);
    beamPool.push_back(object);
}
