#include "puzzles/WardroveBehavior.h"

WardroveBehavior::WardroveBehavior()
{
}
