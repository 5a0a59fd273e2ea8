#include "puzzles/WardroveLaserBehavior.h"

WardroveLaserBehavior::WardroveLaserBehavior()
{
}
