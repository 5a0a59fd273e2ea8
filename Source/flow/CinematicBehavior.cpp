#include "flow/CinematicBehavior.h"

CinematicBehavior::CinematicBehavior()
{
}
