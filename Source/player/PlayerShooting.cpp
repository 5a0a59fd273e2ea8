/*
 * Casts a ray along the camera view to decide what the crosshair shows and what a click acts on,
 * then draws the shot from the hand. UpdateAim sets onTarget and aimedColumnRaised,
 * UpdateCrosshair starts or reverses tweens when onTarget changes, and a click runs Shoot, which
 * acts on the hit object and leaves pendingShot (1 left, 2 right) and shotEnd behind.
 * UpdateShotBeams later consumes these two, passes the request to the hand and takes a beam from
 * the reusable list. EndOfUpdate must come after UpdateAimAndClicks, or a change of target would
 * go unseen.
 */
#include "player/PlayerShooting.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "core/InputManager.h"
#include "core/VectorHelpers.h"
#include "graphics/Camera.h"
#include "graphics/Light.h"
#include "graphics/RenderableHUD.h"
#include "graphics/RenderableShoot.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "particles/ParticleEmitter.h"
#include "particles/ParticleSystem.h"
#include "physics/CollisionManager.h"
#include "physics/IShape.h"
#include "player/HandBehavior.h"
#include "player/LaserDoorBehavior.h"
#include "player/ObjectSounds.h"
#include "player/PlayerBehavior.h"
#include "player/ShootBehavior.h"
#include "puzzles/CircularDoorBehavior.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/SpecialColumnBehavior.h"
#include "puzzles/WardroveColumnBehavior.h"
#include "tweens/Tween.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace
{
constexpr const char* ShotSound = "player_shoot_generic.mp3";
constexpr float MissDistance = 600.0f;
constexpr float HandParticleReach = 10.0f;
constexpr float CrosshairRestAlpha = 0.75f;
constexpr float CrosshairTweenSeconds = 0.16f;
// The aim scale is one and a half times the rest scale on all three axes (0.132 * 1.5 = 0.198), so
// a change to one calls for the same change to the other.
const glm::vec3 CentreRestScale(0.132f, 0.234666f, -2.346666f);
const glm::vec3 CentreAimScale(0.198f, 0.352f, -3.52f);
/// Rest places (x, y) of the corners TL, TR, BL, BR; on a target they close in to (0, 0).
const glm::vec2 CornerRest[4] = {{-0.004f, 0.007111f}, {0.004f, 0.007111f}, {-0.004f, -0.007111f},
                                 {0.004f, -0.007111f}};
const char* const OpacityTweenNames[5] = {"hudCopacity", "hudTLopacity", "hudTRopacity", "hudBLopacity",
                                          "hudBRopacity"};
const char* const MoveTweenNames[5] = {"hudCscale", "hudTLmovement", "hudTRmovement", "hudBLmovement",
                                       "hudBRmovement"};

// Finds the shooting state from the object handed to a tween callback; null when the object or its
// PlayerBehavior is missing, so that a late callback does nothing.
PlayerShooting* ShootingOf(GameObject* playerObject)
{
    auto* player = playerObject ? playerObject->Get<PlayerBehavior>() : nullptr;
    return player ? &player->shooting : nullptr;
}

/// Each crosshair tween frees its own slot when it has run.
template <int Slot>
void ClearOpacitySlot(GameObject* playerObject)
{
    if (PlayerShooting* shooting = ShootingOf(playerObject))
        shooting->crosshairOpacityTween[Slot] = nullptr;
}

template <int Slot>
void ClearMoveSlot(GameObject* playerObject)
{
    if (PlayerShooting* shooting = ShootingOf(playerObject))
        shooting->crosshairMoveTween[Slot] = nullptr;
}

// The slot numbers follow the crosshair order, centre then TL, TR, BL, BR. Entry i of both
// callback tables must clear slot i, or a finished tween would empty another part's slot and leave
// its own pointer behind.
constexpr TweenCallback OnHudCOpacityComplete = &ClearOpacitySlot<0>;
constexpr TweenCallback OnHudTLOpacityComplete = &ClearOpacitySlot<1>;
constexpr TweenCallback OnHudTROpacityComplete = &ClearOpacitySlot<2>;
constexpr TweenCallback OnHudBLOpacityComplete = &ClearOpacitySlot<3>;
constexpr TweenCallback OnHudBROpacityComplete = &ClearOpacitySlot<4>;
constexpr TweenCallback OnHudCScaleComplete = &ClearMoveSlot<0>;
constexpr TweenCallback OnHudTLMovementComplete = &ClearMoveSlot<1>;
constexpr TweenCallback OnHudTRMovementComplete = &ClearMoveSlot<2>;
constexpr TweenCallback OnHudBLMovementComplete = &ClearMoveSlot<3>;
constexpr TweenCallback OnHudBRMovementComplete = &ClearMoveSlot<4>;
constexpr TweenCallback OpacityCallbacks[5] = {OnHudCOpacityComplete, OnHudTLOpacityComplete,
                                               OnHudTROpacityComplete, OnHudBLOpacityComplete,
                                               OnHudBROpacityComplete};
constexpr TweenCallback MoveCallbacks[5] = {OnHudCScaleComplete, OnHudTLMovementComplete, OnHudTRMovementComplete,
                                            OnHudBLMovementComplete, OnHudBRMovementComplete};

/// A door whose class carries its shot rules takes a shot while it is ready (state 1); until those rules
/// exist in the class the shot passes without effect.
template <class Door>
void ShootDoor(Door* door)
{
    if constexpr (requires { door->state; door->shot; })
    {
        if (door && door->state == 1)
            door->shot = true;
    }
}

// Compiles to an empty body for a class without Activate(). The test works only because this is a
// template: in an ordinary function the missing member would stop the build.
template <class Column>
void ActivateWardrobeColumn(Column* column)
{
    if constexpr (requires { column->Activate(); })
    {
        if (column)
            column->Activate();
    }
}

/// The behaviour of the hit object's parent, or null when there is no parent or it has none.
template <class T>
T* ParentBehavior(GameObject* hit)
{
    return hit && hit->Parent ? hit->Parent->Get<T>() : nullptr;
}

// Null for a null object, a missing component or one of another type, so callers need a single
// test.
template <class T>
T* ComponentOf(GameObject* object, const char* name)
{
    return object ? dynamic_cast<T*>(object->has(name)) : nullptr;
}
}

