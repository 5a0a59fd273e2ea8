/*
 * Runs a door as a small state machine whose slow steps are tweens. Callers raise request flags,
 * Update turns them into state changes once a frame, and tween callbacks carry the sequence on in
 * between. Wing 2's tweens drive the chain, except that Update waits for wing 1's rotation to end
 * before the pause. Opening runs two fades, a rotation, a pause and a slide; closing slides back
 * and then rotates back, because the moves are relative and must undo one another. A shared list
 * of doors lets triggers find theirs by ID.
 */
#include "player/LaserDoorBehavior.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "core/VectorHelpers.h"
#include "environment/FlashWallsBehavior.h"
#include "flow/ProgressBarBehavior.h"
#include "objects/ComponentFields.h"
#include "objects/ComponentWriter.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "physics/CollisionCmp.h"
#include "tweens/Tween.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Non-owning pointers: Init adds a door, Terminate or the destructor takes it out.
std::vector<LaserDoorBehavior*> laserDoors;

// Opening and closing use these amounts with opposite signs. The wing tweens are relative, so
// changing one direction alone would leave the wings displaced after a full cycle.
constexpr float WingTurnDegrees = 131.0f;
constexpr float WingSlide = 26.5f;
// From the shot to a free passage takes two fades of 0.3 s, a turn of 1.3 s, the pause of 0.15 s
// and a slide of 1.3 s: about 3.35 s, plus the frames lost between steps.
constexpr float WingMoveSeconds = 1.3f;
constexpr float FadeSeconds = 0.3f;
constexpr float PauseSeconds = 0.15f;

// The callbacks receive the door's owner, set as OnCompleteObject, and not the wing that moved. An
// object without the behaviour makes the callback do nothing.
LaserDoorBehavior* DoorOf(GameObject* object) { return object ? object->Get<LaserDoorBehavior>() : nullptr; }

void OnLaserDoorFirstFadeComplete(GameObject* object)
{
    if (LaserDoorBehavior* door = DoorOf(object))
        door->StartOpeningFade2();
}
void OnLaserDoorSecondFadeComplete(GameObject* object)
{
    if (LaserDoorBehavior* door = DoorOf(object))
        door->StartOpenRotation();
}
// Clearing rotation1Tween is the signal Update waits for to leave Opening.
void OnLaserDoorRotation1Complete(GameObject* object)
{
    if (LaserDoorBehavior* door = DoorOf(object))
        door->rotation1Tween = nullptr;
}
void OnLaserDoorRotation2Complete(GameObject* object)
{
    if (LaserDoorBehavior* door = DoorOf(object))
        door->rotation2Tween = nullptr;
}
void OnLaserDoorSlide1Complete(GameObject* object)
{
    if (LaserDoorBehavior* door = DoorOf(object))
        door->slide1Tween = nullptr;
}
// The passage becomes free here, at the end of wing 2's slide, although state has been Open since
// the slide began.
void OnLaserDoorOpened(GameObject* object)
{
    if (LaserDoorBehavior* door = DoorOf(object))
    {
        door->slide2Tween = nullptr;
        door->SetCollision(false);
        door->ReportOpen();
    }
}
void OnLaserDoorCloseSlideComplete(GameObject* object)
{
    if (LaserDoorBehavior* door = DoorOf(object))
    {
        door->slide2Tween = nullptr;
        door->StartCloseRotation();
    }
}
// With a second wing, Locked returns at the end of the closing turn; requests raised before that
// are dropped by Update, not answered late.
void OnLaserDoorClosed(GameObject* object)
{
    if (LaserDoorBehavior* door = DoorOf(object))
    {
        door->rotation2Tween = nullptr;
        door->state = LaserDoorBehavior::Locked;
    }
}
// A tween that finished without a callback of its own must not be removed later through a stale pointer.
void ForgetFade1(GameObject* object)
{
    if (LaserDoorBehavior* door = DoorOf(object))
        door->fade1Tween = nullptr;
}
}

LaserDoorBehavior::~LaserDoorBehavior()
{
    // Covers a door destroyed without Terminate; after Terminate there is nothing left to erase.
    laserDoors.erase(std::remove(laserDoors.begin(), laserDoors.end(), this), laserDoors.end());
}

// Hands out the live list, so a caller must not initialise or terminate doors while iterating over
// it.
const std::vector<LaserDoorBehavior*>& LaserDoorBehavior::AllDoors() { return laserDoors; }

