#include "environment/TowerOrbitBehavior.h"

TowerOrbitBehavior::TowerOrbitBehavior()
{
}
