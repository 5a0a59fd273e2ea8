/*
 * Runs a fixed sequence of pictures as a state machine driven by tween completions. A fade-in ends
 * in StartRemainer, whose timer calls the fade-out; that ends in StartRemainer again, whose timer
 * now spans the gap before the next fade-in, and the last fade-out ends in Finish, which changes
 * the level. The shared state holds the stage, which Skip acts on, the table row for the next
 * timer, and the tweens a skip may remove. Callbacks are static and receive only an object, so
 * this state lives outside the behaviour and serves one intro at a time.
 */
#include "flow/IntroBehavior.h"

#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "graphics/RenderableHUD.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "objects/Transform.h"
#include "tweens/Tween.h"

namespace
{
/// One picture of the sequence and the tweens of it that a skip may remove.
struct Logo
{
    const char* name;
    GameObject* object = nullptr;
    RenderableHUD* hud = nullptr;
    Tween* alpha = nullptr;
    Tween* glow = nullptr;
};

/// The process-wide state of the running intro.
struct IntroState
{
    int stage = IntroBehavior::DisclaimerIn;
    int nextStep = 0;
    Logo disclaimer{"disclaimer"}, school{"halvexLogo"}, team{"brannockLogo"}, game{"ostrelLogo"},
        background{"ostrelBackground"};
    Transform* gameTransform = nullptr;
    Tween* movement = nullptr;
    Tween* remainer = nullptr;
    GameObject* remainerOn = nullptr;
    // Target of the timer tweens; nothing reads the number, but Fade makes no tween without a
    // target.
    float remainerValue = 1.0f;
};

IntroState intro;

/// What each "Remainer" leads to, by next step.
struct RemainerStep
{
    float seconds;
    int stage;
    TweenCallback then;
};
// Rows 0 to 3 are the holds and rows 4 to 6 the gaps. Their order must match the nextStep values
// set by the fades and the completedBy list in StartRemainer.
const RemainerStep remainerSteps[] = {
    {5.0f, IntroBehavior::DisclaimerHeld, IntroBehavior::DisclaimerOut},
    {3.0f, IntroBehavior::SchoolHeld, IntroBehavior::SchoolLogoOut},
    {2.0f, IntroBehavior::TeamHeld, IntroBehavior::TeamLogoOut},
    {3.0f, IntroBehavior::GameHeld, IntroBehavior::GameLogoOut},
    {1.0f, IntroBehavior::GapBeforeSchool, IntroBehavior::SchoolLogoIn},
    {1.0f, IntroBehavior::GapBeforeTeam, IntroBehavior::TeamLogoIn},
    {1.0f, IntroBehavior::GapBeforeGame, IntroBehavior::GameLogoIn},
};

void FindLogo(Logo& logo)
{
    Factory* factory = Factory::Get();
    logo.object = factory ? factory->FindGameObjectByName(logo.name) : nullptr;
    logo.hud = logo.object ? logo.object->Get<RenderableHUD>() : nullptr;
    logo.alpha = logo.glow = nullptr;
}

/// A tween of the kind the sequence uses, started at once; null without an object or a target.
Tween* Fade(GameObject* object, const char* name, const char* key, float* target, int type, float amount,
            float seconds, int loop, int ease, TweenCallback onComplete)
{
    if (!object || !target)
        return nullptr;
    Tween* tween = CreateTween(object);
    tween->Name = name;
    tween->TweenType = type;
    tween->Amounts[key] = amount;
    tween->Targets[key] = target;
    tween->Duration = seconds;
    tween->LoopType = loop;
    tween->EaseType = ease;
    tween->OnComplete = onComplete;
    // The completion gets the picture the tween ran on, and StartRemainer then makes its timer on
    // that same picture.
    tween->OnCompleteObject = object;
    tween->Start();
    return tween;
}

float* AlphaOf(Logo& logo) { return logo.hud ? &logo.hud->alpha : nullptr; }
float* GlowOf(Logo& logo) { return logo.hud ? &logo.hud->glow : nullptr; }

void SetAlpha(Logo& logo, float alpha)
{
    if (logo.hud)
        logo.hud->alpha = alpha;
}

/// Removes the tween (it never calls its callback) and forgets it.
void Drop(Tween*& tween)
{
    if (tween)
        tween->Remove();
    tween = nullptr;
}

/// The fade-in of a logo: its alpha to 1 (leading to the hold) and its glow pulsing.
void LogoIn(Logo& logo, const char* alphaName, int alphaEase, const char* glowName, float glowBy, float glowSeconds,
            int nextStep)
{
    logo.alpha = Fade(logo.object, alphaName, "a", AlphaOf(logo), TweenType::ValueTo, 1.0f, 1.0f, LoopType::Once,
                      alphaEase, IntroBehavior::StartRemainer);
    // The glow has no completion, so the alpha tween alone moves the sequence on.
    logo.glow = Fade(logo.object, glowName, "g", GlowOf(logo), TweenType::ValueBy, glowBy, glowSeconds,
                     LoopType::PingPong, EaseType::SineInOut, nullptr);
    // Has to be set before the alpha tween completes, because StartRemainer picks its table row by
    // it.
    intro.nextStep = nextStep;
}

/// The fade-out of a logo (leading to the gap, or to the end), made on the logo (the callback's object in every run).
void LogoOut(Logo& logo, GameObject* on, const char* name, TweenCallback then, int nextStep)
{
    logo.alpha = Fade(logo.object ? logo.object : on, name, "a", AlphaOf(logo), TweenType::ValueTo, 0.0f, 1.0f,
                      LoopType::Once, EaseType::QuadInOut, then);
    intro.nextStep = nextStep;
}

void DropIfAlive(Tween*& tween, GameObject* on)
{
    if (tween && on && !on->MarkedForDestruction)
        tween->Remove();
    tween = nullptr;
}

void ChangeLevel()
{
    // Once only: later clicks and a late callback find the finished stage.
    intro.stage = IntroBehavior::Finished;
    if (LevelManager* levels = LevelManager::Get())
        levels->NextLevel();
}

bool SkipPressed()
{
    InputManager* input = InputManager::Get();
    if (!input)
        return false;
    return input->KeyIsTriggered(DIK_RETURN) || input->KeyIsTriggered(DIK_ESCAPE) ||
           input->KeyIsTriggered(DIK_NUMPADENTER) || MouseButtonIsTriggered(0);
}
}

