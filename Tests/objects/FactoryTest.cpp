/*
 * Runs the object factory through whole frames and checks how objects are created, initialised,
 * found, saved and destroyed. A new object has its id at once but waits in a queue; the next
 * world.Frame() makes it live, so that it can be found, and initialises at most twenty objects.
 * Destroying a live object hides it from lookups straight away, and its memory is back in the pool
 * after the next frame, which the tests read from the pool counters. The probe component logs its
 * Init and Terminate calls, so the life cycle can be compared line by line.
 */
#include "objects/Factory.h"

#include "objects/GameObject.h"
#include "objects/Space.h"
#include "objects/Transform.h"
#include "objects/XMLSerializer.h"
#include "support/ObjectWorld.h"
#include "support/ProbeComponent.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
struct FactoryTest : ::testing::Test
{
    ObjectWorld world;
    TempFolder folder;
    // The log is shared by all probes of the process, so it is cleared before each test. The
    // members are built before this body runs, so the world exists when the probe is registered.
    FactoryTest()
    {
        ProbeComponent::Log().clear();
        RegisterProbe("Probe");
    }
    Factory& factory() { return *world.factory; }
    // The object is queued, not live: lookups by name find it after the next world.Frame(). A
    // sceneId of -1 ties it to no scene.
    GameObject* Named(const std::string& name, int sceneId = -1)
    {
        GameObject* object = factory().NewGameObject(sceneId);
        object->Name = name;
        return object;
    }
    // Sends the text through a real file, because the reader takes a path. The objects read are
    // queued like those of Named and need a frame to become live.
    void Read(const std::string& text, int sceneId = -1)
    {
        XMLSerializer reader(folder.Write("level.xml", text));
        factory().ReadGameObjects(reader, sceneId, nullptr);
    }
    // Counts finished initialisations from the log, as the comparison adds 1 for a matching line
    // and 0 for another.
    int Inits() const
    {
        int count = 0;
        for (const std::string& line : ProbeComponent::Log())
            count += line == "Init Probe";
        return count;
    }
};

// Makes a level of count objects named O0, O1 and so on, each with one probe, so that Inits()
// equals the number of objects initialised.
std::string ObjectsFile(int count)
{
    std::string text = "<dummy>";
    for (int i = 0; i < count; ++i)
        text += "<GameObject name=\"O" + std::to_string(i) + "\"><Probe/></GameObject>";
    return text + "</dummy>";
}
}

TEST_F(FactoryTest, IdsCountFromOneInCreationOrder)
{
    EXPECT_EQ(Named("a")->Id, 1);
    EXPECT_EQ(Named("b")->Id, 2);
    // A parent takes its id before its child does, so P gets 3 and C gets 4 after the two objects
    // made by hand.
    Read(R"(<dummy><GameObject name="P"><GameObject name="C"/></GameObject></dummy>)");
    world.Frame();
    EXPECT_EQ(factory().FindGameObjectByName("P")->Id, 3);
    EXPECT_EQ(factory().FindGameObjectByName("C")->Id, 4);
    EXPECT_EQ(factory().FindGameObjectByName("C")->Parent, factory().FindGameObjectByName("P"));
}

TEST_F(FactoryTest, AtMostTwentyObjectsAreInitialisedPerFrameInFileOrder)
{
    Read(ObjectsFile(45));
    // 45 objects at twenty a frame: 20, then 40, then the last 5, and a fourth frame adds nothing.
    const int expected[] = {20, 40, 45, 45};
    for (int total : expected)
    {
        world.Frame();
        EXPECT_EQ(Inits(), total);
        // The last object can be found from the first frame on, although its Init comes in the
        // third. Being live does not mean being initialised.
        EXPECT_NE(factory().FindGameObjectByName("O44"), nullptr);
    }
    EXPECT_EQ(factory().LiveObjectsInIdOrder().front()->Name, "O0");
}

