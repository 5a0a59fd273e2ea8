#include "puzzles/AdjacentColumnsBehavior.h"

AdjacentColumnsBehavior::AdjacentColumnsBehavior()
{
}