void IntroBehavior::Init()
{
    Behavior::Init();
    // Clears whatever an earlier run left behind; the logos must be looked up after this, as it
    // also resets their pointers.
    intro = IntroState{};
    for (Logo* logo : {&intro.disclaimer, &intro.school, &intro.team, &intro.game, &intro.background})
        FindLogo(*logo);
    intro.gameTransform = intro.game.object ? intro.game.object->Get<Transform>() : nullptr;
    intro.stage = DisclaimerIn;
    SetAlpha(intro.disclaimer, 0.0f);
    // The final 0 selects the five-second hold in the table.
    LogoIn(intro.disclaimer, "AlphaDisclaimer", EaseType::SineIn, "AlphaDisclaimer", 0.8f, 1.25f, 0);
}

void IntroBehavior::Terminate()
{
    // Pictures that outlive the intro must not call its steps any more; tweens of pictures going away with it
    // die with them and are only forgotten.
    for (Logo* logo : {&intro.disclaimer, &intro.school, &intro.team, &intro.game})
    {
        DropIfAlive(logo->alpha, logo->object);
        DropIfAlive(logo->glow, logo->object);
    }
    DropIfAlive(intro.movement, intro.game.object);
    DropIfAlive(intro.remainer, intro.remainerOn);
    intro = IntroState{};
    // A fresh state stands at DisclaimerIn, so Finished is set afterwards. StartRemainer, Finish
    // and Skip do nothing at that stage if they are still called.
    intro.stage = Finished;
    Behavior::Terminate();
}

void IntroBehavior::Update(float)
{
    if (SkipPressed())
        Skip();
}

void IntroBehavior::StartRemainer(GameObject* object)
{
    if (intro.stage == Finished || !object)
        return;
    // After the disclaimer's fade-out nextStep is 4: the timer runs one second, the stage becomes
    // GapBeforeSchool and SchoolLogoIn follows.
    const RemainerStep& step = remainerSteps[intro.nextStep];
    // The alpha tween that led here has completed: a skip must not remove it again.
    Logo* const completedBy[] = {&intro.disclaimer, &intro.school, &intro.team, &intro.game,
                                 &intro.disclaimer, &intro.school, &intro.team};
    // Rows 4 to 6 repeat the first three logos because there the tween that has completed is the
    // fade-out, kept in the same alpha pointer as the fade-in.
    completedBy[intro.nextStep]->alpha = nullptr;
    // The previous timer ran this down to 0; it goes back to 1 so that the next one has a way to
    // run.
    intro.remainerValue = 1.0f;
    intro.stage = step.stage;
    // Remembered because Terminate removes the timer only if the object it runs on is not marked
    // for destruction.
    intro.remainerOn = object;
    intro.remainer = Fade(object, "Remainer", "a", &intro.remainerValue, TweenType::ValueTo, 0.0f, step.seconds,
                          LoopType::Once, EaseType::Linear, step.then);
}

void IntroBehavior::DisclaimerOut(GameObject* object)
{
    // The timer that called this has completed, so its pointer is forgotten before a skip could
    // remove it again. The other steps reached from a timer do the same.
    intro.remainer = nullptr;
    intro.stage = DisclaimerOutStage;
    LogoOut(intro.disclaimer, object, "AlphaDisclaimerOut", StartRemainer, 4);
}

// Reached from the gap timer or directly from Skip, which passes null; the argument is therefore
// ignored and the logo taken from the shared state.
void IntroBehavior::SchoolLogoIn(GameObject*)
{
    intro.remainer = nullptr;
    intro.stage = SchoolIn;
    // Made transparent first, so that the fade to 1 begins from nothing.
    SetAlpha(intro.school, 0.0f);
    LogoIn(intro.school, "AlphaHalvexLogo", EaseType::SineIn, "AlphaHalvexLogo", 0.8f, 1.25f, 1);
}

