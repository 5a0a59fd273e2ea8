/*
 * Tests scripts that reach the audio of their own and other objects, with the real LuaManager and
 * the sound test world joined in one fixture. A test writes or copies a script and a sound into
 * the scratch folder, reads a small level that uses both, and waits for the sound file to load. It
 * then steps frames and looks at the Sound objects from C++ and at the script's globals through
 * its Lua state. Waiting and one audio step come before the first script frame, so that the sound
 * is ready when a script plays it.
 */
#include "audio/AudioTestSupport.h"

#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "scripting/LuaManager.h"
#include "scripting/Script.h"

#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}

#include <filesystem>
#include <fstream>

using namespace audiotest;

namespace
{
// The sound world with the real LuaManager: scripts go to the scratch game folder's Assets/Lua/.
struct ScriptSoundWorld
{
    SoundWorld sound;
    InputManager input{false, nullptr};
    LuaManager lua;

    ScriptSoundWorld() { std::filesystem::create_directories("Assets/Lua"); }
    // Ends the scripts while the LuaManager and input, which are destroyed before the sound world,
    // still exist.
    ~ScriptSoundWorld()
    {
        sound.world.factory->DestroyAllGameObjects();
        sound.world.Frame();
    }
    void WriteScript(const std::string& name, const std::string& text) const
    {
        std::ofstream("Assets/Lua/" + name) << text;
    }
    /// One frame: scripts, then audio, then the Factory.
    void Step()
    {
        lua.Update(Frame);
        sound.Step();
        sound.world.Frame();
    }
    // Null when the object has no audio component.
    Sound* SoundOf(const std::string& object, const std::string& name) const
    {
        AudioCmp* audio = sound.AudioOf(object);
        return audio ? audio->GetSound(name.c_str()) : nullptr;
    }
    // The object must exist; there is no null check here.
    Script* ScriptOf(const std::string& object) const
    {
        return sound.world.factory->FindGameObjectByName(object)->Get<Script>();
    }
};

const char* const ringer = R"(
    frames = 0
    function Update(obj)
        frames = frames + 1
        if frames == 1 then
            local audio = obj:has("AudioCmp")
            missing = tostring(audio:GetSound("nothing.wav"))
            local tone = audio:GetSound("tone.wav")
            tone:SetMaxVolume(0.25)
            played = select("#", tone:Play())
        end
        if frames == 3 then FACTORY:DestroyGameObject(FACTORY:FindGameObjectByName("Other")) end
        if frames == 5 then OTHER_TONE:Play() end
    end
    OTHER_TONE = FACTORY:FindGameObjectByName("Other"):has("AudioCmp"):GetSound("tone.wav")
    function OnExit(obj) end
)";
}

TEST(ScriptSound, AScriptPlaysItsObjectsSoundAndSetsItsVolume)
{
    ScriptSoundWorld world;
    world.sound.WriteSound("tone.wav", 2.0f);
    world.WriteScript("ringer.lua", ringer);
    world.sound.Read(SoundObject("Ringer", SoundElement("tone.wav", 1),  "4 0 0",
                                 "<Script><FileName string=\"ringer.lua\"/></Script>") +
                     SoundObject("Other", SoundElement("tone.wav", 1)));
    ASSERT_TRUE(WaitForAsset("tone.wav"));
    world.sound.Step();   // the sounds take up the loaded file
    Sound* tone = world.SoundOf("Ringer", "tone.wav");
    ASSERT_NE(tone, nullptr);
    EXPECT_FALSE(tone->IsPlaying());
    world.Step();
    EXPECT_TRUE(tone->IsPlaying()) << "Play started a voice";
    EXPECT_FLOAT_EQ(tone->MaxVolume, 0.25f);
    Script* script = world.ScriptOf("Ringer");
    lua_State* state = script->State();
    // The script stored the result of tostring, so this is the text "nil". A real nil would make
    // lua_tostring return a null pointer.
    lua_getglobal(state, "missing");
    EXPECT_STREQ(lua_tostring(state, -1), "nil") << "an unknown sound is nil";
    lua_getglobal(state, "played");
    EXPECT_EQ(lua_tonumber(state, -1), 0.0) << "Play gives the script nothing";
    // Both globals pushed above are taken off, which leaves the script's stack as it was.
    lua_pop(state, 2);
    // A sound of a destroyed object, kept by the script, fails in Lua.
    testing::internal::CaptureStdout();
    // One frame has already run, so these are frames 2 to 6: the destruction at 3, the failing
    // call at 5, and one frame after it.
    for (int frame = 0; frame < 5; ++frame)
        world.Step();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("ringer.lua:13: Play: the object is gone"), std::string::npos) << printed;
    EXPECT_TRUE(script->HasFailed());
    EXPECT_TRUE(tone->IsPlaying()) << "its own sound plays on";
}

// The world level's hopper script on a small level: pressing L plays its object's hop sound, once per hop.
TEST(ScriptSound, TheHopperSampleRingsItsHopSound)
{
    ScriptSoundWorld world;
    const std::filesystem::path game = OSTREL_GAME_DIR;
    // Relative targets land in the scratch folder, which is the current one; the shipped files are
    // only read.
    std::filesystem::copy_file(game / "Assets/Lua/Hopper.lua", "Assets/Lua/Hopper.lua");
    std::filesystem::copy_file(game / "Assets/Sounds/player_jump.mp3", "Assets/Sounds/player_jump.mp3");
    world.sound.Read(SoundObject("Hopper", SoundElement("player_jump.mp3", 1), "0 0 0",
                                 "<Script><FileName string=\"Hopper.lua\"/></Script>"));
    ASSERT_TRUE(WaitForAsset("player_jump.mp3"));
    world.sound.Step();
    Sound* jump = world.SoundOf("Hopper", "player_jump.mp3");
    ASSERT_NE(jump, nullptr);
    // One frame without the key shows that the script does not play the sound by itself.
    world.Step();
    EXPECT_FALSE(jump->IsPlaying());
    // This fixture's Step does not touch the key arrays, so the key is down now and still up in
    // previousKeys: a fresh press.
    world.input.keys[DIK_L] = 0x80;
    world.Step();
    EXPECT_TRUE(jump->IsPlaying());
    EXPECT_FALSE(world.ScriptOf("Hopper")->HasFailed());
}
