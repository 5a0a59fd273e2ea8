/*
 * Tests how a checkpoint turns its transform into a respawn point and a facing, keeps its SaveGame
 * flag through a written level, and writes a save while the player stands in its volume. The
 * levels are small XML strings loaded into a PlayerWorld. The save tests put a TempConfigHome in
 * place before the world, let the player stand at the checkpoint for some frames and then read the
 * file back through CheckpointFile.
 */
#include "player/PlayerWorld.h"

#include "core/CheckpointFile.h"
#include "core/KeyCodes.h"
#include "core/TempConfigHome.h"
#include "flow/CheckpointBehavior.h"
#include "graphics/RenderableSpecNorm.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

using namespace PlayerLevels;

namespace
{
// The box does not resolve collisions, so the player can stand inside it and still be in contact.
std::string Checkpoint(float x, bool saveGame, const std::string& rotation = "")
{
    return "<GameObject name=\"Checkpoint\"><Transform><Pos X=\"" + std::to_string(x) + "\" Y=\"5\" Z=\"0\"/>" +
           rotation + "</Transform><CheckpointBehavior><SaveGame bool=\"" + (saveGame ? "1" : "0") +
           "\"/></CheckpointBehavior><CollisionCmp><ResolveCollision bool=\"0\"/><OBB><LocalSca X=\"3\" Y=\"5\" "
           "Z=\"10\"/></OBB></CollisionCmp></GameObject>\n";
}

// A save that puts a new file in place of the old one changes the inode number, which shows a
// rewrite even when the contents are equal; overwriting in place would not. A file that cannot be
// examined gives 0.
ino_t InodeOf(const std::filesystem::path& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}
}

