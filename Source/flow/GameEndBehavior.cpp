#include "flow/GameEndBehavior.h"

GameEndBehavior::GameEndBehavior()
{
}
