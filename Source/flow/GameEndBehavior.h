#pragma once

#include "objects/PooledBehavior.h"

class AudioCmp;
class GameObject;

/// The end of the game, on the volume "GameEnd": the player walking in starts it. The view washes out to white
/// (fog and sun colours to white while the fog closes in), a light sound plays, then the HUD picture
/// "Thanks4Playing" fades in; from then on the ending music plays and a left click or SPACE returns to the
/// main menu.
class GameEndBehavior : public PooledBehavior<GameEndBehavior>
{
public:
    static constexpr const char* TypeName = "GameEndBehavior";
    static constexpr const char* LightSound = "ending_light.wav";
    static constexpr const char* Music = "ending.ogg";
    static constexpr const char* ThanksPicture = "Thanks4Playing";
    static constexpr float WashOutSeconds = 6.0f;
    static constexpr float FarFogSeconds = 10.0f;
    static constexpr float ThanksSeconds = 1.0f;

    /// Joins the game logic, takes the own sounds and hides the volume's marker outside the editor.
    void Init() override;
    /// While active: keeps the ending music playing and waits for the exit input.
    void Update(float dt) override;

    /// The player walked in: the wash-out tweens and the light sound.
    void StartEnding();
    /// Completion of the wash-out "Fog2Face", given the "GameEnd" object: the thanks picture fades in.
    static void ShowThanks(GameObject* gameEnd);
    /// Completion of the picture's fade "AlphaThnx", given the "GameEnd" object: the ending is active.
    static void Activate(GameObject* gameEnd);

    /// The thanks picture is fully shown: music and exit input.
    bool active = false;
    /// The owner's sounds; null plays nothing.
    AudioCmp* audio = nullptr;
    /// The effects volume as the ending found it; 0 means not yet read.
    float savedEffectsVolume = 0.0f;

private:
    void KeepMusicPlaying();
    void ReturnToMainMenu();
};
