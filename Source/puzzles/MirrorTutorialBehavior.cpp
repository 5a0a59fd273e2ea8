#include "puzzles/MirrorTutorialBehavior.h"

MirrorTutorialBehavior::MirrorTutorialBehavior()
{
}
