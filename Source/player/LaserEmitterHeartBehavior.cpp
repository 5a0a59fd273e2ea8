#include "player/LaserEmitterHeartBehavior.h"

LaserEmitterHeartBehavior::LaserEmitterHeartBehavior()
{
}
