// The glow of a column on texture layers 2 and 3 of its RenderableColumn, and its move sounds.
#include "puzzles/ColumnBehavior.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "graphics/RenderableColumn.h"
#include "objects/GameObject.h"
#include "tweens/Tween.h"

namespace
{
// The callbacks receive only the object and look the column up anew, so an object without a column
// ends the chain quietly.
ColumnBehavior* ColumnOf(GameObject* object)
{
    return object ? object->Get<ColumnBehavior>() : nullptr;
}

/// Clears the slot when it holds the tween that just ended (not a newer one started in its place).
void ClearIfFinished(Tween*& slot)
{
    if (slot && slot->Finished)
        slot = nullptr;
}

// Each callback starts the follow-up first, then forgets the tween that ended.
void OnOpacity2UpUpComplete(GameObject* object)
{
    if (ColumnBehavior* column = ColumnOf(object))
    {
        // Second link of the raise chain on layer 2: flash to 1.0, settle to 0.6, then loop, each
        // of the first two lasting 0.2 seconds. The settle has its own slot, so the check below
        // still sees the flash that ended.
        column->Opacity2UpSettle();
        ClearIfFinished(column->opacity2UpUpTween);
    }
}

void OnOpacity3UpUpComplete(GameObject* object)
{
    if (ColumnBehavior* column = ColumnOf(object))
    {
        column->Opacity3UpSettle();
        ClearIfFinished(column->opacity3UpUpTween);
    }
}

void OnOpacity2UpSettleComplete(GameObject* object)
{
    if (ColumnBehavior* column = ColumnOf(object))
    {
        // The loop waits for the settle, so two tweens of this chain do not drive layer 2 at once,
        // and it sets out from 0.6 towards 0.7.
        column->OpacityLoop2();
        ClearIfFinished(column->opacity2UpSettleTween);
    }
}

void OnOpacity3UpSettleComplete(GameObject* object)
{
    if (ColumnBehavior* column = ColumnOf(object))
    {
        column->OpacityLoop3();
        ClearIfFinished(column->opacity3UpSettleTween);
    }
}

void OnOpacity2DownUpComplete(GameObject* object)
{
    if (ColumnBehavior* column = ColumnOf(object))
    {
        // The lowering chain has two links, a flash to 1.0 and a fade to 0.0, and no loop follows.
        column->Opacity2DownDown();
        ClearIfFinished(column->opacity2DownUpTween);
    }
}

void OnOpacity3DownUpComplete(GameObject* object)
{
    if (ColumnBehavior* column = ColumnOf(object))
    {
        column->Opacity3DownDown();
        ClearIfFinished(column->opacity3DownUpTween);
    }
}

void OnOpacity2DownDownComplete(GameObject* object)
{
    // End of the lowering chain: nothing is started, and the layer stays dark until another glow
    // begins.
    if (ColumnBehavior* column = ColumnOf(object))
        ClearIfFinished(column->opacity2DownDownTween);
}

void OnOpacity3DownDownComplete(GameObject* object)
{
    if (ColumnBehavior* column = ColumnOf(object))
        ClearIfFinished(column->opacity3DownDownTween);
}

// A ping-pong loop never ends on its own; these only matter if one is ever given an end.
void OnOpacityLoop2Complete(GameObject* object)
{
    if (ColumnBehavior* column = ColumnOf(object))
        ClearIfFinished(column->opacityLoop2Tween);
}

void OnOpacityLoop3Complete(GameObject* object)
{
    if (ColumnBehavior* column = ColumnOf(object))
        ClearIfFinished(column->opacityLoop3Tween);
}
}

float* ColumnBehavior::GlowLayer(int layer) const
{
    if (!renderable)
        return nullptr;
    // Any number but 2 means layer 3. The address points into the renderable and is good only as
    // long as that component lives.
    return layer == 2 ? &renderable->alphaText2 : &renderable->alphaText3;
}

Tween* ColumnBehavior::StartGlow(Tween*& slot, const char* name, float* layer, float target, int loopType,
                                 float duration, void (*onComplete)(GameObject*))
{
    // GlowLayer gives null for a column without a renderable. The slot then stays as it was and no
    // callback is set, so the whole chain is skipped while the move itself goes on.
    if (!layer || !owner)
        return nullptr;
    Tween* tween = CreateTween(owner);
    if (!tween)
        return nullptr;
    // An earlier tween in the slot is only forgotten, not removed. When it ends, its callback
    // finds the newer one here, and ClearIfFinished leaves that in place while it is unfinished.
    slot = tween;
    tween->Name = name;
    tween->TweenType = TweenType::ValueTo;
    // The layer is a single float, so "y" is merely the key that pairs this target with its
    // amount; both lines must use the same one.
    tween->Targets["y"] = layer;
    tween->Amounts["y"] = target;
    tween->EaseType = EaseType::QuadInOut;
    tween->LoopType = loopType;
    tween->Duration = duration;
    tween->OnComplete = onComplete;
    // The owner is handed over as the callback object because ColumnOf finds the column through
    // it.
    tween->OnStartObject = tween->OnCompleteObject = tween->OnUpdateObject = owner;
    tween->Start();
    return tween;
}

