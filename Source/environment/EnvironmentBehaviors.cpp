/*
 * Hands the environment behaviours to the factory supplied by the caller, one template call per
 * type. Only the type varies between the calls, so adding a behaviour takes its header above and
 * one more line in the function.
 */
#include "environment/EnvironmentBehaviors.h"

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
#include "objects/RegisterComponent.h"

void RegisterEnvironmentBehaviors(Factory& factory)
{
    RegisterComponent<SkyboxBehavior>(factory);
    RegisterComponent<FallingObjectBehavior>(factory);
    RegisterComponent<TowerOrbitBehavior>(factory);
    // The four numbered floating kinds are separate types with separate pools, so each needs its
    // own registration.
    RegisterComponent<FloatingBehavior1>(factory);
    RegisterComponent<FloatingBehavior2>(factory);
    RegisterComponent<FloatingBehavior3>(factory);
    RegisterComponent<FloatingBehavior4>(factory);
    RegisterComponent<LampPathBehavior>(factory);
    RegisterComponent<TriggerLampBehavior>(factory);
    RegisterComponent<TelescopeBehavior>(factory);
    RegisterComponent<WindBehavior>(factory);
    // FloatingBehavior1 to 3 have their curves fixed in code, while this one reads its
    // coefficients from level fields.
    RegisterComponent<FloatingObjectBehavior>(factory);
    RegisterComponent<FlashWallsBehavior>(factory);
    RegisterComponent<ShrineParticlesBehavior>(factory);
    RegisterComponent<FogInterpolateBehavior>(factory);
    RegisterComponent<HexagonWindowBehavior>(factory);
    RegisterComponent<MultiTextureLoopBehavior>(factory);
    // ElevatorCollisionBehavior searches for this behaviour in its Init, through the object's
    // name. What matters there is that the sphere's object exists by then, not the order of these
    // lines.
    RegisterComponent<HeartSphereBehavior>(factory);
    RegisterComponent<HexagonBridgeBehavior>(factory);
    RegisterComponent<ElevatorCollisionBehavior>(factory);
}
