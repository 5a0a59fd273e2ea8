#include "player/LaserDoorBehavior.h"

LaserDoorBehavior::LaserDoorBehavior()
{
}
