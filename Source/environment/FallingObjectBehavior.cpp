#include "environment/FallingObjectBehavior.h"

FallingObjectBehavior::FallingObjectBehavior()
{
}
