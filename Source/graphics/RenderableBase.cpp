#include "graphics/RenderableBase.h"

unsigned RenderableBase::currentProgram = 0;
