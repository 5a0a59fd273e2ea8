#pragma once

#include <map>
#include <string>

/// Placeholder: one named value of an event.
struct EventParam
{
    int kind = 0;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    float vectorValue[3] = {0.0f, 0.0f, 0.0f};
};

using EventParams = std::map<std::string, EventParam>;
