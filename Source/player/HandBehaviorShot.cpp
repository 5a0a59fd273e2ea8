// The shot animation of the hand: glow, lid, rising and spinning pieces and the forward push of every shot.
#include "player/HandBehavior.h"

#include "core/VectorHelpers.h"
#include "graphics/Light.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "player/PlayerBehavior.h"
#include "tweens/Tween.h"

namespace
{
// The glows and the forward push rise in 0.16 s and fall in 0.31 s, 0.47 s in all. A spin is two
// halves of 0.225 s, 0.45 s together, so it settles just before the push ends. Keep the push's
// total above BusySeconds (0.235): the busy flags are cleared only while a shot still counts as
// requested or animating.
constexpr float GlowUpSeconds = 0.16f;
constexpr float GlowDownSeconds = 0.31f;
constexpr float TurnHalfSeconds = 0.225f;

HandBehavior* HandOf(GameObject* object)
{
    return object ? object->Get<HandBehavior>() : nullptr;
}

// Takes the pointer by reference and nulls it, so the field doesn't keep a tween that has been
// removed. For pushTween this matters most, because it is read as the sign of a running shot.
void RemoveTween(Tween*& tween)
{
    if (tween)
        tween->Remove();
    tween = nullptr;
}

void OnHandGlowUpComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
        hand->StartLrsLoop2Back();
}

// The light is switched off only after the fall has brought its green and blue to 0; doing it at
// the peak would cut the fade short.
void OnHandGlowDownComplete(GameObject* object)
{
    HandBehavior* hand = HandOf(object);
    if (!hand)
        return;
    if (hand->light)
        hand->light->enabled = false;
    hand->glowTween = nullptr;
}

void OnHandGlow3UpComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
        hand->StartLrsLoop3Back();
}

void OnHandGlow3DownComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
        hand->glow3Tween = nullptr;
}

// Rise and fall of the lid have a field each, so the finished one is cleared before the other
// starts. A later shot then finds in lidDownTween the tween it has to stop.
void OnHandLidUpComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
    {
        hand->lidUpTween = nullptr;
        hand->StartLidDown();
    }
}

void OnHandLidDownComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
        hand->lidDownTween = nullptr;
}

void OnHandPiece1UpComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
    {
        hand->piece1UpTween = nullptr;
        hand->StartPiece1Down();
    }
}

void OnHandPiece2UpComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
    {
        hand->piece2UpTween = nullptr;
        hand->StartPiece2Down();
    }
}

void OnHandPiece1DownComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
        hand->piece1DownTween = nullptr;
}

void OnHandPiece2DownComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
        hand->piece2DownTween = nullptr;
}

void OnHandPiece1LeftTurnComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
    {
        // Cleared before the second half starts, because that half stores its tween in this same
        // field; in the other order the new pointer would be wiped.
        hand->piece1TurnTween = nullptr;
        hand->StartPiece1RotationBack();
    }
}

void OnHandPiece2LeftTurnComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
    {
        hand->piece2TurnTween = nullptr;
        hand->StartPiece2RotationBack();
    }
}

void OnHandPiece1RightTurnComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
    {
        hand->piece1TurnTween = nullptr;
        hand->StartPiece1RotationBackRight();
    }
}

void OnHandPiece2RightTurnComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
    {
        hand->piece2TurnTween = nullptr;
        hand->StartPiece2RotationBackRight();
    }
}

void OnHandPiece1TurnComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
        hand->piece1TurnTween = nullptr;
}

void OnHandPiece2TurnComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
        hand->piece2TurnTween = nullptr;
}

// Leaves pushTween alone, since the return leg overwrites it. If the field were null during an
// update in between, the shot would count as finished halfway through.
void OnHandShootGrowComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
        hand->StartShootGrowReturn();
}

void OnHandShootShrinkComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
        hand->StartShootShrinkReturn();
}

// Ends the push of either kind of shot: with pushTween null, the next UpdateLeftShot or
// UpdateRightShot drops its active flag.
void OnHandShotPushComplete(GameObject* object)
{
    if (HandBehavior* hand = HandOf(object))
        hand->pushTween = nullptr;
}
}

// Requests count as well as running animations, since a request becomes an animation only in
// UpdateLeftShot or UpdateRightShot. Without them the time in between would read as no shot.
bool HandBehavior::ShotRequestedOrAnimating() const
{
    return leftShotRequested || rightShotRequested || leftAnimActive || rightAnimActive;
}

bool HandBehavior::RightShotRequestedOrAnimating() const
{
    return rightShotRequested || rightAnimActive;
}

