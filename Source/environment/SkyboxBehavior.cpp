#include "environment/SkyboxBehavior.h"

SkyboxBehavior::SkyboxBehavior()
{
}
