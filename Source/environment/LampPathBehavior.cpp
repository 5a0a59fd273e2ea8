/*
 * Passes light along a chain of lamps, one family at a time, driven by two events that share one
 * handler. A lamp goes from dark to lit to done, and done is final until the next Init. SetLit
 * handles the glow through lightTween, while StartFloat and ReturnToStart share moveTween for the
 * height. Every tween is made by ReplaceTween, which first stops the one in the same field, and
 * the completion callbacks clear the field so that a finished tween is not removed later.
 */
#include "environment/LampPathBehavior.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "flow/CinematicBehavior.h"
#include "graphics/Light.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/Deserializer.h"
#include "objects/GameObject.h"
#include "objects/Serializer.h"
#include "objects/Transform.h"
#include "platform/Random.h"
#include "tweens/Tween.h"

namespace
{
LampPathBehavior* LampOf(GameObject* object) { return object ? object->Get<LampPathBehavior>() : nullptr; }

// Clears the field when the fade ends by itself; otherwise the next StopTween would call Remove on
// a tween that has already finished.
void OnLampLightComplete(GameObject* object)
{
    if (LampPathBehavior* lamp = LampOf(object))
        lamp->lightTween = nullptr;
}

void OnLampReturnComplete(GameObject* object)
{
    if (LampPathBehavior* lamp = LampOf(object))
        lamp->moveTween = nullptr;
}

int RandomDigit() { return Random::Next() % 10; }

void WriteChild(Deserializer& writer, const char* name, float value)
{
    writer.BeginElement(name);
    writer.WriteFloat(value);
    writer.EndElement();
}
}

void LampPathBehavior::Init()
{
    Behavior::Init();
    renderable = owner->Get<RenderableSpecNormMultiTex>();
    light = owner->Get<Light>();
    transform = owner->Get<Transform>();
    started = lit = done = false;
    lightTween = moveTween = nullptr;
    // The height is recorded before any bobbing starts, because ReturnToStart uses it as its
    // target.
    startY = transform ? transform->position.y : 0.0f;
    // Family 0 has no family before it to hand over the light, so it begins lit. The values are
    // set directly here, without the fade that SetLit would run.
    lit = Family == 0;
    if (renderable)
        renderable->alphaText2 = lit ? 1.0f : 0.0f;
    if (light)
        light->enabled = lit;
    Subscribe();
}

void LampPathBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void LampPathBehavior::Subscribe()
{
    // Drops handlers from an earlier Init, so a lamp that is set up again does not receive each
    // event twice.
    Unsubscribe();
    EventManager* events = EventManager::Get();
    if (!events)
        return;
    lampMoveHandler = new EventHandlerType<LampPathBehavior>(this, &LampPathBehavior::OnLampEvent);
    events->Register("LampMove", lampMoveHandler);
    specialColumnHandler = new EventHandlerType<LampPathBehavior>(this, &LampPathBehavior::OnLampEvent);
    events->Register("SpecialColumnActivate", specialColumnHandler);
}

void LampPathBehavior::Unsubscribe()
{
    EventManager* events = EventManager::Get();
    if (events && lampMoveHandler && events->HasEvent("LampMove"))
        events->GetEvent("LampMove").Unregister(lampMoveHandler);
    // HasEvent is asked first so that GetEvent is used only for an event the manager knows.
    if (events && specialColumnHandler && events->HasEvent("SpecialColumnActivate"))
        events->GetEvent("SpecialColumnActivate").Unregister(specialColumnHandler);
    lampMoveHandler = specialColumnHandler = nullptr;
}

void LampPathBehavior::Update(float)
{
    // Only the first update does any work; lamps of later families start to float from OnLampEvent
    // instead.
    if (started)
        return;
    started = true;
    // A family-0 lamp already called out before this first update stays out.
    if (Family == 0 && lit && !done)
        StartFloat();
}

void LampPathBehavior::OnLampEvent(const std::string& eventName, EventParams& params)
{
    // The two events carry the family number under different keys, and any other event name is
    // ignored.
    int key = 0;
    if (eventName == "LampMove")
        key = params["Family"].intValue;
    else if (eventName == "SpecialColumnActivate")
        key = params["ID"].intValue;
    else
        return;
    // With key 2, a lit lamp of family 2 goes out for good, while a dark lamp of family 3 sees 2
    // == 3 - 1 and lights up. One lamp cannot match both tests, since the key cannot equal both
    // Family and Family - 1.
    if (key == Family && lit)
    {
        SetLit(false);
        StopTween(moveTween);
        ReturnToStart();
        done = true;
    }
    // The done test keeps a lamp that has already gone out from lighting again when the event for
    // the family before it is repeated.
    if (key == Family - 1 && !lit && !done)
    {
        SetLit(true);
        StartFloat();
    }
}

