/*
 * Pulses a wall's second texture by tweening one float of its renderable, alphaText2. Three
 * effects drive that float: an idle swing that can start on the first update, a delayed swing, and
 * a single flash made of two tweens chained by a completion callback. Live walls stand in a static
 * list that Init joins and Terminate leaves, and a group is found by searching it for an ID.
 */
#include "environment/FlashWallsBehavior.h"

#include "core/DebugKeys.h"
#include "core/InputManager.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "tweens/Tween.h"

#include <algorithm>

namespace
{
void OnLeftFlashDownComplete(GameObject* wall)
{
    if (auto* self = wall ? wall->Get<FlashWallsBehavior>() : nullptr)
        self->leftFlashTween = nullptr;
}

void OnLeftFlashUpComplete(GameObject* wall)
{
    if (auto* self = wall ? wall->Get<FlashWallsBehavior>() : nullptr)
        self->ContinueLeftLoop();
}
}

std::vector<FlashWallsBehavior*>& FlashWallsBehavior::Walls()
{
    static std::vector<FlashWallsBehavior*> walls;
    return walls;
}

void FlashWallsBehavior::Init()
{
    Behavior::Init();
    renderable = owner->Get<RenderableSpecNormMultiTex>();
    transform = owner->Get<Transform>();
    const glm::quat& r = transform ? transform->rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The comparison is exact, so a slight tilt already makes the wall rotated; a wall without a
    // Transform counts as unrotated.
    unrotated = r.x == 0.0f && r.y == 0.0f && r.z == 0.0f && r.w == 1.0f;
    started = false;
    idleLoopTween = rightLoopTween = leftFlashTween = nullptr;
    Walls().push_back(this);
}

void FlashWallsBehavior::Terminate()
{
    auto& walls = Walls();
    // Without this, FindById would go on returning a pointer to a wall that has ended.
    walls.erase(std::remove(walls.begin(), walls.end(), this), walls.end());
    Behavior::Terminate();
}

void FlashWallsBehavior::Update(float)
{
    if (!started)
    {
        started = true;
        // An unrotated wall with ID 3 starts nothing here and keeps its look until a loop or flash
        // is asked for.
        if (!unrotated || ID == -1)
            StartIdleLoop();
    }
    InputManager* input = InputManager::Get();
    if (input && input->KeyIsTriggered(DebugKeys::FlashWalls))
        StartLeftLoop();
}

std::vector<FlashWallsBehavior*> FlashWallsBehavior::FindById(int id)
{
    std::vector<FlashWallsBehavior*> found;
    for (FlashWallsBehavior* wall : Walls())
        if (wall->ID == id)
            found.push_back(wall);
    return found;
}

Tween* FlashWallsBehavior::AlphaTween(const char* name, float to, int loopType, float duration)
{
    Tween* tween = CreateTween(owner);
    tween->Name = name;
    tween->TweenType = TweenType::ValueTo;
    // The tween is given the address of the renderable's own float, so callers check renderable
    // for null first. It is returned unstarted so that they can still add a delay or a callback.
    tween->Targets["y"] = &renderable->alphaText2;
    tween->Amounts["y"] = to;
    tween->LoopType = loopType;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = duration;
    return tween;
}

void FlashWallsBehavior::StartIdleLoop()
{
    if (!renderable)
        return;
    // Sets the low end of the swing before the tween starts; the target 1 is the high end.
    renderable->alphaText2 = 0.4f;
    idleLoopTween = AlphaTween("LeftOpacityLoop", 1.0f, LoopType::PingPong, 2.0f);
    idleLoopTween->Start();
}

void FlashWallsBehavior::StartRightLoop()
{
    if (!renderable)
        return;
    // A repeated call replaces the earlier right loop instead of adding a second one on the same
    // float.
    if (rightLoopTween)
        rightLoopTween->Remove();
    // The loop starts from 1, but the wall keeps its look through the delay.
    const float kept = renderable->alphaText2;
    renderable->alphaText2 = 1.0f;
    rightLoopTween = AlphaTween("RightOpacityLoop", 0.4f, LoopType::PingPong, 2.0f);
    rightLoopTween->Delay = 1.0f;
    rightLoopTween->Start();
    renderable->alphaText2 = kept;
}

void FlashWallsBehavior::StartLeftLoop()
{
    if (!unrotated || !renderable)
        return;
    // The rising half of the flash; its callback starts the falling half through ContinueLeftLoop.
    renderable->alphaText2 = 0.0f;
    leftFlashTween = AlphaTween("LeftOpacityLoop", 1.0f, LoopType::Once, 1.0f);
    leftFlashTween->OnComplete = &OnLeftFlashUpComplete;
    leftFlashTween->Start();
}

void FlashWallsBehavior::ContinueLeftLoop()
{
    if (!renderable)
        return;
    // The fall begins at exactly 1, whatever value the rising tween ended on.
    renderable->alphaText2 = 1.0f;
    leftFlashTween = AlphaTween("LeftOpacityLoop", 0.0f, LoopType::Once, 1.0f);
    leftFlashTween->OnComplete = &OnLeftFlashDownComplete;
    leftFlashTween->Start();
}