TEST_F(FactoryTest, AnObjectDestroyedInItsFirstFrameIsNeverInitialisedNorLive)
{
    GameObject* object = Named("Short");
    object->AddComponent("Probe", factory().CreateComponent("Probe"));
    factory().DestroyGameObject(object);
    // A second call on the same object has to be harmless: the log below holds a single Terminate,
    // and no Init.
    factory().DestroyGameObject(object);
    world.Frame();
    EXPECT_EQ(Inits(), 0);
    EXPECT_EQ(ProbeComponent::Log(), (std::vector<std::string>{"Terminate Probe"}));
    EXPECT_EQ(factory().FindGameObjectByName("Short"), nullptr);
    EXPECT_EQ(PoolOf<GameObject>()->GetStats().ObjectsInUse, 0u);
}

TEST_F(FactoryTest, DestroyingAParentTakesItsDescendantsAndAChildAloneLeavesItsParent)
{
    Read(R"(<dummy><GameObject name="P"><GameObject name="A"><GameObject name="G"/></GameObject>
            <GameObject name="B"/></GameObject></dummy>)");
    world.Frame();
    GameObject* parent = factory().FindGameObjectByName("P");
    GameObject* b = factory().FindGameObjectByName("B");
    factory().DestroyGameObject(b);
    // The child leaves its parent's list at the call itself, before any frame has run.
    EXPECT_EQ(parent->Children.size(), 1u);
    world.Frame();
    factory().DestroyGameObject(parent);
    // Looked up before the next frame: the parent and both generations below it are hidden at
    // once, and their memory is counted after the frame.
    for (const char* name : {"P", "A", "G"})
        EXPECT_EQ(factory().FindGameObjectByName(name), nullptr) << name;
    world.Frame();
    EXPECT_EQ(PoolOf<GameObject>()->GetStats().ObjectsInUse, 0u);
}

TEST_F(FactoryTest, UnloadingASceneDestroysItsLiveAndPendingObjectsOnePerFrame)
{
    for (int id : {3, 4})
    {
        // Scenes 3 and 4 pass through the load queue before anything asks to unload them.
        world.levels->QueueSceneLoad({"scene" + std::to_string(id) + ".xml", id});
        world.levels->PopSceneToLoad();
    }
    Named("Level");
    Named("Live3", 3);
    Named("Live4", 4);
    world.Frame();
    // Made after the last frame, so it is still in the queue when its scene is unloaded. The
    // unloading has to cover that queue as well as the live objects.
    Named("Pending3", 3);
    world.levels->QueueSceneUnload({"scene3.xml", 3});
    world.levels->QueueSceneUnload({"scene4.xml", 4});
    testing::internal::CaptureStdout();
    world.Frame();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("UNLOADING SCENE: scene3.xml\n"), std::string::npos);
    EXPECT_EQ(factory().FindGameObjectByName("Live3"), nullptr);
    EXPECT_EQ(factory().FindGameObjectByName("Pending3"), nullptr);
    // Two unloads are queued but a frame handles one, so scene 4 keeps its object until the next
    // frame. The object named Level has scene -1 and outlasts both.
    EXPECT_NE(factory().FindGameObjectByName("Live4"), nullptr);
    world.Frame();
    EXPECT_EQ(factory().FindGameObjectByName("Live4"), nullptr);
    EXPECT_NE(factory().FindGameObjectByName("Level"), nullptr);
}

TEST_F(FactoryTest, ObjectsOfASceneUnloadedWhileItWasReadAreDropped)
{
    world.levels->QueueSceneLoad({"scene5.xml", 5});
    world.levels->PopSceneToLoad();
    world.levels->QueueSceneUnload({"scene5.xml", 5});
    world.levels->PopSceneToUnload();
    // The objects arrive after scene 5 has been unloaded, as when a file is still being read while
    // its scene is given up. The next frame must return them and their probes to the pools instead
    // of making them live.
    Read(ObjectsFile(3), 5);
    world.Frame();
    EXPECT_EQ(factory().FindGameObjectByName("O0"), nullptr);
    EXPECT_EQ(PoolOf<GameObject>()->GetStats().ObjectsInUse, 0u);
    EXPECT_EQ(PoolOf<ProbeComponent>()->GetStats().ObjectsInUse, 0u);
}

