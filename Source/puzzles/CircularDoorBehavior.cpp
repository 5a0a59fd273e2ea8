#include "puzzles/CircularDoorBehavior.h"

CircularDoorBehavior::CircularDoorBehavior()
{
}
