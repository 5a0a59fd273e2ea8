/*
 * Checks what a game object does with its components over its life: the order in which they are
 * initialised, when a Space is added, how a duplicate is refused, what is given back on
 * destruction and in which order the object is written out. Make builds an object with components
 * by name, and the next world frame initialises it. Probe components write to a shared log, from
 * which InitLog picks the initialisation order; the managers' lists and the pool counts show the
 * rest.
 */
#include "objects/GameObject.h"

#include "objects/Space.h"
#include "objects/Transform.h"
#include "objects/XMLDeserializer.h"
#include "objects/XMLSerializer.h"
#include "support/ObjectWorld.h"
#include "support/ProbeComponent.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
struct GameObjectTest : ::testing::Test
{
    ObjectWorld world;
    GameObjectTest()
    {
        // The log is shared by all probes and outlives a single test, so entries from an earlier
        // test would otherwise show up in InitLog.
        ProbeComponent::Log().clear();
        for (const char* name : {"Renderable", "AudioCmp", "Zed"})
            RegisterProbe(name);
    }
    // The object comes back with its components attached but not initialised; that happens in the
    // next world.Frame().
    GameObject* Make(std::initializer_list<const char*> components)
    {
        GameObject* object = world.factory->NewGameObject(-1);
        for (const char* name : components)
            object->AddComponent(name, world.factory->CreateComponent(name));
        return object;
    }
    std::vector<std::string> InitLog() const
    {
        std::vector<std::string> inits;
        for (const std::string& line : ProbeComponent::Log())
            if (line.rfind("Init ", 0) == 0)
                inits.push_back(line.substr(5));
        return inits;
    }
};
}

TEST_F(GameObjectTest, TransformIsInitialisedFirstThenTheOthersByNameThenASpace)
{
    GameObject* object = Make({"Renderable", "AudioCmp", "Transform"});
    world.Frame();
    // Only probes write to the log, so Transform is missing from it. The two probes appear in name
    // order although Renderable was added first.
    EXPECT_EQ(InitLog(), (std::vector<std::string>{"AudioCmp", "Renderable"}));
    ASSERT_NE(object->has("Space"), nullptr);
    EXPECT_EQ(object->has("Space")->owner, object);
    EXPECT_EQ(world.transforms->GetTransforms().size(), 1u);
    EXPECT_EQ(world.spaces->GetSpaces().size(), 1u);
}

TEST_F(GameObjectTest, AComponentAddedDuringInitIsInitialisedByTheSameWalk)
{
    // Zed sorts after both Adder and AudioCmp, so the walk still has it ahead when Adder puts it
    // in.
    RegisterProbe("Adder", [this](ProbeComponent& self) {
        self.owner->AddComponent("Zed", world.factory->CreateComponent("Zed"));
    });
    GameObject* object = Make({"Adder", "AudioCmp"});
    world.Frame();
    EXPECT_EQ(InitLog(), (std::vector<std::string>{"Adder", "AudioCmp", "Zed"}));
    EXPECT_NE(object->has("Zed"), nullptr);
}

TEST_F(GameObjectTest, ASpaceAddedByAnEarlierComponentIsInitialisedOnceAndNoSecondIsMade)
{
    // As the collision component does: it sorts before "Space" and adds one in its Init.
    RegisterProbe("Collider", [this](ProbeComponent& self) {
        Component* space = world.factory->CreateComponent("Space");
        // Written straight into the map, not through AddComponent, so the owner is set by hand on
        // the next line.
        self.owner->Components["Space"] = space;
        space->owner = self.owner;
    });
    GameObject* object = Make({"Collider", "Transform"});
    // With this off, the one Space counted below can only be the collider's; a second Init of it
    // would show as a second entry in the list.
    object->NeedSpace = false;
    world.Frame();
    EXPECT_EQ(world.spaces->GetSpaces().size(), 1u);
    EXPECT_NE(object->has("Space"), nullptr);
}

