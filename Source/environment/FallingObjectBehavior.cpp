/*
 * Takes a bridge piece from rest to free fall in stages. A matching TriggerActivate event only
 * sets a flag; Update then counts the delay and starts two tweens together, a drop and a turn. The
 * end of the drop calls back through the piece's object to add gravity. The crackStarted flag
 * keeps the crack from starting again until the next Init.
 */
#include "environment/FallingObjectBehavior.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "core/VectorHelpers.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "particles/ParticleSystem.h"
#include "physics/Gravity.h"
#include "physics/PhysicsCmp.h"
#include "platform/Random.h"
#include "tweens/Tween.h"

namespace
{
void OnBridgePieceCrackComplete(GameObject* piece)
{
    // The callback receives only the object, so the behaviour is looked up again, and nothing
    // happens if it is gone.
    if (auto* self = piece ? piece->Get<FallingObjectBehavior>() : nullptr)
        self->AddGravity();
}
}

void FallingObjectBehavior::Init()
{
    Behavior::Init();
    timer = 0.0f;
    crackStarted = triggered = false;
    crackTween = rotationTween = nullptr;
    particles = owner->Get<ParticleSystem>();
    // Gives back a handler kept from an earlier Init, so that initialising again does not
    // subscribe twice.
    Unsubscribe();
    if (EventManager* events = EventManager::Get())
    {
        triggerHandler = new EventHandlerType<FallingObjectBehavior>(this, &FallingObjectBehavior::OnTriggerActivate);
        events->Register("TriggerActivate", triggerHandler);
    }
}

void FallingObjectBehavior::Unsubscribe()
{
    // The event deletes the handler it is given back; forget it so it is never handed back twice.
    EventManager* events = EventManager::Get();
    if (triggerHandler && events && events->HasEvent("TriggerActivate"))
        events->GetEvent("TriggerActivate").Unregister(triggerHandler);
    triggerHandler = nullptr;
}

void FallingObjectBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void FallingObjectBehavior::OnTriggerActivate(const std::string&, EventParams& params)
{
    if (params["EventType"].intValue == FallEventType && params["ID"].intValue == ID)
        triggered = true;
}

void FallingObjectBehavior::Update(float dt)
{
    const Transform* transform = owner->Get<Transform>();
    // Checked ahead of the trigger state, so a piece this low is destroyed even if it was never
    // triggered.
    if (transform && transform->position.y < LowestY)
        if (Factory* factory = Factory::Get())
            factory->DestroyGameObject(owner);
    if (crackStarted || !triggered)
        return;
    // Time counts from the trigger, not from Init; with a Delay of 0 the crack starts on the first
    // update after the event.
    timer += dt;
    if (timer >= Delay)
    {
        crackStarted = true;
        StartCrack();
    }
}

void FallingObjectBehavior::StartCrack()
{
    if (particles)
        for (int record = 0; record < particles->recordCount; ++record)
            particles->EachParticleSystem[record].emitting = true;

    crackTween = CreateTween(owner);
    crackTween->Name = "BridgePieceCrack";
    crackTween->TweenType = TweenType::MoveBy;
    // A remainder of 2, for example, gives -(4 + 2) = -6, a drop of six units.
    crackTween->Amounts["y"] = -(4.0f + static_cast<float>(Random::Next() % 4));
    crackTween->LoopType = LoopType::Once;
    crackTween->EaseType = EaseType::Linear;
    crackTween->Duration = CrackDuration;
    crackTween->OnComplete = &OnBridgePieceCrackComplete;
    crackTween->OnCompleteObject = owner;
    crackTween->Start();

    // RotAmount becomes a quaternion first, because the rotation tween is given its amount as four
    // components.
    const glm::quat turn = EulerDegreesToQuat(RotAmount);
    rotationTween = CreateTween(owner);
    rotationTween->Name = "BridgeRotation";
    rotationTween->TweenType = TweenType::RotateBy;
    rotationTween->Amounts["x"] = turn.x;
    rotationTween->Amounts["y"] = turn.y;
    rotationTween->Amounts["z"] = turn.z;
    rotationTween->Amounts["w"] = turn.w;
    rotationTween->LoopType = LoopType::Once;
    rotationTween->EaseType = EaseType::Linear;
    // Independent of CrackDuration: with the default crack of 1 second, gravity takes over while
    // the piece is still turning.
    rotationTween->Duration = RotationSeconds;
    rotationTween->Start();
}

void FallingObjectBehavior::AddGravity()
{
    // Only the drop has ended here; the turn may still be running, so rotationTween is left as it
    // is.
    crackTween = nullptr;
    // Without a body the piece stays where its crack left it.
    if (auto* body = owner->Get<PhysicsCmp>())
        body->AddForce(new Gravity(FallGravity));
}