void LampPathBehavior::SetLit(bool on)
{
    // Acts only on a change of state, so a repeated call does not restart the fade. The radius is
    // put to 0 first so that the light grows from nothing to MaxRadius.
    if (on && !lit)
    {
        if (light)
            light->Radius = 0.0f;
        StartLightTween(MaxRadius, 1.0f);
        if (light)
            light->enabled = true;
    }
    else if (!on && lit)
    {
        // The light is disabled at once, so what remains visible of this fade is the glass texture
        // going to 0.
        StartLightTween(0.0f, 0.0f);
        if (light)
            light->enabled = false;
    }
    lit = on;
}

void LampPathBehavior::StopTween(Tween*& tween)
{
    if (tween)
        tween->Remove();
    tween = nullptr;
}

// Takes the field by reference so that the light and movement tweens share one routine. The caller
// must still fill in the targets or amounts and call Start.
Tween* LampPathBehavior::ReplaceTween(Tween*& field, const char* name, int type, int loop, float duration,
                                      TweenCallback onComplete)
{
    // The tween that is replaced stops where it is, so two tweens never drive one value.
    StopTween(field);
    field = CreateTween(owner);
    field->Name = name;
    field->TweenType = type;
    field->LoopType = loop;
    field->EaseType = EaseType::QuadInOut;
    field->Duration = duration;
    if (onComplete)
    {
        field->OnComplete = onComplete;
        // The callback looks up the lamp on this object to find the field it has to clear.
        field->OnCompleteObject = owner;
    }
    return field;
}

void LampPathBehavior::StartLightTween(float radius, float alpha)
{
    Tween* tween = ReplaceTween(lightTween, "Light", TweenType::ValueTo, LoopType::Once, Duration, &OnLampLightComplete);
    if (light)
    {
        tween->Targets["o"] = &light->Radius;
        tween->Amounts["o"] = radius;
    }
    if (renderable)
    {
        tween->Targets["t"] = &renderable->alphaText2;
        tween->Amounts["t"] = alpha;
    }
    tween->Start();
}

void LampPathBehavior::StartFloat()
{
    // Random height and period keep neighbouring lamps out of step. With digits 3 and 5 and a
    // Duration of 2, the lamp rises by 13 with a tween duration of 2.5 s.
    const float height = 10.0f + static_cast<float>(RandomDigit());
    const float period = Duration + 0.1f * static_cast<float>(RandomDigit());
    Tween* tween = ReplaceTween(moveTween, "Float", TweenType::MoveBy, LoopType::PingPong, period, nullptr);
    tween->Amounts["y"] = height;
    tween->Start();
}

void LampPathBehavior::ReturnToStart()
{
    Tween* tween =
        ReplaceTween(moveTween, "Return to start", TweenType::MoveTo, LoopType::Once, Duration, &OnLampReturnComplete);
    tween->Amounts["y"] = startY;
    tween->Start();
}

void LampPathBehavior::Deserialize(Serializer& reader)
{
    // Values whose element is absent keep what they had, and unknown elements are skipped. Leave
    // is called only after a successful EnterChildren.
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string tag;
        reader.GetElementName(tag);
        if (tag == "Family")
            reader.ReadInt(Family);
        else if (tag == "MinOpacity")
            reader.ReadFloat(MinOpacity);
        else if (tag == "MaxOpacity")
            reader.ReadFloat(MaxOpacity);
        else if (tag == "MinRadius")
            reader.ReadFloat(MinRadius);
        else if (tag == "MaxRadius")
            reader.ReadFloat(MaxRadius);
        else if (tag == "Duration")
            reader.ReadFloat(Duration);
        else if (tag == "CameraScene")
            CinematicBehavior::ReadCameraScene(reader, path.Shots);
    } while (reader.Next());
    reader.Leave();
}

void LampPathBehavior::Serialize(Deserializer& writer)
{
    // Each element goes in as the first child: written from the last to the first.
    writer.BeginElement(TypeName);
    CinematicBehavior::WriteCameraScene(path, writer);
    WriteChild(writer, "Duration", Duration);
    WriteChild(writer, "MaxRadius", MaxRadius);
    WriteChild(writer, "MinRadius", MinRadius);
    WriteChild(writer, "MaxOpacity", MaxOpacity);
    WriteChild(writer, "MinOpacity", MinOpacity);
    writer.BeginElement("Family");
    writer.WriteInt(Family);
    writer.EndElement();
    writer.EndElement();
}