TEST_F(FactoryTest, FindByNameReturnsTheLowestId)
{
    // The first twin is moved from id 1 to id 9, and the second gets 2. The lowest id wins, then,
    // and not the earlier creation.
    Named("Twin")->Id = 9;
    GameObject* low = Named("Twin");
    world.Frame();
    EXPECT_EQ(factory().FindGameObjectByName("Twin"), low);
    // Names are compared with their case.
    EXPECT_EQ(factory().FindGameObjectByName("twin"), nullptr);
    EXPECT_EQ(factory().FindGameObjectById(low->Id), low);
}

TEST_F(FactoryTest, UnknownElementsAreSkippedAndADuplicateComponentGoesBackToItsPool)
{
    Read(R"(<dummy><Other/><GameObject name="Box"><Transform><Pos X="1"/></Transform><NoSuchClass/>
            <Transform><Pos X="7"/></Transform><NeedSpace bool="0"/></GameObject></dummy>)");
    world.Frame();
    GameObject* box = factory().FindGameObjectByName("Box");
    ASSERT_NE(box, nullptr);
    // NeedSpace is set on the object itself and NoSuchClass is skipped, so Transform is the one
    // component left.
    EXPECT_EQ(box->Components.size(), 1u);
    EXPECT_FALSE(box->NeedSpace);
    // The first Transform is kept: x stays 1, not 7, and the pool count below shows that the
    // second one was given back.
    EXPECT_EQ(static_cast<Transform*>(box->has("Transform"))->position.x, 1.0f);
    EXPECT_EQ(PoolOf<Transform>()->GetStats().ObjectsInUse, 1u);
    EXPECT_EQ(factory().LiveObjectsInIdOrder().size(), 1u);
}

TEST_F(FactoryTest, DestroyAllMarksWhatItTakesSoNothingIsFreedTwice)
{
    GameObject* live = Named("Live");
    world.Frame();
    GameObject* pending = Named("Pending");
    factory().DestroyAllGameObjects();
    // Both objects were already taken by DestroyAllGameObjects. The mark they carry turns these
    // calls into no-ops, and the pool counts exactly two deallocations.
    factory().DestroyGameObject(live);
    factory().DestroyGameObject(pending);
    // Read before the frame, because the object's memory goes back to the pool during it.
    EXPECT_TRUE(live->MarkedForDestruction);
    world.Frame();
    EXPECT_EQ(PoolOf<GameObject>()->GetStats().ObjectsInUse, 0u);
    EXPECT_EQ(PoolOf<GameObject>()->GetStats().Deallocations, 2u);
}

TEST_F(FactoryTest, AComponentInitMayMakeAndDestroyObjectsWithoutDeadlock)
{
    // The callback runs inside the factory's update and calls the factory again, so the update
    // must not hold a lock that these calls need. Victim can be found there because queued objects
    // become live before the initialising starts.
    RegisterProbe("Spawner", [this](ProbeComponent& self) {
        GameObject* made = factory().NewGameObject(-1);
        made->Name = "Spawned";
        factory().DestroyGameObject(factory().FindGameObjectByName("Victim"));
        (void)self;
    });
    Named("Victim");
    Named("S")->AddComponent("Spawner", factory().CreateComponent("Spawner"));
    world.Frame();
    // The object made during the first frame's Init waits in the queue, and this second frame
    // makes it live.
    world.Frame();
    EXPECT_NE(factory().FindGameObjectByName("Spawned"), nullptr);
    EXPECT_EQ(factory().FindGameObjectByName("Victim"), nullptr);
}

