/*
 * Checks how the user options travel between UserOptions and the one-line config file, and where
 * that file lies. Each test points the application data at a temporary home before it calls Load
 * or Save, so the paths resolve there. The second argument of Load and Save is the editor mode, in
 * which both do nothing. The last test goes through Engine and shows that its own fields are the
 * values that are saved.
 */
#include "core/ConfigFile.h"
#include "core/Engine.h"
#include "core/TempConfigHome.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(ConfigFile, FirstRunWritesTheDefaultLineAndLoadsTheDefaults)
{
    TempConfigHome home;
    UserOptions options;
    // Values unlike the defaults, so the checks below prove that Load overwrites them. Mute has no
    // field in the line, yet Load resets it to false.
    options.language = 3;
    options.mute = true;
    ConfigFile::Load(options, false);

    ASSERT_TRUE(std::filesystem::is_regular_file(home.ConfigFile()));
    EXPECT_EQ(TempConfigHome::Contents(home.ConfigFile()), "1,0,0,0.80,0.80,0.80,0.70,1,1280,720");
    EXPECT_EQ(options.language, 1);
    EXPECT_FALSE(options.invertMouseX);
    EXPECT_FALSE(options.invertMouseY);
    EXPECT_FLOAT_EQ(options.masterVolume, 0.80f);
    EXPECT_FLOAT_EQ(options.musicVolume, 0.80f);
    EXPECT_FLOAT_EQ(options.effectsVolume, 0.80f);
    EXPECT_FLOAT_EQ(options.mouseSensitivity, 0.70f);
    EXPECT_TRUE(options.fullScreen);
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    EXPECT_FALSE(options.mute);
}

TEST(ConfigFile, PathsLieInTheOstrelFolderOfTheApplicationData)
{
    TempConfigHome home;
    EXPECT_EQ(GetConfigPath(), home.ConfigFile().string());
    EXPECT_EQ(GetSavePath(), home.SaveFile().string());
}

