#include "player/PlayerBehavior.h"

PlayerBehavior::PlayerBehavior()
{
}
