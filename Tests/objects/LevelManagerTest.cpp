/*
 * Checks how the level manager reads its list of levels, moves from one level to the next and
 * keeps the requests to load and unload scenes. Its constructor reads the list and picks the start
 * level, so each test writes its files before building the manager. A move takes two steps: a call
 * such as NextLevel or GoToLevel chooses the next level, and Shutdown makes it current. Init then
 * reads that level's file, and a factory update follows before the objects are counted. Tests that
 * read objects build the allocator registry and the factory first.
 */
#include "core/ObjectAllocatorRegistry.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "objects/Scene.h"
#include "objects/SceneManager.h"
#include "objects/XMLSerializer.h"
#include "MessageRecorder.h"
#include "support/LevelTestFolder.h"

#include <gtest/gtest.h>

namespace
{
// Looks at the live objects of the current Factory, so the test must have built one. Each match
// adds one, because the comparison converts to 1 or 0.
int CountNamed(const std::string& name)
{
    int count = 0;
    for (GameObject* object : Factory::Get()->LiveObjectsInIdOrder())
        count += object->Name == name;
    return count;
}

// The init text goes in as it stands; an empty string gives a level without an initLevel element,
// which is then no start level.
std::string LevelElement(const std::string& name, const std::string& init)
{
    return "<Level name=\"" + name + "\"><file name=\"" + name + ".xml\"/><type value=\"2\"/>" + init + "</Level>";
}

std::string CurrentName(const LevelManager& levels)
{
    return levels.GetCurrentLevel() ? levels.GetCurrentLevel()->name : "(none)";
}
}

TEST(LevelManager, PlayOrderIsNameOrderAndTheFirstStartLevelBegins)
{
    LevelTestFolder folder;
    // Written as C, A, B but held in name order. A comes first yet is no start level, so play
    // begins with B, and C follows it.
    folder.Write("ListLevels.xml", LevelElement("C", "<initLevel value=\"true\"/>") +
                                       LevelElement("A", "<initLevel value=\"false\"/>") +
                                       LevelElement("B", "<initLevel value=\"true\"/>"));
    LevelManager levels;
    EXPECT_EQ(CurrentName(levels), "B");
    EXPECT_EQ(levels.GetState(), LevelManager::Running);

    levels.NextLevel();
    ASSERT_TRUE(levels.GetNextLevel());
    EXPECT_EQ(levels.GetNextLevel()->name, "C");
    // Choosing another level is enough to end the running one, while the current level stays B
    // until Shutdown.
    EXPECT_FALSE(levels.IsLevelRunning());
    levels.Shutdown();
    EXPECT_EQ(CurrentName(levels), "C");

    levels.NextLevel();   // C is the last level
    // At the end of the list the next level stays the current one; it is neither null nor the
    // first level again.
    EXPECT_EQ(levels.GetNextLevel(), levels.GetCurrentLevel());
}

TEST(LevelManager, NoStartLevelEndsTheGame)
{
    LevelTestFolder folder;
    folder.Write("ListLevels.xml", LevelElement("A", ""));
    // Must exist before the manager, because the message is sent while the constructor runs.
    MessageRecorder messages;
    LevelManager levels;
    EXPECT_EQ(levels.GetCurrentLevel(), nullptr);
    EXPECT_EQ(levels.GetState(), LevelManager::Quit);
    EXPECT_FALSE(levels.HasStartLevel());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("ListLevels.xml"), std::string::npos) << messages.Messages()[0].text;
}

TEST(LevelManager, AListInsideAWrapperElementHoldsNoLevels)
{
    // The levels are the document's top-level elements; a wrapper is one nameless level without children.
    LevelTestFolder folder;
    folder.Write("ListLevels.xml", "<Levels>" + LevelElement("A", "<initLevel value=\"true\"/>") + "</Levels>");
    LevelManager levels;
    EXPECT_EQ(levels.GetLevel("A"), nullptr);
    EXPECT_FALSE(levels.HasStartLevel());
}

TEST(LevelManager, MissingListEndsTheGame)
{
    LevelTestFolder folder;
    // No list has been written to the folder, so the constructor finds none; it leaves the map
    // empty and the state at Quit.
    LevelManager levels;
    EXPECT_TRUE(levels.GetLevels().empty());
    EXPECT_EQ(levels.GetState(), LevelManager::Quit);
}