TEST(ConfigFile, LinesAreReadThenKeptInRange)
{
    struct Case
    {
        const char* line;
        UserOptions expected;
    };
    // Takes the values in the order of the file's fields, so each call can be compared with its
    // line from left to right.
    auto make = [](int language, bool ix, bool iy, float master, float music, float effects, float sens, bool full,
                   int w, int h) {
        UserOptions o;
        o.language = language;
        o.invertMouseX = ix;
        o.invertMouseY = iy;
        o.masterVolume = master;
        o.musicVolume = music;
        o.effectsVolume = effects;
        o.mouseSensitivity = sens;
        o.fullScreen = full;
        o.width = w;
        o.height = h;
        return o;
    };
    const UserOptions defaults;
    // The first six lines are complete and get corrected field by field. Language is held to 0 to
    // 4, so 9 becomes 4 and -3 becomes 0. Volumes are held to 0.15 to 1, so 0.05 becomes 0.15 and
    // 3.00 becomes 1. A nonzero flag such as 5 counts as true. One bad side drops the whole
    // resolution: 1024 by -768 becomes 1280 by 720.
    const Case cases[] = {
        {"0,1,0,0.50,0.05,0.90,1.20,0,1920,1080", make(0, true, false, 0.5f, 0.15f, 0.9f, 1.2f, false, 1920, 1080)},
        {"2,0,0,0.15,0.15,0.14,0.70,1,800,600", make(2, false, false, 0.15f, 0.15f, 0.15f, 0.7f, true, 800, 600)},
        {"1,5,0,0.80,0.80,0.80,0.70,7,1280,720", make(1, true, false, 0.8f, 0.8f, 0.8f, 0.7f, true, 1280, 720)},
        {"9,0,0,3.00,0.80,0.80,0.70,1,1280,720", make(4, false, false, 1.0f, 0.8f, 0.8f, 0.7f, true, 1280, 720)},
        {"-3,0,0,0.80,0.80,0.80,-1.0,1,0,720", make(0, false, false, 0.8f, 0.8f, 0.8f, 0.7f, true, 1280, 720)},
        {"1,0,0,0.80,0.80,0.80,0.70,1,1024,-768", make(1, false, false, 0.8f, 0.8f, 0.8f, 0.7f, true, 1280, 720)},
        // Truncated or hostile lines leave the defaults.
        {"2,1", defaults},
        {"", defaults},
        {"1,0,0,0.80,0.80,nan,0.70,1,1280,720", defaults},
        {"1,0,0,0.80,0.80,0.80,0.70,1,99999999999,720", defaults},
        {"1;0;0;0.80;0.80;0.80;0.70;1;1280;720", defaults},
        {"1,0,0,0.80,0.80,0.80,0.70,1,1280", defaults},
        {"%s%s%n,0,0,0.80,0.80,0.80,0.70,1,1280,720", defaults},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        TempConfigHome home;
        TempConfigHome::Write(home.ConfigFile(), c.line);
        UserOptions options;
        // Set before loading because mute must be cleared even when the line is rejected and the
        // defaults stay.
        options.mute = true;
        ConfigFile::Load(options, false);
        EXPECT_EQ(options.language, c.expected.language);
        EXPECT_EQ(options.invertMouseX, c.expected.invertMouseX);
        EXPECT_EQ(options.invertMouseY, c.expected.invertMouseY);
        EXPECT_FLOAT_EQ(options.masterVolume, c.expected.masterVolume);
        EXPECT_FLOAT_EQ(options.musicVolume, c.expected.musicVolume);
        EXPECT_FLOAT_EQ(options.effectsVolume, c.expected.effectsVolume);
        EXPECT_FLOAT_EQ(options.mouseSensitivity, c.expected.mouseSensitivity);
        EXPECT_EQ(options.fullScreen, c.expected.fullScreen);
        EXPECT_EQ(options.width, c.expected.width);
        EXPECT_EQ(options.height, c.expected.height);
        EXPECT_FALSE(options.mute);
        // Reading never rewrites an existing file.
        EXPECT_EQ(TempConfigHome::Contents(home.ConfigFile()), c.line);
    }
}

TEST(ConfigFile, SaveWritesTheFieldsBackInTheWritersFormat)
{
    TempConfigHome home;
    // Two fields are not in the writer's form: the flag 5 comes back as 1, and 0.333 as 0.33.
    TempConfigHome::Write(home.ConfigFile(), "3,5,0,0.333,0.80,0.80,0.70,1,1280,720");
    UserOptions options;
    ConfigFile::Load(options, false);
    ConfigFile::Save(options, false);
    EXPECT_EQ(TempConfigHome::Contents(home.ConfigFile()), "3,1,0,0.33,0.80,0.80,0.70,1,1280,720");

    options.invertMouseY = true;
    options.fullScreen = false;
    options.width = 1920;
    options.height = 1080;
    options.effectsVolume = 0.5f;
    ConfigFile::Save(options, false);
    UserOptions again;
    ConfigFile::Load(again, false);
    // Compares the formatted lines and not the floats, since the file keeps two decimals and 0.333
    // in memory returns as 0.33.
    EXPECT_EQ(ConfigFile::Format(again), ConfigFile::Format(options));
    EXPECT_EQ(TempConfigHome::Contents(home.ConfigFile()), "3,1,1,0.33,0.80,0.50,0.70,0,1920,1080");
    // The temporary file is renamed away.
    EXPECT_FALSE(std::filesystem::exists(home.ConfigFile().string() + ".tmp"));
}

