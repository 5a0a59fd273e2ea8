#pragma once

#include "particles/ColorInterpolator.h"

#include <glm/vec4.hpp>

#include <vector>

/// A record's colour keys laid out flat for one update: the same colour as ColorInterpolator::GetColor at
/// every age, with the same arithmetic, without walking the key tree for each particle.
class ColorTable
{
public:
    explicit ColorTable(const ColorInterpolator& interpolator);

    /// The colour at normalised age t (ColorInterpolator::GetColor).
    glm::vec4 At(float t) const
    {
        const std::size_t count = times.size();
        if (count == 0)
            return fallback;
        if (count == 1)
            return colours[0];
        // The first key later than t, as the tree's upper bound finds it: the keys are sorted, so it is
        // the number of keys not later than t (counted without a branch a key, whose outcome would
        // change from particle to particle).
        std::size_t next = 0;
        for (std::size_t i = 0; i < count; ++i)
            next += !(t < times[i]);
        if (next == count)
            return colours[count - 1];
        if (next == 0)
            return colours[0];
        const std::size_t previous = next - 1;
        const float f = (t - times[previous]) / (times[next] - times[previous]);
        return colours[previous] * (1.0f - f) + colours[next] * f;
    }

private:
    std::vector<float> times;
    std::vector<glm::vec4> colours;
    glm::vec4 fallback;
};
