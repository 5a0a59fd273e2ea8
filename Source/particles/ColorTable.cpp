/*
 * Copies an interpolator's keys into two parallel arrays, so later changes to the interpolator do
 * not reach the table.
 */
#include "particles/ColorTable.h"

ColorTable::ColorTable(const ColorInterpolator& interpolator) : fallback(interpolator.defaultColor)
{
    times.reserve(interpolator.keys.size());
    colours.reserve(interpolator.keys.size());
    // The map iterates in ascending time, the order that At relies on.
    for (const auto& [time, colour] : interpolator.keys)
    {
        times.push_back(time);
        colours.push_back(colour);
    }
}