void LaserDoorBehavior::Init()
{
    Behavior::Init();
    renderable = owner->Get<RenderableSpecNormMultiTex>();
    state = Locked;
    openRequested = shot = false;
    unlockLoopTween = fade1Tween = fade2Tween = rotation1Tween = rotation2Tween = slide1Tween = slide2Tween = nullptr;
    core = wing1 = wing2 = nullptr;
    wing1Renderable = wing2Renderable = nullptr;
    laserDoors.push_back(this);
    startUnlockedApplied = false;
    // Gives back a handler left by an earlier Init before a new one is made; otherwise the door
    // would answer the same event twice.
    Unsubscribe();
    if (EventManager* events = EventManager::Get())
    {
        triggerHandler = new EventHandlerType<LaserDoorBehavior>(this, &LaserDoorBehavior::OnTriggerActivate);
        events->Register("TriggerActivate", triggerHandler);
    }
}

void LaserDoorBehavior::Unsubscribe()
{
    // The event deletes the handler it is given back; forget it so it is never handed back twice.
    if (triggerHandler)
        if (EventManager* events = EventManager::Get())
            events->GetEvent("TriggerActivate").Unregister(triggerHandler);
    triggerHandler = nullptr;
}

void LaserDoorBehavior::Terminate()
{
    auto found = std::find(laserDoors.begin(), laserDoors.end(), this);
    if (found != laserDoors.end())
        laserDoors.erase(found);
    Unsubscribe();
    Behavior::Terminate();
}

void LaserDoorBehavior::Deserialize(Serializer& reader)
{
    ComponentFields::ForEachChild(reader, [&](const std::string& tag) {
        if (tag == "ID")
        {
            // Repeated "ID" elements add up: each becomes one more trigger that must be on, and
            // starts off.
            LaserDoorTrigger trigger;
            ComponentFields::ReadInt(reader, trigger.id);
            triggers.push_back(trigger);
        }
        else if (tag == "StartUnlocked")
            ComponentFields::ReadBool(reader, StartUnlocked);
        else if (tag == "TriggerID")
            ComponentFields::ReadInt(reader, TriggerID);
    });
}

void LaserDoorBehavior::Serialize(Deserializer& writer)
{
    ComponentWriter w(writer, TypeName);
    w.Int("TriggerID", TriggerID);
    w.Bool("StartUnlocked", StartUnlocked);
    for (const LaserDoorTrigger& trigger : triggers)
        w.Int("ID", trigger.id);
}

LaserDoorBehavior* LaserDoorBehavior::FindByTriggerID(int id)
{
    // When two doors list the same ID, the one initialised first is returned and the other is not
    // switched.
    for (LaserDoorBehavior* door : laserDoors)
        for (const LaserDoorTrigger& trigger : door->triggers)
            if (trigger.id == id)
                return door;
    return nullptr;
}

// Call this on real changes: bars that are not full move by a step on each call, even if the ID
// was already in the requested state. LaserReceiverStaticBehavior keeps to this by calling on the
// edges of a hit.
void LaserDoorBehavior::SetTriggerState(LaserDoorBehavior* door, int id, bool on)
{
    if (!door)
        return;
    std::vector<FlashWallsBehavior*> walls;
    std::vector<ProgressBarBehavior*> bars;
    for (LaserDoorTrigger& trigger : door->triggers)
    {
        if (trigger.id == id)
        {
            trigger.on = on;
            // Tested after the new value is stored, so the last missing ID counts itself: with IDs
            // 1 and 2 on, switching 3 on raises the request. Switching an ID off does not take a
            // raised request back.
            const bool allOn = std::all_of(door->triggers.begin(), door->triggers.end(),
                                           [](const LaserDoorTrigger& t) { return t.on; });
            if (on && allOn)
                door->openRequested = true;
        }
        // Every ID of the door, switched or not: its walls and bars show the door as a whole.
        for (FlashWallsBehavior* wall : FlashWallsBehavior::FindById(trigger.id))
            walls.push_back(wall);
        for (ProgressBarBehavior* bar : ProgressBarBehavior::FindByID(trigger.id))
            bars.push_back(bar);
    }
    if (on && door->state == Locked)
        for (FlashWallsBehavior* wall : walls)
            wall->StartLeftLoop();
    if (door->triggers.empty())
        return;
    // A door with four IDs gives a step of 0.25, so four switches on take a bar's progress from 0
    // to 1. The return above keeps an empty list from dividing by zero.
    const float step = 1.0f / static_cast<float>(door->triggers.size());
    for (ProgressBarBehavior* bar : bars)
    {
        // A bar that is already full stays so (the always-full bars and a door whose IDs are all on).
        if (!bar->enabled || bar->Shown() == 1.0f)
            continue;
        bar->progress += on ? step : -step;
        bar->SetProgress(bar->progress);
    }
}

