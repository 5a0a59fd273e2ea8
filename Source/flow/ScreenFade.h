#pragma once

#include "core/EventSubscriptions.h"
#include "graphics/RenderableHUD.h"
#include "objects/FieldTable.h"
#include "objects/GameObject.h"
#include "objects/PooledBehavior.h"
#include "tweens/ValueFade.h"

#include <initializer_list>

/// The shared part of the full-screen fades (the death fade and the level-transition fade, class T): the events
/// that start them (handled by T::OnEvent), a black HUD picture on the owner whose alpha is the fade, and the
/// black pause between the fade-out and T::FadeIn. Both are saved as an empty element.
template <class T>
class ScreenFade : public PooledBehavior<T>
{
public:
    /// No fields: the element is written empty and nothing is read.
    static void DeclareFields(FieldTable&) {}

    /// Drops the subscriptions and leaves the game logic.
    void Terminate() override
    {
        subscriptions.DropAll();
        PooledBehavior<T>::Terminate();
    }

    /// Counts the black pause down; once it is over and T allows it (T::MayFadeIn), T::FadeIn.
    void Update(float dt) override
    {
        if (!waiting)
            return;
        if (timer > 0.0f)
            timer -= dt;
        T& fade = static_cast<T&>(*this);
        if (timer <= 0.0f && fade.MayFadeIn())
            fade.FadeIn();
    }
    /// The fade-in may start as soon as the pause is over.
    bool MayFadeIn() const { return true; }

    bool waiting = false;
    float timer = 0.0f;
    RenderableHUD* hud = nullptr;

protected:
    /// Subscribes T::OnEvent to the events, in place of any earlier subscriptions.
    void Subscribe(std::initializer_list<const char*> eventNames)
    {
        subscriptions.DropAll();
        for (const char* name : eventNames)
            subscriptions.Add(name, static_cast<T*>(this), &T::OnEvent);
    }
    /// Finds the owner's picture and clears the screen.
    void FindPicture()
    {
        hud = this->owner ? this->owner->template Get<RenderableHUD>() : nullptr;
        *Alpha() = 0.0f;
        waiting = false;
        timer = 0.0f;
    }
    /// The screen is black: the fade-in waits for the given seconds at least.
    void StartBlackPause(float seconds)
    {
        timer = seconds;
        waiting = true;
    }
    /// A fade of the picture's alpha (ease in and out), started on the owner.
    Tween* FadeAlpha(const char* name, float alpha, float seconds, float delay, TweenCallback done)
    {
        return ValueFade{.name = name, .target = Alpha(), .amount = alpha, .seconds = seconds,
                         .ease = EaseType::QuadInOut, .delay = delay, .done = done}
            .Start(this->owner);
    }
    /// The picture's alpha, or a stand-in so the timing holds without a picture.
    float* Alpha() { return hud ? &hud->alpha : &unseenAlpha; }

private:
    EventSubscriptions subscriptions;
    float unseenAlpha = 0.0f;
};
