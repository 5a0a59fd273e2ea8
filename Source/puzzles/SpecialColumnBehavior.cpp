#include "puzzles/SpecialColumnBehavior.h"

SpecialColumnBehavior::SpecialColumnBehavior()
{
}
