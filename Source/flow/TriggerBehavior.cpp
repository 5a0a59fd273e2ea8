#include "flow/TriggerBehavior.h"

TriggerBehavior::TriggerBehavior()
{
}
