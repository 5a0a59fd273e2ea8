/*
 * Numbers forces as they are constructed and gives subclasses a shared reader for single labelled
 * values.
 */
#include "physics/Force.h"

#include "core/Conversions.h"

#include <atomic>

static std::atomic<int> nextForceId{1};

Force::Force() : id(nextForceId++)
{
}

float Force::ReadLabelledValue(const std::string& text, int& position)
{
    std::string token;
    position = GetNextToken(position, token, text, "#");
    position = GetNextToken(position, token, text, "#");
    // Zero is the result if the conversion leaves value unwritten.
    float value = 0.0f;
    StringToFloat(token, value);
    return value;
}