// Starts a requested left shot and follows it until its push is over. It still returns true on the
// update that finds pushTween null and clears leftAnimActive; without a new request, the update
// after that returns false. A request during the animation restarts all of it and sets the busy
// time back to zero.
bool HandBehavior::UpdateLeftShot()
{
    if (leftShotRequested)
    {
        StartFullShot(true);
        GoShoot();
        StartShootGrow();
        shotTimer = 0.0f;
        leftBusy = true;
    }
    if (!leftShotRequested && !leftAnimActive)
        return false;
    // BusySeconds is half of the push's 0.47 s, so the busy flag drops while the hand is still on
    // its way back.
    if (leftBusy && shotTimer > BusySeconds)
        leftBusy = false;
    EndShotPose(HandShoot);
    // Dropped only now because the early return above tests it: on a shot's first update
    // leftAnimActive can still be false, and the method would leave before setting it from the
    // push.
    leftShotRequested = false;
    leftAnimActive = pushTween != nullptr;
    return true;
}

// Works like UpdateLeftShot, with its own request, active and busy flags but the same shotTimer
// and pushTween. The choice between the full shot and the jerk is made once, at the request.
bool HandBehavior::UpdateRightShot()
{
    if (rightShotRequested)
    {
        // A lowering shot at a column that is down only jerks the hand.
        if (rightShotOnRaised)
        {
            StartFullShot(false);
            GoShrink();
            StartShootShrink(0.3f);
        }
        else
        {
            // StartFullShot is left out here, so there is no glow, lid or spin, and the push is
            // half that of the full lowering shot: 0.15 against 0.3.
            GoShrink2();
            StartShootShrink(0.15f);
        }
        shotTimer = 0.0f;
        rightBusy = true;
    }
    if (!rightShotRequested && !rightAnimActive)
        return false;
    if (rightBusy && shotTimer > BusySeconds)
        rightBusy = false;
    EndShotPose(HandShrink);
    rightShotRequested = false;
    rightAnimActive = pushTween != nullptr;
    return true;
}

// Called on each update of a shot, but waits until poseTween is null and does nothing if another
// pose has replaced the shot's. The idle timer is reset only on the way to aiming, not when
// moveState 2 sends the hand back to walking.
void HandBehavior::EndShotPose(int shotPose)
{
    if (poseTween || pose != shotPose || !player)
        return;
    if (player->moveState == 2)
        GoWalk(0.3f);
    else
    {
        ResetIdleTimer();
        GoAim();
    }
}

// Starts what both kinds of full shot share; only the sense of the spin depends on the side. Pose
// and push stay with the callers, which use different ones.
void HandBehavior::StartFullShot(bool left)
{
    StartLrsLoop2();
    StartLrsLoop3();
    StartLidUp();
    StartPiece1Up();
    StartPiece2Up();
    if (left)
    {
        StartPiece1Rotation();
        StartPiece2Rotation();
    }
    else
    {
        StartPiece1RotationRight();
        StartPiece2RotationRight();
    }
}

namespace
{
// Targets and Amounts are paired by key, and the keys don't name the light's components: "x"
// drives IntDif.y and "z" drives IntDif.z. A missing renderable or light just leaves its channels
// out, so the glow still runs with the other.
void BindGlow(Tween* tween, RenderableSpecNormMultiTex* renderable, Light* light, float alpha, float green,
              float blue)
{
    if (renderable)
    {
        tween->Targets["y"] = &renderable->alphaText2;
        tween->Amounts["y"] = alpha;
    }
    if (light)
    {
        tween->Targets["x"] = &light->IntDif.y;
        tween->Targets["z"] = &light->IntDif.z;
        tween->Amounts["x"] = green;
        tween->Amounts["z"] = blue;
    }
}
}

// A new shot can begin while the last glow is fading. The old tween has to go first, or two tweens
// would write the same values and the old fall's callback would switch the light off during the
// new glow.
void HandBehavior::StartLrsLoop2()
{
    RemoveTween(glowTween);
    if (light)
        light->enabled = true;
    Tween* tween = NewTween("LRSOpacityLoop2", TweenType::ValueTo, GlowUpSeconds);
    BindGlow(tween, renderable, light, 1.0f, 0.6f, 1.0f);
    tween->OnComplete = &OnHandGlowUpComplete;
    glowTween = tween;
    tween->Start();
}

void HandBehavior::StartLrsLoop2Back()
{
    Tween* tween = NewTween("LRSOpacityLoop2", TweenType::ValueTo, GlowDownSeconds);
    BindGlow(tween, renderable, light, 0.0f, 0.0f, 0.0f);
    tween->OnComplete = &OnHandGlowDownComplete;
    glowTween = tween;
    tween->Start();
}

