#include "puzzles/PuzzleSpecialColumnBehavior.h"

PuzzleSpecialColumnBehavior::PuzzleSpecialColumnBehavior()
{
}
