// The world level's set pieces drawn by the real renderer: the tower in the air on its path and the bridge falling
// apart. With OSTREL_SHOTS_DIR set, the pictures are also written there as PNG files.

#include "graphics/PlayedWorldFixture.h"

#include "core/EventManager.h"
#include "graphics/Screenshot.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>   // compiled once in this executable, by the final room's test

#include <algorithm>
#include <cstdlib>
#include <cstdint>

namespace
{
class SetPiecesScreenshot : public PlayedWorldFixture
{
protected:
    void LoadWorld()
    {
        level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
        ProcessAllTasks();
        ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
        SampleScene::LoadingScreen()->Hide();
        gm->fog.sunColor = glm::vec3(1.0f);
    }
    void SendTrigger(int type, int id)
    {
        EventParams params;
        params["ID"].intValue = id;
        params["EventType"].intValue = type;
        events->SetParams("TriggerActivate", params);
        events->Send("TriggerActivate");
    }
    /// Saves the view as a DDS in the test's folder and, when asked for, as a PNG for the documents.
    void Keep(const std::string& name, const std::vector<glm::vec4>& picture)
    {
        ASSERT_TRUE(SaveScreenshot((folder / (name + ".dds")).string(), Width, Height));
        const char* shots = std::getenv("OSTREL_SHOTS_DIR");
        if (!shots)
            return;
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(Width) * Height * 3);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                for (int c = 0; c < 3; ++c)
                    rgb[(static_cast<std::size_t>(Height - 1 - y) * Width + x) * 3 + c] = static_cast<std::uint8_t>(
                        std::clamp(picture[static_cast<std::size_t>(y) * Width + x][c], 0.0f, 1.0f) * 255.0f + 0.5f);
        stbi_write_png((std::string(shots) + "/" + name + ".png").c_str(), Width, Height, 3, rgb.data(), Width * 3);
    }
};
}

TEST_F(SetPiecesScreenshot, TheTowerRisesIntoAnEmptySkyOnItsTrigger)
{
    LoadWorld();
    // East of the tower's path, looking west at the sky it will fly through.
    LookAt(glm::vec3(-700, 345, -300), glm::vec3(-880, 345, -300));
    Play(2);
    const std::vector<glm::vec4> empty = Picture();
    SendTrigger(2, 0);
    Play(8 * 60);
    LookAt(glm::vec3(-700, 345, -300), glm::vec3(-880, 345, -300));
    Play(1);
    const std::vector<glm::vec4> flying = Picture();
    Keep("tower-in-orbit", flying);
    EXPECT_GT(Difference(empty, flying, 0.3f, 0.2f, 0.7f, 0.8f), Width * Height * 0.02f)
        << "the tower and its columns fill the middle of the view";
}

TEST_F(SetPiecesScreenshot, TheBridgeFallsApartAfterItsTrigger)
{
    LoadWorld();
    LookAt(glm::vec3(-740, 262, -10), glm::vec3(-800, 226, -150));
    Play(2);
    const std::vector<glm::vec4> whole = Picture();
    Keep("bridge-whole", whole);
    SendTrigger(1, 1);
    Play(150);
    LookAt(glm::vec3(-740, 262, -10), glm::vec3(-800, 226, -150));
    Play(1);
    const std::vector<glm::vec4> falling = Picture();
    Keep("bridge-falling", falling);
    EXPECT_GT(Difference(whole, falling, 0.2f, 0.1f, 0.8f, 0.7f), Width * Height * 0.02f);
}
