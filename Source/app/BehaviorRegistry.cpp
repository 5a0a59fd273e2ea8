/*
 * Fills the Factory with creators for the game's behaviour classes, one call per game folder, and
 * hands out a list of behaviour names. The two functions share no data: the list is written out by
 * hand and is not read back from the Factory. A behaviour added to one of the folders therefore
 * needs its name added here as well.
 */
#include "app/BehaviorRegistry.h"

#include "environment/EnvironmentBehaviors.h"
#include "flow/FlowBehaviors.h"
#include "objects/Factory.h"
#include "player/PlayerBehaviors.h"
#include "puzzles/PuzzleBehaviors.h"

void RegisterBehaviorCreators()
{
    // Without a Factory this returns silently and registers nothing, so the Factory has to exist
    // before the call.
    Factory* factory = Factory::Get();
    if (!factory)
        return;
    // As the first creator of a name stays, an earlier folder wins over a later one if both
    // register the same name.
    RegisterPlayerBehaviors(*factory);
    RegisterPuzzleBehaviors(*factory);
    RegisterEnvironmentBehaviors(*factory);
    RegisterFlowBehaviors(*factory);
}

const std::vector<const char*>& RegisteredBehaviorNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The entries point to string literals, so a copy of the vector remains usable too.
    static const std::vector<const char*> names = {
        "PlayerBehavior",
        "HandBehavior",
        "ColumnBehavior",
        "SkyboxBehavior",
        "LaserEmitterStaticBehavior",
        "LaserReceiverStaticBehavior",
        "LaserDoorBehavior",
        "WardroveColumnBehavior",
        "WardroveBehavior",
        "WardroveDoorBehavior",
        "TriggerBehavior",
        "AutomaticColumnBehavior",
        "StatueBehavior",
        "SlidingColumnBehavior",
        "FallingObjectBehavior",
        "TowerOrbitBehavior",
        "MainMenuBehavior",
        "MenuTowerBehavior",
        "LoadingBehavior",
        "FloatingBehavior1",
        "FloatingBehavior2",
        "FloatingBehavior3",
        "FloatingBehavior4",
        "CircularDoorBehavior",
        "IntroBehavior",
        "AxeColumnRoomBehavior",
        "DieFade",
        "CheckpointBehavior",
        "ShootBehavior",
        "CinematicBehavior",
        "LampPathBehavior",
        "TriggerLampBehavior",
        "SpecialColumnBehavior",
        "PauseMenuBehavior",
        "LevelTransitionFade",
        "LevelTransitionPointBehavior",
        "AdjacentColumnsBehavior",
        "TelescopeBehavior",
        "WindBehavior",
        "PuzzleSpecialColumnBehavior",
        "PuzzleColumnsBehavior",
        "FloatingObjectBehavior",
        "CrystalBehavior",
        "FlashWallsBehavior",
        "ProgressBarBehavior",
        "MirrorTutorialBehavior",
        "ShrineParticlesBehavior",
        "FogInterpolateBehavior",
        "GameEndBehavior",
        "HexagonWindowBehavior",
        "MultiTextureLoopBehavior",
        "LWCinematicBehavior",
        "LWCinematicObjectBehavior",
        "HeartSphereBehavior",
        "LaserEmitterHeartBehavior",
        "HexagonBridgeBehavior",
        "ElevatorCollisionBehavior",
        "WardroveLaserBehavior"};
    return names;
}
