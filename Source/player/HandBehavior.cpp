#include "player/HandBehavior.h"

HandBehavior::HandBehavior()
{
}
