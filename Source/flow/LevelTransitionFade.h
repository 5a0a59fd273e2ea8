#pragma once

#include "core/EventParam.h"
#include "flow/ScreenFade.h"

#include <glm/vec3.hpp>

#include <string>

class GameObject;

/// The level-transition fade, on an object with a full-screen black HUD picture whose alpha is the fade: on
/// "PlayerLevelTransition" it pulls the fog in and darkens the screen, applies the next area's fog and sun
/// colours, moves the player on (through "RestartPlayerPosition"), waits until no GPU upload is pending and
/// fades back in while the fog opens to the new distances; then the hand returns.
class LevelTransitionFade : public ScreenFade<LevelTransitionFade>
{
public:
    static constexpr const char* TypeName = "LevelTransitionFade";
    static constexpr float FadeSeconds = 3.0f;
    static constexpr float DarkenDelaySeconds = 1.0f;
    static constexpr float BlackSeconds = 1.5f;
    static constexpr float FogOpenSeconds = 9.0f;
    static constexpr float ClosedFogDistance = 10.0f;

    void Init() override;
    /// The fade-in waits while the new area's textures and meshes still go up to the GPU.
    bool MayFadeIn() const;

    /// Handler of "PlayerLevelTransition": keeps the next atmosphere and starts the fade-out.
    void OnEvent(const std::string& eventName, EventParams& params);
    void FadeOut();
    /// The screen is black: the new colours, the player moved, the pause before the fade-in.
    void ApplyNewAtmosphere();
    void FadeIn();
    /// The screen is clear: the shrine loop alternates and the hand comes back.
    void FinishTransition();

    float fogMaxNew = 0.0f;
    float fogMinNew = 0.0f;
    glm::vec3 fogColorNew{0.0f};
    glm::vec3 sunColorNew{0.0f};
    glm::vec3 sunDirectionNew{0.0f};

private:
    /// The fog's fade of one distance to the amount.
    void FadeFog(const char* name, float* distance, float amount, float seconds);
};
