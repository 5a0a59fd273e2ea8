/*
 * Connects behaviour classes to the Factory, so that an object file can name a class and get a
 * component of it. RegisterBehaviorCreators hands the Factory one creator per class, stored under
 * the class's TypeName; Factory::CreateComponent later looks the name up and lets the creator
 * build the component. The Factory must therefore exist before the registration runs, and the
 * registration must run before objects with these behaviours are read. RegisteredBehaviorNames
 * gives the same classes as plain text, in the same order, and needs no Factory.
 */
#include "objects/BehaviorRegistry.h"

#include "environment/ElevatorCollisionBehavior.h"
#include "environment/FallingObjectBehavior.h"
#include "environment/FlashWallsBehavior.h"
#include "environment/FloatingBehavior1.h"
#include "environment/FloatingBehavior2.h"
#include "environment/FloatingBehavior3.h"
#include "environment/FloatingBehavior4.h"
#include "environment/FloatingObjectBehavior.h"
#include "environment/FogInterpolateBehavior.h"
#include "environment/HeartSphereBehavior.h"
#include "environment/HexagonBridgeBehavior.h"
#include "environment/HexagonWindowBehavior.h"
#include "environment/LampPathBehavior.h"
#include "environment/MultiTextureLoopBehavior.h"
#include "environment/ShrineParticlesBehavior.h"
#include "environment/SkyboxBehavior.h"
#include "environment/TelescopeBehavior.h"
#include "environment/TowerOrbitBehavior.h"
#include "environment/TriggerLampBehavior.h"
#include "environment/WindBehavior.h"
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
#include "player/HandBehavior.h"
#include "player/LaserDoorBehavior.h"
#include "player/LaserEmitterHeartBehavior.h"
#include "player/LaserEmitterStaticBehavior.h"
#include "player/LaserReceiverStaticBehavior.h"
#include "player/PlayerBehavior.h"
#include "player/ShootBehavior.h"
#include "puzzles/AdjacentColumnsBehavior.h"
#include "puzzles/AutomaticColumnBehavior.h"
#include "puzzles/AxeColumnRoomBehavior.h"
#include "puzzles/CircularDoorBehavior.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/CrystalBehavior.h"
#include "puzzles/MirrorTutorialBehavior.h"
#include "puzzles/PuzzleColumnsBehavior.h"
#include "puzzles/PuzzleSpecialColumnBehavior.h"
#include "puzzles/SlidingColumnBehavior.h"
#include "puzzles/SpecialColumnBehavior.h"
#include "puzzles/StatueBehavior.h"
#include "puzzles/WardroveBehavior.h"
#include "puzzles/WardroveColumnBehavior.h"
#include "puzzles/WardroveDoorBehavior.h"
#include "puzzles/WardroveLaserBehavior.h"
#include "objects/ComponentCreatorType.h"
#include "objects/Factory.h"

namespace
{
// T must supply a static TypeName and be default constructible, since the creator makes it with
// T(). The pool of T is looked up only when a component is created, so a class can be registered
// before its pool exists; until then its creator returns null.
template <class T>
void Register()
{
    // With no Factory the call returns before anything is allocated. No error is reported, and the
    // class stays unknown to a Factory constructed afterwards unless the registration is run
    // again.
    Factory* factory = Factory::Get();
    if (!factory)
        return;
    // Allocated on the general heap because the Factory keeps creators in unique_ptrs, which
    // release them with delete. The creator itself holds no state; it only carries the type T.
    auto* creator = new ComponentCreatorType<T>();
    // Ownership passes to the Factory only when it returns true. On a refusal, as when the name is
    // already taken, the creator still belongs to this function and would leak without the delete.
    // A second full registration with the same Factory therefore changes nothing: each new creator
    // is refused and deleted, and the first one stays in use.
    if (!factory->AddComponentCreator(T::TypeName, creator))
        delete creator;
}
}

// Instantiates Register for each class, which is why the headers of all these behaviours are
// included here. A class left out has no creator from here, and CreateComponent returns null for a
// name without one. A new behaviour needs its include, a line here and its name in
// RegisteredBehaviorNames.
void RegisterBehaviorCreators()
{
    // The order of these calls does not affect lookup, because the Factory keeps its creators in a
    // map keyed by name. It would matter only if two classes shared a TypeName: the first would be
    // kept and the second refused.
    Register<PlayerBehavior>();
    Register<HandBehavior>();
    Register<ColumnBehavior>();
    Register<SkyboxBehavior>();
    Register<LaserEmitterStaticBehavior>();
    Register<LaserReceiverStaticBehavior>();
    Register<LaserDoorBehavior>();
    Register<WardroveColumnBehavior>();
    Register<WardroveBehavior>();
    Register<WardroveDoorBehavior>();
    Register<TriggerBehavior>();
    Register<AutomaticColumnBehavior>();
    Register<StatueBehavior>();
    Register<SlidingColumnBehavior>();
    Register<FallingObjectBehavior>();
    Register<TowerOrbitBehavior>();
    Register<MainMenuBehavior>();
    Register<MenuTowerBehavior>();
    Register<LoadingBehavior>();
    Register<FloatingBehavior1>();
    Register<FloatingBehavior2>();
    Register<FloatingBehavior3>();
    Register<FloatingBehavior4>();
    Register<CircularDoorBehavior>();
    Register<IntroBehavior>();
    Register<AxeColumnRoomBehavior>();
    Register<DieFade>();
    Register<CheckpointBehavior>();
    Register<ShootBehavior>();
    Register<CinematicBehavior>();
    Register<LampPathBehavior>();
    Register<TriggerLampBehavior>();
    Register<SpecialColumnBehavior>();
    Register<PauseMenuBehavior>();
    Register<LevelTransitionFade>();
    Register<LevelTransitionPointBehavior>();
    Register<AdjacentColumnsBehavior>();
    Register<TelescopeBehavior>();
    Register<WindBehavior>();
    Register<PuzzleSpecialColumnBehavior>();
    Register<PuzzleColumnsBehavior>();
    Register<FloatingObjectBehavior>();
    Register<CrystalBehavior>();
    Register<FlashWallsBehavior>();
    Register<ProgressBarBehavior>();
    Register<MirrorTutorialBehavior>();
    Register<ShrineParticlesBehavior>();
    Register<FogInterpolateBehavior>();
    Register<GameEndBehavior>();
    Register<HexagonWindowBehavior>();
    Register<MultiTextureLoopBehavior>();
    Register<LWCinematicBehavior>();
    Register<LWCinematicObjectBehavior>();
    Register<HeartSphereBehavior>();
    Register<LaserEmitterHeartBehavior>();
    Register<HexagonBridgeBehavior>();
    Register<ElevatorCollisionBehavior>();
    Register<WardroveLaserBehavior>();
}

// The names are written out by hand and not taken from TypeName or from the Factory, so nothing
// here checks that the two lists agree. Keep them in step when a class is added, renamed or
// removed.
const std::vector<const char*>& RegisteredBehaviorNames()
{
    // Built once, on the first call, and shared by later callers. The reference stays valid until
    // the program's static objects are destroyed, and the pointers refer to string literals, so
    // callers must not free them.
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
