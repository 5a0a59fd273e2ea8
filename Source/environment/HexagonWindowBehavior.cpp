#include "environment/HexagonWindowBehavior.h"

HexagonWindowBehavior::HexagonWindowBehavior()
{
}