TEST_F(GameObjectTest, NoSpaceWhenNotNeededOrInTheMainMenu)
{
    world.levels->AddLevel(new LevelInfo("lvl_MainMenu", "menu.xml", 2, 0, true));
    world.levels->AddLevel(new LevelInfo("lvl_MainMenu2", "menu2.xml", 2, 0, true));
    LevelInfo* menu = world.levels->GetLevel("lvl_MainMenu");
    LevelInfo* menuLike = world.levels->GetLevel("lvl_MainMenu2");
    struct Case
    {
        bool needSpace;
        LevelInfo* level;
        bool expectSpace;
    };
    // The order matters: the two cases without a level must run before a level is made current,
    // since it stays current afterwards. The last case shows that the menu's name is compared
    // whole, because lvl_MainMenu2 still gets a Space.
    const Case cases[] = {{true, nullptr, true}, {false, nullptr, false}, {true, menu, false}, {true, menuLike, true}};
    for (const Case& c : cases)
    {
        // Shutting a level down makes the chosen next level current.
        if (c.level && world.levels->GoToLevel(c.level))
            world.levels->Shutdown();
        GameObject* object = Make({"Transform"});
        object->NeedSpace = c.needSpace;
        world.Frame();
        EXPECT_EQ(object->has("Space") != nullptr, c.expectSpace) << (c.level ? c.level->name : "no level");
    }
}

TEST_F(GameObjectTest, AnObjectWithoutTransformGetsASpaceWithoutShapeAndIsInNoLeaf)
{
    GameObject* object = Make({"AudioCmp"});
    world.Frame();
    auto* space = static_cast<Space*>(object->has("Space"));
    ASSERT_NE(space, nullptr);
    // The Space is still created when there is no Transform, but code that uses it must expect a
    // null shape and an empty node list.
    EXPECT_EQ(space->defaultShape, nullptr);
    EXPECT_TRUE(space->nodes.empty());
}

TEST_F(GameObjectTest, ASecondComponentOfAClassIsRefused)
{
    GameObject* object = Make({"Transform"});
    Component* first = object->has("Transform");
    Component* second = world.factory->CreateComponent("Transform");
    EXPECT_FALSE(object->AddComponent("Transform", second));
    EXPECT_EQ(object->has("Transform"), first);
    // A refused component gets no owner and stays with the caller, who has to destroy it.
    EXPECT_EQ(second->owner, nullptr);
    EXPECT_EQ(object->has("Nope"), nullptr);
    second->Destroy();
}

TEST_F(GameObjectTest, DestroyingAnObjectReturnsEveryComponentBlock)
{
    GameObject* object = Make({"Transform", "AudioCmp", "Renderable"});
    world.Frame();
    ObjectAllocator* probes = PoolOf<ProbeComponent>();
    ObjectAllocator* transforms = PoolOf<Transform>();
    // AudioCmp and Renderable are two names for the same probe class, so a single pool counts
    // both.
    EXPECT_EQ(probes->GetStats().ObjectsInUse, 2u);
    world.factory->DestroyGameObject(object);
    world.Frame();
    EXPECT_EQ(probes->GetStats().ObjectsInUse, 0u);
    EXPECT_EQ(transforms->GetStats().ObjectsInUse, 0u);
    // This block was never asked for by the test; the frame added the Space, and the object's
    // destruction has to return it too.
    EXPECT_EQ(PoolOf<Space>()->GetStats().ObjectsInUse, 0u);
    EXPECT_TRUE(world.transforms->GetTransforms().empty());
}

TEST_F(GameObjectTest, SerialisingWritesComponentsDescendingThenChildrenReversedThenNeedSpace)
{
    GameObject* parent = Make({"AudioCmp", "Renderable"});
    parent->Name = "Parent";
    for (const char* name : {"A", "B"})
    {
        GameObject* child = world.factory->NewGameObject(-1);
        child->Name = name;
        // The link is set in both directions by hand: the child's Parent and the parent's
        // Children.
        child->Parent = parent;
        parent->Children.push_back(child);
    }
    TempFolder folder;
    const std::string file = folder.File("o.xml");
    XMLDeserializer writer(file);
    writer.AddSiblingElement("dummy");
    // No frame has run, so the parent holds just its two probes and no Space turns up in the
    // output.
    parent->Serialize(writer);
    ASSERT_TRUE(writer.SaveFile(file));

    XMLSerializer reader(file);
    ASSERT_TRUE(reader.EnterChildren());
    std::vector<std::string> order;
    do
    {
        // Declared inside the loop so that an element without a name, such as NeedSpace, starts
        // with an empty string and does not inherit the name read before it.
        std::string element, name;
        reader.GetElementName(element);
        reader.GetNameAttribute(name);
        order.push_back(name.empty() ? element : element + ":" + name);
    } while (reader.Next());
    EXPECT_EQ(order, (std::vector<std::string>{"Renderable", "AudioCmp", "GameObject:B", "GameObject:A", "NeedSpace"}));
}
