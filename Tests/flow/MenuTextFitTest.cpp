// Every menu label, in every language, measured in the shipped font at the renderer's size and laid out as the
// menus place it: it stays inside its entry's box, ends before the next column and before its value column.
#include "flow/MenuOption.h"
#include "flow/MenuTextTable.h"
#include "graphics/Font.h"
#include "graphics/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// The size the renderer loads the menu font at (GraphicsManager::fontSize).
constexpr std::uint16_t FontSize = 20;

struct MenuTextFit : ::testing::Test
{
    static void SetUpTestSuite()
    {
        std::map<char, Font::GlyphBitmap> bitmaps;
        ASSERT_TRUE(Font::RasterizeFile(std::string(OSTREL_GAME_DIR) + "/Assets/Fonts/SEASANS.TTF",
                                        FontSize, bitmaps));
        for (const auto& [c, bitmap] : bitmaps)
            glyphs[c] = FontGlyph{0, float(bitmap.width), float(bitmap.rows), bitmap.advance, bitmap.bearing};
        MenuTextTable::Fill();
    }
    static float Width(const std::string& text) { return Text::ScreenWidth(text, glyphs); }
    static std::map<char, FontGlyph> glyphs;
};
std::map<char, FontGlyph> MenuTextFit::glyphs;

// The two left columns: entries rest 0.3 apart, a box 0.28 wide from the rest x, and a highlighted label slides
// 0.05 to the right, where it must still end before the next column starts.
constexpr float ColumnBox = 0.28f, ColumnGap = 0.3f, Slide = 0.05f;
// The option pages: a box 0.7 wide.
constexpr float PageBox = 0.7f;
}

TEST_F(MenuTextFit, TheColumnLabelsStayInTheirBoxesAndBeforeTheNextColumnEvenHighlighted)
{
    using namespace MenuText;
    for (int language = 0; language < MenuTextTable::LanguageCount; ++language)
        for (int id : {NewGame, Continue, Options, HowToPlay, Credits, Exit, Yes, No, Audio, Video, Controls,
                       Language, Resume, Restart, MainMenu})
        {
            const std::string& label = MenuTextTable::Get(language, id);
            EXPECT_LE(Width(label), ColumnBox) << label;
            EXPECT_LE(Slide + Width(label), ColumnGap) << label;
        }
    for (int id = Deutsch; id <= Francais; ++id)
        EXPECT_LE(Slide + Width(MenuTextTable::Get(0, id)), PageBox);
}

TEST_F(MenuTextFit, SliderAndResolutionLabelsEndBeforeTheirValueColumnAndCheckMarksStayInTheBox)
{
    using namespace MenuText;
    for (int language = 0; language < MenuTextTable::LanguageCount; ++language)
    {
        for (int id : {MainVolume, MusicVolume, FxVolume, MouseSensitivity})
        {
            float offset = 0.0f;
            ASSERT_TRUE(MenuOption::ValueOffsetFor(id, language, offset));
            // The slider's frame starts 0.025 right of the value column.
            EXPECT_LE(Width(MenuTextTable::Get(language, id)), offset) << MenuTextTable::Get(language, id);
        }
        float offset = 0.0f;
        ASSERT_TRUE(MenuOption::ValueOffsetFor(Resolution, language, offset));
        // The label, the left arrow and the widest mode end before the right arrow at the value column.
        const std::string resolution = MenuTextTable::Get(language, Resolution) + "    <     1920x1080";
        EXPECT_LE(Width(resolution), offset) << resolution;
        for (int id : {Mute, InvertX, InvertY, FullScreen})
            for (int value : {Yes, No})
            {
                const std::string check =
                    MenuTextTable::Get(language, id) + "  [" + MenuTextTable::Get(language, value) + "]";
                EXPECT_LE(Slide + Width(check), PageBox) << check;
            }
    }
}

TEST_F(MenuTextFit, CapitalsStandInsideTheEntrysBoxHeight)
{
    EXPECT_LE(glyphs['H'].bearing * 2.0f / Text::ReferenceHeight, MenuOption::BoxHeight);
}
