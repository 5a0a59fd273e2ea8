#pragma once

#include "core/EventParam.h"
#include "objects/PooledBehavior.h"

#include <deque>
#include <string>

class EventHandler;
class GameObject;
class RenderableSpecNormMultiTex;

/// The wardrobe (the heart sphere's panels): every "WardroveActivate" lights the next pair of its child
/// panels (a flash to full opacity, then a pulse between 1.0 and 0.6) and brightens the sphere; Delay
/// seconds after the fourth it starts the sphere's closing sequence.
class WardroveBehavior : public PooledBehavior<WardroveBehavior>
{
public:
    static constexpr const char* TypeName = "WardroveBehavior";
    static constexpr const char* FlashTweenName = "WardroveOpacityLoop";
    static constexpr int ActivationsToEnd = 4;

    /// Written as "ID" and "Delay"; never read back (Init sets Delay).
    static void DeclareFields(FieldTable& fields)
    {
        fields.Int("ID", &WardroveBehavior::ID, 0);
        fields.Float("Delay", &WardroveBehavior::Delay, 6.0f);
    }
    void Deserialize(Serializer&) override {}

    /// Joins the game logic, resets the count and the countdown, subscribes to "WardroveActivate".
    void Init() override;
    /// Unsubscribes and leaves the game logic.
    void Terminate() override;
    /// Runs the countdown after the fourth activation.
    void Update(float dt) override;

    /// Any ID counts: lights the next pair and brightens the sphere.
    void OnWardroveActivate(const std::string& eventName, EventParams& params);
    /// Flashes the pair of the current count to full opacity.
    void OpacityFlash();
    /// Starts the pulse of the pair whose flash finished first.
    void OpacityLoop();
    /// Hands over to the sphere's closing sequence.
    void StartHeartEnding();

    float Delay = 6.0f;
    int ID = 0;
    RenderableSpecNormMultiTex* renderable = nullptr;
    int activationCount = 0;
    float timer = 0.0f;
    bool started = false;
    bool done = false;
    EventHandler* handler = nullptr;
    /// The pairs (1 for children 0 and 1) whose flashes run, oldest first: each completion pulses its own
    /// pair, even when a later activation came within the flash.
    std::deque<int> flashingPairs;

private:
    /// Starts one tween per panel of pair k that has a renderable; the last carries the flash callback.
    bool StartPairTweens(int pair, float alpha, int loopType);
    void Unsubscribe();
};

/// The completion of a pair's flash: the wardrobe on the object starts that pair's pulse.
void OnWardroveFlashComplete(GameObject* object);
