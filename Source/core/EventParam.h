#pragma once

#include <map>
#include <string>

/// One named value carried by an event; the sender fills the field its meaning needs and leaves the rest zero.
struct EventParam
{
    /// What the sender filled: 0 an integer, 1 a float, 4 a 3-vector.
    int kind = 0;
    int intValue = 0; // its low byte also serves as a bool
    float floatValue = 0.0f;
    std::string stringValue;
    float vectorValue[3] = {0.0f, 0.0f, 0.0f};

    static constexpr int Int = 0;
    static constexpr int Float = 1;
    static constexpr int Vector = 4;
};

/// An event's parameters by name; looking up a missing name adds a zero record.
using EventParams = std::map<std::string, EventParam>;
