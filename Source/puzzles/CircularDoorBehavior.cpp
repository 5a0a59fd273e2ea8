/*
 * Opens a two-part door through a state machine that Update advances, one way only. The wardrobe
 * event starts a delay, its end lights the door, and a shot then starts the turn, a short pause
 * and the slide. Tweens do the moving and report back through free functions that find the door by
 * its object and clear its tween pointers. The end of the first half's turn lets the state go on,
 * and the end of the second half's slide stops the core from blocking.
 */
#include "puzzles/CircularDoorBehavior.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "core/VectorHelpers.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/CollisionCmp.h"
#include "puzzles/ColumnLog.h"
#include "puzzles/WardroveColumnBehavior.h"
#include "tweens/Tween.h"
#include <cstdio>

namespace
{
constexpr float GlowSeconds = 0.6f;
constexpr float TurnSeconds = 1.3f;
constexpr float SlideSeconds = 1.3f;
constexpr float TurnDegrees = -131.0f;
constexpr float SlideDistance = 26.5f;
constexpr float HalfGlowWhenLit = 0.35f;

// Gives null for a null object or one without a door, and the callbacks then do nothing.
CircularDoorBehavior* DoorOf(GameObject* object)
{
    return object ? object->Get<CircularDoorBehavior>() : nullptr;
}

/// A tween of a half that eases in and out and runs once unless told otherwise.
Tween* HalfTween(GameObject* half, const char* name, int type, float seconds)
{
    Tween* tween = CreateTween(half);
    tween->Name = name;
    tween->TweenType = type;
    tween->LoopType = LoopType::Once;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = seconds;
    return tween;
}

// The tween is given a pointer to the renderable's own alpha field, so that renderable must
// outlive the running tween.
Tween* GlowTween(GameObject* half, const char* name, float* alpha, int loopType)
{
    Tween* tween = HalfTween(half, name, TweenType::ValueTo, GlowSeconds);
    tween->Targets["y"] = alpha;
    tween->Amounts["y"] = 1.0f;
    tween->LoopType = loopType;
    tween->Start();
    return tween;
}
}

void OnCircularDoorRot1Complete(GameObject* door)
{
    // This null is the signal the Turning state waits for.
    if (CircularDoorBehavior* self = DoorOf(door))
        self->rot1Tween = nullptr;
}

void OnCircularDoorRot2Complete(GameObject* door)
{
    if (CircularDoorBehavior* self = DoorOf(door))
        self->rot2Tween = nullptr;
}

void OnCircularDoorPos1Complete(GameObject* door)
{
    if (CircularDoorBehavior* self = DoorOf(door))
        self->pos1Tween = nullptr;
}

void OnCircularDoorPos2Complete(GameObject* door)
{
    if (CircularDoorBehavior* self = DoorOf(door))
    {
        self->pos2Tween = nullptr;
        // The way opens here, when the slide has ended; the state already became Open when the
        // slide began.
        self->DisableCollision();
    }
}

void CircularDoorBehavior::Init()
{
    Behavior::Init();
    transform = owner ? owner->Get<Transform>() : nullptr;
    audio = owner ? owner->Get<AudioCmp>() : nullptr;
    renderable = owner ? owner->Get<RenderableSpecNormMultiTex>() : nullptr;
    state = CircularDoorState::Dark;
    lightRequest = shot = waiting = false;
    delayTimer = pauseTimer = 0.0f;
    // An empty core makes the next Update search the children again.
    core = half1 = half2 = nullptr;
    half1Renderable = half2Renderable = nullptr;
    loop1Tween = loop2Tween = begin1Tween = begin2Tween = nullptr;
    rot1Tween = rot2Tween = pos1Tween = pos2Tween = nullptr;
    // Drops the subscription of an earlier Init; overwriting the handler without this would leave
    // the old one registered and the event would arrive twice.
    Unsubscribe();
    if (EventManager* events = EventManager::Get())
    {
        handler = new EventHandlerType<CircularDoorBehavior>(this, &CircularDoorBehavior::OnWardroveActivate);
        events->Register(WardroveColumnBehavior::EventName, handler);
    }
}

