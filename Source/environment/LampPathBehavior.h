#pragma once

#include "core/EventParam.h"
#include "flow/CameraScene.h"
#include "objects/PooledBehavior.h"

#include <string>

class EventHandler;
class Light;
class RenderableSpecNormMultiTex;
class Transform;
class Tween;

/// A floating lamp in a chain of families. Family 0 is lit from the start and bobs; when "LampMove" (a trigger
/// lamp) or "SpecialColumnActivate" (a special column's ID) names family f, the lit lamp of family f goes out
/// and sinks back to its start height for good, and the dark lamp of family f + 1 lights up and starts to bob.
class LampPathBehavior : public PooledBehavior<LampPathBehavior>
{
public:
    static constexpr const char* TypeName = "LampPathBehavior";

    /// Joins the game logic, finds the glass, light and Transform, lights family 0 and listens for both events.
    void Init() override;
    /// Stops listening and leaves the game logic.
    void Terminate() override;
    /// The first update starts family 0's bobbing (the frame time is not used).
    void Update(float dt) override;
    /// "Family", the four floats, "Duration" and any "CameraScene" (its shots appended to the path), in any order.
    void Deserialize(Serializer& reader) override;
    /// "Family", "MinOpacity", "MaxOpacity", "MinRadius", "MaxRadius", "Duration", then the path as one "CameraScene".
    void Serialize(Deserializer& writer) override;

    /// "LampMove" (key "Family") and "SpecialColumnActivate" (key "ID"): out for its own family, lit for the one before.
    void OnLampEvent(const std::string& eventName, EventParams& params);
    /// Fades the light's radius and the lit texture in or out over Duration; the light is switched at once.
    void SetLit(bool on);
    /// Bobs up by 10 to 19 and back, for ever, every Duration to Duration + 0.9 s.
    void StartFloat();
    /// Sinks back to the start height over Duration.
    void ReturnToStart();

    int Family = 0;
    float MinOpacity = 0.0f;
    float MaxOpacity = 1.0f;
    float MinRadius = 0.0f;
    float MaxRadius = 30.0f;
    float Duration = 2.0f;
    CameraScene path;
    RenderableSpecNormMultiTex* renderable = nullptr;
    Light* light = nullptr;
    Transform* transform = nullptr;
    /// The running tweens, or null; each is cleared when it finishes or is replaced.
    Tween* lightTween = nullptr;
    Tween* moveTween = nullptr;
    float startY = 0.0f;
    bool started = false;
    bool lit = false;
    bool done = false;

private:
    void Subscribe();
    void Unsubscribe();
    void StartLightTween(float radius, float alpha);
    void StopTween(Tween*& tween);
    /// Stops the field's tween and puts a new one of the kind there (quad in-out, on this object), not yet started.
    Tween* ReplaceTween(Tween*& field, const char* name, int type, int loop, float duration,
                        void (*onComplete)(GameObject*));

    EventHandler* lampMoveHandler = nullptr;
    EventHandler* specialColumnHandler = nullptr;
};
