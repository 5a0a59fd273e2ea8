#include "environment/MultiTextureLoopBehavior.h"

MultiTextureLoopBehavior::MultiTextureLoopBehavior()
{
}
