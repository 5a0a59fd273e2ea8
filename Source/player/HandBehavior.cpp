/*
 * Moves the hand in front of the camera: it picks a pose, adds offsets for walking, jumping,
 * landing, sway and tremor, and turns the joints. Tweens write into plain fields of the hand, and
 * Update sums those fields in Place and Orient, so several motions can run at once without
 * fighting over the transform. The tween callbacks find the hand through its object, clear the
 * matching tween pointer and start a follow-up motion where there is one, so a null pointer means
 * that motion is not running. Init must run before Update, since it finds the objects and sets the
 * resting values.
 */
#include "player/HandBehavior.h"

#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "core/VectorHelpers.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Light.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "player/PlayerBehavior.h"
#include "tweens/Tween.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <cstdlib>

namespace
{
// Tween callbacks receive only a GameObject, so they reach the hand through this. The result can
// be null, and callers must test it.
HandBehavior* HandOf(GameObject* object)
{
    return object ? object->Get<HandBehavior>() : nullptr;
}

void OnHandPoseComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
        hand->poseTween = nullptr;
}

void OnHandWalkOutComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
    {
        // Cleared first, so that StartWalkBob does not call Remove on the tween that has just
        // finished.
        hand->walkTween = nullptr;
        hand->Walk2ToWalk();
    }
}

void OnHandWalkBackComplete(GameObject* object)
{
    HandBehavior* hand = HandOf(object);
    if (!hand)
        return;
    hand->walkTween = nullptr;
    // The bob swings out again only while the player still walks on the ground. Otherwise
    // walkTween stays null, and UpdateIdleWalk can start a new bob later.
    if (hand->player && hand->player->moveState == 2 && !hand->airActive && !hand->landingActive)
        hand->WalkToWalk2();
}

/// The bob gives way to aiming and shooting: it returns to rest in a quarter second.
void OnHandWalkUpdate(GameObject* object)
{
    HandBehavior* hand = HandOf(object);
    if (!hand || !hand->player)
        return;
    const bool walking = hand->player->moveState == 2;
    if (hand->pose == HandAim || (walking && hand->RightShotRequestedOrAnimating()) ||
        (!walking && hand->ShotRequestedOrAnimating()))
        hand->Walk2ToWalkShort();
}

void OnHandWalkStopComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
        hand->walkTween = nullptr;
}

void OnHandAirGoComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
    {
        hand->airTween = nullptr;
        hand->StartAirCome();
    }
}

void OnHandAirComeComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
        hand->airTween = nullptr;
}

void OnHandAirFallGoComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
    {
        hand->landingTween = nullptr;
        hand->StartLandingCome();
    }
}

void OnHandAirFallComeComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
        hand->landingTween = nullptr;
}

glm::quat Product(const glm::quat& a, const glm::quat& b)
{
    return a * b;
}

// The vec4 holds x, y, z, w while the quaternion constructor takes w first, hence the changed
// order.
glm::quat Normalized(const glm::quat& q)
{
    const glm::vec4 n = NormalizeVec4(glm::vec4(q.x, q.y, q.z, q.w));
    return glm::quat(n.w, n.x, n.y, n.z);
}

// Takes the pointer by reference so the field itself becomes null, which is how the rest of the
// class sees that the motion has ended.
void RemoveTween(Tween*& tween)
{
    if (tween)
        tween->Remove();
    tween = nullptr;
}

// Looks the component up by name and checks its real type; a null object, a missing component or
// another type all give null.
template <class T>
T* ComponentOf(GameObject* object, const char* name)
{
    return object ? dynamic_cast<T*>(object->has(name)) : nullptr;
}
}

