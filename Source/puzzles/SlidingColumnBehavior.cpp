#include "puzzles/SlidingColumnBehavior.h"

SlidingColumnBehavior::SlidingColumnBehavior()
{
}