TEST_F(FactoryTest, ArchetypesAreReadAtTheNextUpdateAndOnlyTheLastObjectMoves)
{
    // Archetypes are looked up relative to the current folder, so the test moves into its own
    // folder. It moves back before the first check, so that a failed assertion cannot leave later
    // tests in the wrong place.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::create_directories(folder.path / "Assets" / "Archetypes");
    folder.Write("Assets/Archetypes/Pair.xml", R"(<dummy><GameObject name="First"><Transform><Pos X="1"/></Transform></GameObject>
        <GameObject name="Second"><Transform><Pos X="1" Y="2" Z="3"/></Transform></GameObject></dummy>)");
    std::filesystem::current_path(folder.path);
    RecordedBoxes boxes;
    const float offset[3] = {10.0f, 20.0f, 30.0f};
    factory().CreateFromArchetype("Missing.xml", nullptr);
    factory().CreateFromArchetype("Pair.xml", offset);
    // The path leads to the same Pair.xml, yet this request adds no objects: the final count of
    // two is the single pair from the request before it.
    factory().CreateFromArchetype("../Archetypes/Pair.xml", nullptr);
    testing::internal::CaptureStdout();
    world.Frame();
    const std::string printed = testing::internal::GetCapturedStdout();
    std::filesystem::current_path(previous);
    EXPECT_NE(printed.find("No archetype found at route: ./Assets/Archetypes/Missing.xml\n"), std::string::npos);
    ASSERT_EQ(boxes.captions.size(), 1u);
    EXPECT_EQ(boxes.captions[0], "TinyXML2 ERROR");
    // The first frame reads the files and queues their objects; the positions are looked up after
    // the second.
    world.Frame();
    auto position = [this](const char* name) { return static_cast<Transform*>(factory().FindGameObjectByName(name)->has("Transform"))->position; };
    EXPECT_EQ(position("First"), glm::vec3(1, 0, 0));
    // The offset is added to the file's position for the last object alone: 1 + 10, 2 + 20, 3 +
    // 30. First stays at 1, 0, 0.
    EXPECT_EQ(position("Second"), glm::vec3(11, 22, 33));
    EXPECT_EQ(factory().LiveObjectsInIdOrder().size(), 2u);
}

TEST_F(FactoryTest, ALevelIsSavedWithThePlayerFirstThenByIdAndReadBackToTheSameObjects)
{
    // The two fillers take ids 1 and 2 and are destroyed before the save, so the saved ids do not
    // start at 1: Player has 3, Five 4, the unnamed object 5 and Seven 6.
    Named("Filler");
    Named("Filler2");
    GameObject* player = Named("Player");
    player->AddComponent("Probe", factory().CreateComponent("Probe"));
    static_cast<ProbeComponent*>(player->has("Probe"))->value = 42;
    Named("Five");
    Named("");
    GameObject* seven = Named("Seven");
    auto* transform = static_cast<Transform*>(factory().CreateComponent("Transform"));
    // These numbers are exact in binary and short in decimal, so they can pass through text
    // without rounding. The quaternion has unit length, as 4 * 0.25 = 1.
    transform->position = glm::vec3(1.5f, -2.0f, 3.25f);
    transform->rotation = glm::quat(0.5f, 0.5f, 0.5f, 0.5f);
    seven->AddComponent("Transform", transform);
    GameObject* child = Named("Child");
    // Both directions of the link are set by hand. Child is then written inside Seven and does not
    // show up among the top-level names.
    child->Parent = seven;
    seven->Children.push_back(child);
    world.Frame();
    factory().DestroyGameObject(factory().FindGameObjectByName("Filler"));
    factory().DestroyGameObject(factory().FindGameObjectByName("Filler2"));
    world.Frame();

    const std::string file = folder.File("saved.xml");
    ASSERT_TRUE(factory().WriteLevel(file, false));
    // The level is written to a temporary file beside the target, and none may be left after a
    // successful save.
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    XMLSerializer reader(file);
    std::vector<std::string> names;
    // A new reader already stands on the first object, so the name is read before Next moves on.
    do
    {
        std::string name;
        reader.GetNameAttribute(name);
        names.push_back(name);
    } while (reader.Next());
    // Top-level objects in id order, without the unnamed one.
    EXPECT_EQ(names, (std::vector<std::string>{"Player", "Five", "Seven"}));

    factory().DestroyAllGameObjects();
    world.Frame();
    XMLSerializer again(file);
    factory().ReadGameObjects(again, -1, nullptr);
    world.Frame();
    GameObject* readPlayer = factory().FindGameObjectByName("Player");
    ASSERT_NE(readPlayer, nullptr);
    EXPECT_EQ(static_cast<ProbeComponent*>(readPlayer->has("Probe"))->value, 42);
    GameObject* readSeven = factory().FindGameObjectByName("Seven");
    ASSERT_NE(readSeven, nullptr);
    auto* readTransform = static_cast<Transform*>(readSeven->has("Transform"));
    EXPECT_EQ(readTransform->position, transform->position);
    EXPECT_EQ(readTransform->rotation, transform->rotation);
    ASSERT_EQ(readSeven->Children.size(), 1u);
    EXPECT_EQ(readSeven->Children[0]->Name, "Child");
    // Player, Five, Seven and its Child.
    EXPECT_EQ(factory().LiveObjectsInIdOrder().size(), 4u);
}