TEST(ConfigFile, EditorModeTouchesNothing)
{
    TempConfigHome home;
    UserOptions options;
    // A language other than the default shows whether Load touched the options at all.
    options.language = 3;
    ConfigFile::Load(options, true);
    EXPECT_EQ(options.language, 3);
    ConfigFile::Save(options, true);
    EXPECT_FALSE(std::filesystem::exists(home.Root() / "xdg" / "Ostrel"));

    // With a file present, Save must not overwrite it and Load must not take its values, so the
    // language stays 3.
    TempConfigHome::Write(home.ConfigFile(), "0,0,0,0.50,0.50,0.50,0.50,0,800,600");
    ConfigFile::Save(options, true);
    ConfigFile::Load(options, true);
    EXPECT_EQ(TempConfigHome::Contents(home.ConfigFile()), "0,0,0,0.50,0.50,0.50,0.50,0,800,600");
    EXPECT_EQ(options.language, 3);
}

TEST(ConfigFile, WithoutApplicationDataTheFileGoesToTheConfigFolder)
{
    TempConfigHome home;
    unsetenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied before the variable is removed, because the pointer from getenv may not stay valid
    // after unsetenv.
    const std::string homeValue = savedHome ? savedHome : "";
    unsetenv("HOME");
    const auto previous = std::filesystem::current_path();
    // The fallback path is relative, so the working folder decides where Config is created. It
    // must be the temporary root here.
    std::filesystem::current_path(home.Root());

    EXPECT_EQ(GetConfigPath(), "./Config/ostrel.cfg");
    EXPECT_EQ(GetSavePath(), "./Config/ostrel.sav");
    UserOptions options;
    ConfigFile::Load(options, false);
    // The whole path is a file inside a created folder, never a folder named after the file.
    EXPECT_TRUE(std::filesystem::is_regular_file(home.Root() / "Config" / "ostrel.cfg"));
    EXPECT_EQ(TempConfigHome::Contents(home.Root() / "Config" / "ostrel.cfg"), ConfigFile::DefaultLine);

    // The working folder and HOME belong to the whole process, so both are put back for the tests
    // that follow.
    std::filesystem::current_path(previous);
    if (!homeValue.empty())
        setenv("HOME", homeValue.c_str(), 1);
}

TEST(ConfigFile, FolderChainIsCreated)
{
    TempConfigHome home;
    // Replaces the folder chosen by TempConfigHome with a chain that does not exist yet, so Load
    // has to create a, b, c and Ostrel before it can write the file.
    setenv("XDG_CONFIG_HOME", (home.Root() / "a" / "b" / "c").c_str(), 1);
    UserOptions options;
    ConfigFile::Load(options, false);
    EXPECT_EQ(TempConfigHome::Contents(home.Root() / "a" / "b" / "c" / "Ostrel" / "ostrel.cfg"),
              ConfigFile::DefaultLine);
}

TEST(ConfigFile, TheEnginesOptionsAreTheOnesTheFileKeeps)
{
    TempConfigHome home;
    Engine engine(Engine::WithoutSystems{}, false);
    engine.LoadConfig();  // the first run writes the default line
    const UserOptions defaults;
    EXPECT_FLOAT_EQ(engine.Options().masterVolume, defaults.masterVolume) << "the engine starts at the first-run values";
    EXPECT_EQ(engine.Options().width, defaults.width);
    // Set through the engine's own fields and not through Options(), to show that SaveConfig sees
    // the same values.
    engine.masterVolume = 0.25f;
    engine.invertMouseY = true;
    engine.width = 1600;
    engine.height = 900;
    engine.SaveConfig();
    EXPECT_EQ(TempConfigHome::Contents(home.ConfigFile()), "1,0,1,0.25,0.80,0.80,0.70,1,1600,900");
    // Back to the defaults, so the values checked below can come from the file alone.
    engine.Options() = UserOptions{};
    engine.LoadConfig();
    EXPECT_FLOAT_EQ(engine.masterVolume, 0.25f);
    EXPECT_TRUE(engine.invertMouseY);
    EXPECT_EQ(engine.width, 1600);
    EXPECT_EQ(engine.height, 900);
}
