/*
 * Animates an object and its children once a trigger event arrives, partly with tweens and partly
 * by hand. The event handler starts three looping tweens on the owner and one or two delayed
 * tweens per child, then sets a flag that lets the per-frame update rotate the children. A child's
 * index decides its delay, its direction of flight and its direction of spin, so the order of the
 * owner's children matters. Init has to run first, since it gathers the transforms, the texture
 * and the pause menu that the later steps use.
 */
#include "flow/LWCinematicObjectBehavior.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "flow/PauseMenuBehavior.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "tweens/Tween.h"

#include <glm/gtc/quaternion.hpp>

void LWCinematicObjectBehavior::Init()
{
    Behavior::Init();
    Triggered = Spinning = false;
    ObjPosTween = ObjScaTween = ObjMTTween = nullptr;
    Factory* factory = Factory::Get();
    GameObject* fader = factory ? factory->FindGameObjectByName("Pause_Fader") : nullptr;
    // Stays null when the fader or its behavior is absent; OnEvent then skips the lock and the
    // show still runs.
    PauseMenu = fader ? fader->Get<PauseMenuBehavior>() : nullptr;
    ChildTransforms.clear();
    for (GameObject* child : owner->Children)
    {
        child->ForceDraw = true;
        // A child without a Transform still gets an entry, a null one, so positions in this list
        // match the child indices used by StartObjPos.
        ChildTransforms.push_back(child->Get<Transform>());
    }
    OwnMultiTex = owner->Get<RenderableSpecNormMultiTex>();
    Subscribe();
}

void LWCinematicObjectBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void LWCinematicObjectBehavior::Subscribe()
{
    // Removing the earlier handler first means a repeated call leaves one registration, not two.
    Unsubscribe();
    if (EventManager* events = EventManager::Get())
    {
        handler = new EventHandlerType<LWCinematicObjectBehavior>(this, &LWCinematicObjectBehavior::OnEvent);
        events->Register("TriggerActivate", handler);
    }
}

void LWCinematicObjectBehavior::Unsubscribe()
{
    EventManager* events = EventManager::Get();
    if (handler && events && events->HasEvent("TriggerActivate"))
        events->GetEvent("TriggerActivate").Unregister(handler);
    handler = nullptr;
}

void LWCinematicObjectBehavior::OnEvent(const std::string&, EventParams& params)
{
    if (params["EventType"].intValue != TriggerEventType || Triggered)
        return;
    Triggered = true;
    if (PauseMenu)
        PauseMenu->SetRestartLocked(true);
    StartObjPos();
    StartObjSca();
    StartObjMT();
    // The children turn slowly from the moment they leave.
    Spinning = true;
}