// The order must match the Part values, because Init stores what it finds under the same index
// that the other methods use as a Part.
const std::array<const char*, HandBehavior::PartCount>& HandBehavior::PartNames()
{
    // The first name is split after \xF1 because a hex escape takes in every hex digit that
    // follows, and "eca" would be read as part of it. In "Finger_Me\xF1ique" the next letter is no
    // hex digit, so no split is needed.
    static const std::array<const char*, PartCount> names = {
        "Mu\xF1" "eca", "Pieza_Rotatoria1", "Pieza_Rotatoria2", "debajo_palma1", "debajo_palma2",
        "Finger_Anular", "Finger_Corazon", "Finger_Indice", "Finger_Me\xF1ique", "Finger_Pulgar", "Tapa_palma"};
    return names;
}

void HandBehavior::Init()
{
    Behavior::Init();
    transform = owner->Get<Transform>();
    renderable = ComponentOf<RenderableSpecNormMultiTex>(owner, "RenderableSpecNormMultiTex");
    light = owner->Get<Light>();
    camera = GraphicsManager::Get() ? &GraphicsManager::Get()->GetCurrentCamera() : nullptr;
    Factory* factory = Factory::Get();
    GameObject* playerObject = factory ? factory->FindGameObjectByName("Player") : nullptr;
    player = playerObject ? playerObject->Get<PlayerBehavior>() : nullptr;
    // A part that is not found leaves null entries, so loops over the parts have to test each one.
    for (int i = 0; i < PartCount; ++i)
    {
        GameObject* part = factory ? factory->FindGameObjectByName(PartNames()[i]) : nullptr;
        partRenderables[i] = ComponentOf<RenderableSpecNormMultiTex>(part, "RenderableSpecNormMultiTex");
        partTransforms[i] = part ? part->Get<Transform>() : nullptr;
    }
    BendFingers();
    // A missing part rests at the identity rotation, so the rest fields always hold a valid value.
    auto rest = [this](Part part) {
        return partTransforms[part] ? partTransforms[part]->rotation : glm::quat(1, 0, 0, 0);
    };
    wristRest = rest(Wrist);
    lowerPalm1Rest = rest(LowerPalm1);
    lowerPalm2Rest = rest(LowerPalm2);
    ResetFields();
    // The hand hangs right in front of the eye: its shadow would fall across the view.
    if (renderable)
        renderable->CastShadow = false;
    for (RenderableSpecNormMultiTex* part : partRenderables)
        if (part)
            part->CastShadow = false;
}

// Sets the fixed curl of the fingers, given in radians and converted for EulerDegreesToQuat: the
// thumb's values come to about 25, 10 and 60 degrees. The rotation is replaced but the scale is
// multiplied, so a second call would resize the fingers again.
void HandBehavior::BendFingers()
{
    struct Bend
    {
        Part part;
        glm::vec3 radians;
        float scale;
    };
    const Bend bends[] = {{Thumb, {0.4363323f, 0.1745329f, 1.0471976f}, 1.05f},
                          {Index, {0.0f, 0.3490659f, 0.3490659f}, 1.0f},
                          {Middle, {0.0f, 0.0717156f, 0.0f}, 1.0f},
                          {Ring, {0.0f, -0.4751833f, -0.3930656f}, 0.9f},
                          {Little, {0.0f, -0.4751833f, -0.5235988f}, 0.75f}};
    for (const Bend& bend : bends)
        if (Transform* finger = partTransforms[bend.part])
        {
            finger->rotation = EulerDegreesToQuat(glm::degrees(bend.radians));
            finger->scale *= bend.scale;
        }
}

