#include "flow/MainMenuBehavior.h"

MainMenuBehavior::MainMenuBehavior()
{
}