void LaserDoorBehavior::Update(float dt)
{
    // Searched again each frame until an "LDC" child exists; wings added after that are not picked
    // up.
    if (!core)
        FindParts();
    // Comes after FindParts so that the wing renderables are known when the glow is set, and
    // before the state tests so that a start-unlocked door can take a shot in the same frame.
    ApplyStartUnlocked();
    if (state == Locked && openRequested)
    {
        Unlock();
        state = Unlocked;
    }
    // Not an else of the unlock above: a door unlocked this frame starts opening at once if it was
    // also shot. The flag is accepted in Locked too, so whoever sets it decides whether the door
    // may open.
    if ((state == Locked || state == Unlocked) && shot)
    {
        StartOpeningFade();
        timer = 0.0f;
        state = Opening;
    }
    else if (state == Opening && !rotation1Tween)
        state = PauseBeforeSlide;
    else if (state == PauseBeforeSlide)
    {
        // The pause is counted in whole frames: with dt at 0.04, four updates bring timer to 0.16
        // and the fifth starts the slide.
        if (timer < PauseSeconds)
            timer += dt;
        else
        {
            StartOpenSlide();
            state = Open;
        }
    }
    // Requests last for one Update. A door that relocks while its triggers are still on therefore
    // waits for a fresh switch.
    openRequested = false;
    shot = false;
}

void LaserDoorBehavior::FindParts()
{
    // Looks at direct children, not deeper; if two share a name, the later one is kept.
    for (GameObject* child : owner->Children)
    {
        if (child->Name == "LDC")
            core = child;
        else if (child->Name == "LDD1")
        {
            wing1 = child;
            wing1Renderable = child->Get<RenderableSpecNormMultiTex>();
        }
        else if (child->Name == "LDD2")
        {
            wing2 = child;
            wing2Renderable = child->Get<RenderableSpecNormMultiTex>();
        }
    }
}

// Gives the same glow as Unlock, but without the resolve sound or the walls' right loop. The flag
// makes it a one-time step, so it does not unlock the door again after a closing.
void LaserDoorBehavior::ApplyStartUnlocked()
{
    if (!StartUnlocked || startUnlockedApplied)
        return;
    if (renderable)
    {
        renderable->alphaText2 = 1.0f;
        renderable->alphaText3 = 0.5f;
    }
    if (wing1Renderable)
        wing1Renderable->alphaText2 = wing1Renderable->alphaText3 = 0.0f;
    if (wing2Renderable)
    {
        wing2Renderable->alphaText2 = 0.35f;
        wing2Renderable->alphaText3 = 0.0f;
    }
    StartUnlockLoop();
    state = Unlocked;
    startUnlockedApplied = true;
}

void LaserDoorBehavior::Unlock()
{
    if (renderable)
    {
        renderable->alphaText2 = 1.0f;
        renderable->alphaText3 = 0.5f;
    }
    if (wing1Renderable)
        wing1Renderable->alphaText2 = wing1Renderable->alphaText3 = 0.0f;
    if (wing2Renderable)
    {
        wing2Renderable->alphaText2 = 0.35f;
        wing2Renderable->alphaText3 = 0.0f;
    }
    StartUnlockLoop();
    // A missing factory, Skybox, audio component or sound leaves the unlock silent but otherwise
    // complete.
    if (Factory* factory = Factory::Get())
        if (GameObject* skybox = factory->FindGameObjectByName("Skybox"))
            if (auto* audio = skybox->Get<AudioCmp>())
                if (Sound* resolve = audio->GetSound("lvl_05_01_resolve.mp3"))
                    resolve->Play();
    for (const LaserDoorTrigger& trigger : triggers)
        for (FlashWallsBehavior* wall : FlashWallsBehavior::FindById(trigger.id))
            wall->StartRightLoop();
}

