// Menu entries and their texts: the label table in five languages, the highlight slide, the value columns
// (slider, check mark, resolution) and the mouse tests, with the mouse moved through the input system.
#include "flow/MenuWorld.h"

#include "flow/MenuOption.h"
#include "flow/MenuTextTable.h"

#include <gtest/gtest.h>

namespace
{
// The entries under test are locals that no menu owns, so nothing updates them but the test's own
// calls. The slider pictures must exist before a slider entry is built, because its constructor
// looks them up by name.
class MenuOptionTest : public ::testing::Test
{
protected:
    void SetUp() override { world.SliderPictures(); }

    Engine& engine() { return *world.objects.engine; }
    /// The texts an entry queues in one frame.
    void DrawOnce(MenuOption& entry)
    {
        // Clearing first means the texts and lines checked afterwards come from this one Update
        // and not from an earlier one.
        world.ClearFrameOutput();
        entry.Update();
    }
    /// Moves the mouse and lets the input system read it (the first reading of a new cursor only places it).
    void Mouse(float x, float y)
    {
        world.MouseAt(x, y);
        world.Frames(2);
    }

    MenuWorld world;
};

MenuOption Slider(const char* name, int textId = MenuText::MainVolume)
{
    // After the text id come the highlighted x, the rest x, the y and the box width, so this box
    // runs from -0.2 to 0.5. The name completes the object names Menu_Slider_Bar_ and
    // Menu_Slider_Frame_.
    return MenuOption(textId, -0.15f, -0.2f, 0.4f, 0.7f, MenuOptionSlider, name);
}
}

TEST(MenuTextTableTest, EveryTextInEveryLanguageAsStored)
{
    struct Case
    {
        int language;
        int id;
        const char* text;
    };
    // Language numbers are 0 German, 1 English, 2 Spanish, 3 Basque and 4 French. Ids 2 and 17 are
    // separate entries, CONTINUE and RESUME, that share one word in German and in Basque.
    const Case cases[] = {
        {0, 24, "NO"}, {0, 25, "MUSIC LAUTSTARKE"}, {4, 15, "FVOLUME EFFETS"}, {3, 2, "JARRAITU"},
        {3, 17, "JARRAITU"}, {0, 2, "FORTFAHREN"}, {0, 17, "FORTFAHREN"}, {1, 15, "FX VOLUME"},
        {2, 26, "SENSIBILIDAD DEL RATON"}, {3, 21, "ALDERANTZIKATU X ARDATZA"}, {4, 29, "COMMENT JOUER"},
        {0, 28, "AUFLOSUNG"}, {2, 23, "SI"}, {4, 24, "NON"}, {1, 0, "UNDEFINED"}, {3, 18, "BERRIZ HASI"},
    };
    // No entry is built in this test, so the table has to be filled by hand.
    MenuTextTable::Fill();
    for (const Case& c : cases)
        EXPECT_EQ(MenuTextTable::Get(c.language, c.id), c.text) << c.language << " " << c.id;

    const auto& table = MenuTextTable::Texts();
    ASSERT_EQ(table.size(), 5u);
    for (const auto& [language, texts] : table)
    {
        // A fatal check, because the loop below indexes ids 0 to 29 and must not run past a
        // shorter list.
        ASSERT_EQ(texts.size(), 30u) << language;
        for (int id = 0; id < 30; ++id)
        {
            EXPECT_FALSE(texts[id].empty()) << language << " " << id;
            // Upper case ASCII only: the menu font draws no accents.
            for (char c : texts[id])
                EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == ' ') << texts[id];
        }
        // Each language names itself in its own spelling, the same in every language.
        EXPECT_EQ(texts[9], "DEUTSCH");
        EXPECT_EQ(texts[13], "FRANCAIS");
    }
}

TEST(MenuTextTableTest, ALanguageOrIdOutsideTheTableReadsEnglishOrUndefined)
{
    // Languages 7 and -1 lie on either side of the valid 0 to 4 and both fall back to the English
    // text. An id past the last one, 29, gives UNDEFINED in any language, here German.
    EXPECT_EQ(MenuTextTable::Get(7, 1), "NEW GAME");
    EXPECT_EQ(MenuTextTable::Get(-1, 5), "EXIT");
    EXPECT_EQ(MenuTextTable::Get(0, 30), "UNDEFINED");
}

