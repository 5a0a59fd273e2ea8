#include "environment/FloatingBehavior2.h"

FloatingBehavior2::FloatingBehavior2()
{
}
