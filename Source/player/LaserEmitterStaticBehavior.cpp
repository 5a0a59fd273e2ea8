#include "player/LaserEmitterStaticBehavior.h"

LaserEmitterStaticBehavior::LaserEmitterStaticBehavior()
{
}