TEST(CheckpointBehavior, FacesTheDirectionItsQuarterTurnPicks)
{
    // 0.7071 is the sine and cosine of 45 degrees, so the first three rows are quarter turns and
    // the fourth is no turn. The last three fall back to -z: a 60 degree turn about z, a quarter
    // turn with a stray x of 0.0001, and a z that is 0.1 too far.
    const struct
    {
        float x, y, z, w;
        glm::vec3 facing;
    } cases[] = {
        {0, 0, -0.7071f, 0.7071f, {1, 0, 0}},  {0, 0, 0.7071f, 0.7071f, {-1, 0, 0}},
        {0.7071f, 0, 0, 0.7071f, {0, 0, 1}},   {0, 0, 0, 1, {0, 0, -1}},
        {0, 0, -0.5f, 0.866f, {0, 0, -1}},     {0.0001f, 0, -0.7071f, 0.7071f, {0, 0, -1}},
        {0, 0, -0.8071068f, 0.7071f, {0, 0, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckpointBehavior::FacingOf(c.x, c.y, c.z, c.w), c.facing) << c.x << " " << c.y << " " << c.z;
}

TEST(CheckpointBehavior, TheRespawnPointAddsTheParentsPositionAndTheMarkerHidesOutsideTheEditor)
{
    PlayerWorld world;
    // The parent is turned and scaled by 3 on purpose: the expected point is 100 + 5 = 105 on x,
    // where the scale would have given 115 and the turn would have moved the offset onto z.
    world.Load("<GameObject name=\"Hall\"><Transform><Pos X=\"100\" Y=\"0\" Z=\"0\"/>"
               "<Rot X=\"0\" Y=\"0.7071\" Z=\"0\" W=\"0.7071\"/><Sca X=\"3\" Y=\"3\" Z=\"3\"/></Transform>"
               "<GameObject name=\"Checkpoint\"><Transform><Pos X=\"5\" Y=\"2\" Z=\"0\"/>"
               "<Rot X=\"0\" Y=\"0\" Z=\"0.7071\" W=\"0.7071\"/></Transform><CheckpointBehavior/>"
               "</GameObject></GameObject>\n");
    GameObject* object = world.Find("Checkpoint");
    auto* checkpoint = static_cast<CheckpointBehavior*>(object->has("CheckpointBehavior"));
    // The marker (a renderable, which needs a GL context to initialise) is looked up by the checkpoint's Init.
    auto* marker = static_cast<RenderableSpecNorm*>(world.objects.factory->CreateComponent("RenderableSpecNorm"));
    ASSERT_TRUE(object->AddComponent("RenderableSpecNorm", marker));
    // The marker joined the object after the load, so Init has to run again with it in place;
    // Terminate comes first to keep the pair balanced.
    checkpoint->Terminate();
    checkpoint->Init();
    EXPECT_EQ(checkpoint->GetRespawnPosition(), glm::vec3(105.0f, 2.0f, 0.0f));
    EXPECT_EQ(checkpoint->respawnPoint, glm::vec3(105.0f, 2.0f, 0.0f));
    // The checkpoint's own quarter turn about z gives -x; the parent's turn has no part in it.
    EXPECT_EQ(checkpoint->facing, glm::vec3(-1.0f, 0.0f, 0.0f));
    // The level has no SaveGame element, so this is the default.
    EXPECT_FALSE(checkpoint->SaveGame);
    EXPECT_FALSE(marker->Visible);
}

TEST(CheckpointBehavior, ASavedLevelKeepsTheSaveGameFlag)
{
    PlayerWorld world;
    world.Load(Checkpoint(0, true));
    ASSERT_TRUE(world.objects.factory->WriteLevel("saved.xml", true));
    std::ifstream in("saved.xml");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<CheckpointBehavior>"), std::string::npos) << text;
    EXPECT_NE(text.find("<SaveGame bool=\"1\"/>"), std::string::npos) << text;

    // The text is carried over in memory, and folder.Write puts it where the second world's
    // relative path finds it.
    PlayerWorld reloaded;
    reloaded.folder.Write("saved.xml", text);
    XMLSerializer reader("Assets/Levels/saved.xml");
    reloaded.objects.factory->ReadGameObjects(reader, -1, nullptr);
    reloaded.Frames(2);
    auto* checkpoint = static_cast<CheckpointBehavior*>(reloaded.Find("Checkpoint")->has("CheckpointBehavior"));
    EXPECT_TRUE(checkpoint->SaveGame);
}

TEST(CheckpointBehavior, StandingOnASavingCheckpointWritesTheSaveOnceAndANonSavingOneNever)
{
    for (bool saving : {true, false})
    {
        SCOPED_TRACE(saving ? "saving" : "not saving");
        // Each pass gets a fresh home, so a file from the saving pass cannot be found by the other
        // one. Declared before the world, it is also destroyed after it.
        TempConfigHome home;
        PlayerWorld world;
        world.Load(Floor() + Player(0, 5, 0) + Checkpoint(0, saving));
        // A value chosen here can be recognised in the save below.
        world.graphics->fog.maxFogDistance = 700.0f;
        world.StartPlaying();
        world.Frames(5);
        if (!saving)
        {
            // Absence needs a longer look than presence: 65 frames in all, against the 5 after
            // which the saving checkpoint has its file.
            world.Frames(60);
            EXPECT_FALSE(std::filesystem::exists(home.SaveFile()));
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(home.SaveFile()));
        CheckpointFile save;
        ASSERT_TRUE(save.Read(home.SaveFile().string()));
        // This is the checkpoint's own position, and the look along -z is the facing of an
        // unturned checkpoint.
        EXPECT_EQ(save.position, glm::vec3(0.0f, 5.0f, 0.0f));
        EXPECT_EQ(save.lookDirection, glm::vec3(0.0f, 0.0f, -1.0f));
        EXPECT_EQ(save.fogMaxDistance, 700.0f);
        const ino_t first = InodeOf(home.SaveFile());
        world.Frames(60);
        EXPECT_EQ(InodeOf(home.SaveFile()), first) << "an unchanged save is not rewritten every frame";

        // Only the fog changes while the player stays where he is, and one frame is enough for the
        // new save.
        world.graphics->fog.maxFogDistance = 650.0f;
        world.Frame();
        ASSERT_TRUE(save.Read(home.SaveFile().string()));
        EXPECT_EQ(save.fogMaxDistance, 650.0f) << "a changed atmosphere is saved";
    }
}