void CircularDoorBehavior::Unsubscribe()
{
    // The event deletes the handler it is given back; forget it so it is never handed back twice.
    if (handler)
        if (EventManager* events = EventManager::Get())
            events->GetEvent(WardroveColumnBehavior::EventName).Unregister(handler);
    handler = nullptr;
}

void CircularDoorBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void CircularDoorBehavior::OnWardroveActivate(const std::string&, EventParams& params)
{
    // The delay runs out and the door lights within one Update, so testing for Dark is enough to
    // ignore an activation that comes after the lighting.
    if (state == CircularDoorState::Dark && params["ID"].intValue == ID)
        waiting = true;
}

void CircularDoorBehavior::FindParts()
{
    if (!owner)
        return;
    for (GameObject* child : owner->Children)
    {
        if (!child)
            continue;
        // When several children share a name, the last one is used.
        if (child->Name == "CircularDoor")
            core = child;
        else if (child->Name == "LDD1")
            half1 = child;
        else if (child->Name == "LDD2")
            half2 = child;
    }
    half1Renderable = half1 ? half1->Get<RenderableSpecNormMultiTex>() : nullptr;
    half2Renderable = half2 ? half2->Get<RenderableSpecNormMultiTex>() : nullptr;
}

void CircularDoorBehavior::Update(float dt)
{
    // Repeated each frame until the core turns up. The core alone decides this, so halves added
    // after it has been found are not picked up.
    if (!core)
        FindParts();
    if (waiting)
    {
        delayTimer += dt;
        // A Delay of 0 is met in the first Update after the event.
        if (delayTimer >= Delay)
        {
            lightRequest = true;
            waiting = false;
        }
    }
    switch (state)
    {
    case CircularDoorState::Dark:
        if (!lightRequest)
            break;
        LightUp();
        // Progress lines for the end-to-end run, which watches the door from outside.
        std::printf("CIRCULAR_DOOR_LIT\n");
        state = CircularDoorState::Lit;
        // A shot already flagged when the door lights up counts in this same Update; with a break
        // here it would be cleared below and lost.
        [[fallthrough]];
    case CircularDoorState::Lit:
        if (!shot)
            break;
        StartOpenRotation();
        std::printf("CIRCULAR_DOOR_OPENING\n");
        pauseTimer = 0.0f;
        if (Sound* opening = audio ? audio->GetSound("LD_opening.mp3") : nullptr)
            opening->Play();
        state = CircularDoorState::Turning;
        break;
    case CircularDoorState::Turning:
        // Only the first half's turn is waited for.
        if (!rot1Tween)
            state = CircularDoorState::Pausing;
        break;
    case CircularDoorState::Pausing:
        // The slide starts in the update after the one that fills the pause: with frames of 0.04
        // the timer reaches 0.16 in the fourth and the fifth starts the slide.
        if (pauseTimer < PauseSeconds)
            pauseTimer += dt;
        else
        {
            StartOpenSlide();
            state = CircularDoorState::Open;
        }
        break;
    default:
        break;
    }
    // Both requests last for one Update. A shot at a door that stays dark is dropped here and does
    // not open it later.
    lightRequest = false;
    shot = false;
}

void CircularDoorBehavior::LightUp()
{
    if (renderable)
        renderable->alphaText2 = renderable->alphaText3 = 1.0f;
    for (RenderableSpecNormMultiTex* half : {half1Renderable, half2Renderable})
        if (half)
        {
            // These start values must be written before the tweens below begin: the second texture
            // pulses between 0.35 and 1, and the third fades from 0 to 1.
            half->alphaText2 = HalfGlowWhenLit;
            half->alphaText3 = 0.0f;
        }
    // A missing half is only logged; the door still goes through its states and opens.
    if (!half1Renderable || !half2Renderable)
        ColumnLog::Once("a circular door needs the children \"LDD1\" and \"LDD2\" with a RenderableSpecNormMultiTex");
    StartUnlockLoop();
    StartOpeningFade();
    PlayResolveSound();
}