// Puts the hand in the idle pose with no motion running. Tween pointers are only forgotten here,
// not removed, so this belongs before any tween is started.
void HandBehavior::ResetFields()
{
    const glm::quat identity(1, 0, 0, 0);
    wristX = wristY = wristZ = identity;
    lowerPalm1X = lowerPalm1Y = lowerPalm1Z = identity;
    lowerPalm2X = lowerPalm2Y = lowerPalm2Z = identity;
    poseTween = walkTween = glowTween = glow3Tween = nullptr;
    lidUpTween = lidDownTween = piece1UpTween = piece2UpTween = piece1DownTween = piece2DownTween = nullptr;
    piece1TurnTween = piece2TurnTween = pushTween = airTween = landingTween = nullptr;
    wristTweens.fill(nullptr);
    lowerPalm1Tweens.fill(nullptr);
    lowerPalm2Tweens.fill(nullptr);
    // These two angles and poseOffset below equal the targets of GoIdle, so the hand starts idle
    // without a tween.
    poseA = -17.0f;
    poseB = 13.5f;
    walkA = walkB = 0.0f;
    // Distances from the eye as Place uses them: x to the right, y downwards, z forwards.
    baseOffset = glm::vec3(0.7f, 0.65f, 1.9f);
    sway = lastSway = glm::vec2(0.0f);
    airOffset = landingOffset = tremorPhase = shotPush = 0.0f;
    poseOffset = glm::vec3(0.12f, 0.18f, -0.05f);
    walkOffset = glm::vec3(0.0f);
    pose = HandIdle;
    idleTimer = idleWait = shotTimer = 0.0f;
    lastJumpState = 0;
    airActive = landingActive = false;
    leftAnimActive = rightAnimActive = leftShotRequested = rightShotRequested = rightShotOnRaised = false;
    jointsStarted = leftBusy = rightBusy = hidden = false;
    handTremor = glm::vec2(0.0f);
    // Zero offsets make the first ShiftJointTremor(-1) in Update take nothing away.
    jointTremor.fill(glm::vec2(0.0f));
}

// Runs one frame in a fixed order: shots and state changes first, then the offsets, then the
// transforms built from them, and last the work that depends on the finished result.
void HandBehavior::Update(float dt)
{
    InputManager* input = InputManager::Get();
    if (input && input->KeyIsPressed(DIK_6))
        GoHidden();
    if (!jointsStarted)
    {
        StartJointTweens();
        jointsStarted = true;
    }
    idleTimer += dt;
    shotTimer += dt;
    // Takes last frame's tremor off the joints while jointTremor still holds the same values.
    // UpdateTremor overwrites them further down, and without this step the offsets would pile up
    // in the joint positions.
    ShiftJointTremor(-1.0f);
    // The right shot is updated only in frames where the left one reports false.
    if (!UpdateLeftShot())
        UpdateRightShot();
    // Has to come before CheckLanding, which overwrites the lastJumpState that this check compares
    // with.
    CheckJumpStart();
    CheckLanding();
    UpdateIdleWalk();
    UpdateSway(dt);
    UpdateTremor(dt);
    Place();
    Orient();
    RotateJoints();
    // Puts the new tremor on; the next Update takes exactly this amount off again.
    ShiftJointTremor(1.0f);
    CopyGlowToParts();
    if (player)
        player->handBusy = leftBusy || rightBusy;
    // Comes after Place so the beams start from this frame's hand position. A hidden hand updates
    // none.
    if (!hidden && player && transform)
        player->shooting.UpdateShotBeams(transform->position);
}

namespace
{
// Gives the common settings, a single run with eased start and end, but does not start the tween,
// so callers can still change it, as StartLandingGo does with the easing.
Tween* NewTweenOn(GameObject* object, const char* name, int type, float duration)
{
    Tween* tween = CreateTween(object);
    tween->Name = name;
    tween->TweenType = type;
    tween->LoopType = LoopType::Once;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = duration;
    return tween;
}
}

Tween* HandBehavior::NewTween(const char* name, int type, float duration)
{
    return NewTweenOn(owner, name, type, duration);
}

// The part must have been found by Init, since its transform is dereferenced without a test.
Tween* HandBehavior::NewPartTween(Part part, const char* name, int type, float duration)
{
    Tween* tween = NewTweenOn(partTransforms[part]->owner, name, type, duration);
    // The callbacks act on the hand, whichever object carries the tween.
    tween->OnCompleteObject = owner;
    return tween;
}

