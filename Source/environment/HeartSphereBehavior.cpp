#include "environment/HeartSphereBehavior.h"

HeartSphereBehavior::HeartSphereBehavior()
{
}
