/*
 * Turns shape placements into world matrices and corners, tests corner sets for contact, and works
 * out the velocities and shares that answer a contact. Boxes are handled as eight corners plus a
 * matrix without scale, whose columns give the face axes and the centre. Project reduces a corner
 * set to an interval on an axis, and both contact tests build on it. The response functions take
 * staged velocities as input, so StagedVelocities comes before them. The functions change no
 * shared state; results leave through return values and reference parameters.
 */
#include "physics/ContactMath.h"

#include "core/VectorHelpers.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

ShapeMatrices ComputeShapeMatrices(const glm::mat4& objectTR, const glm::vec3& objectScale,
                                   const glm::vec3& localPos, const glm::quat& localRot, const glm::vec3& localScale)
{
    ShapeMatrices m;
    m.rotationTranslation = objectTR * glm::translate(glm::mat4(1.0f), localPos) * glm::mat4_cast(localRot);
    // Scale is applied to points first and never reaches localPos: an offset of 2 under an object
    // scale of 3 stays 2 units away.
    m.world = glm::scale(m.rotationTranslation, objectScale * localScale);
    return m;
}

BoxCorners WorldCorners(const glm::mat4& world)
{
    // Corners 0-3 go round the z = +1 face and 4-7 repeat that round at z = -1. DrawDebugBox joins
    // its edges by this order.
    static const glm::vec4 unit[8] = {{-1, -1, 1, 1}, {1, -1, 1, 1}, {1, 1, 1, 1}, {-1, 1, 1, 1},
                                      {-1, -1, -1, 1}, {1, -1, -1, 1}, {1, 1, -1, 1}, {-1, 1, -1, 1}};
    BoxCorners corners;
    for (int i = 0; i < 8; ++i)
        corners[i] = glm::vec3(world * unit[i]);
    return corners;
}

static void Project(const BoxCorners& corners, const glm::vec3& axis, float& lo, float& hi)
{
    // Starting from a real corner needs no sentinel values. The axis is not normalised, so the
    // interval is in units of the axis length.
    lo = hi = glm::dot(corners[0], axis);
    for (int i = 1; i < 8; ++i)
    {
        float p = glm::dot(corners[i], axis);
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
}

BoxOverlap BoxBoxFaceOverlap(const BoxCorners& cornersA, const glm::mat4& rtA,
                             const BoxCorners& cornersB, const glm::mat4& rtB)
{
    const glm::vec3 axes[6] = {glm::vec3(rtA[0]), glm::vec3(rtA[1]), glm::vec3(rtA[2]),
                               glm::vec3(rtB[0]), glm::vec3(rtB[1]), glm::vec3(rtB[2])};
    BoxOverlap result;
    float best = 100000000.0f;
    int bestAxis = -1;
    for (int i = 0; i < 6; ++i)
    {
        float minA, maxA, minB, maxB;
        Project(cornersA, axes[i], minA, maxA);
        Project(cornersB, axes[i], minB, maxB);
        // Boxes that merely touch count as apart, and the negated comparisons make a NaN interval
        // end here too.
        if (!(minA < maxB) || !(minB < maxA))
            return result;
        // The shorter way out wins: A over 0..2 and B over 1.5..4 give min(4, 0.5) = 0.5. On equal
        // overlaps the earlier axis stays, so A's axes win ties.
        float overlap = std::min(maxB - minA, maxA - minB);
        if (overlap < best)
        {
            best = overlap;
            bestAxis = i;
        }
    }
    // No axis was chosen if each overlap reached the starting limit; indexing with -1 must be
    // avoided.
    if (bestAxis < 0)
        return result;
    glm::vec3 n = axes[bestAxis];
    // The matrices' translation columns serve as box centres, and their difference decides which
    // way the axis has to point to lead from B to A.
    if (glm::dot(glm::vec3(rtA[3]) - glm::vec3(rtB[3]), n) < 0.0f)
        n = -n;
    result.touching = true;
    result.normal = n;
    result.depth = best;
    return result;
}

SphereBoxContact SphereAgainstBox(const glm::vec3& centre, float radius, const BoxCorners& boxCorners,
                                  const glm::mat4& boxRT)
{
    SphereBoxContact contact;
    glm::vec3 b0(boxRT[3]);
    glm::vec3 axes[3] = {glm::vec3(boxRT[0]), glm::vec3(boxRT[1]), glm::vec3(boxRT[2])};
    glm::vec3 p = b0;
    for (const glm::vec3& axis : axes)
    {
        float lo, hi;
        Project(boxCorners, axis, lo, hi);
        float h = 0.5f * (hi - lo);
        // Walks from the box centre along each axis, no further than the half extent: with h = 1
        // and the sphere centre 3 along, p moves by 1. This relies on unit axes and corners
        // centred on b0.
        p += std::clamp(glm::dot(centre - b0, axis), -h, h) * axis;
    }
    glm::vec3 d = centre - p;
    float dist2 = glm::dot(d, d);
    if (radius * radius < dist2)
        return contact;
    float dist = std::sqrt(dist2);
    // Leaves before the division by dist when the sphere centre coincides with its closest point.
    if (dist < 0.0001f || std::fabs(radius - dist) < 0.0001f)
        return contact;
    glm::vec3 u = d / dist;
    // Picks the box axis best aligned with the line from closest point to centre, so contacts at
    // edges and corners still get a face direction.
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(glm::dot(u, axes[i])) > std::fabs(glm::dot(u, axes[best])))
            best = i;
    float length = glm::length(axes[best]);
    if (length == 0.0f)
        return contact;
    contact.touching = true;
    contact.closestPoint = p;
    contact.normal = axes[best] / length;
    // With unit axes this is the plain penetration: radius 1 and distance 0.75 give 0.25.
    contact.depth = (radius - dist) * length;
    return contact;
}

