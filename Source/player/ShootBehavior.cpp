#include "player/ShootBehavior.h"

ShootBehavior::ShootBehavior()
{
}