// Replaces the running pose tween, so two of them never write the same five values. The tween
// holds pointers into this object, which must therefore outlive it.
void HandBehavior::StartPose(const char* name, const glm::vec3& offset, float a, float b, float duration,
                             int newPose)
{
    RemoveTween(poseTween);
    Tween* tween = NewTween(name, TweenType::ValueTo, duration);
    tween->Targets["x"] = &poseOffset.x;
    tween->Targets["y"] = &poseOffset.y;
    tween->Targets["z"] = &poseOffset.z;
    tween->Targets["a"] = &poseA;
    tween->Targets["b"] = &poseB;
    tween->Amounts["x"] = offset.x;
    tween->Amounts["y"] = offset.y;
    tween->Amounts["z"] = offset.z;
    tween->Amounts["a"] = a;
    tween->Amounts["b"] = b;
    tween->OnComplete = &OnHandPoseComplete;
    poseTween = tween;
    tween->Start();
    // Set when the move starts, not when it ends. UpdateIdleWalk compares this value and would
    // otherwise restart the same tween every frame.
    pose = newPose;
}

void HandBehavior::GoIdle(float duration) { StartPose("HandGoIdle", {0.12f, 0.18f, -0.05f}, -17, 13.5f, duration, HandIdle); }
void HandBehavior::GoWalk(float duration) { StartPose("HandGoWalk", {-0.03f, 0.1f, 0.15f}, -45.25f, 28.75f, duration, HandWalk); }
void HandBehavior::GoShoot() { StartPose("HandGoShoot", {0.1f, -0.1f, 0.1f}, -45, 10, 0.15f, HandShoot); }
void HandBehavior::GoShrink() { StartPose("HandGoShrink", {0.1f, -0.1f, 0.1f}, -45, 10, 0.15f, HandShrink); }
// Reports the same pose as GoShrink but tilts less, -30 degrees against -45.
void HandBehavior::GoShrink2() { StartPose("HandGoShrink2", {0.1f, -0.05f, 0.05f}, -30, 8, 0.15f, HandShrink); }
void HandBehavior::GoAim() { StartPose("HandGoAim", {0.1f, 0.025f, 0.0f}, -25, 6, 0.3f, HandAim); }
// UpdateIdleWalk returns early in this pose, so it never brings the hand back by itself.
void HandBehavior::GoHidden() { StartPose("HandGoHidden", {0.26f, 1.16f, 0.01f}, 45, 20, 1.0f, HandHidden); }

// The wait is drawn at random and is either 1.5 or 2.0, so the aim pose does not always last
// equally long.
void HandBehavior::ResetIdleTimer()
{
    idleTimer = 0.0f;
    idleWait = 1.5f + 0.5f * static_cast<float>(std::rand() % 2);
}

// Starts one leg of the walking bob in place of the current one. onComplete decides what follows:
// the outward leg leads to the return, the return may lead outwards again, and the short return
// ends the bob.
void HandBehavior::StartWalkBob(const char* name, const glm::vec3& offset, float a, float b, float duration,
                                void (*onComplete)(GameObject*), bool withUpdate)
{
    RemoveTween(walkTween);
    Tween* tween = NewTween(name, TweenType::ValueTo, duration);
    tween->Targets["x"] = &walkOffset.x;
    tween->Targets["y"] = &walkOffset.y;
    tween->Targets["z"] = &walkOffset.z;
    tween->Targets["a"] = &walkA;
    tween->Targets["b"] = &walkB;
    tween->Amounts["x"] = offset.x;
    tween->Amounts["y"] = offset.y;
    tween->Amounts["z"] = offset.z;
    tween->Amounts["a"] = a;
    tween->Amounts["b"] = b;
    tween->OnComplete = onComplete;
    if (withUpdate)
        tween->OnUpdate = &OnHandWalkUpdate;
    walkTween = tween;
    tween->Start();
}