Tween* LaserDoorBehavior::StartFade(GameObject* wing, float* target, const char* name, float amount, float duration,
                                    int loopType, void (*onComplete)(GameObject*))
{
    // A null result means that no callback will come either, so callers that rely on one must
    // handle it.
    if (!wing || !target)
        return nullptr;
    Tween* tween = CreateTween(wing);
    tween->Name = name;
    tween->TweenType = TweenType::ValueTo;
    // The tween works directly on the renderable's float, so the renderable must outlive it.
    tween->Targets["y"] = target;
    tween->Amounts["y"] = amount;
    tween->Duration = duration;
    tween->EaseType = EaseType::QuadInOut;
    tween->LoopType = loopType;
    tween->OnComplete = onComplete;
    tween->OnCompleteObject = owner;
    tween->Start();
    return tween;
}

Tween* LaserDoorBehavior::StartRotation(GameObject* wing, const char* name, float degreesZ,
                                        void (*onComplete)(GameObject*))
{
    if (!wing)
        return nullptr;
    // For -131 degrees about z the half angle is -65.5, giving about z = -0.91 and w = 0.415, with
    // x and y zero.
    const glm::quat q = EulerDegreesToQuat(glm::vec3(0.0f, 0.0f, degreesZ));
    Tween* tween = CreateTween(wing);
    tween->Name = name;
    tween->TweenType = TweenType::RotateBy;
    tween->Amounts["x"] = q.x;
    tween->Amounts["y"] = q.y;
    tween->Amounts["z"] = q.z;
    tween->Amounts["w"] = q.w;
    tween->Duration = WingMoveSeconds;
    tween->EaseType = EaseType::QuadInOut;
    tween->OnComplete = onComplete;
    tween->OnCompleteObject = owner;
    tween->Start();
    return tween;
}

Tween* LaserDoorBehavior::StartSlide(GameObject* wing, const char* name, float amountX,
                                     void (*onComplete)(GameObject*))
{
    if (!wing)
        return nullptr;
    Tween* tween = CreateTween(wing);
    tween->Name = name;
    tween->TweenType = TweenType::MoveBy;
    tween->Amounts["x"] = amountX;
    tween->Duration = WingMoveSeconds;
    tween->EaseType = EaseType::QuadInOut;
    tween->OnComplete = onComplete;
    tween->OnCompleteObject = owner;
    tween->Start();
    return tween;
}

void LaserDoorBehavior::StartUnlockLoop()
{
    // The pointer is kept so that StartOpeningFade and Close can remove the loop; it has no
    // callback that would clear it.
    if (wing2Renderable)
        unlockLoopTween = StartFade(wing2, &wing2Renderable->alphaText2, "LDD1OpacityLoop", 1.0f, 0.6f,
                                    LoopType::PingPong, nullptr);
}

void LaserDoorBehavior::StartOpeningFade()
{
    if (wing1Renderable)
        fade1Tween = StartFade(wing1, &wing1Renderable->alphaText3, "LDD1OpacityBegin", 0.6f, FadeSeconds,
                               LoopType::Once, &ForgetFade1);
    if (wing2Renderable)
        fade2Tween = StartFade(wing2, &wing2Renderable->alphaText3, "LDD2OpacityBegin", 0.6f, FadeSeconds,
                               LoopType::Once, &OnLaserDoorFirstFadeComplete);
    // The loop drives the same alphaText2 as the fade started below, so it goes first to keep two
    // tweens from writing one value.
    if (unlockLoopTween)
        unlockLoopTween->Remove();
    unlockLoopTween = nullptr;
    // Holds Update in Opening until StartOpenRotation sets the real pointer; a null here would end
    // that state during the fades. Without a second wing it is null, and the door goes on to the
    // pause in the next frame.
    rotation1Tween = fade2Tween;
    if (wing2Renderable)
        StartFade(wing2, &wing2Renderable->alphaText2, "LDD1OpacityLoop2", 0.6f, 0.6f, LoopType::Once, nullptr);
}

void LaserDoorBehavior::StartOpeningFade2()
{
    fade2Tween = nullptr;
    if (wing1Renderable)
        fade1Tween = StartFade(wing1, &wing1Renderable->alphaText3, "LDD1OpacityBegin", 0.4f, FadeSeconds,
                               LoopType::Once, &ForgetFade1);
    if (wing2Renderable)
        fade2Tween = StartFade(wing2, &wing2Renderable->alphaText3, "LDD2OpacityBegin", 0.4f, FadeSeconds,
                               LoopType::Once, &OnLaserDoorSecondFadeComplete);
}

