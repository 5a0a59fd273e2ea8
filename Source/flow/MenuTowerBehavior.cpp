#include "flow/MenuTowerBehavior.h"

MenuTowerBehavior::MenuTowerBehavior()
{
}
