#include "environment/FloatingBehavior3.h"

FloatingBehavior3::FloatingBehavior3()
{
}
