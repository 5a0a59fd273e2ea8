#include "environment/ShrineParticlesBehavior.h"

ShrineParticlesBehavior::ShrineParticlesBehavior()
{
}
