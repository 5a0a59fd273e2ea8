#include "graphics/LitSceneFixture.h"
#include "graphics/SampleScene.h"
#include "graphics/ScreenProbe.h"

#include "objects/Transform.h"
#include "tweens/TweenCmp.h"
#include "tweens/TweenManager.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

// The world level drawn from its start camera with the tweens of its level file running.
class TweenWorldLevelGLTest : public LitSceneFixture
{
protected:
    void TearDown() override
    {
        SampleScene::Unload(level);
        tweens.reset();
        LitSceneFixture::TearDown();
    }
    GameObject* Sample() const { return factory->FindGameObjectByName("World01_TweenSample"); }
    glm::vec3 SamplePosition() const { return Sample()->Get<Transform>()->position; }
    /// The world point the camera sees at the pixel of the point (the G-buffer holds it in view space).
    glm::vec3 SeenAt(const glm::vec3& point)
    {
        const glm::vec4 seen = GBufferAt(1, point);
        return glm::vec3(glm::inverse(gm->GetCurrentCamera().view) * glm::vec4(glm::vec3(seen), 1.0f));
    }
    /// One frame: the tweens at exactly 1/60 s, then the transforms and the renderer.
    void TweenFrames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            tweens->Update(1.0f / 60.0f);
            Frames(1);
        }
    }
    /// The lit colours of a square of the picture around the point.
    std::vector<glm::vec4> Around(const glm::vec3& point, int half)
    {
        const glm::ivec2 p = PixelOf(point);
        return ScreenProbe::Read(gm->render->framebuffer, 0, p.x - half, p.y - half, 2 * half, 2 * half);
    }

    void LooksMove(bool fromPlayer);

    std::unique_ptr<TweenManager> tweens;
    std::vector<GameObject*> level;
};

TEST_F(TweenWorldLevelGLTest, TheSampleCubeMovesInViewOfTheStartCamera)
{
    for (bool fromPlayer : {false, true})
    {
        SCOPED_TRACE(fromPlayer ? "from the player's eye" : "from the start camera");
        LooksMove(fromPlayer);
        SampleScene::Unload(level);
        tweens.reset();
    }
}

void TweenWorldLevelGLTest::LooksMove(bool fromPlayer)
{
    tweens = std::make_unique<TweenManager>();
    level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
    ProcessAllTasks();
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    SampleScene::LoadingScreen()->Hide();
    ASSERT_NE(Sample(), nullptr);
    if (fromPlayer)
    {
        // Where the player starts the game: its eye above its feet, looking along +x.
        const glm::vec3 eye = factory->FindGameObjectByName("Player")->Get<Transform>()->position + glm::vec3(0, 10, 0);
        gm->GetCurrentCamera().SetPositionAndTarget(eye, eye + glm::vec3(1.0f, 0.0f, 0.0f));
    }
    TweenCmp* sampleTweens = Sample()->Get<TweenCmp>();
    ASSERT_NE(sampleTweens, nullptr);
    ASSERT_EQ(sampleTweens->Tweens.size(), 3u);
    EXPECT_EQ(sampleTweens->FindTween("SampleCircle")->Nodes.size(), 4u);

    TweenFrames(2);
    const glm::vec3 start = SamplePosition();
    const glm::ivec2 pixel = PixelOf(start);
    ASSERT_GT(pixel.x, 0);
    ASSERT_LT(pixel.x, Width);
    ASSERT_GT(pixel.y, 0);
    ASSERT_LT(pixel.y, Height);
    // Within the cube's half diagonal at its largest, and a pixel.
    const float onCube = 1.6f;
    const glm::vec3 seenBefore = SeenAt(start);
    EXPECT_LT(glm::distance(seenBefore, start), onCube) << "the cube is seen at its first place";
    const std::vector<glm::vec4> before = Around(start, 4);

    TweenFrames(60);
    const glm::vec3 moved = SamplePosition();
    ASSERT_GT(glm::distance(moved, start), 1.0f);
    EXPECT_LT(glm::distance(SeenAt(moved), moved), onCube) << "the cube is seen at its new place";
    EXPECT_GT(glm::distance(SeenAt(start), seenBefore), 1.0f) << "and something else where it was";
    const std::vector<glm::vec4> after = Around(start, 4);
    float change = 0.0f;
    for (std::size_t i = 0; i < before.size(); ++i)
        change += glm::distance(before[i], after[i]);
    EXPECT_GT(change, 1.0f) << "the two pictures a second apart differ where the cube was";
}