TEST_F(MenuOptionTest, TheFirstEntryFillsTheTableAndLaterOnesLeaveIt)
{
    MenuOption first(MenuText::NewGame, -0.75f, -0.8f, 0.6f, 0.28f, MenuOptionText);
    ASSERT_TRUE(MenuTextTable::IsFilled());
    // The address is kept rather than the text, since a table rebuilt with equal strings would
    // pass a comparison of texts.
    const std::string* stored = &MenuTextTable::Texts().at(2)[1];
    MenuOption second(MenuText::Continue, -0.75f, -0.8f, 0.5f, 0.28f, MenuOptionText);
    MenuOption copy = second;
    EXPECT_EQ(&MenuTextTable::Texts().at(2)[1], stored);
    EXPECT_EQ(MenuTextTable::Texts().at(2).size(), 30u);
    EXPECT_EQ(copy.GetLabel(), "CONTINUE");
    // The copy was made while the language was English, so a Spanish label shows that the text is
    // looked up by id at each call and not stored in the entry.
    engine().language = 2;
    EXPECT_EQ(copy.GetLabel(), "CONTINUAR");
    engine().language = 9;
    EXPECT_EQ(copy.GetLabel(), "CONTINUE") << "a language the table lacks reads English";
}

TEST_F(MenuOptionTest, AHighlightedEntrySlidesOutInFixedStepsAndBack)
{
    MenuOption entry(MenuText::NewGame, -0.75f, -0.8f, 0.6f, 0.28f, MenuOptionText);
    EXPECT_EQ(entry.currentX, -0.8f);
    EXPECT_TRUE(entry.arrived);
    EXPECT_EQ(entry.highlightState, MenuOption::Normal);
    entry.SetHighlight(MenuOption::Highlighted);
    entry.Update();
    // The first step is 0.005, a tenth of the 0.05 between rest and highlighted x.
    EXPECT_FLOAT_EQ(entry.currentX, -0.795f);
    EXPECT_EQ(entry.red, 1.0f);
    EXPECT_EQ(entry.brightness, 0.9f);
    // The count starts at 1 for the Update already made above. The limit of 200 turns an entry
    // that never arrives into a failed check instead of an endless loop.
    int frames = 1;
    while (!entry.arrived && frames < 200)
    {
        entry.Update();
        ++frames;
    }
    // The count fits a slide that covers a tenth of the remaining way per frame: 0.05 * 0.9^59 is
    // about 0.0000998, the first remainder below 1e-4. Equal steps of 0.005 would have arrived
    // after ten frames.
    EXPECT_EQ(frames, 59);
    EXPECT_NEAR(entry.currentX, -0.75f, 1e-4f);

    entry.SetHighlight(MenuOption::Normal);
    entry.Update();
    EXPECT_EQ(entry.red, 0.6f);
    EXPECT_EQ(entry.brightness, 0.7f);
    EXPECT_LT(entry.currentX, -0.75f);
    // Far more frames than the 59 of the way out, because the tolerance here is ten times tighter.
    for (int i = 0; i < 300; ++i)
        entry.Update();
    EXPECT_NEAR(entry.currentX, -0.8f, 1e-5f);
}

TEST_F(MenuOptionTest, ADisabledEntryIsGreyAtEightTenthsOfThePageAlpha)
{
    MenuOption entry(MenuText::Continue, -0.75f, -0.8f, 0.5f, 0.28f, MenuOptionText);
    entry.enabled = false;
    entry.alpha = 0.5f;
    DrawOnce(entry);
    ASSERT_TRUE(world.HasText("CONTINUE"));
    const TextItem& item = world.Texts().at("CONTINUE");
    // The alpha is 0.8 * 0.5 = 0.4. The grey itself does not depend on the page alpha: the locked
    // RESTART in the pause menu tests has the same 0.4 at full alpha.
    EXPECT_EQ(item.colour, glm::vec4(0.4f, 0.4f, 0.4f, 0.4f));
    EXPECT_EQ(item.position, glm::vec3(-0.8f, 0.5f, 0.0f));
    EXPECT_EQ(entry.brightness, 0.5f);
}

