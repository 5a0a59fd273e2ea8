/*
 * Counts "WardroveActivate" events and, Delay seconds after the fourth, slides the child "Door"
 * down with a single tween. The event handler only counts and sets started; the waiting and the
 * opening happen in Update, and done keeps the door from being lowered a second time.
 */
#include "puzzles/WardroveDoorBehavior.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "puzzles/ColumnLog.h"
#include "puzzles/WardroveBehavior.h"
#include "puzzles/WardroveColumnBehavior.h"
#include "tweens/Tween.h"

namespace
{
constexpr float OpenSeconds = 2.0f;

float ScaleY(GameObject* object)
{
    const Transform* transform = object->Get<Transform>();
    // Without a Transform the factor is 1, which leaves the product in Open unchanged.
    return transform ? transform->scale.y : 1.0f;
}
}

void WardroveDoorBehavior::Init()
{
    Behavior::Init();
    timer = 0.0f;
    activationCount = 0;
    started = done = false;
    door = nullptr;
    if (owner)
        for (GameObject* child : owner->Children)
            if (child && child->Name == "Door")
            {
                // The first child with the name wins; further ones stay where they are.
                door = child;
                break;
            }
    if (!door)
        ColumnLog::Once("a wardrobe door needs a child named \"Door\"");
    Unsubscribe();
    if (EventManager* events = EventManager::Get())
    {
        handler = new EventHandlerType<WardroveDoorBehavior>(this, &WardroveDoorBehavior::OnWardroveActivate);
        events->Register(WardroveColumnBehavior::EventName, handler);
    }
}

void WardroveDoorBehavior::Unsubscribe()
{
    // The event deletes the handler it is given back; forget it so it is never handed back twice.
    if (handler)
        if (EventManager* events = EventManager::Get())
            events->GetEvent(WardroveColumnBehavior::EventName).Unregister(handler);
    handler = nullptr;
}

void WardroveDoorBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void WardroveDoorBehavior::OnWardroveActivate(const std::string&, EventParams&)
{
    // The count matches exactly once, and later events leave the running timer alone.
    if (++activationCount == WardroveBehavior::ActivationsToEnd)
        started = true;
}

void WardroveDoorBehavior::Update(float dt)
{
    if (done || !started)
        return;
    timer += dt;
    if (timer < Delay)
        return;
    Open();
    // Set even when Open found no door, so the opening is not tried again.
    done = true;
}

void WardroveDoorBehavior::Open()
{
    if (!door || !owner)
        return;
    Tween* tween = CreateTween(door);
    tween->Name = OpenTweenName;
    tween->TweenType = TweenType::MoveBy;
    // The door's scale is multiplied by its parent's: with 1.5 on the door and 2 on the owner, the
    // door moves by -2 * 1.5 * 2 = -6.
    tween->Amounts["y"] = -2.0f * ScaleY(door) * ScaleY(owner);
    tween->LoopType = LoopType::Once;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = OpenSeconds;
    tween->Start();
}
