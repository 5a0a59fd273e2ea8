/*
 * Draws strings through the renderer's HUD pass and measures the ink left in the framebuffer, to
 * check where texts land, when they wait and how they are cached. A string goes from AddText into
 * frameTexts, and the next Update draws it and empties that list, so a test that wants it in a
 * second frame adds it again. The frame-rate text takes another path, DrawFPS, which two tests run
 * straight into an off-screen target of 1280 by 720.
 */
#include "RendererFixture.h"
#include "ScreenProbe.h"

#include "flow/LoadingBehavior.h"
#include "graphics/Font.h"
#include "graphics/HUD.h"
#include "graphics/RenderableHUD.h"
#include "graphics/Text.h"

namespace
{
/// A renderer whose HUD pass draws texts: the loading-screen object exists and is idle.
class TextFixture : public RendererFixture
{
protected:
    // The base set-up comes first because the font is loaded through the gm it provides. Texts
    // wait while the loading screen shows, so the screen is hidden once its component is
    // initialised; otherwise there would be no ink to measure.
    void SetUp() override
    {
        RendererFixture::SetUp();
        GameObject* loading = NewObject("Loading_Blue");
        loading->NeedSpace = false;
        loadingScreen = AddComponent<LoadingBehavior>(loading, "LoadingBehavior");
        InitObjects();
        loadingScreen->Hide();
        // Glyphs are in pixels of the 1280-wide reference screen: eight times the test target.
        ASSERT_TRUE(gm->font->Load("SEASANS.TTF", 160));
    }

    // Target pixel of a screen coordinate (-1..1).
    static int PixelX(float x) { return static_cast<int>((x + 1.0f) * 0.5f * Width); }
    // Rows count from the bottom, as in GL: y -0.5 lands a quarter of the way up, and on a target
    // 160 wide x -0.5 lands on column 40.
    static int PixelY(float y) { return static_cast<int>((y + 1.0f) * 0.5f * Height); }
    float InkAbove(const glm::vec2& baseline) const
    {
        // The square reaches 18 pixels up and to the right of the baseline point.
        return ScreenProbe::Ink(gm->hud->framebuffer, PixelX(baseline.x), PixelY(baseline.y), 18, 18);
    }

    LoadingBehavior* loadingScreen = nullptr;
};
}

TEST_F(TextFixture, FontMakesOneRedTexturePerCharacter)
{
    EXPECT_TRUE(gm->font->loaded);
    EXPECT_TRUE(gm->font->valid);
    // One glyph for each code from 32 to 126: 126 - 32 + 1 = 95.
    EXPECT_EQ(gm->font->glyphs.size(), 95u);
    const FontGlyph& h = gm->font->GetGlyph('H');
    ASSERT_NE(h.texture, 0u);
    // The level queries read the texture that is bound, so the glyph's has to be bound first.
    glBindTexture(GL_TEXTURE_2D, h.texture);
    int format = 0, width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(format, GL_R8);
    EXPECT_EQ(width, static_cast<int>(h.width));
    EXPECT_EQ(gm->font->GetGlyph('\t').texture, 0u) << "outside 32..126 there is no glyph";
}

TEST_F(TextFixture, TextIsDrawnWhereItsPositionSays)
{
    const glm::vec2 at(-0.5f, -0.5f);
    gm->AddText("H", glm::vec3(at, 0.0f), glm::vec4(1.0f));
    gm->Update(0.0f);
    EXPECT_GT(InkAbove(at), 40.0f) << "the glyph stands on its baseline, right of the offset";
    // The strip covers rows 0 to PixelY - 2, so the row that touches the baseline is left out of
    // the check.
    EXPECT_EQ(ScreenProbe::Ink(gm->hud->framebuffer, PixelX(at.x), 0, 20, PixelY(at.y) - 1), 0.0f)
        << "nothing below the baseline";
    EXPECT_EQ(ScreenProbe::Ink(gm->hud->framebuffer, Width / 2, 0, Width / 2, Height), 0.0f);
    EXPECT_TRUE(gm->frameTexts.empty()) << "the pass empties the frame texts";
}