TEST(LevelManager, ReadsEachLevelElement)
{
    // The child elements to put into one level, followed by the values expected from reading them.
    struct Case { std::string children; bool initLevel; int type; std::string file; };
    const Case cases[] = {
        {"<initLevel value=\"true\"/>", true, 0, ""},
        {"<initLevel value=\"1\"/>", false, 0, ""},          // only "true" is true
        {"<initLevel/>", true, 0, ""},                       // a missing attribute counts as "true"
        {"", false, 0, ""},                                  // no child: false
        {"<type value=\"2\"/><file name=\"x.xml\"/><other/>", false, 2, "x.xml"},
    };
    for (const Case& c : cases)
    {
        LevelTestFolder folder;
        // The second level follows the odd children of the first, so its type of 5 shows that the
        // reader left the first element properly.
        folder.Write("ListLevels.xml", "<L name=\"lvl\">" + c.children + "</L>" +
                                           "<L name=\"next\"><type value=\"5\"/></L>");
        LevelManager levels;
        LevelInfo* level = levels.GetLevel("lvl");
        ASSERT_TRUE(level) << c.children;
        EXPECT_EQ(level->initLevel, c.initLevel) << c.children;
        EXPECT_EQ(level->type, c.type) << c.children;
        EXPECT_EQ(level->file, c.file) << c.children;
        EXPECT_EQ(levels.GetLevel("next")->type, 5);
    }
}

TEST(LevelManager, TheLaterOfTwoRecordsWithOneNameStays)
{
    LevelTestFolder folder;
    // Levels are kept by name, so the second record takes the place of the first and the size
    // stays 1.
    folder.Write("ListLevels.xml", R"(<L name="A"><file name="first.xml"/></L>
                                     <L name="A"><file name="second.xml"/></L>)");
    LevelManager levels;
    ASSERT_EQ(levels.GetLevels().size(), 1u);
    EXPECT_EQ(levels.GetLevel("A")->file, "second.xml");
}

TEST(LevelManager, GoToLevelAndGetLevelTouchOnlyTheMap)
{
    LevelTestFolder folder;
    folder.WriteWorld();
    LevelManager levels;
    // A level on the stack that was never added. GoToLevel must refuse it, as it refuses null, and
    // leave the next level unchanged.
    LevelInfo stranger("lvl_Nowhere", "lvl_Nowhere.xml", 2, 0, false);
    EXPECT_FALSE(levels.GoToLevel(nullptr));
    EXPECT_FALSE(levels.GoToLevel(&stranger));
    EXPECT_EQ(levels.GetNextLevel(), levels.GetCurrentLevel());
    EXPECT_EQ(levels.GetLevel("nope"), nullptr);
    EXPECT_EQ(levels.GetLevels().size(), 3u);

    EXPECT_TRUE(levels.GoToLevel(levels.GetLevel("lvl_World")));
    EXPECT_EQ(levels.GetNextLevel()->name, "lvl_World");
}

TEST(LevelManager, SampleFlowGoesFromIntroToMenuToWorld)
{
    LevelTestFolder folder;
    folder.WriteWorld();
    LevelManager levels;
    const char* expected[] = {"lvl_Intro", "lvl_MainMenu", "lvl_World"};
    for (const char* name : expected)
    {
        EXPECT_EQ(CurrentName(levels), name);
        // Selecting and shutting down together make one step of the flow. After lvl_World, the
        // last name, the step has no further check behind it.
        levels.NextLevel();
        levels.Shutdown();
    }
}

TEST(LevelManager, RestartKeepsTheLevelAndReadsItsFileAgain)
{
    LevelTestFolder folder;
    folder.WriteWorld();
    ObjectAllocatorRegistry registry;
    Factory factory;
    LevelManager levels;
    levels.Init();
    // The objects that Init reads are counted after an update of the factory.
    factory.Update(0.0f);
    EXPECT_EQ(CountNamed("Intro_Root"), 1);

    levels.RestartLevel();
    EXPECT_EQ(levels.GetState(), LevelManager::Restart);
    EXPECT_FALSE(levels.IsLevelRunning());
    // The old objects are removed before the file is read again; a leftover Intro_Root would raise
    // the count below to 2.
    factory.DestroyAllGameObjects();
    // A restart leaves the next level equal to the current one, so Shutdown stays on lvl_Intro,
    // and the following Init sets the state back to Running.
    levels.Shutdown();
    EXPECT_EQ(CurrentName(levels), "lvl_Intro");
    levels.Init();
    factory.Update(0.0f);
    EXPECT_EQ(levels.GetState(), LevelManager::Running);
    EXPECT_EQ(levels.GetNextLevel(), levels.GetCurrentLevel());
    EXPECT_EQ(CountNamed("Intro_Root"), 1);
}

