/*
 * Shows progress as the alphaText2 of the object's renderable and keeps a shared list of the bars
 * in use. Init reads the components and joins the list, the first Update fills the bars that must
 * be full, and SetProgress fades an enabled bar to a new value.
 */
#include "flow/ProgressBarBehavior.h"

#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "tweens/Tween.h"

#include <algorithm>

std::vector<ProgressBarBehavior*>& ProgressBarBehavior::Bars()
{
    static std::vector<ProgressBarBehavior*> bars;
    return bars;
}

ProgressBarBehavior::~ProgressBarBehavior()
{
    // The list holds plain pointers, so a bar destroyed without Terminate must still take itself
    // out.
    LeaveBars();
}

void ProgressBarBehavior::Init()
{
    Behavior::Init();
    renderable = owner->Get<RenderableSpecNormMultiTex>();
    transform = owner->Get<Transform>();
    const glm::quat r = transform ? transform->rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The comparison is exact, so the slightest rotation disables the bar. Without a transform the
    // identity is used and the bar is enabled.
    enabled = (r.x == 0.0f && r.y == 0.0f && r.z == 0.0f && r.w == 1.0f) ? 1 : 0;
    started = false;
    progress = Shown();
    // Leaving first keeps a second Init from listing the bar twice.
    LeaveBars();
    Bars().push_back(this);
}

void ProgressBarBehavior::Terminate()
{
    LeaveBars();
    Behavior::Terminate();
}

void ProgressBarBehavior::LeaveBars()
{
    auto& bars = Bars();
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
}

void ProgressBarBehavior::Update(float)
{
    if (started)
        return;
    started = true;
    if ((!enabled || ID == AlwaysFull) && renderable)
        renderable->alphaText2 = 1.0f;
}

float ProgressBarBehavior::Shown() const { return renderable ? renderable->alphaText2 : 0.0f; }

void ProgressBarBehavior::SetProgress(float value)
{
    if (!enabled || !renderable || !owner)
        return;
    Tween* tween = CreateTween(owner);
    tween->Name = "LeftOpacityLoop";
    tween->TweenType = TweenType::ValueTo;
    tween->Amounts["y"] = value;
    // The tween is given the address of alphaText2, so the renderable must stay alive while it
    // runs.
    tween->Targets["y"] = &renderable->alphaText2;
    tween->Duration = FadeSeconds;
    tween->LoopType = LoopType::Once;
    tween->EaseType = EaseType::QuadInOut;
    tween->Start();
}

std::vector<ProgressBarBehavior*> ProgressBarBehavior::FindByID(int id)
{
    std::vector<ProgressBarBehavior*> found;
    for (ProgressBarBehavior* bar : Bars())
        if (bar->ID == id)
            found.push_back(bar);
    return found;
}
