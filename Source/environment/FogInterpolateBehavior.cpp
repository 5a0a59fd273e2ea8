#include "environment/FogInterpolateBehavior.h"

FogInterpolateBehavior::FogInterpolateBehavior()
{
}