void LaserDoorBehavior::StartOpenRotation()
{
    fade2Tween = nullptr;
    // Null when wing 1 is missing; Update then moves on to the pause without waiting for wing 2's
    // turn.
    rotation1Tween = StartRotation(wing1, "LaserDoor1Rot", -WingTurnDegrees, &OnLaserDoorRotation1Complete);
    rotation2Tween = StartRotation(wing2, "LaserDoor2Rot", -WingTurnDegrees, &OnLaserDoorRotation2Complete);
    PlayOwnSound("LD_opening.mp3");
}

void LaserDoorBehavior::StartOpenSlide()
{
    slide1Tween = StartSlide(wing1, "LaserDoor1Pos", WingSlide, &OnLaserDoorSlide1Complete);
    slide2Tween = StartSlide(wing2, "LaserDoor2Pos", -WingSlide, &OnLaserDoorOpened);
    // Without a second wing nothing completes the slide: open the passage at once.
    if (!slide2Tween)
    {
        SetCollision(false);
        ReportOpen();
    }
}

void LaserDoorBehavior::ReportOpen() const
{
    // A line for scripted play-throughs to wait on: the passage is free.
    std::printf("LASER_DOOR_OPEN %s\n", owner ? owner->Name.c_str() : "");
}

void LaserDoorBehavior::SetCollision(bool on)
{
    // Switches the collision response and keeps the component. PlayerBehavior::StopAgainstWalls
    // skips contacts whose flag is off, so an open core no longer cancels the player's speed.
    if (core)
        if (auto* collision = static_cast<CollisionCmp*>(core->has("CollisionCmp")))
            collision->ResolveCollision = on;
}

bool LaserDoorBehavior::CoreBlocks() const
{
    const CollisionCmp* collision = core ? static_cast<CollisionCmp*>(core->has("CollisionCmp")) : nullptr;
    // A missing core or collision component counts as blocking, so OnTriggerActivate ignores the
    // close event for such a door.
    return !collision || collision->ResolveCollision;
}

void LaserDoorBehavior::OnTriggerActivate(const std::string&, EventParams& params)
{
    // Closing answers to TriggerID, which is separate from the list of IDs that unlocks. The
    // hexagon event of LaserReceiverStaticBehavior shares the event name but has type 13, so it is
    // ignored here.
    if (params["EventType"].intValue != CloseEventType || params["ID"].intValue != TriggerID)
        return;
    // Only a door whose core exists and has opened the passage closes; during the opening the core still blocks.
    if (state != Open || CoreBlocks())
        return;
    Close();
}

void LaserDoorBehavior::Close()
{
    for (RenderableSpecNormMultiTex* glow : {renderable, wing1Renderable, wing2Renderable})
        if (glow)
            glow->alphaText2 = glow->alphaText3 = 0.0f;
    if (unlockLoopTween)
        unlockLoopTween->Remove();
    unlockLoopTween = nullptr;
    // Closing has no state of its own: it is Open with a solid core, and that pair makes
    // CoreBlocks reject a second close event.
    state = Open;
    SetCollision(true);
    StartCloseSlide();
    PlayOwnSound("LD_closing.ogg");
}

void LaserDoorBehavior::StartCloseSlide()
{
    slide1Tween = StartSlide(wing1, "LaserDoor1PosClose", -WingSlide, &OnLaserDoorSlide1Complete);
    slide2Tween = StartSlide(wing2, "LaserDoor2PosClose", WingSlide, &OnLaserDoorCloseSlideComplete);
    // Without a second wing no callback would arrive, so the turn starts now; StartCloseRotation
    // then finds no wing 2 either and sets Locked within this call.
    if (!slide2Tween)
        StartCloseRotation();
}

void LaserDoorBehavior::StartCloseRotation()
{
    rotation1Tween = StartRotation(wing1, "LaserDoor1RotClose", WingTurnDegrees, &OnLaserDoorRotation1Complete);
    rotation2Tween = StartRotation(wing2, "LaserDoor2RotClose", WingTurnDegrees, &OnLaserDoorClosed);
    if (!rotation2Tween)
        state = Locked;
}

void LaserDoorBehavior::PlayOwnSound(const char* name)
{
    if (auto* audio = owner->Get<AudioCmp>())
        if (Sound* sound = audio->GetSound(name))
            sound->Play();
}
