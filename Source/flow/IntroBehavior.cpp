#include "flow/IntroBehavior.h"

IntroBehavior::IntroBehavior()
{
}
