#include "graphics/LitSceneFixture.h"
#include "graphics/SampleScene.h"

#include "core/InputManager.h"
#include "objects/Transform.h"
#include "scripting/LuaManager.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

// The world level drawn for real with its scripts running: the scripted cube is seen where its script moved it.
class ScriptedLevelGLTest : public LitSceneFixture
{
protected:
    void TearDown() override
    {
        SampleScene::Unload(level);
        lua.reset();
        LitSceneFixture::TearDown();
    }
    glm::vec3 BobberPosition() const
    {
        return factory->FindGameObjectByName("World01_LuaBobber")->Get<Transform>()->position;
    }
    /// The world point the camera sees at the pixel of the point (the G-buffer holds it in view space).
    glm::vec3 SeenAt(const glm::vec3& point)
    {
        const glm::vec4 seen = GBufferAt(1, point);
        return glm::vec3(glm::inverse(gm->GetCurrentCamera().view) * glm::vec4(glm::vec3(seen), 1.0f));
    }

    InputManager input{false, nullptr};
    std::unique_ptr<LuaManager> lua;
    std::vector<GameObject*> level;
};

TEST_F(ScriptedLevelGLTest, TheWorldLevelsBobberIsDrawnWhereItsScriptMovedIt)
{
    lua = std::make_unique<LuaManager>();
    level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
    ProcessAllTasks();
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    SampleScene::LoadingScreen()->Hide();
    ASSERT_EQ(lua->Scripts().size(), 2u);
    const glm::vec3 centre = BobberPosition();
    LookAt(centre + glm::vec3(0.0f, 1.0f, -8.0f), centre);
    lua->Update(1.0f / 60.0f);
    Frames(2);
    const glm::vec3 start = BobberPosition();
    EXPECT_LT(glm::distance(SeenAt(start), start), 1.1f) << "the cube is seen at its first place";
    for (int frame = 0; frame < 60; ++frame)
    {
        lua->Update(1.0f / 60.0f);
        Frames(1);
    }
    const glm::vec3 moved = BobberPosition();
    ASSERT_GT(glm::distance(moved, start), 1.5f);
    EXPECT_LT(glm::distance(SeenAt(moved), moved), 1.1f) << "the cube is seen at its new place";
    EXPECT_GT(glm::distance(SeenAt(start), start), 1.1f) << "and no longer at the old one";
}
