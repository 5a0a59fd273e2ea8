#pragma once

#include "objects/FieldTable.h"
#include "objects/PooledBehavior.h"

#include <glm/vec3.hpp>

class Transform;

/// A prop that follows a curve the level designer tunes: x and z are differences of waves raised to integer
/// powers, y a sine, all around the start position. The phase steps by a fixed amount per frame.
class FloatingObjectBehavior : public PooledBehavior<FloatingObjectBehavior>
{
public:
    static constexpr const char* TypeName = "FloatingObjectBehavior";
    /// Declared from last to first: the files list them from "FunctionScale" back to "Type". The curve's
    /// coefficients default to a plain bob (frequencies 0, exponents 1).
    static void DeclareFields(FieldTable& fields)
    {
        fields.Float("FunctionScale", &FloatingObjectBehavior::FunctionScale, 1.0f);
        fields.Float("e", &FloatingObjectBehavior::e, 0.0f);
        fields.Float("k", &FloatingObjectBehavior::k, 1.0f);
        fields.Float("j", &FloatingObjectBehavior::j, 1.0f);
        fields.Float("d", &FloatingObjectBehavior::d, 0.0f);
        fields.Float("c", &FloatingObjectBehavior::c, 0.0f);
        fields.Float("b", &FloatingObjectBehavior::b, 0.0f);
        fields.Float("a", &FloatingObjectBehavior::a, 0.0f);
        fields.Float("DeltaTime", &FloatingObjectBehavior::DeltaTime, 0.0f);
        fields.Int("Type", &FloatingObjectBehavior::Type, 0);
    }

    /// Joins the game logic and remembers the start position.
    void Init() override;
    /// Type 0: one phase step (independent of the frame time) and the curve's point.
    void Update(float dt) override;

    /// x to the integer power n by repeated squaring; negative powers divide.
    static float IntPower(float x, int n);

    int Type = 0;
    float DeltaTime = 0.0f;
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    float j = 1.0f, k = 1.0f;
    float e = 0.0f;
    float FunctionScale = 1.0f;

    Transform* transform = nullptr;
    glm::vec3 start{0.0f};
    float t = 0.0f;
};
