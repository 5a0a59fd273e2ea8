#include "flow/LevelTransitionFade.h"

LevelTransitionFade::LevelTransitionFade()
{
}
