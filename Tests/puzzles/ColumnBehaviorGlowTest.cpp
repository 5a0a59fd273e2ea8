/*
 * Checks what a column shows around its moves: the two opacities of its renderable and the
 * particle system it builds for itself. Each test loads a level from ColumnXml, fetches components
 * from the column's owner by name and steps whole frames. The opacity tests sample alphaText2 and
 * alphaText3 at the moments when one tween hands over to the next. The particle tests look at the
 * records and their emitters, whose number, class and position depend on the column's kind,
 * rotation and z scale.
 */
#include "puzzles/ColumnBehavior.h"

#include "graphics/RenderableColumn.h"
#include "particles/CubeEmitter.h"
#include "particles/LineEmitter.h"
#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"
#include "puzzles/ColumnWorld.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace
{
using namespace ColumnRotations;

struct ColumnGlowTest : ::testing::Test
{
    std::unique_ptr<ColumnWorld> holder = std::make_unique<ColumnWorld>();
    // Bound to the first world, so it serves tests that load one level. A test that calls
    // FreshLevel must go on with the reference returned there.
    ColumnWorld& level = *holder;
    ColumnWorld& FreshLevel()
    {
        // The old world has to be gone before the new one is built. Assigning a new pointer
        // directly would construct the second world while the first still lived.
        holder.reset();
        holder = std::make_unique<ColumnWorld>();
        return *holder;
    }
    RenderableColumn* RenderableOf(ColumnBehavior* column)
    {
        // The cast is unchecked, so the component name and the type must agree.
        return static_cast<RenderableColumn*>(column->owner->has("RenderableColumn"));
    }
    ParticleSystem* ParticlesOf(ColumnBehavior* column)
    {
        // Gives null for a column without particles, which the table test below relies on.
        return static_cast<ParticleSystem*>(column->owner->has("ParticleSystem"));
    }
};
}

TEST_F(ColumnGlowTest, AColumnThatStartsUpBreathesBetweenPointSixAndPointSeven)
{
    // The last argument is the starting state: 1 for a raised column, 0 for a lowered one.
    level.Load(ColumnXml("ColumnS", {0, 0, 0}, PlusY, 10, 10, 1));
    RenderableColumn* renderable = RenderableOf(level.Column("ColumnS"));
    EXPECT_FLOAT_EQ(renderable->alphaText2, 0.6f);
    EXPECT_FLOAT_EQ(renderable->alphaText3, 0.0f);
    // Each extreme starts beyond the far end of the expected range, so the first sample replaces
    // both.
    float low = 1, high = 0;
    // 240 frames are 4 s, two full cycles of one second up and one second back. The counter starts
    // at 0, so frame 59 is the sixtieth step.
    for (int frame = 0; frame < 240; ++frame)
    {
        level.Step(1);
        low = std::min(low, renderable->alphaText2);
        high = std::max(high, renderable->alphaText2);
        if (frame == 59)
            EXPECT_NEAR(renderable->alphaText2, 0.7f, 0.002f) << "one second up";
        if (frame == 119)
            EXPECT_NEAR(renderable->alphaText2, 0.6f, 0.002f) << "one second back";
    }
    EXPECT_NEAR(low, 0.6f, 0.002f);
    EXPECT_NEAR(high, 0.7f, 0.002f);
}

