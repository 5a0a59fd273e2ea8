#include "environment/TelescopeBehavior.h"

TelescopeBehavior::TelescopeBehavior()
{
}
