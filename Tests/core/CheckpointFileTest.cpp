/*
 * Checks the save file, one line of seventeen comma-separated numbers, through the free functions
 * that write, read and probe it and through CheckpointFile itself. Each test makes a
 * TempConfigHome first, because the save path is taken from it. Tests that expect a written file
 * then call PrepareFolder, as writing alone does not create the folder.
 */
#include "core/CheckpointFile.h"
#include "core/ConfigFile.h"
#include "core/TempConfigHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
void PrepareFolder()
{
    UserOptions options;
    ConfigFile::Load(options, false);   // creates the folder, as the first run does
}
}

TEST(CheckpointFile, WritesSeventeenValuesWithFiveDecimals)
{
    TempConfigHome home;
    PrepareFolder();
    WriteSaveFile(10.0f, -2.5f, 3.0f, 0.0f, 0.0f, -1.0f, 600.0f, 10.0f, 0.42f, 0.63f, 0.75f, 0.6f, 0.9f, 1.0f, -1.0f,
                  -0.5f, 0.0f);
    const std::string line = TempConfigHome::Contents(home.SaveFile());
    // A search limited to position 0 makes this a test of how the line starts.
    EXPECT_EQ(line.rfind("10.00000,-2.50000,3.00000,0.00000,0.00000,-1.00000,600.00000,10.00000,0.42000,", 0), 0u);
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 16);
    EXPECT_EQ(line.back(), '0');   // no line end
    EXPECT_TRUE(SaveFileExists());
}

TEST(CheckpointFile, RoundTripKeepsEveryValueWithin1e5)
{
    TempConfigHome home;
    PrepareFolder();
    // Five decimals round by at most 0.000005, inside the tolerance: 0.000004 is stored as 0.00000
    // and 0.123456 as 0.12346, each off by 0.000004.
    const float in[17] = {1.234567f, -98.76543f, 0.000004f, 0.57735f, -0.57735f, 0.57735f, 850.0f, 100.0f, 0.06f,
                          0.06f,     0.15f,      0.123456f, 1.0f,     0.0f,      -1.0f,    -0.5f,  0.25f};
    WriteSaveFile(in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8], in[9], in[10], in[11], in[12], in[13],
                  in[14], in[15], in[16]);
    glm::vec3 position, look, fog, sun, sunDirection;
    float fogMax = 0, fogMin = 0;
    ReadSaveFile(position, look, fogMax, fogMin, fog, sun, sunDirection);
    const float out[17] = {position.x, position.y, position.z, look.x, look.y,         look.z,         fogMax,
                           fogMin,     fog.x,      fog.y,      fog.z,  sun.x,          sun.y,          sun.z,
                           sunDirection.x, sunDirection.y, sunDirection.z};
    for (int i = 0; i < 17; ++i)
        EXPECT_NEAR(out[i], in[i], 1e-5) << "value " << i + 1;
}

TEST(CheckpointFile, BrokenFilesAreNoSave)
{
    // One bad value spoils the whole line: too few fields, a field that is not a number, nan, inf,
    // and 1e99, which does not fit a float.
    const char* lines[] = {
        "",
        "1,2,3",
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16",
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,nan",
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,inf",
        "1,2,3,4,5,6,7,8,9,x,11,12,13,14,15,16,17",
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,1e99",
    };
    for (const char* line : lines)
    {
        SCOPED_TRACE(line);
        TempConfigHome home;
        TempConfigHome::Write(home.SaveFile(), line);
        EXPECT_FALSE(SaveFileExists());
        // The sevens are markers. A rejected file must leave the caller's values alone, even when
        // its first fields could be read.
        glm::vec3 position(7.0f), look(7.0f), fog(7.0f), sun(7.0f), sunDirection(7.0f);
        float fogMax = 7.0f, fogMin = 7.0f;
        ReadSaveFile(position, look, fogMax, fogMin, fog, sun, sunDirection);
        EXPECT_EQ(position, glm::vec3(7.0f));
        EXPECT_EQ(sunDirection, glm::vec3(7.0f));
        EXPECT_EQ(fogMax, 7.0f);
    }
}

TEST(CheckpointFile, MissingFileIsNoSaveAndWritingDoesNotCreateTheFolder)
{
    TempConfigHome home;
    EXPECT_FALSE(SaveFileExists());
    WriteSaveFile(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17);
    EXPECT_FALSE(std::filesystem::exists(home.SaveFile()));
}

TEST(CheckpointFile, SeventeenValuesAreAccepted)
{
    TempConfigHome home;
    TempConfigHome::Write(home.SaveFile(), "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17");
    EXPECT_TRUE(SaveFileExists());
    CheckpointFile checkpoint;
    ASSERT_TRUE(checkpoint.Read(home.SaveFile().string()));
    // The values equal their places in the line, so a shifted field shows at once: 7 and 8 are the
    // fog distances, 12 to 14 the sun colour.
    EXPECT_EQ(checkpoint.fogMaxDistance, 7.0f);
    EXPECT_EQ(checkpoint.fogMinDistance, 8.0f);
    EXPECT_EQ(checkpoint.sunColor, glm::vec3(12, 13, 14));
}
