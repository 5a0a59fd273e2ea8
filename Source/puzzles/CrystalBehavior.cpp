#include "puzzles/CrystalBehavior.h"

CrystalBehavior::CrystalBehavior()
{
}
