#include "environment/WindBehavior.h"

WindBehavior::WindBehavior()
{
}