// The list is built on the first call and lives as long as the program, so the returned reference
// stays valid. Its order must match the tween tables, and entries 1 to 4 must match CornerRest[0]
// to CornerRest[3].
const std::array<const char*, PlayerShooting::CrosshairParts>& PlayerShooting::CrosshairNames()
{
    static const std::array<const char*, CrosshairParts> names = {"CrosshairC", "CrosshairTL", "CrosshairTR",
                                                                  "CrosshairBL", "CrosshairBR"};
    return names;
}

bool PlayerShooting::IsShootable(const std::string& name)
{
    // Whole names are compared, case included. A name that is not listed still gets the shot sound
    // and an end point from Shoot, but nothing acts on the object.
    static const char* const names[] = {"ColumnSB", "ColumnJP", "ColumnS", "ColumnAS", "ColumnAG", "ColumnC",
                                        "LDC", "ColumnW", "ColumnSL", "ColumnE", "ColumnEB", "CircularDoor"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool PlayerShooting::IsAimTarget(const std::string& name)
{
    static const char* const names[] = {"ColumnS", "ColumnAS", "ColumnC", "ColumnW", "ColumnSL", "ColumnSB",
                                        "ColumnJP", "ColumnE", "ColumnEB", "LDC", "CircularDoor"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

namespace
{
/// The column names whose raised state the aim reports (every column target but the door cores).
bool IsRaisableColumn(const std::string& name)
{
    return name != "LDC" && name != "CircularDoor" && PlayerShooting::IsAimTarget(name);
}
}

// Stores the owner before anything else needs it and forgets the cached crosshair parts and tweens
// without destroying them. The null centre entry is also what makes LayoutCrosshairUntilFound
// search again.
void PlayerShooting::Init(PlayerBehavior* owner)
{
    player = owner;
    clickLatch = 0;
    onTarget = wasOnTarget = false;
    framesOnTarget = 0;
    pendingShot = 0;
    crosshairHud.fill(nullptr);
    crosshairTransform.fill(nullptr);
    crosshairOpacityTween.fill(nullptr);
    crosshairMoveTween.fill(nullptr);
    Factory* factory = Factory::Get();
    GameObject* palm = factory ? factory->FindGameObjectByName("Palma") : nullptr;
    palmParticles = ComponentOf<ParticleSystem>(palm, "ParticleSystem");
    HideCrosshair();
}

void PlayerShooting::LayoutCrosshairUntilFound()
{
    // The centre's RenderableHUD doubles as the mark that the layout is done. The corner parts
    // must therefore exist by the time the centre does, since the search stops once the centre is
    // found.
    if (!crosshairHud[0])
        LayoutCrosshair();
}

// Aim runs before the clicks, so aimedColumnRaised still describes the column as it stood before
// this frame's shot; UpdateShotBeams relies on that. The latch is cleared only while the hand is
// free, and because the left button is asked first, a left and a right click in the same frame
// give one left shot.
void PlayerShooting::UpdateAimAndClicks()
{
    UpdateAim();
    UpdateCrosshair();
    if (!player->handBusy)
        clickLatch = 0;
    OnLeftClick();
    OnRightClick();
}

void PlayerShooting::OnLeftClick()
{
    if (MouseButtonIsTriggered(0) && clickLatch == 0)
    {
        // The latch is taken even when Shoot returns at once because the hand is busy; that click
        // is dropped, not queued.
        clickLatch = 1;
        Shoot(true);
    }
}

void PlayerShooting::OnRightClick()
{
    if (MouseButtonIsTriggered(1) && clickLatch == 0)
    {
        clickLatch = 2;
        Shoot(false);
    }
}

// Searches from the eye along the view as far as the camera's far plane. Without a camera it
// reports a miss and leaves hitPoint as the caller set it.
GameObject* PlayerShooting::CastViewRay(glm::vec3& hitPoint) const
{
    Camera* camera = player->camera;
    if (!camera)
        return nullptr;
    float distance = camera->farPlane;
    glm::vec4 normal(0.0f);
    IShape* shape = CollisionManager::RayCastFiltered(camera->direction, camera->eye, distance, hitPoint, normal,
                                                      player->collision, true);
    return shape ? shape->Owner() : nullptr;
}

// Carries out one click: sound, ray, then the effect on the object hit. The sound and pendingShot
// come before the object is judged, so a miss or a plain wall still makes the hand play its shot.
void PlayerShooting::Shoot(bool left)
{
    if (player->handBusy)
        return;
    ObjectSounds(player->owner).Play(ShotSound);
    glm::vec3 hitPoint(0.0f);
    GameObject* hit = CastViewRay(hitPoint);
    pendingShot = left ? 1 : 2;
    if (!hit)
    {
        const glm::vec3 body = player->transform ? player->transform->position : glm::vec3(0.0f);
        const glm::vec3 view = player->camera ? NormalizeVec3(player->camera->direction) : glm::vec3(0.0f);
        // A miss still needs an end point for the beam, so one is placed 600 units from the body
        // along the view: from (0, 2, 0) looking along +x it is (600, 2, 0).
        shotEnd = body + MissDistance * view;
        return;
    }
    shotEnd = hitPoint;
    const std::string& name = hit->GetName();
    if (!IsShootable(name))
        return;
    // The ray meets a child of the door, while the behaviour sits on its parent, hence
    // ParentBehavior here and for the circular door. The wardrobe column carries its own behaviour
    // and answers only to the left button.
    if (name == "LDC")
        ShootDoor(ParentBehavior<LaserDoorBehavior>(hit));
    else if (name == "CircularDoor")
        ShootDoor(ParentBehavior<CircularDoorBehavior>(hit));
    else if (name == "ColumnW")
    {
        if (left)
            ActivateWardrobeColumn(hit->Get<WardroveColumnBehavior>());
    }
    else
        ShootAtColumn(hit, name, left, hitPoint);
}

// Chooses the move from button and name. Left raises and right lowers, with two exceptions: a left
// shot at ColumnAG lowers it, and a right shot at ColumnAS moves nothing. A blocked column ignores
// both buttons, though pendingShot from Shoot stays set.
void PlayerShooting::ShootAtColumn(GameObject* hit, const std::string& name, bool left, const glm::vec3& hitPoint)
{
    auto* column = hit->Get<ColumnBehavior>();
    if (!column || column->Blocked)
        return;
    // This column kind only ever sinks, whichever button shoots it.
    if (left && name != "ColumnAG")
        RaiseColumn(hit, hitPoint);
    else if (name != "ColumnAS")
        LowerColumn(hit, hitPoint);
}

void PlayerShooting::RaiseColumn(GameObject* hit, const glm::vec3& hitPoint)
{
    // Used without a null test, here and in LowerColumn, because ShootAtColumn has already made
    // sure that the object has a ColumnBehavior.
    auto* column = hit->Get<ColumnBehavior>();
    // The report goes out before the move, while the column still shows the state the shot found.
    if (auto* special = hit->Get<SpecialColumnBehavior>())
        special->ReportRaisingShot();
    column->Grow(0.0f);
    shotEnd = hitPoint;
    pendingShot = 1;
}

void PlayerShooting::LowerColumn(GameObject* hit, const glm::vec3& hitPoint)
{
    auto* column = hit->Get<ColumnBehavior>();
    if (auto* special = hit->Get<SpecialColumnBehavior>())
        special->ReportLoweringShot();
    column->Shrink(0.0f);
    shotEnd = hitPoint;
    // Not redundant: a left click on ColumnAG arrives here with pendingShot 1 from Shoot, and must
    // become 2 so that the hand and the beam treat it as a lowering shot.
    pendingShot = 2;
}

void PlayerShooting::ClearAim()
{
    onTarget = false;
    framesOnTarget = 0;
    aimedColumnRaised = false;
}

// Recomputes the aim from a fresh ray. A blocked column counts like a miss, so the crosshair does
// not invite a shot that ShootAtColumn would refuse.
void PlayerShooting::UpdateAim()
{
    glm::vec3 hitPoint(0.0f);
    GameObject* hit = CastViewRay(hitPoint);
    auto* column = hit ? hit->Get<ColumnBehavior>() : nullptr;
    if (!hit || (column && column->Blocked))
    {
        ClearAim();
        return;
    }
    const std::string& name = hit->GetName();
    if (IsAimTarget(name))
    {
        // Counts unbroken frames on targets in general: moving straight from one target to another
        // does not restart it.
        ++framesOnTarget;
        onTarget = true;
    }
    else
    {
        onTarget = false;
        framesOnTarget = 0;
    }
    // False for doors, for names outside the aim list and for objects without a ColumnBehavior, so
    // a right shot at these draws no beam.
    aimedColumnRaised = IsRaisableColumn(name) && column && column->IsRaised();
}

void PlayerShooting::HideCrosshair()
{
    Factory* factory = Factory::Get();
    if (!factory)
        return;
    // Looks the parts up by name because Init has just emptied the cached pointers, and does not
    // store what it finds, so the first layout still takes place.
    for (const char* name : CrosshairNames())
        if (auto* hud = ComponentOf<RenderableHUD>(factory->FindGameObjectByName(name), "RenderableHUD"))
            hud->alpha = 0.0f;
}

// Caches the crosshair parts and puts them in their off-target look. A part that is not found is
// skipped and keeps its null entries, which hold UpdateCrosshair back.
void PlayerShooting::LayoutCrosshair()
{
    Factory* factory = Factory::Get();
    if (!factory)
        return;
    for (int i = 0; i < CrosshairParts; ++i)
    {
        GameObject* part = factory->FindGameObjectByName(CrosshairNames()[i]);
        if (!part)
            continue;
        crosshairHud[i] = ComponentOf<RenderableHUD>(part, "RenderableHUD");
        crosshairTransform[i] = part->Get<Transform>();
        if (crosshairHud[i])
            crosshairHud[i]->alpha = CrosshairRestAlpha;
    }
    if (crosshairTransform[0])
        crosshairTransform[0]->scale = CentreRestScale;
    for (int corner = 0; corner < 4; ++corner)
        if (Transform* transform = crosshairTransform[corner + 1])
        {
            // Only x and y are set; the depth the part came with is kept.
            transform->position.x = CornerRest[corner].x;
            transform->position.y = CornerRest[corner].y;
        }
}

void PlayerShooting::UpdateCrosshair()
{
    // The tween starters use every part's HUD and transform without a test, so one missing piece
    // keeps the whole crosshair still.
    for (int i = 0; i < CrosshairParts; ++i)
        if (!crosshairHud[i] || !crosshairTransform[i])
            return;
    // wasOnTarget holds last frame's value until EndOfUpdate. Off then on is a rising edge; on in
    // both frames is none, so tweens are not started anew each frame.
    const bool risingEdge = onTarget && !wasOnTarget;
    const bool fallingEdge = !onTarget && wasOnTarget;
    if (!risingEdge && !fallingEdge)
        return;
    // Tweens of the last change still running are turned round, so the crosshair runs back from where it is.
    if (AreCrosshairTweensReady())
    {
        ReverseCrosshairOpacityTweens();
        ReverseCrosshairMoveTweens();
    }
    else if (risingEdge)
    {
        StartCrosshairOpacityOn();
        StartCrosshairMoveOn();
    }
    else
    {
        StartCrosshairOpacityOff();
        StartCrosshairMoveOff();
    }
}

bool PlayerShooting::AreCrosshairTweensReady() const
{
    return std::all_of(crosshairOpacityTween.begin(), crosshairOpacityTween.end(),
                       [](const Tween* tween) { return tween != nullptr; });
}

void PlayerShooting::ReverseCrosshairOpacityTweens()
{
    // Flipping the flag, rather than setting it, lets the target be lost and found several times
    // within one run: each edge turns the tween round again.
    for (Tween* tween : crosshairOpacityTween)
        if (tween)
            tween->Reversed = !tween->Reversed;
}

void PlayerShooting::ReverseCrosshairMoveTweens()
{
    for (Tween* tween : crosshairMoveTween)
        if (tween)
            tween->Reversed = !tween->Reversed;
}

// On a target the parts fade to full alpha 1; off it they return to the 0.75 that LayoutCrosshair
// gave them.
void PlayerShooting::StartCrosshairOpacityOn() { StartOpacity(1.0f); }
void PlayerShooting::StartCrosshairOpacityOff() { StartOpacity(CrosshairRestAlpha); }
void PlayerShooting::StartCrosshairMoveOn() { StartMove(true); }
void PlayerShooting::StartCrosshairMoveOff() { StartMove(false); }

namespace
{
// Creates a tween on the crosshair part with the settings that all ten share. The completion
// object is the player, not the part, because the slot callbacks look for a PlayerBehavior on it.
// The part must not be null.
Tween* NewCrosshairTween(Transform* part, const char* name, int type, TweenCallback onComplete,
                         GameObject* playerObject)
{
    Tween* tween = CreateTween(part->owner);
    tween->Name = name;
    tween->TweenType = type;
    tween->LoopType = LoopType::Once;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = CrosshairTweenSeconds;
    tween->OnComplete = onComplete;
    tween->OnCompleteObject = playerObject;
    return tween;
}
}

void PlayerShooting::StartOpacity(float amount)
{
    for (int i = 0; i < CrosshairParts; ++i)
    {
        Tween* tween = NewCrosshairTween(crosshairTransform[i], OpacityTweenNames[i], TweenType::ValueTo,
                                         OpacityCallbacks[i], player->owner);
        // The tween writes straight into the HUD's alpha, so the HUD component must outlive it.
        tween->Targets["y"] = &crosshairHud[i]->alpha;
        tween->Amounts["y"] = amount;
        // The slot is filled before Start, so that a completion callback can never be followed by
        // a late store that leaves a finished tween in it.
        crosshairOpacityTween[i] = tween;
        tween->Start();
    }
}

void PlayerShooting::StartMove(bool on)
{
    const glm::vec3 scale = on ? CentreAimScale : CentreRestScale;
    Tween* centre = NewCrosshairTween(crosshairTransform[0], MoveTweenNames[0], TweenType::ScaleTo,
                                      MoveCallbacks[0], player->owner);
    centre->Amounts["x"] = scale.x;
    centre->Amounts["y"] = scale.y;
    centre->Amounts["z"] = scale.z;
    crosshairMoveTween[0] = centre;
    centre->Start();
    for (int corner = 0; corner < 4; ++corner)
    {
        const int part = corner + 1;
        // On a target all corners head for the same place: the top left one goes from (-0.004,
        // 0.007111) to (0, 0). No z amount is given, as in the layout.
        const glm::vec2 place = on ? glm::vec2(0.0f) : CornerRest[corner];
        Tween* move = NewCrosshairTween(crosshairTransform[part], MoveTweenNames[part], TweenType::MoveTo,
                                        MoveCallbacks[part], player->owner);
        move->Amounts["x"] = place.x;
        move->Amounts["y"] = place.y;
        crosshairMoveTween[part] = move;
        move->Start();
    }
}

// First ties the active beams to the hand's new position, then turns a pending shot into a hand
// request and perhaps a beam. A mode 1 beam starts at the hand and a mode 2 beam ends there, so a
// different end is moved for each; the ShootBehavior gets the same point to keep its light on the
// line.
void PlayerShooting::UpdateShotBeams(const glm::vec3& hand)
{
    for (GameObject* beam : shotBeams)
    {
        auto* renderable = ComponentOf<RenderableShoot>(beam, "RenderableShoot");
        auto* mover = beam->Get<ShootBehavior>();
        if (!renderable || !renderable->active)
            continue;
        if (renderable->mode == 1)
        {
            renderable->start = hand;
            if (mover)
                mover->start = hand;
        }
        else if (renderable->mode == 2)
        {
            renderable->end = hand;
            if (mover)
                mover->end = hand;
        }
    }
    // Comes before the pending shot is handled, so that it cannot undo the emitting flags
    // AimHandParticles sets for a new shot.
    if (palmParticles)
        ParticleSystem::StopUnnamedEmitters(*palmParticles);
    if (pendingShot != 0)
    {
        Factory* factory = Factory::Get();
        GameObject* palm = factory ? factory->FindGameObjectByName("Palma") : nullptr;
        if (auto* handBehavior = palm ? palm->Get<HandBehavior>() : nullptr)
        {
            if (pendingShot == 1)
                handBehavior->leftShotRequested = true;
            else
            {
                handBehavior->rightShotRequested = true;
                // Taken from the last UpdateAim, which ran before the shot moved the column;
                // asking the column now could give the state after the shot.
                handBehavior->rightShotOnRaised = aimedColumnRaised;
            }
        }
    }
    if (pendingShot == 1)
    {
        // Cleared at once so that each shot is drawn a single time, even when no palm or beam can
        // be found.
        pendingShot = 0;
        AimHandParticles(hand);
        // The raising beam runs from hand to target, the lowering one below from target to hand.
        // ShootBehavior moves its light from start to end, so swapping the points turns the
        // light's direction too.
        SetBeam(TakeBeam(hand), hand, shotEnd, 1);
    }
    else if (pendingShot == 2)
    {
        pendingShot = 0;
        // A lowering shot at a column that is down draws no beam; the hand still plays its shot.
        if (aimedColumnRaised)
            SetBeam(TakeBeam(shotEnd), shotEnd, hand, 2);
    }
}

void PlayerShooting::AimHandParticles(const glm::vec3& hand)
{
    if (!palmParticles)
        return;
    const glm::vec3 toEnd = shotEnd - hand;
    // Limits the particle line to 10 units: with the hand at the origin, an end at (30, 0, 0)
    // becomes (10, 0, 0), while one at (4, 0, 0) is used as it is.
    const glm::vec3 target =
        glm::length(toEnd) <= HandParticleReach ? shotEnd : hand + HandParticleReach * NormalizeVec3(toEnd);
    // Bounded by both the record count and the real length of the list, so a count larger than the
    // list cannot read past its end.
    for (int i = 0; i < palmParticles->recordCount && i < static_cast<int>(palmParticles->EachParticleSystem.size());
         ++i)
    {
        ParticleSystemSettings& record = palmParticles->EachParticleSystem[i];
        if (record.emitterKind == ParticleSystemSettings::Line && record.m_pParticleEmitter)
            record.m_pParticleEmitter->SetPoints(hand.x, hand.y, hand.z, target.x, target.y, target.z);
        if (record.ParticleEffectName != "WindParticles")
            record.emitting = true;
    }
}

// Returns the first beam whose renderable is inactive and builds a new one only when none is free,
// so the list grows to the largest number of beams active together. Null without a Factory, which
// SetBeam accepts. The start point only places a new object; SetBeam places reused ones.
GameObject* PlayerShooting::TakeBeam(const glm::vec3& start)
{
    for (GameObject* beam : shotBeams)
    {
        auto* renderable = ComponentOf<RenderableShoot>(beam, "RenderableShoot");
        if (renderable && !renderable->active)
            return beam;
    }
    Factory* factory = Factory::Get();
    if (!factory)
        return nullptr;
    GameObject* beam = factory->NewGameObject(player->owner->SceneId);
    for (const char* kind : {"RenderableShoot", "Transform", "Light", "ShootBehavior"})
        if (Component* component = factory->CreateComponent(kind))
            if (!beam->AddComponent(kind, component))
                component->Destroy();
    beam->NeedSpace = false;
    if (auto* transform = beam->Get<Transform>())
    {
        transform->position = start;
        transform->scale = glm::vec3(1.0f);
    }
    if (auto* renderable = ComponentOf<RenderableShoot>(beam, "RenderableShoot"))
        renderable->SetShaders("ShootD.vert", "ShootD.frag");
    if (auto* light = beam->Get<Light>())
    {
        light->Type = 1;
        light->IntAmb = glm::vec3(0.0f);
        light->IntSpec = glm::vec3(0.0f);
        light->Attenuation = glm::vec3(0.0f, 0.1f, 0.0f);
        light->Radius = 10.0f;
    }
    shotBeams.push_back(beam);
    return beam;
}

void PlayerShooting::SetBeam(GameObject* beam, const glm::vec3& start, const glm::vec3& end, int mode)
{
    if (!beam)
        return;
    if (auto* transform = beam->Get<Transform>())
        transform->position = start;
    if (auto* renderable = ComponentOf<RenderableShoot>(beam, "RenderableShoot"))
    {
        renderable->active = true;
        renderable->SetBeam(start, end, player->ShootThickness, player->ShootFreq, player->ShootMaxDev,
                            player->ShootOffsetInc, player->ShootRangeLen, player->ShootRayNum, mode);
    }
    if (auto* mover = beam->Get<ShootBehavior>())
    {
        mover->start = start;
        mover->end = end;
        // The light's step per frame is the same value the renderable receives as its offset
        // increment.
        mover->speed = player->ShootOffsetInc;
    }
    if (auto* light = beam->Get<Light>())
    {
        // ShootBehavior blackens and disables the light once it has passed the end. Both must be
        // restored here, or a reused beam would run without light.
        light->enabled = true;
        light->IntDif = glm::vec3(0.0f, 0.6f, 1.0f);
    }
}