void ColumnBehavior::OpacityLoop2()
{
    // One second per pass here against two on layer 3.
    StartGlow(opacityLoop2Tween, "COpacityLoop2", GlowLayer(2), 0.7f, LoopType::PingPong, 1.0f, &OnOpacityLoop2Complete);
}

void ColumnBehavior::OpacityLoop3()
{
    StartGlow(opacityLoop3Tween, "COpacityLoop3", GlowLayer(3), 0.0f, LoopType::PingPong, 2.0f, &OnOpacityLoop3Complete);
}

void ColumnBehavior::Opacity2UpUp()
{
    StartGlow(opacity2UpUpTween, "COpacity2UpUp", GlowLayer(2), 1.0f, LoopType::Once, 0.2f, &OnOpacity2UpUpComplete);
}

void ColumnBehavior::Opacity3UpUp()
{
    StartGlow(opacity3UpUpTween, "COpacity3UpUp", GlowLayer(3), 1.0f, LoopType::Once, 0.2f, &OnOpacity3UpUpComplete);
}

void ColumnBehavior::Opacity2UpSettle()
{
    // The settle keeps the name of the flash it follows.
    StartGlow(opacity2UpSettleTween, "COpacity2UpUp", GlowLayer(2), 0.6f, LoopType::Once, 0.2f,
              &OnOpacity2UpSettleComplete);
}

void ColumnBehavior::Opacity3UpSettle()
{
    // Layer 3 settles to 0.0 where layer 2 keeps 0.6, so after the flash a raised column is lit by
    // layer 2.
    StartGlow(opacity3UpSettleTween, "COpacity3UpUp", GlowLayer(3), 0.0f, LoopType::Once, 0.2f,
              &OnOpacity3UpSettleComplete);
}

void ColumnBehavior::Opacity2DownUp()
{
    // Lowering also begins with a flash up to 1.0. Shrink calls StopOpacityLoops first, as a
    // running loop would go on driving the same layer.
    StartGlow(opacity2DownUpTween, "COpacity2DownUp", GlowLayer(2), 1.0f, LoopType::Once, 0.2f,
              &OnOpacity2DownUpComplete);
}

void ColumnBehavior::Opacity3DownUp()
{
    StartGlow(opacity3DownUpTween, "COpacity3DownUp", GlowLayer(3), 1.0f, LoopType::Once, 0.2f,
              &OnOpacity3DownUpComplete);
}

void ColumnBehavior::Opacity2DownDown()
{
    // 0.0 is also the level StartInitialGlow gives a column that is loaded lowered.
    StartGlow(opacity2DownDownTween, "COpacity2DownDown", GlowLayer(2), 0.0f, LoopType::Once, 0.2f,
              &OnOpacity2DownDownComplete);
}

void ColumnBehavior::Opacity3DownDown()
{
    StartGlow(opacity3DownDownTween, "COpacity3DownDown", GlowLayer(3), 0.0f, LoopType::Once, 0.2f,
              &OnOpacity3DownDownComplete);
}

void ColumnBehavior::StopOpacityLoops()
{
    // Each slot is nulled once its tween is removed, so a second call finds nothing to do and no
    // removed tween stays reachable from here.
    for (Tween** slot : {&opacityLoop2Tween, &opacityLoop3Tween})
    {
        if (*slot)
            (*slot)->Remove();
        *slot = nullptr;
    }
}

void ColumnBehavior::StartMoveLoop()
{
    if (!audio || !owner)
        return;
    Sound* loop = nullptr;
    if (ColumnKind::UsesStandardSounds(owner->Name))
    {
        // The hit sound gets its volume here, ahead of the end of the move, when EndMoveSounds
        // plays it without setting one. The crystal branch leaves the volume of its hit alone.
        loop = audio->GetSound("Column_Standard_Grow_Shrink_Loop.ogg");
        if (loop)
            if (Sound* hit = audio->GetSound("Column_Standard_Grow_Shrink_Hit.ogg"))
                hit->MaxVolume = 0.5f;
    }
    else if (ColumnKind::IsCrystal(owner->Name))
    {
        loop = audio->GetSound("Column_Crystal_Grow_Shrink_Loop.ogg");
    }
    // A kind that is neither standard nor crystal ends here too and moves without a loop.
    if (!loop)
        return;
    loop->MaxVolume = 0.3f;
    // A loop still playing from the previous move carries on.
    if (!loopVoice.IsPlaying())
        loopVoice = loop->Play();
}

void ColumnBehavior::EndMoveSounds()
{
    if (!audio)
        return;
    loopVoice.Stop();
    // Dropping the handle keeps the next StartMoveLoop from asking about the voice just stopped.
    loopVoice = VoiceHandle();
    // The kind is not checked: the standard hit is used if the object has it, and the crystal one
    // only when that lookup gives null.
    Sound* hit = audio->GetSound("Column_Standard_Grow_Shrink_Hit.ogg");
    if (!hit)
        hit = audio->GetSound("Column_Crystal_Grow_Shrink_Hit.mp3");
    if (hit)
        hit->Play();
}
