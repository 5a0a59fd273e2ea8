/*
 * Runs the ending as a chain of tween completions: StartEnding animates the live fog settings, the
 * end of that wash-out calls ShowThanks, and the end of the picture's fade calls Activate. The
 * static callbacks receive the owner object and look the behaviour up on it again. Where the
 * graphics manager or the picture is missing the chain skips ahead, so the active state is still
 * reached. Only then does Update keep the music going and accept the exit input.
 */
#include "flow/GameEndBehavior.h"

#include "audio/AudioCmp.h"
#include "audio/AudioManager.h"
#include "audio/Sound.h"
#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/RenderableHUD.h"
#include "graphics/RenderableSpecNorm.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "tweens/Tween.h"

#include <utility>
#include <cstdio>

namespace
{
GameEndBehavior* EndingOf(GameObject* object)
{
    return object ? object->Get<GameEndBehavior>() : nullptr;
}

// Returns the tween unstarted and without targets; the caller adds targets, amounts and any
// completion, then starts it.
Tween* ValueTween(GameObject* object, const char* name, float seconds, int ease)
{
    Tween* tween = CreateTween(object);
    tween->Name = name;
    tween->TweenType = TweenType::ValueTo;
    tween->LoopType = LoopType::Once;
    tween->EaseType = ease;
    tween->Duration = seconds;
    return tween;
}
}

void GameEndBehavior::Init()
{
    Behavior::Init();
    active = false;
    audio = owner->Get<AudioCmp>();
    if (inEditor)
        return;
    if (auto* marker = static_cast<RenderableSpecNorm*>(owner->has("RenderableSpecNorm")))
        marker->Visible = false;
}

void GameEndBehavior::StartEnding()
{
    // Progress lines for the end-to-end run, which watches the ending from outside.
    std::printf("GAME_END_STARTED\n");
    if (GraphicsManager* graphics = GraphicsManager::Get())
    {
        // Must be a reference: the tweens keep pointers into these settings and write to them
        // after this function has returned.
        FogSettings& fog = graphics->fog;
        Tween* washOut = ValueTween(owner, "Fog2Face", WashOutSeconds, EaseType::QuadOut);
        const std::pair<const char*, float*> whites[] = {
            {"r", &fog.fogColor.r},    {"g", &fog.fogColor.g},    {"b", &fog.fogColor.b},
            {"rSun", &fog.sunColor.r}, {"gSun", &fog.sunColor.g}, {"bSun", &fog.sunColor.b}};
        washOut->Targets["f"] = &fog.minFogDistance;
        washOut->Amounts["f"] = 0.0f;
        // All six colour channels share one tween with the near fog distance, so a single
        // completion marks the end of the wash-out.
        for (const auto& [key, target] : whites)
        {
            washOut->Targets[key] = target;
            washOut->Amounts[key] = 1.0f;
        }
        washOut->OnComplete = &GameEndBehavior::ShowThanks;
        washOut->OnCompleteObject = owner;
        washOut->Start();

        // At ten seconds against six, the far fog is still closing while the thanks picture fades
        // in. It has no completion, so nothing waits for it.
        Tween* farFog = ValueTween(owner, "Fog2Face2", FarFogSeconds, EaseType::QuadOut);
        farFog->Targets["f2"] = &fog.maxFogDistance;
        farFog->Amounts["f2"] = 0.0f;
        farFog->Start();
    }
    else
        ShowThanks(owner);
    if (Sound* light = audio ? audio->GetSound(LightSound) : nullptr)
        light->Play();
}

void GameEndBehavior::ShowThanks(GameObject* gameEnd)
{
    Factory* factory = Factory::Get();
    GameObject* thanks = factory ? factory->FindGameObjectByName(ThanksPicture) : nullptr;
    auto* picture = thanks ? static_cast<RenderableHUD*>(thanks->has("RenderableHUD")) : nullptr;
    // Without the picture the ending still becomes active, so the player can leave it.
    if (!picture)
    {
        Activate(gameEnd);
        return;
    }
    Tween* fadeIn = ValueTween(thanks, "AlphaThnx", ThanksSeconds, EaseType::CubicIn);
    fadeIn->Targets["a"] = &picture->alpha;
    fadeIn->Amounts["a"] = 1.0f;
    fadeIn->OnComplete = &GameEndBehavior::Activate;
    // The tween runs on the picture, but Activate needs the object that carries the
    // GameEndBehavior.
    fadeIn->OnCompleteObject = gameEnd;
    fadeIn->Start();
}

void GameEndBehavior::Activate(GameObject* gameEnd)
{
    if (GameEndBehavior* ending = EndingOf(gameEnd))
    {
        ending->active = true;
        std::printf("GAME_END_ACTIVE\n");
    }
}

void GameEndBehavior::Update(float)
{
    if (!active)
        return;
    KeepMusicPlaying();
    InputManager* input = InputManager::Get();
    if (input && (input->MouseIsTriggered(0) || input->KeyIsTriggered(DIK_SPACE)))
        ReturnToMainMenu();
}

void GameEndBehavior::KeepMusicPlaying()
{
    if (!audio)
        return;
    AudioManager* sound = AudioManager::Get();
    // A volume of 0 reads as not yet read, so it is read again every frame.
    if (sound && savedEffectsVolume == 0.0f)
        savedEffectsVolume = sound->EffectsVolume;
    Sound* music = audio->GetSound(Music);
    // Checked on every active frame, so the track starts again whenever it has run out.
    if (music && !music->IsPlaying())
        music->Play();
}

void GameEndBehavior::ReturnToMainMenu()
{
    if (GraphicsManager* graphics = GraphicsManager::Get())
        graphics->GetCurrentCamera().shaking = false;
    // Without sounds nothing read the effects volume; writing the unread 0 back would silence the game's effects.
    if (audio)
        if (AudioManager* sound = AudioManager::Get())
            sound->EffectsVolume = savedEffectsVolume;
    if (LevelManager* levels = LevelManager::Get())
        levels->GoToLevel(levels->GetLevel("lvl_MainMenu"));
}
