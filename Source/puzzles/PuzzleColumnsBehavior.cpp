#include "puzzles/PuzzleColumnsBehavior.h"

PuzzleColumnsBehavior::PuzzleColumnsBehavior()
{
}