void HandBehavior::WalkToWalk2()
{
    StartWalkBob("HandWalkGoWalk2", {0.24f, 0.02f, -0.12f}, 10, -5, 0.5f, &OnHandWalkOutComplete, true);
}

void HandBehavior::Walk2ToWalk()
{
    StartWalkBob("HandWalk2GoWalk", glm::vec3(0.0f), 0, 0, 0.5f, &OnHandWalkBackComplete, true);
}

// Passes no update callback. OnHandWalkUpdate calls this method, and with the callback set it
// would replace the short return again on each update while the shot or aim lasts.
void HandBehavior::Walk2ToWalkShort()
{
    StartWalkBob("HandWalk2GoWalk", glm::vec3(0.0f), 0, 0, 0.25f, &OnHandWalkStopComplete, false);
}

namespace
{
// Drives a single value and returns the tween, so the caller can keep it in the field that its
// completion callback clears.
Tween* StartKick(Tween* tween, float* target, float amount, void (*onComplete)(GameObject*))
{
    tween->Targets["a"] = target;
    tween->Amounts["a"] = amount;
    tween->OnComplete = onComplete;
    tween->Start();
    return tween;
}
}

// The jump lifts the hand: Place subtracts its downward sum along the up axis, so an airOffset of
// -0.06 raises the hand by 0.06. OnHandAirGoComplete then starts the way back to 0.
void HandBehavior::StartAirGo()
{
    RemoveTween(airTween);
    airTween = StartKick(NewTween("HandAirGo", TweenType::ValueTo, 0.3525f), &airOffset, -0.06f,
                         &OnHandAirGoComplete);
}

void HandBehavior::StartAirCome()
{
    RemoveTween(airTween);
    airTween = StartKick(NewTween("HandAirCome", TweenType::ValueTo, 0.3525f), &airOffset, 0.0f,
                         &OnHandAirComeComplete);
}

// The opposite of the jump, since +0.06 lowers the hand. It dips in about 0.235 and comes back in
// 0.3525, and QuadOut makes the dip fastest at its start.
void HandBehavior::StartLandingGo()
{
    RemoveTween(landingTween);
    Tween* tween = NewTween("HandAirFallGo", TweenType::ValueTo, 0.2349997f);
    tween->EaseType = EaseType::QuadOut;
    landingTween = StartKick(tween, &landingOffset, 0.06f, &OnHandAirFallGoComplete);
}

void HandBehavior::StartLandingCome()
{
    RemoveTween(landingTween);
    landingTween = StartKick(NewTween("HandAirFallCome", TweenType::ValueTo, 0.3525f), &landingOffset, 0.0f,
                             &OnHandAirFallComeComplete);
}

void HandBehavior::CheckJumpStart()
{
    if (!player)
        return;
    // Fires only in the frame where the state goes from 0 to 1, because lastJumpState is renewed
    // every frame.
    if (lastJumpState == 0 && player->jumpState == 1)
        StartAirGo();
    airActive = airTween != nullptr;
}

void HandBehavior::CheckLanding()
{
    if (!player)
        return;
    // Short drops are ignored: 5 frames in the air give no dip, 6 do.
    if (lastJumpState == 2 && player->jumpState == 0 && player->airFrames > 5)
        StartLandingGo();
    // OnHandWalkBackComplete reads this flag and airActive, so no new bob leg is chained on during
    // a jump or landing motion.
    landingActive = landingTween != nullptr;
    lastJumpState = player->jumpState;
}

