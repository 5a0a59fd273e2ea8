/*
 * Reads the sample level and two archetypes from the game's own assets and checks the objects that
 * come out: parents, components, world positions and shape scales. Each test enters the game
 * folder first, because the level paths are relative, then builds an ObjectWorld whose factory
 * does the reading. Objects are looked up only after world.Frame() has run. The second test also
 * saves the level, destroys everything and reads the copy back to compare the two sets.
 */
#include "objects/GameObject.h"
#include "objects/Space.h"
#include "objects/Transform.h"
#include "objects/XMLSerializer.h"
#include "physics/IShape.h"
#include "puzzles/ColumnBehavior.h"
#include "support/ObjectWorld.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
/// Runs with Game/ as the working directory, as the game does.
struct InGameFolder
{
    // The member initialiser runs before the constructor body, so this holds the folder from
    // before the switch and the destructor can go back to it.
    std::filesystem::path previous = std::filesystem::current_path();
    InGameFolder() { std::filesystem::current_path(OSTREL_GAME_DIR); }
    ~InGameFolder() { std::filesystem::current_path(previous); }
};

Transform& TransformOf(Factory& factory, const char* name)
{
    GameObject* object = factory.FindGameObjectByName(name);
    EXPECT_NE(object, nullptr) << name;
    return *static_cast<Transform*>(object->has("Transform"));
}
}

TEST(SampleData, TheSampleLevelReadsIntoNestedObjectsWithTheirBehaviours)
{
    // Declared before the world, so it is destroyed after it: the world is torn down while Game/
    // is still the working directory.
    InGameFolder game;
    ObjectWorld world;
    RecordedBoxes boxes;
    XMLSerializer reader("./Assets/Levels/ObjectModelSample.xml");
    world.factory->ReadGameObjects(reader, -1, nullptr);
    world.Frame();
    world.transforms->Update(1.0f / 60.0f);
    EXPECT_TRUE(boxes.captions.empty());

    GameObject* palma = world.factory->FindGameObjectByName("Palma");
    ASSERT_NE(palma, nullptr);
    EXPECT_EQ(palma->Parent, world.factory->FindGameObjectByName("Player"));
    EXPECT_NE(palma->has("HandBehavior"), nullptr);
    EXPECT_EQ(palma->has("Space"), nullptr);

    // Tower (40, 0, -20) turned 90 degrees about y and scaled 2; the ring 10 up; the lamp 3 along the ring's x,
    // which the ring's 45-degree roll turns up and out.
    const glm::vec3 lamp(TransformOf(*world.factory, "TowerLamp").worldMatrix[3]);
    // sin 45 = cos 45 = 0.7071, so the arm is about 2.121 and the lamp is expected near (40,
    // 12.121, -22.121). The tower's scale of 2 appears nowhere in these numbers: neither the
    // ring's 10 nor the lamp's 3 is doubled.
    const float arm = 3.0f * 0.70710678f;
    EXPECT_NEAR(lamp.x, 40.0f, 1e-3f);
    EXPECT_NEAR(lamp.y, 10.0f + arm, 1e-3f);
    EXPECT_NEAR(lamp.z, -20.0f - arm, 1e-3f);

    auto* column = static_cast<ColumnBehavior*>(world.factory->FindGameObjectByName("ColumnS")->has("ColumnBehavior"));
    EXPECT_TRUE(column->HasOrientation(1));
    EXPECT_EQ(column->columnState, 1);
    EXPECT_EQ(column->drawScale, glm::vec3(10, 50, 10));

    auto* rockSpace = static_cast<Space*>(world.factory->FindGameObjectByName("Rock")->has("Space"));
    ASSERT_NE(rockSpace, nullptr);
    EXPECT_EQ(rockSpace->defaultShape->LocalSca, glm::vec3(3));
    EXPECT_FALSE(rockSpace->nodes.empty());
    EXPECT_EQ(world.factory->LiveObjectsInIdOrder().size(), 9u);
}

TEST(SampleData, TheSampleLevelSurvivesASaveAndASecondRead)
{
    InGameFolder game;
    ObjectWorld world;
    TempFolder folder;
    XMLSerializer reader("./Assets/Levels/ObjectModelSample.xml");
    world.factory->ReadGameObjects(reader, -1, nullptr);
    world.Frame();
    const std::string saved = folder.File("saved.xml");
    ASSERT_TRUE(world.factory->WriteLevel(saved, false));
    const auto before = world.factory->LiveObjectsInIdOrder();
    std::vector<std::string> names;
    // Each object becomes "name/component count/parent name", with nothing after the last slash
    // for a root. Comparing text avoids holding on to pointers and ids from the first read.
    for (GameObject* object : before)
        names.push_back(object->Name + "/" + std::to_string(object->Components.size()) + "/" +
                        (object->Parent ? object->Parent->Name : ""));
    const glm::vec3 lamp = TransformOf(*world.factory, "TowerLamp").position;

    // Objects left over from the first read would add extra entries to namesAgain and fail the
    // comparison.
    world.factory->DestroyAllGameObjects();
    world.Frame();
    XMLSerializer again(saved);
    world.factory->ReadGameObjects(again, -1, nullptr);
    world.Frame();
    std::vector<std::string> namesAgain;
    for (GameObject* object : world.factory->LiveObjectsInIdOrder())
        namesAgain.push_back(object->Name + "/" + std::to_string(object->Components.size()) + "/" +
                             (object->Parent ? object->Parent->Name : ""));
    // Sorting both lists makes the comparison independent of id order, which need not be the same
    // after the second read.
    std::sort(names.begin(), names.end());
    std::sort(namesAgain.begin(), namesAgain.end());
    EXPECT_EQ(namesAgain, names);
    EXPECT_EQ(TransformOf(*world.factory, "TowerLamp").position, lamp);
}

TEST(SampleData, ArchetypesArriveAtTheirRequestedPositions)
{
    InGameFolder game;
    ObjectWorld world;
    const float at[3] = {5.0f, 0.0f, -5.0f};
    // The request is (5, 0, -5) but the crate is expected at (5, 1, -5), so its height is not
    // simply the requested one. The lid's own position stays (0, 1, 0), untouched by the request.
    world.factory->CreateFromArchetype("Crate.xml", at);
    world.factory->CreateFromArchetype("FloatingRock.xml", nullptr);
    world.Frame();
    world.Frame();
    EXPECT_EQ(TransformOf(*world.factory, "Crate").position, glm::vec3(5, 1, -5));
    EXPECT_EQ(TransformOf(*world.factory, "CrateLid").position, glm::vec3(0, 1, 0));
    EXPECT_EQ(world.factory->FindGameObjectByName("Crate")->SceneId, -1);
    auto* space = static_cast<Space*>(world.factory->FindGameObjectByName("FloatingRock")->has("Space"));
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->defaultShape->LocalSca, glm::vec3(3));
}
