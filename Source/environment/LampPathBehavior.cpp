#include "environment/LampPathBehavior.h"

LampPathBehavior::LampPathBehavior()
{
}
