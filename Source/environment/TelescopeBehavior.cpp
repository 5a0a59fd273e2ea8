/*
 * Waits for a "TriggerActivate" event of the right type, then runs four tweens: two turns of
 * separate scene objects and a rise and fall of the owner's own light. Both turns and the rise
 * start together, while the fall is chained to the rise through a completion callback that finds
 * the behaviour again from its game object. Init has to come first, because it looks up the parts
 * and registers the handler. A flag set after the start makes later events of the same type do
 * nothing.
 */
#include "environment/TelescopeBehavior.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "core/VectorHelpers.h"
#include "graphics/Light.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "tweens/Tween.h"

namespace
{
// The tween calls back a plain function with an object, so the behaviour is looked up again here;
// if it is gone, the light simply gets no fall.
void OnIncreaseLightComplete(GameObject* telescope)
{
    if (auto* self = telescope ? telescope->Get<TelescopeBehavior>() : nullptr)
        self->DecreaseLight();
}

GameObject* FindNamed(const char* name)
{
    Factory* factory = Factory::Get();
    return factory ? factory->FindGameObjectByName(name) : nullptr;
}

/// A 7-s turn of the part by the Euler angles; none when the part is missing.
Tween* StartTurn(GameObject* part, const char* name, const glm::vec3& degrees)
{
    if (!part)
        return nullptr;
    // The tween takes the turn as four quaternion components under "x" to "w", so the Euler
    // degrees have to be converted first.
    const glm::quat turn = EulerDegreesToQuat(degrees);
    Tween* tween = CreateTween(part);
    tween->Name = name;
    tween->TweenType = TweenType::RotateBy;
    tween->Amounts["x"] = turn.x;
    tween->Amounts["y"] = turn.y;
    tween->Amounts["z"] = turn.z;
    tween->Amounts["w"] = turn.w;
    tween->LoopType = LoopType::Once;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = TelescopeBehavior::TurnSeconds;
    tween->Start();
    return tween;
}
}

void TelescopeBehavior::Init()
{
    Behavior::Init();
    // Drops the handler of an earlier Init, so one event never reaches this object through two
    // handlers.
    Unsubscribe();
    if (EventManager* events = EventManager::Get())
    {
        triggerHandler = new EventHandlerType<TelescopeBehavior>(this, &TelescopeBehavior::OnTriggerActivate);
        events->Register("TriggerActivate", triggerHandler);
    }
    // Any of the three may be missing: the show then plays with the parts there are.
    lens = FindNamed("TelescopeLens");
    middle = FindNamed("TelescopeMiddle");
    light = owner->Get<Light>();
}

void TelescopeBehavior::Unsubscribe()
{
    // The event deletes the handler it is given back; forget it so it is never handed back twice.
    EventManager* events = EventManager::Get();
    if (triggerHandler && events && events->HasEvent("TriggerActivate"))
        events->GetEvent("TriggerActivate").Unregister(triggerHandler);
    triggerHandler = nullptr;
}

void TelescopeBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void TelescopeBehavior::OnTriggerActivate(const std::string&, EventParams& params)
{
    if (params["EventType"].intValue != ShowEventType || triggered)
        return;
    StartShow();
    triggered = true;
}

void TelescopeBehavior::StartShow()
{
    // Both parts turn by the same -150 degrees about y, which keeps them together; the lens alone
    // also tilts by 25.
    mainPartTween = StartTurn(lens, "RotateTelescopeMainPart", glm::vec3(0.0f, -150.0f, 25.0f));
    platformTween = StartTurn(middle, "RotateTelescopePlatform", glm::vec3(0.0f, -150.0f, 0.0f));
    increaseTween = LightTween("IncreaseLight", 3000.0f, 10.0f, 2.0f);
    if (increaseTween)
    {
        // Set before Start, so the rise cannot end without its follow-up.
        increaseTween->OnComplete = &OnIncreaseLightComplete;
        increaseTween->OnCompleteObject = owner;
        increaseTween->Start();
    }
}

void TelescopeBehavior::DecreaseLight()
{
    // This runs from the completion of the rise, so its pointer is dropped before the fall is
    // built.
    increaseTween = nullptr;
    decreaseTween = LightTween("DecreaseLight", 0.0f, 0.0f, 0.0f);
    if (decreaseTween)
        decreaseTween->Start();
}

// Returns the tween unstarted so that the caller can still attach a completion step, or null
// without a light. The tween holds raw pointers into the light's fields, so the light must outlive
// it. Each key pairs a target with its amount: for the rise, "a" takes the radius to 3000, "b" to
// "d" the diffuse channels to 10, and "e" to "g" the specular ones to 2.
Tween* TelescopeBehavior::LightTween(const char* name, float radius, float diffuse, float specular)
{
    if (!light)
        return nullptr;
    Tween* tween = CreateTween(owner);
    tween->Name = name;
    tween->TweenType = TweenType::ValueTo;
    const std::pair<const char*, float*> channels[] = {
        {"a", &light->Radius},    {"b", &light->IntDif.x},  {"c", &light->IntDif.y}, {"d", &light->IntDif.z},
        {"e", &light->IntSpec.x}, {"f", &light->IntSpec.y}, {"g", &light->IntSpec.z}};
    for (const auto& [key, target] : channels)
        tween->Targets[key] = target;
    tween->Amounts["a"] = radius;
    for (const char* key : {"b", "c", "d"})
        tween->Amounts[key] = diffuse;
    for (const char* key : {"e", "f", "g"})
        tween->Amounts[key] = specular;
    tween->LoopType = LoopType::Once;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = LightSeconds;
    return tween;
}