void LWCinematicObjectBehavior::Update(float dt)
{
    if (!Spinning)
        return;
    // Scaled by the frame time, so the speed does not depend on the frame rate: 0.25 rad/s gives
    // 0.004 rad in a 16 ms frame and a full turn in about 25 s.
    const float step = SpinRadiansPerSecond * dt;
    for (std::size_t i = 0; i < ChildTransforms.size(); ++i)
    {
        Transform* child = ChildTransforms[i];
        if (!child)
            continue;
        // Even children, which fly up, turn by the negative angle; odd ones, which fly down, by
        // the positive.
        const float angle = i % 2 == 0 ? -step : step;
        // Multiplying on the right turns the child about its own y axis, not its parent's.
        // Normalising each frame keeps rounding errors from building up in the quaternion.
        child->rotation = glm::normalize(child->rotation * glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

void LWCinematicObjectBehavior::StartObjPos()
{
    ObjPosTween = CreateTween(owner);
    ObjPosTween->Name = "ObjPos";
    ObjPosTween->TweenType = TweenType::MoveBy;
    ObjPosTween->Amounts["y"] = 20.0f;
    ObjPosTween->LoopType = LoopType::PingPong;
    ObjPosTween->EaseType = EaseType::QuadInOut;
    ObjPosTween->Duration = 8.0f;
    ObjPosTween->Start();
    // The index counts children in list order and is what staggers and aims them in SeparateChild.
    int index = 0;
    for (GameObject* child : owner->Children)
        SeparateChild(child, index++);
}

void LWCinematicObjectBehavior::StartObjSca()
{
    auto* transform = owner->Get<Transform>();
    if (!transform)
        return;
    ObjScaTween = CreateTween(owner);
    ObjScaTween->Name = "ObjSca";
    ObjScaTween->TweenType = TweenType::ScaleTo;
    // ScaleTo takes an end value, not a factor, so it is worked out from the scale at the trigger:
    // a scale of 2 ends at 2.6.
    ObjScaTween->Amounts["x"] = 1.3f * transform->scale.x;
    ObjScaTween->Amounts["y"] = 1.3f * transform->scale.y;
    ObjScaTween->Amounts["z"] = 1.3f * transform->scale.z;
    ObjScaTween->LoopType = LoopType::PingPong;
    ObjScaTween->EaseType = EaseType::Linear;
    ObjScaTween->Duration = 12.0f;
    ObjScaTween->Start();
}

void LWCinematicObjectBehavior::StartObjMT()
{
    if (!OwnMultiTex)
        return;
    // Set before the tween starts, so the pulse begins at 0.5 whatever value the material had.
    OwnMultiTex->alphaText2 = 0.5f;
    ObjMTTween = CreateTween(owner);
    ObjMTTween->Name = "ObjMT";
    ObjMTTween->TweenType = TweenType::ValueTo;
    ObjMTTween->Targets["y"] = &OwnMultiTex->alphaText2;
    ObjMTTween->Amounts["y"] = 0.75f;
    ObjMTTween->LoopType = LoopType::PingPong;
    ObjMTTween->EaseType = EaseType::QuadInOut;
    ObjMTTween->Duration = 2.0f;
    ObjMTTween->Start();
}

glm::vec3 LWCinematicObjectBehavior::SeparationOffset(int index)
{
    const bool even = index % 2 == 0;
    // Rounds an odd index down to its even partner, so both share x and z and differ only in the
    // sign of y. Index 5 gives pair 4 and the offset (-10, -10, 0), while index 4 gives (-10, 10,
    // 0).
    const int pair = even ? index : index - 1;
    glm::vec3 offset(10.0f, even ? 10.0f : -10.0f, 10.0f);
    switch (pair)
    {
    case 0: offset.x = 10.0f, offset.z = 0.0f; break;
    case 2: offset.x = 0.0f, offset.z = 10.0f; break;
    case 4: offset.x = -10.0f, offset.z = 0.0f; break;
    case 6: offset.x = 0.0f, offset.z = -10.0f; break;
    // From index 8 on, the starting value stands: (10, 10, 10) for even and (10, -10, 10) for odd,
    // so later children of equal parity share one direction.
    default: break;
    }
    return offset;
}

void LWCinematicObjectBehavior::SeparateChild(GameObject* child, int index)
{
    // Child 3 waits 1.2 s; its move then ends at 2.95 s and its glow at 1.95 s.
    const float delay = static_cast<float>(index) * ChildDelaySeconds;
    const glm::vec3 offset = SeparationOffset(index);
    Tween* move = CreateTween(child);
    move->Name = "ChildrenSeparate";
    move->TweenType = TweenType::MoveBy;
    move->Amounts["x"] = offset.x;
    move->Amounts["y"] = offset.y;
    move->Amounts["z"] = offset.z;
    move->LoopType = LoopType::Once;
    move->EaseType = EaseType::QuadInOut;
    move->Duration = 1.75f;
    move->Delay = delay;
    move->Start();

    auto* multiTex = child->Get<RenderableSpecNormMultiTex>();
    // The move has already started, so a child without this renderable still flies off, only
    // without the glow.
    if (!multiTex)
        return;
    Tween* glow = CreateTween(child);
    glow->Name = "ChildrenMT";
    glow->TweenType = TweenType::ValueTo;
    glow->Targets["x"] = &multiTex->alphaText2;
    glow->Amounts["x"] = 0.75f;
    glow->LoopType = LoopType::Once;
    glow->EaseType = EaseType::QuadInOut;
    glow->Duration = 0.75f;
    glow->Delay = delay;
    glow->Start();
}
