#include "puzzles/AxeColumnRoomBehavior.h"

AxeColumnRoomBehavior::AxeColumnRoomBehavior()
{
}
