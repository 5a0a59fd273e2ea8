#pragma once

#include <glm/vec3.hpp>

#include <utility>
#include <vector>

/// The broad phase of the collision pass: sorts boxes along the axis on which they spread most and
/// reports every pair whose boxes overlap or touch on all three axes, where at least one side asks for it.
class SweepAndPrune
{
public:
    struct Box
    {
        glm::vec3 lo{0.0f, 0.0f, 0.0f};
        glm::vec3 hi{0.0f, 0.0f, 0.0f};
        /// The caller's index of the box.
        int id = 0;
        /// Only pairs with at least one seeking box are reported (the others cannot start a test).
        bool seeks = false;
    };

    /// Every touching pair (ids, the lower sorted one first) of the boxes, whose bounds must be finite.
    void FindPairs(const std::vector<Box>& boxes, std::vector<std::pair<int, int>>& pairs);

private:
    static int WidestAxis(const std::vector<Box>& boxes);

    // Kept from pass to pass so that its storage is reused.
    std::vector<Box> sorted;
};
