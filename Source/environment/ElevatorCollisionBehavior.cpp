#include "environment/ElevatorCollisionBehavior.h"

ElevatorCollisionBehavior::ElevatorCollisionBehavior()
{
}