void SweptBounds(const BoxCorners& corners, const glm::vec3& backStep, glm::vec3& lo, glm::vec3& hi)
{
    lo = hi = corners[0];
    for (const glm::vec3& c : corners)
    {
        // A corner at x = 5 with a back step of 2 covers 3 to 5. A zero back step gives the plain
        // bounds, which UpdateWorldMatrices uses.
        lo = glm::min(lo, glm::min(c, c - backStep));
        hi = glm::max(hi, glm::max(c, c - backStep));
    }
}

void StagedVelocities(float ma, float mb, bool aDynamic, bool bDynamic, const glm::vec3& va, const glm::vec3& vb,
                      glm::vec3& stagedA, glm::vec3& stagedB)
{
    // Starting from the inputs lets a body that is not dynamic keep its velocity. With two dynamic
    // bodies, ma + mb must not be zero.
    stagedA = va;
    stagedB = vb;
    if (aDynamic && bDynamic)
    {
        float m = ma + mb;
        stagedA = (2.0f * ma * va + (ma - mb) * vb) / m;
        stagedB = (2.0f * mb * vb + (ma - mb) * va) / m;
    }
    else if (aDynamic)
        stagedA = vb - va;
    else if (bDynamic)
        stagedB = va - vb;
}

void SeparationShares(float ma, float mb, bool aDynamic, bool bDynamic, float& shareA, float& shareB)
{
    // Both shares stay 0 when neither body is dynamic; otherwise they add up to 1.
    shareA = shareB = 0.0f;
    if (aDynamic && bDynamic)
    {
        shareA = ma / (ma + mb);
        shareB = mb / (ma + mb);
    }
    else if (aDynamic)
        shareA = 1.0f;
    else if (bDynamic)
        shareB = 1.0f;
}

glm::vec3 BoxResponseVelocity(const glm::vec3& staged, const glm::vec3& n, float restitution, float frictionProduct)
{
    float p = glm::dot(staged, n);
    glm::vec3 velocity = -p * n * restitution;
    if (p != 0.0f)
    {
        // Friction subtracts a fixed amount along the tangent, whatever the sliding speed. Staged
        // (1, -4, 0), normal (0, 1, 0), restitution 0.5 and friction 0.2 give (-0.2, 2, 0). A zero
        // tangent has no direction and is not normalised.
        glm::vec3 t = staged - p * n;
        if (glm::dot(t, t) != 0.0f)
            t = NormalizeVec3(t);
        velocity -= frictionProduct * t;
    }
    return velocity;
}

glm::vec3 SphereResponseVelocity(const glm::vec3& staged, const glm::vec3& n, float restitution,
                                 float frictionProduct, float step)
{
    float p = glm::dot(staged, n);
    glm::vec3 q = -p * n;
    glm::vec3 velocity = 0.5f * q * restitution;
    glm::vec3 t = staged + q;
    glm::vec3 stepMove = staged * step;
    // With a unit normal the first test asks for a sliding speed above 0.1, the second for a move
    // under 0.3 units this step. Friction here grows with the sliding speed, unlike in
    // BoxResponseVelocity.
    if (glm::dot(t, staged) > 0.01f && glm::dot(stepMove, stepMove) < 0.09f)
        velocity -= t * frictionProduct;
    return velocity;
}
