#pragma once

#include <glm/vec4.hpp>

#include <map>

/// Colour over normalised age: keys from 0 to 1, linear in between, and a colour for an empty table.
class ColorInterpolator
{
public:
    /// The colour at normalised age t.
    glm::vec4 GetColor(float t) const;
    /// Sets the key at exactly that time, inserting it or overwriting its colour.
    static void SetColor(float time, ColorInterpolator& interpolator, const glm::vec4& color);

    std::map<float, glm::vec4> keys;
    glm::vec4 defaultColor{0.0f, 0.0f, 0.0f, 0.0f};
};
