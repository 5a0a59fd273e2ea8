/*
 * Checks the listener's axes, and how the manager takes its volume and pause state from the
 * engine. The listener tests use a manager alone; the last one uses the manager that an Engine
 * owns, as Init and Update read that engine's fields.
 */
#include "audio/AudioManager.h"

#include "core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectVector(const glm::vec3& actual, const glm::vec3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-6f) << what;
}
}

TEST(AudioManager, ListenerFacesTheDirectionWithTheTrueUp)
{
    AudioManager audio;
    EXPECT_EQ(AudioManager::Get(), &audio);
    EXPECT_EQ(audio.GetName(), "AudioManager");
    struct Case
    {
        glm::vec3 direction, position, up;
        glm::vec3 forward, expectedUp;
    };
    // The inputs have other lengths than 1, and the results must be unit vectors. In the last case
    // up (0, 1, -1) has a part of length 1 along the view; taking it away leaves (0, 1, 0).
    const Case cases[] = {
        {{0, 0, -2}, {1, 2, 3}, {0, 2, 0}, {0, 0, -1}, {0, 1, 0}},
        {{3, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
        // An up that leans towards the view is squared to it.
        {{0, 0, -1}, {0, 0, 0}, {0, 1, -1}, {0, 0, -1}, {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        audio.SetListener(c.position, c.direction, c.up);
        ExpectVector(audio.GetListener().position, c.position, "position");
        ExpectVector(audio.GetListener().forward, c.forward, "forward");
        ExpectVector(audio.GetListener().up, c.expectedUp, "up");
    }
}

TEST(AudioManager, AnUpAlongTheViewGivesNoUpAndNoNaN)
{
    AudioManager audio;
    // Nothing remains of an up that is parallel to the view, and normalising a zero vector would
    // divide by zero; the expected result is a plain zero vector.
    audio.SetListener({0, 0, 0}, {0, 0, -1}, {0, 0, 5});
    const glm::vec3 up = audio.GetListener().up;
    EXPECT_FALSE(std::isnan(up.x) || std::isnan(up.y) || std::isnan(up.z));
    ExpectVector(up, {0, 0, 0}, "up");
}

TEST(AudioManager, GroupsFollowTheEnginePausedFlagAndVolumesItsOptions)
{
    Engine engine(nullptr, 0, false);
    // Set before Init, which copies the option into the manager. The paused flag is instead picked
    // up by Update, so each change below is followed by one.
    engine.musicVolume = 0.3f;
    engine.audioManager->Init();
    EXPECT_FLOAT_EQ(engine.audioManager->MusicVolume, 0.3f);
    engine.paused = true;
    engine.audioManager->Update(0.016f);
    EXPECT_TRUE(engine.audioManager->GroupsPaused());
    engine.paused = false;
    engine.audioManager->Update(0.016f);
    EXPECT_FALSE(engine.audioManager->GroupsPaused());
}
