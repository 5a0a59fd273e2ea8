/*
 * Drives whole frames through gm->Update and checks what they do with key presses, resize
 * requests, debug lines, surplus lights and cached shader programs. Key tests write the current
 * and previous key arrays directly, then run a frame and look at the flags, window, files or
 * console text it changed. A key counts as triggered when it is down now and was up in the
 * previous array, so the order of presses, releases and updates matters. The last test needs no
 * frame: it checks the draw decision on hand-built objects.
 */
#include "RendererFixture.h"

#include "MessageRecorder.h"
#include "core/ObjectAllocatorRegistry.h"
#include "core/WindowManager.h"
#include "graphics/Glow.h"
#include "graphics/HUD.h"
#include "graphics/Light.h"
#include "graphics/Render.h"
#include "graphics/ShaderProgram.h"
#include "input/InputManager.h"
#include "objects/ComponentCreatorType.h"
#include "objects/Octree.h"
#include "objects/Space.h"
#include "physics/CollisionManager.h"

#include <glm/gtc/type_ptr.hpp>

#include <filesystem>
#include <iostream>
#include <sstream>

namespace
{
// Makes the key newly pressed by moving the old state to previous before setting it. If the key is
// already down in current, it lands in both arrays and reads as held, which is why the tests call
// ReleaseAll between two presses.
void Press(InputManager& input, int key)
{
    input.previous = input.current;
    input.current[key] = 0x80;
}

void ReleaseAll(InputManager& input)
{
    input.previous = input.current;
    input.current.fill(0);
}

// Captures what the frame writes to standard output.
struct StdoutCapture
{
    // Members are initialised in the order they are declared, so text has to stand before old: its
    // buffer must exist when rdbuf swaps it in and returns the former one.
    StdoutCapture() : old(std::cout.rdbuf(text.rdbuf())) {}
    // Puts the former buffer back before text is destroyed; otherwise std::cout would keep
    // pointing at a dead buffer.
    ~StdoutCapture() { std::cout.rdbuf(old); }
    std::ostringstream text;
    std::streambuf* old;
};
}

class FrameKeysFixture : public RendererFixture
{
protected:
    InputManager input;
    WindowManager window{Width, Height};
    CollisionManager collision;
};

TEST_F(FrameKeysFixture, F2AndF3ToggleDebugLinesAndFrameRate)
{
    struct Case
    {
        int key;
        // A pointer to member lets one loop check both toggles with the same steps.
        bool GraphicsManager::*flag;
    };
    const Case cases[] = {{DIK_F2, &GraphicsManager::debugLinesOn}, {DIK_F3, &GraphicsManager::fpsOn}};
    for (const Case& c : cases)
    {
        bool before = (*gm).*c.flag;
        Press(input, c.key);
        gm->Update(0.0f);
        EXPECT_NE((*gm).*c.flag, before);
        // With the key down in both arrays it is held, and a held key must not flip the flag
        // again.
        input.previous = input.current;
        gm->Update(0.0f); // still down: held, not triggered
        EXPECT_NE((*gm).*c.flag, before);
        ReleaseAll(input);
        Press(input, c.key);
        gm->Update(0.0f);
        EXPECT_EQ((*gm).*c.flag, before);
        ReleaseAll(input);
    }
    // The loop toggled each flag twice and so left it as it began. This press switches the debug
    // lines on once more.
    Press(input, DIK_F2);
    gm->Update(0.0f);
    EXPECT_TRUE(collision.debugDraw) << "F2 hands the flag to the collision drawing";
}

TEST_F(FrameKeysFixture, KeypadKeysChangeTheFontSizeOncePerHeldFrame)
{
    gm->adjustableFontSize = 1;
    StdoutCapture out;
    // Down in both arrays means held from the first frame on. Two frames would take the size from
    // 1 to -1 if it didn't stop at 0.
    input.current[DIK_SUBTRACT] = input.previous[DIK_SUBTRACT] = 0x80;
    gm->Update(0.0f);
    gm->Update(0.0f);
    EXPECT_EQ(gm->adjustableFontSize, 0) << "stops at 0";
    EXPECT_EQ(out.text.str().find("FONT SIZE: 0\n") != std::string::npos, true);
    // Both arrays are cleared so that the subtract key plays no part in the frame that tests the
    // add key.
    input.current.fill(0);
    input.previous.fill(0);
    input.current[DIK_ADD] = input.previous[DIK_ADD] = 0x80;
    gm->Update(0.0f);
    EXPECT_EQ(gm->adjustableFontSize, 1);
}

TEST_F(FrameKeysFixture, F12SwitchesFullScreenAndBackToTheTargetSize)
{
    // A fixed desktop size makes the expected full-screen width independent of the machine running
    // the test.
    gm->desktopWidth = 1920;
    gm->desktopHeight = 1080;
    Press(input, DIK_F12);
    gm->Update(0.0f);
    EXPECT_TRUE(engine->fullScreen);
    EXPECT_TRUE(window.fullscreen);
    EXPECT_EQ(window.GetClientWidth(), 1920);
    ReleaseAll(input);
    Press(input, DIK_F12);
    gm->Update(0.0f);
    EXPECT_FALSE(engine->fullScreen);
    EXPECT_EQ(window.GetClientWidth(), Width);
    EXPECT_EQ(window.GetClientHeight(), Height);
}