// Chooses among walk, aim and idle, in that order of priority. Hidden and shooting hands are left
// alone, since a new pose here would replace the tween they are using.
void HandBehavior::UpdateIdleWalk()
{
    if (!player || pose == HandHidden || ShotRequestedOrAnimating())
        return;
    if (player->moveState == 2)
    {
        // The walk pose comes first, and the bob can begin from the next frame on, once no bob
        // tween is left and the player moves fast enough.
        if (pose != HandWalk)
            GoWalk(0.6f);
        else if (!walkTween && player->IsMovingFast())
            WalkToWalk2();
        return;
    }
    // Ten frames on target raise the hand to aim. Once it is there the target no longer counts in
    // this method, and only the timer restarted here ends the pose.
    if (player->shooting.framesOnTarget >= 10 && pose != HandAim)
    {
        ResetIdleTimer();
        GoAim();
    }
    else if (pose == HandAim)
    {
        if (idleTimer > idleWait)
            GoIdle(0.75f);
    }
    else if (pose != HandIdle)
        GoIdle(pose == HandWalk ? 0.75f : 0.3f);
}

void HandBehavior::UpdateSway(float dt)
{
    const float yaw = camera ? camera->previousYawStep : 0.0f;
    const float pitch = camera ? camera->previousPitchStep : 0.0f;
    const glm::vec2 raw(5.0f * yaw, 5.0f * pitch);
    const float follow = std::pow(0.5f, 300.0f * dt);
    sway = lastSway + follow * (raw - lastSway);
    const float k = std::pow(0.5f, 50.0f * dt);
    // A soft limit: the part of the value beyond the limit shrinks by the factor k instead of
    // being cut off. With dt 0.02, k is 0.5, so a sideways sway of 0.41 becomes 0.21 + 0.5 * 0.20
    // = 0.31.
    auto soften = [k](float value, float limit) {
        if (value > limit)
            return limit + k * (value - limit);
        if (value < -limit)
            return -limit + k * (value + limit);
        return value;
    };
    sway.x = soften(sway.x, 0.21f);
    sway.y = soften(sway.y, 0.16f);
    lastSway = sway;
}

namespace
{
/// The eight trembling joints, in the order of the tremor phases.
constexpr HandBehavior::Part TremblingParts[HandBehavior::TremblingJoints] = {
    HandBehavior::Thumb, HandBehavior::Index, HandBehavior::Middle, HandBehavior::Ring,
    HandBehavior::Little, HandBehavior::Wrist, HandBehavior::LowerPalm1, HandBehavior::LowerPalm2};

// Traces a closed looping path from sines of different frequency. Neither coordinate can exceed
// 2.5 times size, so the hand strays at most 0.025 and a joint 0.0175.
glm::vec2 Tremor(float phase, float size)
{
    return glm::vec2((1.5f * std::cos(phase) - std::cos(3.0f * phase)) * size,
                     (1.5f * std::sin(phase) - std::sin(7.0f * phase)) * size);
}
}

void HandBehavior::UpdateTremor(float dt)
{
    tremorPhase += 0.3f * dt;
    handTremor = Tremor(tremorPhase, 0.01f);
    // Each joint runs 0.25 further along the path than the one before, from 0.25 for the thumb to
    // 2.0 for the second lower palm piece, so they do not tremble in step.
    for (int k = 0; k < TremblingJoints; ++k)
        jointTremor[k] = Tremor(tremorPhase + 0.25f * static_cast<float>(k + 1), 0.007f);
}

// Changes the joint positions in place, so every call with 1 must be undone by one with -1 before
// jointTremor changes.
void HandBehavior::ShiftJointTremor(float sign)
{
    for (int k = 0; k < TremblingJoints; ++k)
        if (Transform* joint = partTransforms[TremblingParts[k]])
        {
            joint->position.x += sign * jointTremor[k].x;
            joint->position.y += sign * jointTremor[k].y;
        }
}