// Runs beside the first glow with the same times but on alphaText3 alone, and has its own field so
// that each can be stopped and cleared without the other.
void HandBehavior::StartLrsLoop3()
{
    RemoveTween(glow3Tween);
    Tween* tween = NewTween("LRSOpacityLoop3", TweenType::ValueTo, GlowUpSeconds);
    if (renderable)
        tween->Targets["y"] = &renderable->alphaText3;
    tween->Amounts["y"] = 1.0f;
    tween->OnComplete = &OnHandGlow3UpComplete;
    glow3Tween = tween;
    tween->Start();
}

void HandBehavior::StartLrsLoop3Back()
{
    Tween* tween = NewTween("LRSOpacityLoop3", TweenType::ValueTo, GlowDownSeconds);
    if (renderable)
        tween->Targets["y"] = &renderable->alphaText3;
    tween->Amounts["y"] = 0.0f;
    tween->OnComplete = &OnHandGlow3DownComplete;
    glow3Tween = tween;
    tween->Start();
}

// Raises the lid to 0.347, which is 0.07 above the 0.277 it sinks back to, in half the time of the
// fall. A fall left from the shot before is stopped first, as it writes the same position.y.
void HandBehavior::StartLidUp()
{
    RemoveTween(lidDownTween);
    Tween* tween = NewTween("TapaUpTween", TweenType::ValueTo, 0.15f);
    if (partTransforms[Lid])
        tween->Targets["x"] = &partTransforms[Lid]->position.y;
    tween->Amounts["x"] = 0.347f;
    tween->OnComplete = &OnHandLidUpComplete;
    lidUpTween = tween;
    tween->Start();
}

void HandBehavior::StartLidDown()
{
    Tween* tween = NewTween("TapaDownTween", TweenType::ValueTo, 0.3f);
    if (partTransforms[Lid])
        tween->Targets["z"] = &partTransforms[Lid]->position.y;
    tween->Amounts["z"] = 0.277f;
    tween->OnComplete = &OnHandLidDownComplete;
    lidDownTween = tween;
    tween->Start();
}

// Stops the piece's earlier descent, then moves it to its raised place. Both pieces rise to z
// 0.234, midway between their lower places at 0.276 and 0.192, so they line up while they spin.
// The callback is picked by testing for Piece1 alone, so any other part would be treated as
// Piece2.
void HandBehavior::StartPieceUp(Part part, Tween*& field, Tween*& downField, const char* name,
                                const glm::vec3& place)
{
    RemoveTween(downField);
    if (!partTransforms[part])
        return;
    Tween* tween = NewPartTween(part, name, TweenType::MoveTo, 0.15f);
    tween->Amounts["x"] = place.x;
    tween->Amounts["y"] = place.y;
    tween->Amounts["z"] = place.z;
    tween->OnComplete = part == Piece1 ? &OnHandPiece1UpComplete : &OnHandPiece2UpComplete;
    field = tween;
    tween->Start();
}

void HandBehavior::StartPieceDown(Part part, Tween*& field, const char* name, const glm::vec3& place,
                                  void (*onComplete)(GameObject*))
{
    if (!partTransforms[part])
        return;
    Tween* tween = NewPartTween(part, name, TweenType::MoveTo, 0.3f);
    tween->Amounts["x"] = place.x;
    tween->Amounts["y"] = place.y;
    tween->Amounts["z"] = place.z;
    tween->OnComplete = onComplete;
    field = tween;
    tween->Start();
}

void HandBehavior::StartPiece1Up()
{
    StartPieceUp(Piece1, piece1UpTween, piece1DownTween, "HandPieza1PositionUp", {0.0f, 0.305f, 0.234f});
}

void HandBehavior::StartPiece2Up()
{
    StartPieceUp(Piece2, piece2UpTween, piece2DownTween, "HandPieza2PositionUp", {0.0f, 0.33f, 0.234f});
}

void HandBehavior::StartPiece1Down()
{
    StartPieceDown(Piece1, piece1DownTween, "HandPieza1PositionDown", {0.0f, 0.255f, 0.276f},
                   &OnHandPiece1DownComplete);
}

void HandBehavior::StartPiece2Down()
{
    StartPieceDown(Piece2, piece2DownTween, "HandPieza2PositionDown", {0.0f, 0.26f, 0.192f},
                   &OnHandPiece2DownComplete);
}

