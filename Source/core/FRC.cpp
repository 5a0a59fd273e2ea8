/*
 * Defines the process-wide frame-rate controller pointer, null until other code sets it.
 */
#include "core/FRC.h"

FRC* gFRC = nullptr;