TEST_F(FactoryTest, ASaveThatCannotBeWrittenFailsAndKeepsTheOldFile)
{
    Named("Thing");
    world.Frame();
    const std::string file = folder.Write("old.xml", "<dummy><GameObject name=\"Old\"/></dummy>");
    // A folder where the temporary file would go: it can be neither removed nor opened for writing.
    std::filesystem::create_directories(file + ".tmp/blocked");
    // The inner folder keeps the .tmp folder from being empty, and a plain remove refuses a folder
    // with contents. The save has to give up at that point, before it touches the old file.
    EXPECT_FALSE(factory().WriteLevel(file, false));
    EXPECT_NE(ReadText(file).find("Old"), std::string::npos);
}

TEST_F(FactoryTest, BackupsKeepUnnamedObjectsAndGetDistinctNamesWithinOneSecond)
{
    Named("");
    Named("Named");
    world.Frame();
    factory().BackupFolder = (folder.path / "Backups").string() + "/";
    // The name is built from a time in whole seconds, so two saves in a row would normally get the
    // same one and the second would overwrite the first.
    factory().SaveBackup();
    const std::string first = factory().CurrentFile;
    factory().SaveBackup();
    const std::string second = factory().CurrentFile;
    EXPECT_NE(first, second);
    // The file that was current before the second save moves to the undo list, while the newest is
    // held in CurrentFile.
    EXPECT_EQ(factory().UndoFiles, (std::deque<std::string>{first}));
    EXPECT_TRUE(std::filesystem::exists(first));
    XMLSerializer reader(second);
    int objects = 0;
    do
        ++objects;
    while (reader.Next());
    // The unnamed object counts here, whereas WriteLevel in the level test leaves it out.
    EXPECT_EQ(objects, 2);
}

TEST(FactoryBackupName, IsTheDateAndTimeWithoutSeparators)
{
    std::tm moment{};
    // The tm structure counts years from 1900 and months from 0, so 11 is December and gives the
    // 12 in the name. The time 13:45:12 becomes 134512.
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 11;
    moment.tm_mday = 20;
    moment.tm_hour = 13;
    moment.tm_min = 45;
    moment.tm_sec = 12;
    EXPECT_EQ(Factory::BackupName(moment), "backup (122026 - 134512).xml");
}

