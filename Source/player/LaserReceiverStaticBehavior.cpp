#include "player/LaserReceiverStaticBehavior.h"

LaserReceiverStaticBehavior::LaserReceiverStaticBehavior()
{
}
