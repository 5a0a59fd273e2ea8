#include "environment/HexagonBridgeBehavior.h"

HexagonBridgeBehavior::HexagonBridgeBehavior()
{
}