TEST_F(ColumnGlowTest, ARaiseFlashesSettlesAndLoopsAndALoweringRemovesOnlyTheLoops)
{
    level.Load(ColumnXml("ColumnS", {0, 0, 0}, PlusY, 10, 10, 0));
    ColumnBehavior* column = level.Column("ColumnS");
    RenderableColumn* renderable = RenderableOf(column);
    column->Grow(0.0f);
    // The frame that ends a 0.2 s tween already takes its follow-up one frame on, hence the margin.
    level.Step(13);
    EXPECT_NEAR(renderable->alphaText2, 1.0f, 0.03f);
    EXPECT_NEAR(renderable->alphaText3, 1.0f, 0.03f);
    // 25 frames have now run, just past the 0.4 s that the flash up and the settling take
    // together, so the loops have only begun and the values are still near their start.
    level.Step(12);
    EXPECT_NEAR(renderable->alphaText2, 0.6f, 0.03f);
    EXPECT_NEAR(renderable->alphaText3, 0.0f, 0.03f);
    ASSERT_NE(column->opacityLoop2Tween, nullptr);
    ASSERT_NE(column->opacityLoop3Tween, nullptr);
    EXPECT_EQ(column->opacity2UpUpTween, nullptr) << "ended tweens are forgotten";
    EXPECT_EQ(column->opacity2UpSettleTween, nullptr);
    // Together with the 25 frames before, this passes the 141 frames of a 2.35 s raise. The Shrink
    // below therefore starts a lowering of its own instead of reversing a raise under way.
    level.Step(150);

    // Kept because Shrink clears the field, and the pointer is needed to find the tween in the
    // delete list.
    Tween* loop2 = column->opacityLoop2Tween;
    column->Shrink(0.0f);
    EXPECT_EQ(column->opacityLoop2Tween, nullptr);
    EXPECT_EQ(column->opacityLoop3Tween, nullptr);
    auto* tweens = static_cast<TweenCmp*>(column->owner->has("TweenCmp"));
    // No frame has run since Shrink, so the removed loops are still waiting in DeleteList.
    EXPECT_EQ(std::count(tweens->DeleteList.begin(), tweens->DeleteList.end(), loop2), 1);
    EXPECT_EQ(tweens->DeleteList.size(), 2u) << "exactly the two loops are removed";
    // A lowering flashes to 1 as a raise does, but then fades alphaText2 to 0 where a raise
    // settles at 0.6.
    level.Step(13);
    EXPECT_NEAR(renderable->alphaText2, 1.0f, 0.03f);
    level.Step(13);
    EXPECT_NEAR(renderable->alphaText2, 0.0f, 0.03f);
    EXPECT_NEAR(renderable->alphaText3, 0.0f, 0.03f);
}

TEST_F(ColumnGlowTest, TheCodeBuiltParticlesAreInitialisedOnceAndEmitOnlyWhileTheColumnMoves)
{
    level.Load(ColumnXml("ColumnS", {0, 100, 0}, PlusY, 10, 5, 0));
    ColumnBehavior* column = level.Column("ColumnS");
    ParticleSystem* system = ParticlesOf(column);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system, column->builtParticleSystem);
    // Counting, rather than just finding, also catches a system that was registered twice.
    const auto& systems = level.particles->GetSystems();
    EXPECT_EQ(std::count(systems.begin(), systems.end(), system), 1) << "joined its manager exactly once";
    EXPECT_TRUE(system->hasColumn) << "its Init ran: it found the column";
    auto* drawer = static_cast<ParticleSysRenderable*>(column->owner->has("ParticleSysRenderable"));
    ASSERT_EQ(drawer, column->builtParticleRenderable);
    EXPECT_EQ(drawer->system, system) << "the renderable's Init ran after the system was filled";
    EXPECT_EQ(drawer->meshCount, 4);
    // The matrix is a plain translation to wallPoint; the column's rotation and scale do not enter
    // it.
    EXPECT_EQ(drawer->modelMatrix, glm::translate(glm::mat4(1.0f), column->wallPoint));
    EXPECT_FALSE(system->saveFlag);
    EXPECT_FALSE(system->Attach);

    ASSERT_EQ(system->recordCount, 4);
    for (const ParticleSystemSettings& record : system->EachParticleSystem)
    {
        EXPECT_EQ(record.particles.size(), 30u);
        EXPECT_EQ(record.textureName, "BlueLightParticle.dds");
        EXPECT_FALSE(record.emitting);
        auto* box = dynamic_cast<CubeEmitter*>(record.m_pParticleEmitter);
        ASSERT_NE(box, nullptr);
        EXPECT_FLOAT_EQ(box->origin.y, 3.0f) << "the small +y set for z scale 5";
    }
    // The loop above has already proved the emitter's class, so an unchecked cast will do. The
    // width equals the column's z scale of 5.
    EXPECT_FLOAT_EQ(static_cast<CubeEmitter*>(system->EachParticleSystem[0].m_pParticleEmitter)->MaxWidth, 5.0f);

    column->Grow(0.0f);
    level.Step(1);
    for (const ParticleSystemSettings& record : system->EachParticleSystem)
        EXPECT_TRUE(record.emitting);
    // With the single step above, this is one frame more than the move needs, so the column has
    // seen its position tween end.
    level.Step(ColumnWorld::FramesFor(2.35f));
    for (const ParticleSystemSettings& record : system->EachParticleSystem)
        EXPECT_FALSE(record.emitting) << "off when the position tween ends";
}