void HandBehavior::Place()
{
    if (!transform || !camera || !player)
        return;
    // The eye is taken 10 units above the player's previousPosition, not from the camera itself.
    const glm::vec3 eye = player->previousPosition + glm::vec3(0.0f, 10.0f, 0.0f);
    const glm::vec3 f = NormalizeVec3(camera->direction);
    const glm::vec3 b = -f;
    // Removes from the world's up the part that lies along b, which leaves an axis at right angles
    // to the view. Looking along (0, 0, -1) gives u (0, 1, 0) and right (1, 0, 0).
    const glm::vec3 u = NormalizeVec3(glm::vec3(0.0f, 1.0f, 0.0f) - b * b.y);
    const glm::vec3 right = glm::cross(u, b);
    // Each source of motion adds to one of three distances. At rest in the idle pose, without
    // tremor, they are 1.9 - 0.05 = 1.85 forward, 0.65 + 0.18 = 0.83 down and 0.7 + 0.12 = 0.82 to
    // the side.
    const float forward = baseOffset.z + shotPush + poseOffset.z + walkOffset.z;
    const float down = baseOffset.y + sway.y + airOffset + landingOffset + handTremor.y + poseOffset.y + walkOffset.y;
    const float side = baseOffset.x + sway.x + handTremor.x + poseOffset.x + walkOffset.x;
    transform->position = eye + forward * f - down * u + side * right;
}

// Tilts the camera's backward direction by the pose and bob angles, builds three axes around the
// result and turns them into a quaternion.
void HandBehavior::Orient()
{
    if (!transform || !camera)
        return;
    const glm::vec3 up = camera->up;
    const glm::vec3 back = -camera->direction;
    const float alpha = glm::radians(poseA + walkA);
    const float beta = glm::radians(poseB + walkB);
    const glm::vec3 tiltAxis = glm::cross(back, up);
    const glm::vec4 a = NormalizeVec4(glm::vec4(std::sin(alpha / 2) * tiltAxis, std::cos(alpha / 2)));
    const glm::vec4 b = NormalizeVec4(glm::vec4(std::sin(beta / 2) * up, std::cos(beta / 2)));
    const glm::quat qa(a.w, a.x, a.y, a.z), qb(b.w, b.x, b.y, b.z);
    // In this product qb acts first: the vector turns about the camera's up by beta, and then
    // about the sideways axis by alpha.
    const glm::quat q = Normalized(Product(qa, qb));
    const glm::quat turned = q * glm::quat(0.0f, back.x, back.y, back.z) * glm::conjugate(q);
    const glm::vec3 z = NormalizeVec3(glm::vec3(turned.x, turned.y, turned.z));
    // Takes away the part of up that lies along z, so the three axes are at right angles and the
    // matrix is a pure rotation.
    const glm::vec3 y = NormalizeVec3(up - z * glm::dot(z, up));
    const glm::vec3 x = glm::cross(y, z);
    // Rows and columns as written: m[row][column], the columns being the hand's axes.
    const float m00 = x.x, m01 = y.x, m02 = z.x;
    const float m10 = x.y, m11 = y.y, m12 = z.y;
    const float m20 = x.z, m21 = y.z, m22 = z.z;
    const float trace = m00 + m11 + m22;
    // 1 + trace equals 4 * w * w and falls to zero at a half turn, where the divisions by w below
    // would fail. The hand then keeps its previous rotation.
    if (1.0f + trace <= 0.0f)
        return;
    const float w = 0.5f * std::sqrt(1.0f + trace);
    if (w == 0.0f)
        return;
    // For a rotation matrix the difference m21 - m12 equals 4 * w * x, and likewise for y and z,
    // so dividing by 4 * w gives the components.
    const glm::vec4 rotation = NormalizeVec4(
        glm::vec4((m21 - m12) / (4 * w), (m02 - m20) / (4 * w), (m10 - m01) / (4 * w), w));
    transform->rotation = glm::quat(rotation.w, rotation.x, rotation.y, rotation.z);
}

