#include "environment/FloatingObjectBehavior.h"

FloatingObjectBehavior::FloatingObjectBehavior()
{
}