void CircularDoorBehavior::PlayResolveSound()
{
    // The sound belongs to the skybox, not to the door. A null at any link of this chain ends in
    // the same single log line.
    Factory* factory = Factory::Get();
    GameObject* skybox = factory ? factory->FindGameObjectByName("Skybox") : nullptr;
    auto* skyboxAudio = skybox ? skybox->Get<AudioCmp>() : nullptr;
    Sound* resolve = skyboxAudio ? skyboxAudio->GetSound("lvl_05_01_resolve.mp3") : nullptr;
    if (resolve)
        resolve->Play();
    else
        ColumnLog::Once("a circular door plays \"lvl_05_01_resolve.mp3\" from the \"Skybox\", which lacks it");
}

void CircularDoorBehavior::StartUnlockLoop()
{
    if (half1Renderable)
        loop1Tween = GlowTween(half1, "LDD1OpacityLoop", &half1Renderable->alphaText2, LoopType::PingPong);
    if (half2Renderable)
        loop2Tween = GlowTween(half2, "LDD2OpacityLoop", &half2Renderable->alphaText2, LoopType::PingPong);
}

// Runs alongside the pulse on the same half. The two do not disturb each other because this one
// drives alphaText3 and the pulse alphaText2.
void CircularDoorBehavior::StartOpeningFade()
{
    if (half1Renderable)
        begin1Tween = GlowTween(half1, "LDD1OpacityBegin", &half1Renderable->alphaText3, LoopType::Once);
    if (half2Renderable)
        begin2Tween = GlowTween(half2, "LDD2OpacityBegin", &half2Renderable->alphaText3, LoopType::Once);
}

void CircularDoorBehavior::StartOpenRotation()
{
    const glm::quat turn = EulerDegreesToQuat(glm::vec3(0.0f, 0.0f, TurnDegrees));
    auto makeTurn = [&](GameObject* half, const char* name, TweenCallback done) -> Tween* {
        if (!half)
            return nullptr;
        Tween* tween = HalfTween(half, name, TweenType::RotateBy, TurnSeconds);
        // RotateBy takes its amount as a quaternion in four parts. For -131 degrees about z, x and
        // y are 0, z is about -0.91 and w about 0.41.
        tween->Amounts["x"] = turn.x;
        tween->Amounts["y"] = turn.y;
        tween->Amounts["z"] = turn.z;
        tween->Amounts["w"] = turn.w;
        tween->OnComplete = done;
        // The callbacks look for the door's behaviour: left empty, the half's own object would be given.
        tween->OnCompleteObject = owner;
        tween->Start();
        return tween;
    };
    rot1Tween = makeTurn(half1, "LaserDoor1Rot", &OnCircularDoorRot1Complete);
    rot2Tween = makeTurn(half2, "LaserDoor2Rot", &OnCircularDoorRot2Complete);
}

void CircularDoorBehavior::StartOpenSlide()
{
    auto makeSlide = [&](GameObject* half, const char* name, float distance, TweenCallback done) -> Tween* {
        if (!half)
            return nullptr;
        Tween* tween = HalfTween(half, name, TweenType::MoveBy, SlideSeconds);
        tween->Amounts["x"] = distance;
        tween->OnComplete = done;
        tween->OnCompleteObject = owner;
        tween->Start();
        return tween;
    };
    // Opposite signs move the halves apart: 26.5 each way widens the distance between them by 53.
    pos1Tween = makeSlide(half1, "LaserDoor1Pos", SlideDistance, &OnCircularDoorPos1Complete);
    pos2Tween = makeSlide(half2, "LaserDoor2Pos", -SlideDistance, &OnCircularDoorPos2Complete);
    // Without a second half nothing would ever open the way.
    if (!pos2Tween)
        DisableCollision();
}

void CircularDoorBehavior::DisableCollision()
{
    if (auto* collision = core ? core->Get<CollisionCmp>() : nullptr)
    {
        // The component stays on the core and only its resolving is switched off. The line for the
        // end-to-end run is printed just when that really happened.
        collision->ResolveCollision = false;
        std::printf("CIRCULAR_DOOR_OPEN\n");
    }
    else
        ColumnLog::Once("a circular door needs a child \"CircularDoor\" with a CollisionCmp");
}
