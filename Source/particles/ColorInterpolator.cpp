/*
 * Looks up a colour in a time-sorted map, blending the two keys around the asked time and holding
 * the end colours outside their range.
 */
#include "particles/ColorInterpolator.h"

glm::vec4 ColorInterpolator::GetColor(float t) const
{
    if (keys.empty())
        return defaultColor;
    if (keys.size() == 1)
        return keys.begin()->second;
    auto next = keys.upper_bound(t);   // first key whose time is greater than t
    if (next == keys.end())
        return keys.rbegin()->second;
    if (next == keys.begin())
        return next->second;
    auto previous = std::prev(next);
    float f = (t - previous->first) / (next->first - previous->first);
    // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25: three quarters of the earlier colour. Map
    // keys are distinct, so the divisor is not zero.
    return previous->second * (1.0f - f) + next->second * f;
}

void ColorInterpolator::SetColor(float time, ColorInterpolator& interpolator, const glm::vec4& color)
{
    interpolator.keys[time] = color;
}