TEST(LevelManager, QuitEndsTheLevelAndARestartCannotUndoIt)
{
    LevelTestFolder folder;
    folder.WriteWorld();
    LevelManager levels;
    levels.QuitLevel();
    // Quit outranks Restart: the later call does not change the state.
    levels.RestartLevel();
    EXPECT_EQ(levels.GetState(), LevelManager::Quit);
    EXPECT_FALSE(levels.IsLevelRunning());
}

TEST(LevelManager, LoadRequestsRefuseLoadedAndQueuedScenes)
{
    LevelTestFolder folder;
    folder.WriteWorld();
    LevelManager levels;
    levels.QueueSceneLoad({"scene_A.xml", 1});
    levels.QueueSceneLoad({"scene_A.xml", 1});
    EXPECT_EQ(levels.LoadRequestCount(), 1u);

    // Popping records the scene at once, before anything is read.
    SceneLoadRequest popped = levels.PopSceneToLoad();
    EXPECT_EQ(popped.file, "scene_A.xml");
    EXPECT_TRUE(levels.IsSceneLoaded(1));
    levels.QueueSceneLoad({"scene_A.xml", 1});
    // Scene 1 is already recorded as loaded, so the request is refused and the queue stays empty.
    EXPECT_EQ(levels.LoadRequestCount(), 0u);

    levels.QueueSceneUnload({"scene_A.xml", 1});
    levels.QueueSceneUnload({"scene_A.xml", 1});
    EXPECT_EQ(levels.UnloadRequestCount(), 1u);
    SceneLoadRequest unloaded = levels.PopSceneToUnload();
    EXPECT_EQ(unloaded.id, 1);
    // Popping an unload removes the record at once, just as popping a load sets it.
    EXPECT_FALSE(levels.IsSceneLoaded(1));
}

TEST(LevelManager, ALoadCancelsAQueuedUnloadAndTheOtherWayRound)
{
    LevelTestFolder folder;
    folder.WriteWorld();
    LevelManager levels;
    levels.QueueSceneLoad({"scene_A.xml", 1});
    levels.PopSceneToLoad();

    // Back into A before its unload was served: A stays loaded and nothing is queued.
    levels.QueueSceneUnload({"scene_A.xml", 1});
    levels.QueueSceneLoad({"scene_A.xml", 1});
    EXPECT_EQ(levels.UnloadRequestCount(), 0u);
    EXPECT_EQ(levels.LoadRequestCount(), 0u);
    EXPECT_TRUE(levels.IsSceneLoaded(1));

    // Away from B before its load was served: the load is dropped and nothing needs taking apart.
    levels.QueueSceneLoad({"scene_B.xml", 2});
    // Scene 2 was only queued and never recorded as loaded, so cancelling its load is enough and
    // no unload is queued in its place.
    levels.QueueSceneUnload({"scene_B.xml", 2});
    EXPECT_EQ(levels.LoadRequestCount(), 0u);
    EXPECT_EQ(levels.UnloadRequestCount(), 0u);
}

TEST(LevelManager, ALevelStartDropsTheSceneWorkOfTheLevelBefore)
{
    LevelTestFolder folder;
    folder.WriteWorld();
    ObjectAllocatorRegistry registry;
    Factory factory;
    LevelManager levels;
    SceneManager scenes;
    // These four calls leave one item of each kind behind: scene 1 is recorded as loaded and has
    // an unload queued, and scene 2 waits to be loaded. Init must clear all three.
    levels.QueueSceneLoad({"scene_A.xml", 1});
    levels.QueueSceneLoad({"scene_B.xml", 2});
    levels.PopSceneToLoad();
    levels.QueueSceneUnload({"scene_A.xml", 1});
    levels.Init();
    EXPECT_EQ(levels.LoadRequestCount(), 0u);
    EXPECT_EQ(levels.UnloadRequestCount(), 0u);
    // The level's own file is the only scene on record after the start, here under id 0.
    EXPECT_EQ(levels.GetLoadedScenes(), (std::map<int, std::string>{{0, "lvl_Intro.xml"}}));
    // With the queue emptied, there is nothing to serve.
    EXPECT_FALSE(levels.ServeSceneLoad(0));
}

