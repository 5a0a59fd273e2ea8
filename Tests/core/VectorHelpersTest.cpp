/*
 * Checks the vector helpers against hand-worked values: normalising with a fallback for near-zero
 * input, the order in which Euler angles combine, and the range of the random float. The tests
 * share no state and can run in any order.
 */
#include "core/VectorHelpers.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

TEST(VectorHelpers, NormalizeVec3GivesZeroBelowTheThreshold)
{
    EXPECT_EQ(NormalizeVec3(glm::vec3(0.0f, 0.0f, 0.00005f)), glm::vec3(0.0f));
    // The length is 5, so the parts become 3 / 5 = 0.6 and 4 / 5 = 0.8.
    const glm::vec3 unit = NormalizeVec3(glm::vec3(3.0f, 0.0f, 4.0f));
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.y, 0.0f);
    EXPECT_FLOAT_EQ(unit.z, 0.8f);
}

TEST(VectorHelpers, NormalizeVec4FallsBackToOneInTheFirstComponent)
{
    EXPECT_EQ(NormalizeVec4(glm::vec4(0.0f)), glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
    const glm::vec4 unit = NormalizeVec4(glm::vec4(0.0f, 2.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(unit.y, 1.0f);
}

TEST(VectorHelpers, EulerDegreesToQuatIsYawTimesRollTimesPitch)
{
    // A quaternion holds the half angle: for 90 degrees about y, sin 45 and cos 45 are both
    // 0.7071068, in y and w.
    const glm::quat yaw = EulerDegreesToQuat(glm::vec3(0.0f, 90.0f, 0.0f));
    EXPECT_NEAR(yaw.x, 0.0f, 1e-6f);
    EXPECT_NEAR(yaw.y, 0.7071068f, 1e-6f);
    EXPECT_NEAR(yaw.z, 0.0f, 1e-6f);
    EXPECT_NEAR(yaw.w, 0.7071068f, 1e-6f);
    const glm::quat none = EulerDegreesToQuat(glm::vec3(0.0f));
    EXPECT_EQ(none.w, 1.0f);
    EXPECT_EQ(none.x, 0.0f);

    // Three different non-zero angles make the order of the product matter; a turn about one axis
    // would pass with any order.
    const glm::vec3 angles(30.0f, -50.0f, 70.0f);
    const glm::vec3 radians = glm::radians(angles);
    const glm::quat expected = glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.z, glm::vec3(0, 0, 1)) *
                               glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
    const glm::quat q = EulerDegreesToQuat(angles);
    EXPECT_NEAR(q.x, expected.x, 1e-5f);
    EXPECT_NEAR(q.y, expected.y, 1e-5f);
    EXPECT_NEAR(q.z, expected.z, 1e-5f);
    EXPECT_NEAR(q.w, expected.w, 1e-5f);
}

TEST(VectorHelpers, RandomFloatStaysBetweenItsBoundsInEitherOrder)
{
    for (int i = 0; i < 10000; ++i)
    {
        // The larger bound comes first here, so the helper must cope with swapped bounds.
        const float value = RandomFloat(5.0f, 2.0f);
        ASSERT_GE(value, 2.0f);
        ASSERT_LE(value, 5.0f);
    }
}