// Turns a piece by one half of a full spin. Two halves are needed because a quaternion for 360
// degrees is the same orientation as no turn at all. The first, fresh half speeds up (QuadIn) and
// its callback starts the second, which slows down (QuadOut): 180 + 180 = 360, back at rest. The
// second must not be fresh, or the reset would throw away the first 180 degrees.
void HandBehavior::StartPieceTurn(Part part, Tween*& field, float degrees, int ease, bool fresh,
                                  void (*onComplete)(GameObject*))
{
    if (fresh)
        RemoveTween(field);
    Transform* piece = partTransforms[part];
    if (!piece)
        return;
    // A new shot spins from the rest orientation, whatever the last spin left.
    if (fresh)
        piece->rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    Tween* tween = NewPartTween(part, part == Piece1 ? "HandPieza1Rotation" : "HandPieza2Rotation",
                                TweenType::RotateBy, TurnHalfSeconds);
    tween->EaseType = ease;
    // RotateBy gets its amount as a quaternion, hence four amounts including w rather than an
    // angle in degrees.
    const glm::quat q = EulerDegreesToQuat(glm::vec3(0.0f, degrees, 0.0f));
    tween->Amounts["x"] = q.x;
    tween->Amounts["y"] = q.y;
    tween->Amounts["z"] = q.z;
    tween->Amounts["w"] = q.w;
    tween->OnComplete = onComplete;
    field = tween;
    tween->Start();
}

void HandBehavior::StartPiece1Rotation()
{
    StartPieceTurn(Piece1, piece1TurnTween, 180.0f, EaseType::QuadIn, true, &OnHandPiece1LeftTurnComplete);
}

void HandBehavior::StartPiece2Rotation()
{
    StartPieceTurn(Piece2, piece2TurnTween, 180.0f, EaseType::QuadIn, true, &OnHandPiece2LeftTurnComplete);
}

void HandBehavior::StartPiece1RotationRight()
{
    StartPieceTurn(Piece1, piece1TurnTween, -180.0f, EaseType::QuadIn, true, &OnHandPiece1RightTurnComplete);
}

void HandBehavior::StartPiece2RotationRight()
{
    StartPieceTurn(Piece2, piece2TurnTween, -180.0f, EaseType::QuadIn, true, &OnHandPiece2RightTurnComplete);
}

void HandBehavior::StartPiece1RotationBack()
{
    StartPieceTurn(Piece1, piece1TurnTween, 180.0f, EaseType::QuadOut, false, &OnHandPiece1TurnComplete);
}

void HandBehavior::StartPiece2RotationBack()
{
    StartPieceTurn(Piece2, piece2TurnTween, 180.0f, EaseType::QuadOut, false, &OnHandPiece2TurnComplete);
}

void HandBehavior::StartPiece1RotationBackRight()
{
    StartPieceTurn(Piece1, piece1TurnTween, -180.0f, EaseType::QuadOut, false, &OnHandPiece1TurnComplete);
}

void HandBehavior::StartPiece2RotationBackRight()
{
    StartPieceTurn(Piece2, piece2TurnTween, -180.0f, EaseType::QuadOut, false, &OnHandPiece2TurnComplete);
}

// Moves shotPush towards the amount. The going leg is fresh and stops whatever push is running,
// left or right, since both write this one value. The return leg starts from the going leg's
// callback and only replaces the pointer. The tween holds the address of shotPush, so this object
// must stay in place while it runs.
void HandBehavior::StartPush(const char* name, float amount, float duration, void (*onComplete)(GameObject*),
                             bool fresh)
{
    if (fresh)
        RemoveTween(pushTween);
    Tween* tween = NewTween(name, TweenType::ValueTo, duration);
    tween->Targets["a"] = &shotPush;
    tween->Amounts["a"] = amount;
    tween->OnComplete = onComplete;
    pushTween = tween;
    tween->Start();
}

void HandBehavior::StartShootGrow()
{
    StartPush("HandShootGrowGo", 0.25f, GlowUpSeconds, &OnHandShootGrowComplete, true);
}

void HandBehavior::StartShootGrowReturn()
{
    StartPush("HandShootGrowCome", 0.0f, GlowDownSeconds, &OnHandShotPushComplete, false);
}

// The amount comes from UpdateRightShot: 0.3 for a full lowering shot, 0.15 for the jerk. Both
// take 0.16 s, so the smaller one is also the slower movement.
void HandBehavior::StartShootShrink(float amount)
{
    StartPush("HandShootShrinkGo", amount, GlowUpSeconds, &OnHandShootShrinkComplete, true);
}

// Returns to 0 whatever the amount was, so the next push starts from the rest position unless it
// interrupts this one.
void HandBehavior::StartShootShrinkReturn()
{
    StartPush("HandShootShrinkCome", 0.0f, GlowDownSeconds, &OnHandShotPushComplete, false);
}