TEST_F(ColumnGlowTest, ParticleSetsFollowTheAxisAndTheKind)
{
    // firstOriginY is the height of the first record's emitter. It is not read when hasParticles
    // is false, so those rows hold 0.
    struct Case
    {
        const char* kind;
        glm::vec4 rotation;
        float scaleZ;
        bool hasParticles;
        float firstOriginY;
    };
    // A standard column has particles on +y but none on -y, while a crystal has them there too.
    // The +y height is 9 at z scale 10, against 3 at z scale 5 in the test above. The last
    // rotation is none of the named ones and gets no particles.
    const Case cases[] = {{"ColumnS", PlusY, 10, true, 9},   {"ColumnS", MinusY, 10, false, 0},
                          {"ColumnS", PlusX, 10, true, 0},   {"ColumnS", MinusZ, 10, true, 0},
                          {"ColumnC", MinusY, 10, true, -3}, {"ColumnS", {0.3f, 0.3f, 0.3f, 0.3f}, 10, false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.rotation.x) + "," + std::to_string(c.rotation.w));
        ColumnWorld& world = FreshLevel();
        world.Load(ColumnXml(c.kind, {0, 0, 0}, c.rotation, 10, c.scaleZ, 0));
        ParticleSystem* system = ParticlesOf(world.Column(c.kind));
        ASSERT_EQ(system != nullptr, c.hasParticles);
        if (!system)
            continue;
        ParticleEmitter* emitter = system->EachParticleSystem[0].m_pParticleEmitter;
        // The emitter may be either class, and each is asked in turn for its own origin. A null or
        // other emitter ends in the failure below.
        if (auto* box = dynamic_cast<CubeEmitter*>(emitter))
            EXPECT_FLOAT_EQ(box->origin.y, c.firstOriginY);
        else if (auto* line = dynamic_cast<LineEmitter*>(emitter))
            EXPECT_FLOAT_EQ(line->origin.y, c.firstOriginY);
        else
            ADD_FAILURE() << "no emitter";
    }
}

TEST_F(ColumnGlowTest, ACrystalsLinesLieTenUnitsOutAndTurnWithIt)
{
    // A turn of about 128 degrees about y, inside the +y window.
    level.Load(ColumnXml("ColumnC", {50, 0, 0}, {0, 0.9f, 0, 0.4358899f}, 10, 10, 0));
    ParticleSystem* system = ParticlesOf(level.Column("ColumnC"));
    ASSERT_NE(system, nullptr);
    auto* line = dynamic_cast<LineEmitter*>(system->EachParticleSystem[0].m_pParticleEmitter);
    ASSERT_NE(line, nullptr);
    // A turn about y keeps the distance from the axis, so a point 10 out in both x and z stays at
    // about 14.14 whatever the angle. The column stands at x 50, which shows that the points are
    // relative to it.
    EXPECT_NEAR(glm::length(glm::vec2(line->firstPoint.x, line->firstPoint.z)), 10 * std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(line->firstPoint.y, 0, 1e-4f);
    // (-10, 0, 10) is the point before turning. A turn of 128 degrees carries it about 25 units
    // away, far beyond the limit of 1.
    EXPECT_GT(glm::distance(line->firstPoint, glm::vec3(-10, 0, 10)), 1.0f) << "turned with the column";
    EXPECT_NEAR(glm::distance(line->firstPoint, line->secondPoint), 20, 1e-3f);
}
