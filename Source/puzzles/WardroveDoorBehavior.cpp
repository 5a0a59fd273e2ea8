#include "puzzles/WardroveDoorBehavior.h"

WardroveDoorBehavior::WardroveDoorBehavior()
{
}
