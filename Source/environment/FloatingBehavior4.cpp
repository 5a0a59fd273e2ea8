/*
 * Defines a constructor that adds nothing to the pooled base's.
 */
#include "environment/FloatingBehavior4.h"

FloatingBehavior4::FloatingBehavior4()
{
}
