#include "particles/ColorInterpolator.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(table.GetColor(0.0f), Blue);
}
