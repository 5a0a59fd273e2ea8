#include "puzzles/AutomaticColumnBehavior.h"

AutomaticColumnBehavior::AutomaticColumnBehavior()
{
}