TEST_F(TextFixture, CachedTextMovesToItsNewPosition)
{
    gm->AddText("H", glm::vec3(-0.5f, -0.5f, 0.0f), glm::vec4(1.0f));
    gm->Update(0.0f);
    // The cache is keyed by the string. The pointer is kept to show that the second frame moves
    // the same Text instead of building another.
    Text* first = gm->textCache.at("H");
    gm->AddText("H", glm::vec3(0.3f, 0.2f, 0.0f), glm::vec4(1.0f));
    gm->Update(0.0f);
    EXPECT_EQ(gm->textCache.size(), 1u);
    EXPECT_EQ(gm->textCache.at("H"), first) << "the mesh is built once";
    EXPECT_EQ(InkAbove({-0.5f, -0.5f}), 0.0f);
    EXPECT_GT(InkAbove({0.3f, 0.2f}), 40.0f);
}

TEST_F(TextFixture, SameStringTwiceInAFrameIsDrawnOnceAtTheFirstPlace)
{
    gm->AddText("H", glm::vec3(-0.5f, -0.5f, 0.0f), glm::vec4(1.0f));
    gm->AddText("H", glm::vec3(0.3f, 0.2f, 0.0f), glm::vec4(1.0f));
    gm->Update(0.0f);
    EXPECT_GT(InkAbove({-0.5f, -0.5f}), 40.0f);
    EXPECT_EQ(InkAbove({0.3f, 0.2f}), 0.0f);
}

TEST_F(TextFixture, EmptyTextIsCachedAndDrawsNothing)
{
    gm->AddText("", glm::vec3(0.0f), glm::vec4(1.0f));
    gm->Update(0.0f);
    ASSERT_EQ(gm->textCache.count(""), 1u);
    // Without characters there is no mesh to build, so no vertex array is made, yet the entry
    // stays in the cache.
    EXPECT_EQ(gm->textCache.at("")->vertexArray, 0u);
    EXPECT_EQ(ScreenProbe::Ink(gm->hud->framebuffer, 0, 0, Width, Height), 0.0f);
}

TEST_F(TextFixture, TextsWaitWhileTheLoadingScreenShows)
{
    loadingScreen->OnShowLoadingScreen();
    gm->AddText("H", glm::vec3(-0.5f, -0.5f, 0.0f), glm::vec4(1.0f));
    gm->Update(0.0f);
    // The text is kept rather than dropped, so it is still queued for a later frame.
    EXPECT_EQ(gm->frameTexts.size(), 1u);
    EXPECT_EQ(InkAbove({-0.5f, -0.5f}), 0.0f);
}

TEST_F(TextFixture, TheMouseCursorDrawnLastIsBlendedOverTheTextUnderIt)
{
    const glm::vec2 at(-0.5f, -0.5f);
    gm->AddText("H", glm::vec3(at, 0.0f), glm::vec4(1.0f));
    gm->Update(0.0f);
    const float ink = InkAbove(at);
    ASSERT_GT(ink, 40.0f);

    // The cursor's see-through pixels (here all of them) over the text.
    GameObject* cursor = NewObject("Cursor");
    cursor->NeedSpace = false;
    auto* place = AddComponent<Transform>(cursor, "Transform");
    place->position = glm::vec3(at, 0.0f);
    place->scale = glm::vec3(0.3f, 0.3f, 1.0f);
    auto* quad = AddComponent<RenderableHUD>(cursor, "RenderableHUD");
    quad->SetShaders("HUD.vert", "HUD.frag");
    quad->SetMesh("Quad.obj");
    quad->SetTexture("HUDBadge.dds");
    // Alpha 0 makes the whole quad transparent. If its pixels replaced those below instead of
    // being blended, the text would be lost and the ink would fall.
    quad->alpha = 0.0f;
    InitObjects();
    ProcessAllTasks();
    gm->AddText("H", glm::vec3(at, 0.0f), glm::vec4(1.0f));
    gm->Update(0.0f);
    EXPECT_NEAR(InkAbove(at), ink, 0.5f) << "the text shows through the cursor's transparent pixels";
}

