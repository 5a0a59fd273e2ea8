/*
 * Carries the screen, the fog and the player from one area to the next in a chain of timed steps.
 * The event handler stores the new atmosphere in fields, because it is needed only seconds later,
 * when the screen is black. The alpha fades carry the completion callbacks that move the sequence
 * on; the fog fades run beside them and report to nobody. Between the two halves lies a black
 * pause, after which the fade-in opens the fog to the stored distances.
 */
#include "flow/LevelTransitionFade.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "core/VectorHelpers.h"
#include "environment/SkyboxBehavior.h"
#include "graphics/GraphicsManager.h"
#include "objects/Factory.h"
#include "player/HandBehavior.h"

#include <glm/common.hpp>

#include <cstdio>

namespace
{
LevelTransitionFade* FadeOf(GameObject* object)
{
    return object ? object->Get<LevelTransitionFade>() : nullptr;
}

GameObject* Named(const char* name)
{
    Factory* factory = Factory::Get();
    return factory ? factory->FindGameObjectByName(name) : nullptr;
}

// Reads the three floats in x, y, z order, the order in which LevelTransitionPointBehavior's
// VectorParam writes them.
glm::vec3 VectorOf(EventParam& param)
{
    return glm::vec3(param.vectorValue[0], param.vectorValue[1], param.vectorValue[2]);
}
}

/// Completion of "LevelTransitionOut": the screen is black.
void OnLevelTransitionOutComplete(GameObject* object)
{
    if (LevelTransitionFade* fade = FadeOf(object))
        fade->ApplyNewAtmosphere();
}

/// Completion of "LevelTransitionIn": the screen is clear.
void OnLevelTransitionInComplete(GameObject* object)
{
    if (LevelTransitionFade* fade = FadeOf(object))
        fade->FinishTransition();
}

void LevelTransitionFade::Init()
{
    Behavior::Init();
    Subscribe({"PlayerLevelTransition"});
    FindPicture();
}

void LevelTransitionFade::OnEvent(const std::string& eventName, EventParams& params)
{
    if (eventName != "PlayerLevelTransition")
        return;
    fogMaxNew = params["fogMaxNew"].floatValue;
    fogMinNew = params["fogMinNew"].floatValue;
    fogColorNew = VectorOf(params["fogColorNew"]);
    sunColorNew = VectorOf(params["sunColorNew"]);
    sunDirectionNew = VectorOf(params["sunDirectionNew"]);
    FadeOut();
}

void LevelTransitionFade::FadeFog(const char* name, float* distance, float amount, float seconds)
{
    // No completion is given, so a fog fade never advances the sequence. The distance is written
    // through the pointer while the fade runs.
    ValueFade{.name = name, .target = distance, .amount = amount, .seconds = seconds, .ease = EaseType::QuadInOut}
        .Start(owner);
}

void LevelTransitionFade::FadeOut()
{
    if (!owner)
        return;
    // The darkening starts 1 s late and takes 3 s, so the screen is black at 4 s, while the fog
    // has closed after 3 s. The closing fog is therefore seen before the picture covers it.
    FadeAlpha("LevelTransitionOut", 1.0f, FadeSeconds, DarkenDelaySeconds, &OnLevelTransitionOutComplete);
    if (GraphicsManager* graphics = GraphicsManager::Get())
    {
        FadeFog("LevelTransitionOutMaxFog", &graphics->fog.maxFogDistance, ClosedFogDistance, FadeSeconds);
        FadeFog("LevelTransitionOutMinFog", &graphics->fog.minFogDistance, ClosedFogDistance, FadeSeconds);
    }
}

void LevelTransitionFade::ApplyNewAtmosphere()
{
    // Written on the update thread, which the renderer never overlaps: it reads the fog only while the update
    // thread waits for the graphics step.
    if (GraphicsManager* graphics = GraphicsManager::Get())
    {
        // Limits each component to 0..1, so an incoming 1.2 becomes 1.0.
        graphics->fog.fogColor = glm::clamp(fogColorNew, glm::vec3(0.0f), glm::vec3(1.0f));
        graphics->fog.sunColor = glm::clamp(sunColorNew, glm::vec3(0.0f), glm::vec3(1.0f));
        graphics->fog.sunDirection = NormalizeVec3(sunDirectionNew);
    }
    // Sent only now that the screen is black, so the player's jump is not seen.
    if (EventManager* events = EventManager::Get())
        events->Send("RestartPlayerPosition");
    StartBlackPause(BlackSeconds);
}

bool LevelTransitionFade::MayFadeIn() const
{
    const GraphicsManager* graphics = GraphicsManager::Get();
    // Without a GraphicsManager there is nothing to wait for, so the answer is true and the screen
    // does not stay black.
    return !graphics || !graphics->AreTasksPending();
}

void LevelTransitionFade::FadeIn()
{
    if (owner)
    {
        FadeAlpha("LevelTransitionIn", 0.0f, FadeSeconds, 0.0f, &OnLevelTransitionInComplete);
        if (GraphicsManager* graphics = GraphicsManager::Get())
        {
            // The fog opens over 9 s but the picture clears in 3 s, so FinishTransition runs about
            // 6 s before the fog reaches its new distances.
            FadeFog("LevelTransitionInMaxFog", &graphics->fog.maxFogDistance, fogMaxNew, FogOpenSeconds);
            FadeFog("LevelTransitionInMinFog", &graphics->fog.minFogDistance, fogMinNew, FogOpenSeconds);
        }
    }
    // Cleared even without an owner, so the wait ends in either case.
    waiting = false;
}

void LevelTransitionFade::FinishTransition()
{
    // A line for scripted play-throughs to wait on: the screen is clear again after a level transition.
    std::printf("LEVEL_TRANSITION_FINISHED\n");
    // The sky box and the hand are looked up separately; if one is missing, the other is still
    // handled.
    if (GameObject* skybox = Named("Skybox"))
        if (auto* director = skybox->Get<SkyboxBehavior>())
            director->FadeOutAll(false);
    if (GameObject* palma = Named("Palma"))
        if (auto* hand = palma->Get<HandBehavior>())
        {
            hand->GoIdle(0.3f);
            hand->hidden = false;
        }
}
