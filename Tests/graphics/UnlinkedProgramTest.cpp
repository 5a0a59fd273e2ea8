#include "RendererFixture.h"

#include "graphics/ShaderProgram.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
/// A fragment stage that compiles but cannot link (it has no main), written into the game's shader folder
/// under a name of this process and removed at the end.
class UnlinkedProgram : public RendererFixture
{
protected:
    UnlinkedProgram()
    {
        std::ofstream(file) << "#version 330 core\nout vec4 colour;\nvoid helper() { colour = vec4(1.0); }\n";
    }
    ~UnlinkedProgram() override { std::filesystem::remove(file); }

    const std::string name = "ostrel_unlinked_" + std::to_string(getpid()) + ".frag";
    const std::string file = std::string(OSTREL_GAME_DIR) + "/Assets/Shaders/" + name;
};
}

TEST_F(UnlinkedProgram, DrawsNothingAndLeavesNoGLErrorForTheTexturesAfterIt)
{
    testing::internal::CaptureStderr();   // the linker's complaint
    GameObject* broken = MakeObject("Broken", glm::mat4(1.0f), "DefaultCube.obj", "basic.vert", name);
    testing::internal::GetCapturedStderr();
    auto* renderable = static_cast<Renderable*>(broken->has("Renderable"));
    ASSERT_TRUE(renderable->GetProgram());
    ASSERT_FALSE(renderable->GetProgram()->IsLinked());
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 6), glm::vec3(0, 0, 0));
    while (glGetError() != GL_NO_ERROR)
    {
    }
    gm->Update(0.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glm::vec4 position = ReadPixel(gm->gBuffer->framebuffer, 1, Width / 2, Height / 2);
    EXPECT_EQ(position.w, 0.0f) << "nothing of the broken object reached the G-buffer";
}