TEST_F(FrameKeysFixture, PrintScreenSavesTheFrameAsADdsFile)
{
    namespace fs = std::filesystem;
    // Lists the screenshots in the working directory; rfind with position 0 matches only at the
    // start of the name. Comparing the lists from before and after the frame lets files from
    // earlier runs stay without upsetting the count.
    auto screenshots = [] {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator("."))
            if (e.path().filename().string().rfind("screenshot (", 0) == 0)
                found.push_back(e.path());
        return found;
    };
    auto before = screenshots();
    Press(input, DIK_SYSRQ);
    gm->Update(0.0f);
    auto after = screenshots();
    ASSERT_EQ(after.size(), before.size() + 1);
    for (const fs::path& p : after)
        if (std::find(before.begin(), before.end(), p) == before.end())
        {
            // The DDS header plus four bytes per pixel, so a single level without mips.
            EXPECT_EQ(fs::file_size(p), 128u + Width * Height * 4u);
            std::string name = p.filename().string();
            // The time in the name isn't known here, so only its length is compared.
            EXPECT_EQ(name.size(), std::string("screenshot (MMDDYY - HHMMSS).dds").size()) << name;
            fs::remove(p);
        }
}

TEST_F(RendererFixture, ResizeRequestRecreatesTheTargetsAtTheRequestedSize)
{
    gm->requestedWidth = 96;
    gm->requestedHeight = 54;
    gm->resizeRequested = true;
    gm->Update(0.0f);
    EXPECT_FALSE(gm->resizeRequested);
    EXPECT_EQ(gm->gBuffer->width, 96);
    EXPECT_EQ(gm->glow->height, 54);
    EXPECT_EQ(gm->render->width, 96);
    EXPECT_EQ(gm->hud->height, 54);
}

TEST_F(RendererFixture, DebugLinesAreDrawnOnlyWhileOnAndAlwaysEmptied)
{
    LookAt(glm::vec3(0, 0, 6), glm::vec3(0, 0, 0));
    // The frame with lines off comes first: its line must be dropped, not kept for the next frame.
    for (bool on : {false, true})
    {
        gm->debugLinesOn = on;
        gm->DrawLine({-3, 0, 0}, {3, 0, 0}, {1, 0, 0});
        gm->Update(0.0f);
        EXPECT_TRUE(gm->linePoints3D.empty());
        float brightest = 0.0f;
        // The line runs through the middle of the view. Five rows are searched for the strongest
        // red, since rasterising may put it a row or so away from Height / 2.
        for (int y = Height / 2 - 2; y <= Height / 2 + 2; ++y)
            brightest = std::max(brightest, ReadPixel(gm->gBuffer->framebuffer, 4, Width / 2, y).r);
        EXPECT_EQ(brightest > 0.9f, on) << "line drawn into the emissive layer when on";
    }
}

TEST_F(RendererFixture, LightsBeyondTheSlotsAreReportedOncePerLight)
{
    std::vector<std::unique_ptr<Light>> lights;
    // One light more than the 32 slots, so exactly one message is expected.
    for (int i = 0; i < 33; ++i)
    {
        lights.push_back(std::make_unique<Light>());
        gm->AddLight(lights.back().get());
    }
    StdoutCapture out;
    gm->Update(0.0f);
    const std::string text = out.text.str();
    size_t count = 0;
    for (size_t at = text.find("Max number of lights reached"); at != std::string::npos;
         at = text.find("Max number of lights reached", at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
    GLint sent = 0;
    // Reads the count back from the GL program, which shows what the shader really received.
    glGetUniformiv(gm->deferredProgram.program->GetGLName(), gm->numLightsLoc, &sent);
    EXPECT_EQ(sent, 32);
    // gm was given plain pointers, so its list is emptied before the unique_ptrs free the lights.
    gm->lights.clear();
}

TEST_F(RendererFixture, ShutdownReportsProgramsStillCached)
{
    MessageRecorder messages;
    ShaderProgram* held = gm->GetProgram("basic.vert", "basic.frag");
    gm->Shutdown();
    EXPECT_EQ(messages.Count("Graphics shutdown error"), 1);
    // Given back only after Shutdown, because the test needs the program still held at that point.
    gm->ReleaseProgram(held);
}

TEST(DrawRule, FollowsVisibilityForceDrawAndOctreeNodes)
{
    struct Case
    {
        bool hasSpace, nodeVisible, visible, forced, drawn;
    };
    // The cases amount to: drawn if forced, or if visible and either without a Space or with a
    // visible node. Without a Space the node's flag doesn't count, as the first case shows.
    const Case cases[] = {
        {false, false, true, false, true},  {false, false, false, false, false}, {false, false, false, true, true},
        {true, true, true, false, true},    {true, false, true, false, false},   {true, false, false, true, true},
        {true, true, false, false, false},
    };
    ObjectAllocatorRegistry registry;
    for (const Case& c : cases)
    {
        // A leaf of its own; the object's components come from their pools and go back with the object.
        Octree node(glm::vec3(0.0f), 1.0f, nullptr, 0, 0);
        node.visible = c.nodeVisible;
        // Declared after node and so destroyed before it, which keeps the pointer in space->nodes
        // valid for the object's whole life.
        GameObject o;
        if (c.hasSpace)
        {
            auto* space = static_cast<Space*>(ComponentCreatorType<Space>().Create());
            space->nodes.push_back(&node);
            o.AddComponent("Space", space);
        }
        auto* r = static_cast<Renderable*>(ComponentCreatorType<Renderable>().Create());
        o.AddComponent("Renderable", r);
        r->Visible = c.visible;
        o.ForceDraw = c.forced;
        EXPECT_EQ(GraphicsManager::ShouldDraw(r), c.drawn)
            << c.hasSpace << c.nodeVisible << c.visible << c.forced;
    }
}