TEST_F(TextFixture, MissingFontLeavesNoGlyphsAndTextsStillDraw)
{
    Font font;
    EXPECT_FALSE(font.Load("NOFONT.TTF", 20));
    EXPECT_FALSE(font.loaded);
    EXPECT_TRUE(font.glyphs.empty());
    // A Text can be built on a font without glyphs, and Draw has to return normally with it.
    Text text("HI", &font);
    text.Draw();
    EXPECT_FALSE(text.drawn);
}

namespace
{
/// An off-screen target of the reference size, where one frame-rate pixel is one pixel.
struct ReferenceTarget
{
    // Leaves its framebuffer bound and cleared, with the viewport at full size, so that a DrawFPS
    // call right after it draws here. Depth testing stays off until the destructor.
    ReferenceTarget()
    {
        glGenFramebuffers(1, &framebuffer);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1280, 720, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glViewport(0, 0, 1280, 720);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
    }
    ~ReferenceTarget()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
        glEnable(GL_DEPTH_TEST);
    }
    // Ink of a rectangle given in pixels from the top left, as the frame-rate text places its cells.
    float Ink(int left, int top, int width, int height) const
    {
        // GL counts rows from the bottom: a cell with top 10 and height 15 starts at row 720 - 10
        // - 15 = 695.
        return ScreenProbe::Ink(framebuffer, left, 720 - top - height, width, height);
    }
    unsigned framebuffer = 0;
    unsigned texture = 0;
};
}

TEST_F(TextFixture, FrameRateDigitsComeFromTheBitmapFontUpright)
{
    ProcessAllTasks();
    // Made after the tasks have run, so that its framebuffer is the one bound when DrawFPS is
    // called.
    ReferenceTarget target;
    gm->DrawFPS("F");
    // The cell spans x 10..25 and y 10..25 from the top left. An upright F has its bar along the top
    // and its stem on the left, so the bottom right of the cell stays empty.
    const float topRight = target.Ink(16, 12, 6, 3), bottomRight = target.Ink(16, 18, 6, 4);
    const float bottomLeft = target.Ink(12, 18, 4, 4);
    EXPECT_GT(topRight, 1.0f);
    EXPECT_GT(bottomLeft, 1.0f);
    // An F drawn upside down would have its bar down here and fail this comparison.
    EXPECT_LT(bottomRight, topRight * 0.25f);
    EXPECT_EQ(target.Ink(0, 30, 100, 50), 0.0f) << "nothing outside the cell band";
}

TEST_F(TextFixture, FrameRateStringSpansFifteenCells)
{
    ProcessAllTasks();
    ReferenceTarget target;
    gm->DrawFPS(GraphicsManager::FormatFPS(60.0).c_str());
    // Cells are 15 wide from x 10, so cell 12 starts at 10 + 12 * 15 = 190 and the probe covers
    // cells 12 and 13.
    EXPECT_GT(target.Ink(190, 10, 30, 15), 2.0f) << "the last zeros";
    EXPECT_EQ(target.Ink(236, 0, 200, 720), 0.0f) << "the line feed's cell ends at x 235";
    EXPECT_EQ(target.Ink(0, 26, 1280, 694), 0.0f);
}

TEST_F(TextFixture, FrameRateTextShowsWhileItsFlagIsOn)
{
    ProcessAllTasks();
    gm->Update(0.0f);
    // The top four rows of the target. At an eighth of the reference size, the text's x 10 to 235
    // falls on about columns 1 to 29, inside the 40 that are probed.
    const int band = Height - 4;
    EXPECT_EQ(ScreenProbe::Ink(gm->hud->framebuffer, 0, band, 40, 4), 0.0f);
    gm->fpsOn = true;
    gm->Update(0.0f);
    EXPECT_GT(ScreenProbe::Ink(gm->hud->framebuffer, 0, band, 40, 4), 0.5f) << "top-left corner";
}
