#include "environment/FlashWallsBehavior.h"

FlashWallsBehavior::FlashWallsBehavior()
{
}
