#include "physics/OBBShape.h"
