#pragma once

#include "objects/PooledBehavior.h"

class GameObject;
class RenderableHUD;
class Transform;
class Tween;

/// The start-up sequence of the first level: a disclaimer, then the school logo ("halvexLogo"), the studio logo
/// ("brannockLogo") and the game logo ("ostrelLogo", before "ostrelBackground"), each faded in, held and faded out
/// by tweens on its HUD picture, then the next level of the list. RETURN, ESCAPE, NUMPADENTER or a left click skips
/// the logo that is showing. The steps are tween callbacks; the timer tween "Remainer" gives the holds and gaps.
/// Only one intro runs at a time, so the sequence keeps its state process-wide.
class IntroBehavior : public PooledBehavior<IntroBehavior>
{
public:
    static constexpr const char* TypeName = "IntroBehavior";

    /// What is showing, for the skip rule. Finished: the level change is asked for and input is ignored.
    enum Stage : int
    {
        DisclaimerIn = 0,
        DisclaimerHeld,
        DisclaimerOutStage,
        SchoolIn,
        SchoolHeld,
        SchoolOut,
        TeamIn,
        TeamHeld,
        TeamOut,
        GameIn,
        GameHeld,
        GameOut,
        GapBeforeSchool,
        GapBeforeTeam,
        GapBeforeGame,
        Finished
    };

    /// Joins the game logic, starts the sequence afresh (state of an earlier run is dropped) with the disclaimer.
    void Init() override;
    /// Drops the tweens the sequence still points at, so a later run never reaches them.
    void Terminate() override;
    /// The skip keys and button.
    void Update(float dt) override;

    // The steps, each usable as a tween callback (called with the tween's object).
    static void StartRemainer(GameObject* object);
    static void DisclaimerOut(GameObject* object);
    static void SchoolLogoIn(GameObject* object);
    static void SchoolLogoOut(GameObject* object);
    static void TeamLogoIn(GameObject* object);
    static void TeamLogoOut(GameObject* object);
    static void GameLogoIn(GameObject* object);
    static void GameLogoOut(GameObject* object);
    static void Finish(GameObject* object);

    /// Applies the skip rule for the current stage, as the keys do.
    static void Skip();
    static int CurrentStage();
    static int NextStep();
};