void IntroBehavior::SchoolLogoOut(GameObject* object)
{
    intro.remainer = nullptr;
    intro.stage = SchoolOut;
    LogoOut(intro.school, object, "AlphaHalvexLogoOut", StartRemainer, 5);
}

void IntroBehavior::TeamLogoIn(GameObject*)
{
    intro.remainer = nullptr;
    intro.stage = TeamIn;
    LogoIn(intro.team, "AlphaBrannockLogoIn", EaseType::QuadInOut, "GlowBrannockLogo", 0.76f, 0.8f, 2);
}

void IntroBehavior::TeamLogoOut(GameObject*)
{
    intro.remainer = nullptr;
    intro.stage = TeamOut;
    LogoOut(intro.team, intro.team.object, "AlphaBrannockLogoOut", StartRemainer, 6);
}

void IntroBehavior::GameLogoIn(GameObject*)
{
    intro.remainer = nullptr;
    intro.stage = GameIn;
    // Does not go through LogoIn, since this logo has a growth tween in place of the glow.
    intro.game.alpha = Fade(intro.game.object, "AlphaOstrelLogoIn", "a", AlphaOf(intro.game), TweenType::ValueTo,
                            1.0f, 1.0f, LoopType::Once, EaseType::QuadInOut, StartRemainer);
    intro.nextStep = 3;
    intro.movement = nullptr;
    if (intro.game.object && intro.gameTransform)
    {
        // The logo grows slowly for eight seconds, through its hold and into its fade-out.
        Tween* grow = CreateTween(intro.game.object);
        grow->Name = "MovementOstrelLogoIn";
        grow->TweenType = TweenType::ScaleBy;
        for (const char* axis : {"x", "y", "z"})
            grow->Amounts[axis] = 0.25f;
        // Fade-in, hold and fade-out take 1 + 3 + 1 = 5 seconds, so the growth is still running
        // when Finish is called. Terminate removes it if the logo is not being destroyed.
        grow->Duration = 8.0f;
        grow->LoopType = LoopType::Once;
        grow->EaseType = EaseType::QuadInOut;
        grow->Start();
        intro.movement = grow;
    }
}

void IntroBehavior::GameLogoOut(GameObject*)
{
    intro.remainer = nullptr;
    intro.stage = GameOut;
    // The 3 has no effect here: this fade completes in Finish, which does not read nextStep.
    LogoOut(intro.game, intro.game.object, "AlphaOstrelLogoOut", Finish, 3);
}

void IntroBehavior::Finish(GameObject*)
{
    // Keeps the level from being changed a second time when a skip has already done it.
    if (intro.stage == Finished)
        return;
    intro.game.alpha = nullptr;
    ChangeLevel();
}

void IntroBehavior::Skip()
{
    // First the tweens that belong to the stage are removed, above all the one whose completion
    // would advance the sequence; left running, it would start a step a second time alongside the
    // skip.
    switch (intro.stage)
    {
    case DisclaimerIn:
        Drop(intro.disclaimer.alpha);
        Drop(intro.disclaimer.glow);
        break;
    case DisclaimerHeld:
    case SchoolHeld:
    case TeamHeld:
        Drop(intro.remainer);
        break;
    case DisclaimerOutStage:
        Drop(intro.disclaimer.alpha);
        break;
    case SchoolIn:
        Drop(intro.school.alpha);
        Drop(intro.school.glow);
        break;
    case SchoolOut:
        Drop(intro.school.alpha);
        break;
    case TeamIn:
        Drop(intro.team.alpha);
        Drop(intro.team.glow);
        break;
    case TeamOut:
        Drop(intro.team.alpha);
        break;
    case GameIn:
    case GameOut:
        Drop(intro.game.alpha);
        Drop(intro.movement);
        break;
    case GameHeld:
        Drop(intro.movement);
        Drop(intro.remainer);
        break;
    default:
        return;   // no skip in the gaps, nothing once finished
    }
    // The comparisons rely on the stage values rising in playing order. A skip in SchoolHeld fails
    // the first test and passes the second, so the school logo is hidden and the team logo starts.
    // The gap stages have already returned above.
    const int stage = intro.stage;
    if (stage <= DisclaimerOutStage)
    {
        SetAlpha(intro.disclaimer, 0.0f);
        SchoolLogoIn(nullptr);
    }
    else if (stage <= SchoolOut)
    {
        SetAlpha(intro.school, 0.0f);
        TeamLogoIn(nullptr);
    }
    else if (stage <= TeamOut)
    {
        SetAlpha(intro.team, 0.0f);
        GameLogoIn(nullptr);
    }
    else
    {
        // Nothing follows the game logo, so a skip during any of its stages goes straight to the
        // level change.
        SetAlpha(intro.game, 0.0f);
        ChangeLevel();
    }
}

int IntroBehavior::CurrentStage() { return intro.stage; }
int IntroBehavior::NextStep() { return intro.nextStep; }
