#include "flow/LWCinematicObjectBehavior.h"

LWCinematicObjectBehavior::LWCinematicObjectBehavior()
{
}