TEST_F(MenuOptionTest, TheSliderFindsItsObjectsAndGrowsItsBarFromAFixedLeftEdge)
{
    MenuOption entry = Slider("MainVol");
    ASSERT_NE(entry.barTransform, nullptr);
    ASSERT_NE(entry.frameHUD, nullptr);
    // The bar's full width is the x scale its object has in the level, so it must be read before
    // the first Update overwrites that scale with the current value's share.
    EXPECT_EQ(entry.barWidth, 0.25f);
    EXPECT_EQ(entry.barTransform->position.x, -0.2f);
    EXPECT_FLOAT_EQ(entry.frameTransform->position.y, 0.434f);
    EXPECT_EQ(entry.frameTransform->position.z, 0.5f) << "z is left as the level gives it";
    // The picture was created with alpha 1; building the entry hides it until the page is drawn.
    EXPECT_EQ(entry.barHUD->alpha, 0.0f);

    // The bar is placed by its centre, so the centre has to move right by about half of what the
    // width gains. At 50 the left edge is 0.098 - 0.125 / 2 = 0.0355, at 100 it is 0.16 - 0.25 / 2
    // = 0.035.
    struct Case
    {
        int value;
        float barX;
        float barScale;
    };
    // English: the value column of MAIN VOLUME starts 0.21 right of the label, v = -0.2 + 0.21 = 0.01.
    for (const Case& c : {Case{50, 0.098f, 0.125f}, Case{0, 0.036f, 0.0f}, Case{100, 0.16f, 0.25f}})
    {
        entry.sliderValue = c.value;
        entry.alpha = 1.0f;
        DrawOnce(entry);
        EXPECT_FLOAT_EQ(entry.valueOffset, 0.21f);
        EXPECT_NEAR(entry.barTransform->position.x, c.barX, 1e-6f) << c.value;
        EXPECT_NEAR(entry.barTransform->scale.x, c.barScale, 1e-7f) << c.value;
        EXPECT_NEAR(entry.frameTransform->position.x, 0.16f, 1e-6f);
        EXPECT_FLOAT_EQ(entry.barHUD->alpha, 0.7f);
        // The mouse box starts 0.025 right of the value column, 0.01 + 0.025, and is one full bar
        // wide whatever the value is.
        EXPECT_NEAR(entry.sliderBox.corner0.x, 0.035f, 1e-6f);
        EXPECT_NEAR(entry.sliderBox.corner1.x, 0.285f, 1e-6f);
        EXPECT_EQ(entry.sliderBox.corner0.y, 0.4f);
        EXPECT_TRUE(world.HasText("MAIN VOLUME"));
    }
}

TEST_F(MenuOptionTest, TheSliderFractionFollowsTheMouseAcrossItsBox)
{
    MenuOption entry = Slider("FXVol", MenuText::FxVolume);
    // The box follows the value column, which Update works out, so one draw has to come before the
    // mouse is tested.
    DrawOnce(entry);  // English: v = -0.2 + 0.18; the box runs from 0.005 to 0.255
    struct Case
    {
        float mouseX;
        float fraction;
    };
    // Inside the box the fraction is (x - 0.005) / 0.25, and outside it is held at 0 or 1. The
    // cursor sits on whole pixels: 0.13 is 83.2 pixels from the middle, rounded to 83, which gives
    // 0.49875 and explains the tolerance.
    for (const Case& c : {Case{-0.5f, 0.0f}, Case{0.13f, 0.5f}, Case{0.25f, 0.98f}, Case{0.6f, 1.0f}})
    {
        Mouse(c.mouseX, 0.43f);
        EXPECT_NEAR(entry.GetSliderFraction(), c.fraction, 2e-3f) << c.mouseX;
    }
}

