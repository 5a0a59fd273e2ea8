/*
 * Checks the colour over a particle's age in two forms: ColorInterpolator, which holds keys by
 * time, and ColorTable, a flat form built from it. The first tests fix the interpolator's rules
 * for blending, holding and replacing keys; the last then uses it as the reference for the table.
 * The tables are built once the keys are set.
 */
#include "particles/ColorInterpolator.h"
#include "particles/ColorTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
const glm::vec4 Red(1, 0, 0, 1);
const glm::vec4 Blue(0, 0, 1, 1);
}

TEST(ColorInterpolator, InterpolatesBetweenKeysAndHoldsOutsideThem)
{
    ColorInterpolator twoKeys;
    ColorInterpolator::SetColor(0.0f, twoKeys, Red);
    ColorInterpolator::SetColor(1.0f, twoKeys, Blue);
    ColorInterpolator oneKey;
    ColorInterpolator::SetColor(0.5f, oneKey, Red);
    ColorInterpolator late;
    ColorInterpolator::SetColor(0.2f, late, Red);
    ColorInterpolator::SetColor(0.6f, late, Blue);
    ColorInterpolator empty;

    struct Case
    {
        const ColorInterpolator* table;
        float t;
        glm::vec4 expected;
    };
    // For late, 0.4 lies halfway: (0.4 - 0.2) / (0.6 - 0.2) = 0.5, so half red and half blue.
    // Before the first key and after the last, that key's colour holds.
    const Case cases[] = {
        {&twoKeys, 0.0f, Red},          {&twoKeys, 0.5f, {0.5f, 0, 0.5f, 1}}, {&twoKeys, 1.0f, Blue},
        {&twoKeys, 1.5f, Blue},         {&oneKey, 0.0f, Red},                 {&oneKey, 1.0f, Red},
        {&late, 0.1f, Red},             {&late, 0.4f, {0.5f, 0, 0.5f, 1}},    {&late, 0.9f, Blue},
        {&empty, 0.3f, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        glm::vec4 color = c.table->GetColor(c.t);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(color[i], c.expected[i], 1e-5f) << "t " << c.t << " component " << i;
    }
}

TEST(ColorInterpolator, SetColorOverwritesAKeyOfTheSameTime)
{
    ColorInterpolator table;
    ColorInterpolator::SetColor(0.5f, table, Red);
    ColorInterpolator::SetColor(0.5f, table, Blue);
    EXPECT_EQ(table.keys.size(), 1u);
    // A single key holds at other times too, so time 0 already shows the colour set last.
    EXPECT_EQ(table.GetColor(0.0f), Blue);
}

TEST(ColorTable, GivesTheInterpolatorsColourBitForBitAtEveryAge)
{
    // The update's flat table must colour every particle exactly as the key tree would: at, between,
    // before and after the keys, for tables of none, one and several keys.
    ColorInterpolator empty;
    // A default other than zero shows whether the table carries it over when there is no key.
    empty.defaultColor = glm::vec4(0.25f, 0.5f, 0.75f, 1.0f);
    ColorInterpolator one;
    ColorInterpolator::SetColor(0.4f, one, Red);
    ColorInterpolator fire;
    ColorInterpolator::SetColor(0.0f, fire, glm::vec4(1, 0.8f, 0.3f, 1));
    ColorInterpolator::SetColor(0.5f, fire, glm::vec4(1, 0.35f, 0.05f, 0.8f));
    ColorInterpolator::SetColor(1.0f, fire, glm::vec4(0.4f, 0.05f, 0, 0));
    ColorInterpolator uneven;
    const float times[] = {0.1f, 0.15f, 0.3f, 0.7f, 0.71f, 0.95f};
    for (int i = 0; i < 6; ++i)
        ColorInterpolator::SetColor(times[i], uneven, glm::vec4(0.1f * i, 1.0f - 0.13f * i, 0.37f * (i % 3), 0.9f));
    for (const ColorInterpolator* keys : {&empty, &one, &fire, &uneven})
    {
        const ColorTable table(*keys);
        std::vector<float> ages = {-0.5f, 0.0f, 1.0f, 1.5f};
        for (int i = 0; i <= 1000; ++i)
            ages.push_back(static_cast<float>(i) / 1000.0f);
        // The nearest floats below and above each key catch a table that picks the wrong segment
        // at a boundary.
        for (const auto& key : keys->keys)
            ages.insert(ages.end(), {key.first, std::nextafter(key.first, -1.0f), std::nextafter(key.first, 2.0f)});
        for (float t : ages)
        {
            const glm::vec4 expected = keys->GetColor(t);
            const glm::vec4 actual = table.At(t);
            // Comparing bits is stricter than ==, which would accept -0 for 0.
            EXPECT_EQ(std::memcmp(&actual, &expected, sizeof expected), 0) << "t " << t << " keys " << keys->keys.size();
        }
    }
}