TEST(LevelManager, TheLevelFileCountsAsTheSceneNamedAfterIt)
{
    LevelTestFolder folder;
    folder.WriteWorld();
    // The list names lvl_Intro.xml twice, yet the level file is recorded once, under id 2, and not
    // under 0 as in the test before.
    folder.Write("ListLevelRelatives.xml", R"(
      <Scene><Name string="other.xml"/></Scene>
      <Scene><Name string="lvl_Intro.xml"/></Scene>
      <Scene><Name string="lvl_Intro.xml"/></Scene>)");
    ObjectAllocatorRegistry registry;
    Factory factory;
    LevelManager levels;
    SceneManager scenes;
    levels.Init();
    EXPECT_EQ(levels.GetLoadedScenes(), (std::map<int, std::string>{{2, "lvl_Intro.xml"}}));
    factory.Update(0.0f);
    EXPECT_EQ(CountNamed("Intro_Root"), 1);   // the level's objects are read into that scene, not dropped
}

TEST(LevelManager, LevelFilesNamedFromOutsideStayInTheLevelsFolder)
{
    struct Case { const char* file; bool safe; };
    // A plain file name passes, even with a space in it. Empty names and those with a slash, a
    // backslash, a colon or two dots in a row are refused, so a..b.xml fails although it leads to
    // no other folder.
    const Case cases[] = {
        {"lvl_World.xml", true}, {"my level.xml", true}, {"", false}, {"../secret.xml", false},
        {"..", false}, {"/etc/passwd", false}, {"sub/lvl.xml", false}, {"sub\\lvl.xml", false},
        {"C:lvl.xml", false}, {"a..b.xml", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelManager::IsSafeLevelFileName(c.file), c.safe) << c.file;

    LevelTestFolder folder;
    folder.WriteWorld();
    folder.WriteObjects("../outside.xml", {"Outside"});
    ObjectAllocatorRegistry registry;
    Factory factory;
    LevelManager levels;
    // This path and the one used for backup lead to the same file. It is there to be read, so the
    // count of 0 comes from the refused name and not from a missing file.
    LevelInfo opened("../outside.xml", "../outside.xml", 2, 0, true);
    levels.LoadLevelFile(&opened, false);
    factory.Update(0.0f);
    EXPECT_EQ(CountNamed("Outside"), 0);
    LevelInfo backup("Assets/outside.xml", "Assets/outside.xml", 6, 0, false);   // the editor's own backups
    // With true as the second argument the name rule does not apply, and the path with a slash is
    // read.
    levels.LoadLevelFile(&backup, true);
    factory.Update(0.0f);
    EXPECT_EQ(CountNamed("Outside"), 1);
}

TEST(LevelManager, AnOpenedLevelReplacesItsNamesakeWithoutFreeingIt)
{
    LevelTestFolder folder;
    folder.WriteWorld();
    LevelManager levels;
    // Fetched before the new level is added, because afterwards the name leads to the other
    // record.
    LevelInfo* intro = levels.GetCurrentLevel();
    auto* opened = new LevelInfo("lvl_Intro", "lvl_MainMenu.xml", 2, 0, true);
    levels.AddLevel(opened);
    EXPECT_EQ(levels.GetLevel("lvl_Intro"), opened);
    EXPECT_EQ(intro->file, "lvl_Intro.xml");   // still readable: it is the current level
    // Accepted because the map now holds this very record under its name.
    EXPECT_TRUE(levels.GoToLevel(opened));
}

TEST(LevelManager, TheShippedListsReadInTheTopLevelLayout)
{
    LevelTestFolder folder;
    // Built on an empty folder, so the manager starts without levels; those checked below come
    // from ReadLevelList, which fills the map from the reader it is given.
    LevelManager levels;
    XMLSerializer levelList(OSTREL_GAME_DIR "/Assets/Levels/ListLevels.xml", XMLSerializer::Start::TopLevel);
    levels.ReadLevelList(levelList);
    ASSERT_TRUE(levels.GetLevel("lvl_World01"));
    EXPECT_EQ(levels.GetLevel("lvl_World01")->file, "lvl_World01.xml");
    EXPECT_TRUE(levels.GetLevel("lvl_Intro") && levels.GetLevel("lvl_Intro")->initLevel);

    SceneManager scenes;
    // TopLevel starts the reader at the document's outermost elements, since the scenes, like the
    // levels, stand there without a wrapper around them.
    XMLSerializer sceneList(OSTREL_GAME_DIR "/Assets/Levels/ListLevelRelatives.xml", XMLSerializer::Start::TopLevel);
    scenes.ReadScenes(sceneList);
    ASSERT_TRUE(scenes.FindSceneByName("lvl_World01_B.xml"));
    EXPECT_EQ(scenes.FindSceneByName("lvl_World01_B.xml")->Relatives.size(), 2u);
}