TEST_F(MenuOptionTest, AMissingSliderObjectLeavesTheLabelAndTheBox)
{
    MenuOption entry = Slider("NoSuchSlider");
    // A name without objects leaves null pointers, and Update has to skip the pictures while still
    // drawing the label and placing the box.
    EXPECT_EQ(entry.barObject, nullptr);
    entry.alpha = 1.0f;
    entry.sliderValue = 40;
    DrawOnce(entry);
    EXPECT_TRUE(world.HasText("MAIN VOLUME"));
    EXPECT_NEAR(entry.sliderBox.corner0.x, 0.035f, 1e-6f);
}

TEST_F(MenuOptionTest, ACheckShowsItsMarkInTheLanguageOfTheFrame)
{
    MenuOption entry(MenuText::Mute, -0.15f, -0.2f, 0.1f, 0.7f, MenuOptionCheck);
    entry.checkValue = true;
    DrawOnce(entry);
    // Label and mark are queued as one text, so both words must be fetched in the same language
    // during the same Update.
    EXPECT_TRUE(world.HasText("MUTE  [YES]"));
    engine().language = 0;
    DrawOnce(entry);
    EXPECT_TRUE(world.HasText("STUMM  [JA]"));
    entry.checkValue = false;
    engine().language = 3;
    DrawOnce(entry);
    EXPECT_TRUE(world.HasText("ISILDU  [EZ]"));
}

TEST_F(MenuOptionTest, TheValueColumnMovesWithTheLanguage)
{
    MenuOption entry = Slider("Mouse", MenuText::MouseSensitivity);
    // The offsets are listed by language number, from German to French.
    const float expected[] = {0.34f, 0.31f, 0.39f, 0.33f, 0.42f};
    for (int language = 0; language < 5; ++language)
    {
        engine().language = language;
        DrawOnce(entry);
        EXPECT_EQ(entry.valueOffset, expected[language]);
    }
    engine().language = 12;
    DrawOnce(entry);
    // The offset is a field that Update changes only when it finds an entry for the language, so
    // French's 0.42 from the last pass of the loop remains.
    EXPECT_EQ(entry.valueOffset, 0.42f) << "a language outside the table keeps the last offset";
}

TEST_F(MenuOptionTest, TheResolutionShowsTheModeAndPlacesItsArrows)
{
    // Modes and window size must be set before the entry is built, because the constructor counts
    // the modes and picks the one equal to the window, here index 1.
    engine().displayModes = {{800, 600}, {1280, 720}};
    engine().width = 1280;
    engine().height = 720;
    MenuOption entry(MenuText::Resolution, -0.15f, -0.2f, 0.3f, 0.7f, MenuOptionResolution);
    EXPECT_EQ(entry.modeCount, 2);
    EXPECT_EQ(entry.modeIndex, 1);
    DrawOnce(entry);
    EXPECT_TRUE(world.HasText("RESOLUTION    <     1280x720"));
    // The right arrow is a text of its own at the value column, while the left arrow is part of
    // the label's text.
    ASSERT_TRUE(world.HasText(">"));
    EXPECT_NEAR(world.Texts().at(">").position.x, 0.28f, 1e-6f);  // v = -0.2 + 0.48
    EXPECT_NEAR(entry.leftArrowBox.corner0.x, -0.015f, 1e-6f);
    EXPECT_NEAR(entry.leftArrowBox.corner1.x, 0.055f, 1e-6f);
    EXPECT_NEAR(entry.rightArrowBox.corner0.x, 0.255f, 1e-6f);
    EXPECT_NEAR(entry.rightArrowBox.corner1.x, 0.325f, 1e-6f);

    Mouse(0.29f, 0.33f);
    EXPECT_TRUE(entry.IsOverRightArrow());
    Mouse(0.0f, 0.33f);
    EXPECT_FALSE(entry.IsOverRightArrow());
    EXPECT_TRUE(entry.leftArrowBox.Contains(MenuOption::MousePosition()));

    // An index past the list gives the pair 0, 0 instead of reading outside it, and so does a
    // negative one.
    entry.modeIndex = 5;
    DrawOnce(entry);
    EXPECT_TRUE(world.HasText("RESOLUTION    <     0x0"));
    EXPECT_EQ(GetDisplayMode(-1), std::make_pair(0, 0));
    EXPECT_EQ(GetDisplayMode(0), std::make_pair(800, 600));
}

