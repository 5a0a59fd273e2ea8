#include "environment/FloatingBehavior1.h"

FloatingBehavior1::FloatingBehavior1()
{
}
