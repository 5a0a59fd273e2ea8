#include "puzzles/StatueBehavior.h"

StatueBehavior::StatueBehavior()
{
}
