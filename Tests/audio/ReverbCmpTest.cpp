/*
 * Reads levels holding one reverb zone and follows the component from XML to the device and back
 * to a saved file. Zone builds the level text and ZoneOf finds the component that came out of it.
 * The tests then compare the device's own record of the zone, the preset the name led to, and the
 * order of the written elements.
 */
#include "AudioTestSupport.h"

#include "audio/ReverbCmp.h"

#include <gtest/gtest.h>

using namespace audiotest;

namespace
{
std::string Zone(const std::string& preset, const std::string& rest = "")
{
    return "<GameObject name=\"Zone\"><ReverbCmp><Preset string=\"" + preset + "\"/>" + rest +
           "</ReverbCmp></GameObject>";
}

// Gives null when the object or its component is missing, so each test asserts the result before
// using it.
ReverbCmp* ZoneOf(SoundWorld& sound)
{
    GameObject* zone = sound.world.factory->FindGameObjectByName("Zone");
    return zone ? zone->Get<ReverbCmp>() : nullptr;
}
}

TEST(ReverbCmp, AZonePlacesThePresetAndTerminateReleasesIt)
{
    SoundWorld sound;
    // The maximum distance stands before the minimum one, so the checks for 20 and 80 below also
    // show that the reading order does not matter.
    sound.Read(Zone("CAVE", "<MaxDistance float=\"80\"/><Pos X=\"0\" Y=\"10\" Z=\"0\"/><MinDistance float=\"20\"/>"));
    ReverbCmp* zone = ZoneOf(sound);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(sound.audio.ReverbZones, std::vector<ReverbCmp*>{zone});
    glm::vec3 pos;
    float minDistance = 0, maxDistance = 0;
    ReverbProperties properties;
    // Asks the device and not the component, so the values checked are the ones that were really
    // handed over.
    ASSERT_TRUE(SoundDevice::Instance().GetReverbZone(zone->zone, pos, minDistance, maxDistance, properties));
    EXPECT_EQ(pos, glm::vec3(0, 10, 0));
    EXPECT_FLOAT_EQ(minDistance, 20.0f);
    EXPECT_FLOAT_EQ(maxDistance, 80.0f);
    const ReverbProperties cave = sound.audio.GetReverbPreset("CAVE");
    EXPECT_FLOAT_EQ(properties.decayTime, cave.decayTime);
    EXPECT_FLOAT_EQ(properties.reflectionsDelay, cave.reflectionsDelay);
    EXPECT_EQ(SoundDevice::Instance().ReverbZoneCount(), 1);
    // The handle is copied because the component must not be touched once its object is destroyed.
    const ReverbZoneHandle handle = zone->zone;
    sound.world.factory->DestroyAllGameObjects();
    sound.world.Frame();
    EXPECT_EQ(SoundDevice::Instance().ReverbZoneCount(), 0);
    EXPECT_FALSE(SoundDevice::Instance().GetReverbZone(handle, pos, minDistance, maxDistance, properties));
    EXPECT_TRUE(sound.audio.ReverbZones.empty());
}

TEST(ReverbCmp, APresetNameInAnotherCaseShowsTheBoxAndGivesGeneric)
{
    SoundWorld sound;
    // The recorder must exist before Read, which is when the unknown preset name raises the box.
    RecordedBoxes boxes;
    sound.Read(Zone("cave"));
    ReverbCmp* zone = ZoneOf(sound);
    ASSERT_NE(zone, nullptr);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.captions[0], "");
    // The slash and the n are two literal characters in the expected text, not a line break.
    EXPECT_EQ(boxes.texts[0], "cave preset not found./n Default preset will be assigned");
    const ReverbProperties generic = sound.audio.GetReverbPreset("GENERIC");
    EXPECT_FLOAT_EQ(zone->properties.decayTime, generic.decayTime);
    // The two presets must differ, or the comparison above would pass even if the name had matched
    // CAVE.
    EXPECT_NE(generic.decayTime, sound.audio.GetReverbPreset("CAVE").decayTime);
    EXPECT_EQ(sound.audio.Presets.size(), 23u);
    EXPECT_EQ(sound.audio.Presets.count("CARPETTEDHALLWAY"), 1u);
    EXPECT_EQ(sound.audio.Presets.count("OFF"), 0u);
}

TEST(ReverbCmp, WrittenInItsOrderWithNoEditorText)
{
    SoundWorld sound;
    sound.Read(Zone("HANGAR", "<Pos X=\"1\" Y=\"2\" Z=\"3\"/><MinDistance float=\"5\"/><MaxDistance float=\"50\"/>"));
    ReverbCmp* zone = ZoneOf(sound);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->GetEditorText(), "");
    const std::string saved = (std::filesystem::current_path() / "saved.xml").string();
    ASSERT_TRUE(sound.world.factory->WriteLevel(saved, true));
    std::ifstream in(saved);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t pos = text.find("<Pos"), max = text.find("<MaxDistance"), min = text.find("<MinDistance"),
                 preset = text.find("<Preset string=\"HANGAR\"");
    // Only the preset needs its own check for being found. npos is the largest size_t, so the
    // chain of less-than checks below fails if any earlier element is missing.
    ASSERT_NE(preset, std::string::npos) << text;
    EXPECT_LT(pos, max);
    EXPECT_LT(max, min);
    EXPECT_LT(min, preset);
}
