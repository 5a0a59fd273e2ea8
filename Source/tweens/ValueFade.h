#pragma once

#include "tweens/Tween.h"

class GameObject;

/// A fade of one float: a value tween that runs once from the float's value to `amount`. The screen, fog and
/// volume fades of the game are all of this one kind.
struct ValueFade
{
    const char* name = "";
    const char* channel = "a";
    float* target = nullptr;
    float amount = 0.0f;
    float seconds = 0.0f;
    int ease = EaseType::Linear;
    float delay = 0.0f;
    /// Called with the object once the fade is over; none when null.
    TweenCallback done = nullptr;

    /// Makes the tween on the object (CreateTween) and starts it.
    Tween* Start(GameObject* object) const;
};
