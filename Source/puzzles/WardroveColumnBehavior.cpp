#include "puzzles/WardroveColumnBehavior.h"

WardroveColumnBehavior::WardroveColumnBehavior()
{
}