// Swings one helper quaternion back and forth between identity and the given turn. It writes to a
// field of the hand, not to the joint, so that RotateJoints can combine three such swings. A
// missing part gets no tween and its field stays at identity.
void HandBehavior::StartJointTween(Part part, glm::quat& target, const char* name, const glm::vec3& degrees,
                                   float duration, Tween*& field)
{
    if (!partTransforms[part])
        return;
    Tween* tween = CreateTween(partTransforms[part]->owner);
    tween->Name = name;
    tween->TweenType = TweenType::QuatFromIdentity;
    tween->LoopType = LoopType::PingPong;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = duration;
    const glm::quat q = EulerDegreesToQuat(degrees);
    tween->Targets["x"] = &target.x;
    tween->Targets["y"] = &target.y;
    tween->Targets["z"] = &target.z;
    tween->Targets["w"] = &target.w;
    tween->Amounts["x"] = q.x;
    tween->Amounts["y"] = q.y;
    tween->Amounts["z"] = q.z;
    tween->Amounts["w"] = q.w;
    field = tween;
    tween->Start();
}

// The axes of each joint have different durations, which keeps their swings out of step. Call it
// once only: a second call would start another set writing to the same fields.
void HandBehavior::StartJointTweens()
{
    StartJointTween(Wrist, wristZ, "RotationMunecaZ", {0, 0, 270}, 4.0f, wristTweens[2]);
    StartJointTween(Wrist, wristY, "RotationMunecaY", {0, 10, 0}, 6.0f, wristTweens[1]);
    StartJointTween(Wrist, wristX, "RotationMunecaX", {10, 0, 0}, 8.0f, wristTweens[0]);
    StartJointTween(LowerPalm1, lowerPalm1Z, "RotationDP1Z", {0, 0, 22.5f}, 3.0f, lowerPalm1Tweens[2]);
    StartJointTween(LowerPalm1, lowerPalm1Y, "RotationDP1Y", {0, 270, 0}, 9.0f, lowerPalm1Tweens[1]);
    StartJointTween(LowerPalm1, lowerPalm1X, "RotationDP1X", {10, 0, 0}, 4.0f, lowerPalm1Tweens[0]);
    StartJointTween(LowerPalm2, lowerPalm2Z, "RotationDP2Z", {0, 0, -22.5f}, 3.0f, lowerPalm2Tweens[2]);
    StartJointTween(LowerPalm2, lowerPalm2Y, "RotationDP2Y", {0, 270, 0}, 6.0f, lowerPalm2Tweens[1]);
    StartJointTween(LowerPalm2, lowerPalm2X, "RotationDP2X", {10, 0, 0}, 8.0f, lowerPalm2Tweens[0]);
}

// Builds each rotation afresh from the rest pose, so no error adds up over the frames. The rest
// rotation acts first, then z, y and x. Normalising keeps each factor a pure rotation even if the
// tweened components are not of unit length.
void HandBehavior::RotateJoints()
{
    auto turn = [](Transform* joint, const glm::quat& x, const glm::quat& y, const glm::quat& z,
                   const glm::quat& rest) {
        if (joint)
            joint->rotation = Normalized(Normalized(x) * Normalized(y) * Normalized(z) * rest);
    };
    turn(partTransforms[Wrist], wristX, wristY, wristZ, wristRest);
    turn(partTransforms[LowerPalm1], lowerPalm1X, lowerPalm1Y, lowerPalm1Z, lowerPalm1Rest);
    turn(partTransforms[LowerPalm2], lowerPalm2X, lowerPalm2Y, lowerPalm2Z, lowerPalm2Rest);
}

// The values of the hand's own renderable rule: a different value set on a single part lasts only
// until the next Update.
void HandBehavior::CopyGlowToParts()
{
    if (!renderable)
        return;
    for (RenderableSpecNormMultiTex* part : partRenderables)
        if (part)
        {
            part->alphaText2 = renderable->alphaText2;
            part->alphaText3 = renderable->alphaText3;
        }
}
