#include "flow/LWCinematicBehavior.h"

LWCinematicBehavior::LWCinematicBehavior()
{
}
