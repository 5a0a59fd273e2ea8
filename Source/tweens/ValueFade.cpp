/*
 * Turns the settings of a fade into a value tween on the object, filling in every setting and the
 * optional callback before the tween starts.
 */
#include "tweens/ValueFade.h"

Tween* ValueFade::Start(GameObject* object) const
{
    Tween* tween = CreateTween(object);
    tween->Name = name;
    tween->TweenType = TweenType::ValueTo;
    tween->Targets[channel] = target;
    tween->Amounts[channel] = amount;
    tween->LoopType = LoopType::Once;
    tween->EaseType = ease;
    tween->Duration = seconds;
    tween->Delay = delay;
    if (done)
    {
        tween->OnComplete = done;
        tween->OnCompleteObject = object;
    }
    tween->Start();
    return tween;
}
