/*
 * Makes seven behaviour types known to the Factory through one RegisterComponent call each; the
 * Factory comes in by reference, so it must exist before this runs, and a further behaviour type
 * needs its include and its own call here.
 */
#include "player/PlayerBehaviors.h"

#include "player/HandBehavior.h"
#include "player/LaserDoorBehavior.h"
#include "player/LaserEmitterHeartBehavior.h"
#include "player/LaserEmitterStaticBehavior.h"
#include "player/LaserReceiverStaticBehavior.h"
#include "player/PlayerBehavior.h"
#include "player/ShootBehavior.h"
#include "objects/RegisterComponent.h"

void RegisterPlayerBehaviors(Factory& factory)
{
    RegisterComponent<PlayerBehavior>(factory);
    RegisterComponent<HandBehavior>(factory);
    RegisterComponent<LaserEmitterStaticBehavior>(factory);
    RegisterComponent<LaserReceiverStaticBehavior>(factory);
    RegisterComponent<LaserDoorBehavior>(factory);
    RegisterComponent<ShootBehavior>(factory);
    RegisterComponent<LaserEmitterHeartBehavior>(factory);
}
