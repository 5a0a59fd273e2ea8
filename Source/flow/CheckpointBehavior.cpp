#include "flow/CheckpointBehavior.h"

CheckpointBehavior::CheckpointBehavior()
{
}
