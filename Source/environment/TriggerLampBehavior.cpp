#include "environment/TriggerLampBehavior.h"

TriggerLampBehavior::TriggerLampBehavior()
{
}
