#pragma once

#include "core/EventParam.h"
#include "objects/PooledBehavior.h"

#include <glm/vec3.hpp>

#include <string>

class EventHandler;
class GameObject;
class RenderableHUD;

/// The level-transition fade, on an object with a full-screen black HUD picture whose alpha is the fade: on
/// "PlayerLevelTransition" it pulls the fog in and darkens the screen, applies the next area's fog and sun
/// colours, moves the player on (through "RestartPlayerPosition"), waits until no GPU upload is pending and
/// fades back in while the fog opens to the new distances; then the hand returns.
class LevelTransitionFade : public PooledBehavior<LevelTransitionFade>
{
public:
    static constexpr const char* TypeName = "LevelTransitionFade";
    static constexpr float FadeSeconds = 3.0f;
    static constexpr float DarkenDelaySeconds = 1.0f;
    static constexpr float BlackSeconds = 1.5f;
    static constexpr float FogOpenSeconds = 9.0f;
    static constexpr float ClosedFogDistance = 10.0f;

    /// Drops the subscription.
    ~LevelTransitionFade() override;
    void Init() override;
    void Terminate() override;
    void Update(float dt) override;
    void Serialize(Deserializer& writer) override;

    /// Handler of "PlayerLevelTransition": keeps the next atmosphere and starts the fade-out.
    void OnEvent(const std::string& eventName, EventParams& params);
    void FadeOut();
    /// The screen is black: the new colours, the player moved, the pause before the fade-in.
    void ApplyNewAtmosphere();
    void FadeIn();
    /// The screen is clear: the shrine loop alternates and the hand comes back.
    void FinishTransition();

    bool waiting = false;
    float timer = 0.0f;
    RenderableHUD* hud = nullptr;
    float fogMaxNew = 0.0f;
    float fogMinNew = 0.0f;
    glm::vec3 fogColorNew{0.0f};
    glm::vec3 sunColorNew{0.0f};
    glm::vec3 sunDirectionNew{0.0f};

private:
    void Subscribe();
    void Unsubscribe();
    /// The picture's alpha, or a stand-in so the timing holds without a picture.
    float* Alpha();
    void StartFade(const char* name, float* target, float amount, float seconds, float delay,
                   void (*done)(GameObject*));

    EventHandler* handler = nullptr;
    float unseenAlpha = 0.0f;
};