TEST_F(FactoryTest, PickingReturnsTheNearestObjectAndNeverTheSkybox)
{
    // Puts an object on the z axis and returns its transform, whose matrices the caller must
    // update once the position is set.
    auto place = [this](const char* name, float z) {
        GameObject* object = Named(name);
        auto* transform = static_cast<Transform*>(factory().CreateComponent("Transform"));
        transform->position = glm::vec3(0, 0, z);
        object->AddComponent("Transform", transform);
        object->NeedSpace = false;
        return transform;
    };
    place("Far", 30.0f)->UpdateMatrices();
    place("Near", 10.0f)->UpdateMatrices();
    // The skybox stands in front of both other objects and on the same ray, so it would be picked
    // if it were not left out.
    place("Skybox", 2.0f)->UpdateMatrices();
    world.Frame();
    const float direction[3] = {0, 0, 1};
    const float origin[3] = {0, 0, 0};
    float distance = 1000.0f;
    GameObject* picked = factory().PickGameObject(direction, origin, &distance, 0.0f);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Name, "Near");
    // The distance goes in as the reach and comes out as the hit: Near is centred at 10 and its
    // box reaches 1 towards the origin, so the ray meets it at 9.
    EXPECT_FLOAT_EQ(distance, 9.0f);
    // A reach of 5 ends before Near's front at 9. The skybox lies within it and is still not
    // returned.
    float tooShort = 5.0f;
    EXPECT_EQ(factory().PickGameObject(direction, origin, &tooShort, 0.0f), nullptr);
}

TEST_F(FactoryTest, WaitingObjectsStayListedAndThoseDestroyedWhileWaitingAreNeverInitialised)
{
    // Each object's probe carries its number, which its Init records.
    std::vector<int> initialised;
    RegisterProbe("Ordered", [&](ProbeComponent& probe) { initialised.push_back(probe.value); });
    // The function is called on the spot to build the text: 50 objects, where the probe of O7
    // carries the value 7.
    Read([] {
        std::string text = "<dummy>";
        for (int i = 0; i < 50; ++i)
            text += "<GameObject name=\"O" + std::to_string(i) + "\"><Ordered><Value int=\"" + std::to_string(i) +
                    "\"/></Ordered></GameObject>";
        return text + "</dummy>";
    }());
    // This frame initialises O0 to O19 and leaves O20 to O49 waiting.
    world.Frame();
    // Every queued object is live from the first update on, whether initialised or still waiting.
    EXPECT_NE(factory().FindGameObjectByName("O49"), nullptr);
    GameObject* late = Named("Late");
    late->AddComponent("Ordered", factory().CreateComponent("Ordered"));
    static_cast<ProbeComponent*>(late->has("Ordered"))->value = 100;
    // Destroyed while still in the queue, before an update has listed it, whereas O30 below is
    // already live and waits for its Init.
    GameObject* gone = Named("GoneBeforeListed");
    factory().DestroyGameObject(gone);
    factory().DestroyGameObject(factory().FindGameObjectByName("O30"));   // listed, still waiting
    EXPECT_EQ(factory().FindGameObjectByName("Late"), nullptr) << "listed at the next update";
    // 29 of the 50 are still waiting, and Late makes 30. Three frames of twenty are more than
    // enough.
    for (int frame = 0; frame < 3; ++frame)
        world.Frame();
    std::vector<int> expected;
    for (int i = 0; i < 50; ++i)
        if (i != 30)
            expected.push_back(i);
    expected.push_back(100);
    // The order counts as well as the content: the objects of the file come in file order, and
    // Late, queued after them, comes last.
    EXPECT_EQ(initialised, expected);
    EXPECT_NE(factory().FindGameObjectByName("Late"), nullptr);
    EXPECT_EQ(factory().FindGameObjectByName("O30"), nullptr);
    EXPECT_EQ(factory().FindGameObjectByName("GoneBeforeListed"), nullptr);
    // 50 from the file, less O30, plus Late.
    EXPECT_EQ(factory().LiveObjectsInIdOrder().size(), 50u);
}
