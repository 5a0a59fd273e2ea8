#include "flow/LevelTransitionPointBehavior.h"

LevelTransitionPointBehavior::LevelTransitionPointBehavior()
{
}