TEST_F(MenuOptionTest, AWindowSizeTheDisplayDoesNotListStartsAtTheFirstMode)
{
    engine().displayModes = {{800, 600}, {1024, 768}};
    engine().width = 1280;
    engine().height = 720;
    MenuOption entry(MenuText::Resolution, -0.15f, -0.2f, 0.3f, 0.7f, MenuOptionResolution);
    // 1280 by 720 is not in the list, so the selection falls back to index 0.
    EXPECT_EQ(entry.modeIndex, 0);
    engine().displayModes.clear();
    MenuOption none(MenuText::Resolution, -0.15f, -0.2f, 0.3f, 0.7f, MenuOptionResolution);
    // With no modes at all the index has nothing to point at, and the entry still draws, showing
    // 0x0.
    EXPECT_EQ(none.modeCount, 0);
    DrawOnce(none);
    EXPECT_TRUE(world.HasText("RESOLUTION    <     0x0"));
}

TEST_F(MenuOptionTest, TheMouseExactlyOnABoxEdgeIsOutside)
{
    MenuOption entry(MenuText::NewGame, -0.75f, -0.8f, 0.5f, 0.25f, MenuOptionText);
    // x = -0.8 is exactly pixel 128 and y = 0.5 exactly pixel 180, so no rounding moves the cursor
    // off the edge. The checks of MousePosition confirm this before the edge itself is tested.
    Mouse(-0.8f, 0.52f);
    EXPECT_EQ(MenuOption::MousePosition().x, -0.8f);
    EXPECT_FALSE(entry.IsUnderMouse());
    Mouse(-0.7f, 0.5f);
    EXPECT_EQ(MenuOption::MousePosition().y, 0.5f);
    EXPECT_FALSE(entry.IsUnderMouse());
    Mouse(-0.7f, 0.52f);
    EXPECT_TRUE(entry.IsUnderMouse());
}

TEST_F(MenuOptionTest, OutlinesShowOnlyWithTheFrameRateDisplayAndTurnGreenWhenHovered)
{
    engine().displayModes = {{1280, 720}};
    MenuOption entry(MenuText::Resolution, -0.15f, -0.2f, 0.3f, 0.7f, MenuOptionResolution);
    DrawOnce(entry);
    EXPECT_TRUE(world.graphics->linePoints2D.empty());

    world.graphics->fpsOn = true;
    DrawOnce(entry);
    // Three boxes of four lines with two end points each make 24 points.
    ASSERT_EQ(world.graphics->linePoints2D.size(), 24u) << "hover box and both arrows, four lines each";
    EXPECT_EQ(world.graphics->lineColours2D.front(), glm::vec3(1, 0, 0));
    // The first line is the hover box's bottom edge, from the rest x -0.2 to -0.2 + 0.7 = 0.5.
    EXPECT_EQ(world.graphics->linePoints2D[0], glm::vec3(-0.2f, 0.3f, 0.0f));
    EXPECT_EQ(world.graphics->linePoints2D[1], glm::vec3(0.5f, 0.3f, 0.0f));

    entry.hovered = true;
    DrawOnce(entry);
    EXPECT_EQ(world.graphics->lineColours2D.back(), glm::vec3(0, 1, 0));

    entry.boxActive = false;
    DrawOnce(entry);
    // An inactive box drops the arrow outlines too, even with the frame rate display on.
    EXPECT_TRUE(world.graphics->linePoints2D.empty());
    world.graphics->fpsOn = false;
}

TEST(MenuOptionValues, ASettingShowsTruncatedTowardZero)
{
    // 0.70f is stored slightly below 0.7, so a hundred times it falls just short of 70 and
    // truncates to 69. Rounding the product to float first would give 70. 0.80f is stored slightly
    // above 0.8 and gives 80.
    EXPECT_EQ(MenuOption::SliderValueOf(0.70f), 69);
    EXPECT_EQ(MenuOption::SliderValueOf(0.80f), 80);
    EXPECT_EQ(MenuOption::SliderValueOf(1.0f), 100);
    EXPECT_EQ(MenuOption::SliderValueOf(0.0f), 0);
}
