#include "flow/ProgressBarBehavior.h"

ProgressBarBehavior::ProgressBarBehavior()
{
}
