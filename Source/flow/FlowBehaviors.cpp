/*
 * Hands the Factory a creator for each behaviour type of the flow folder, one template call per
 * type. The headers are included here so that the template sees the complete classes, which keeps
 * the dependency on them out of FlowBehaviors.h: callers need only the Factory.
 */
#include "flow/FlowBehaviors.h"

#include "flow/CheckpointBehavior.h"
#include "flow/CinematicBehavior.h"
#include "flow/DieFade.h"
#include "flow/GameEndBehavior.h"
#include "flow/IntroBehavior.h"
#include "flow/LWCinematicBehavior.h"
#include "flow/LWCinematicObjectBehavior.h"
#include "flow/LevelTransitionFade.h"
#include "flow/LevelTransitionPointBehavior.h"
#include "flow/LoadingBehavior.h"
#include "flow/MainMenuBehavior.h"
#include "flow/MenuTowerBehavior.h"
#include "flow/PauseMenuBehavior.h"
#include "flow/ProgressBarBehavior.h"
#include "flow/TriggerBehavior.h"
#include "objects/RegisterComponent.h"

// A new behaviour of this folder needs both its include above and a call here; having the class
// alone does not register it through this function.
void RegisterFlowBehaviors(Factory& factory)
{
    RegisterComponent<TriggerBehavior>(factory);
    RegisterComponent<MainMenuBehavior>(factory);
    RegisterComponent<MenuTowerBehavior>(factory);
    RegisterComponent<LoadingBehavior>(factory);
    RegisterComponent<IntroBehavior>(factory);
    RegisterComponent<DieFade>(factory);
    RegisterComponent<CheckpointBehavior>(factory);
    RegisterComponent<CinematicBehavior>(factory);
    RegisterComponent<PauseMenuBehavior>(factory);
    RegisterComponent<LevelTransitionFade>(factory);
    RegisterComponent<LevelTransitionPointBehavior>(factory);
    RegisterComponent<ProgressBarBehavior>(factory);
    RegisterComponent<GameEndBehavior>(factory);
    RegisterComponent<LWCinematicBehavior>(factory);
    RegisterComponent<LWCinematicObjectBehavior>(factory);
}
