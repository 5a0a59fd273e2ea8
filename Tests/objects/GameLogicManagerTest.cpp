/*
 * Checks how behaviours are registered, updated, paused, reordered and removed by the game logic
 * manager. A behaviour is created by name through the factory, enters the manager's list in its
 * Init, is reached by each Update walk in list order, and leaves in Terminate. Tests that do this
 * by hand keep the order Init, Update, Terminate, Destroy; one test lets a game object and the
 * frame do the same work. Small behaviours defined here count or log their updates, so the walk
 * can be read from the results.
 */
#include "objects/GameLogicManager.h"

#include "objects/Behavior.h"
#include "objects/GameObject.h"
#include "objects/ComponentCreatorType.h"
#include "objects/PooledBehavior.h"
#include "support/ObjectWorld.h"
#include "support/ProbeComponent.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// Counts its updates, so a test can tell how many times the walk reached it.
class CountingBehavior : public PooledBehavior<CountingBehavior>
{
public:
    static constexpr const char* TypeName = "CountingBehavior";
    void Update(float) override { ++updates; }
    int updates = 0;
};
}

TEST(GameLogicManager, RegistersTheFiftyEightBehavioursEachWithItsOwnComponentAndPool)
{
    ObjectWorld world;
    const auto& names = GameLogicManager::BehaviorNames();
    ASSERT_EQ(names.size(), 58u);
    std::set<std::string> distinct;
    // The components are kept alive together until the pools have been counted; destroying each
    // one inside the loop would leave nothing to tell a shared pool from separate ones.
    std::vector<Component*> made;
    for (const char* name : names)
    {
        Component* component = world.factory->CreateComponent(name);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_STREQ(component->GetTypeName(), name);
        EXPECT_NE(dynamic_cast<Behavior*>(component), nullptr) << name;
        distinct.insert(component->GetTypeName());
        made.push_back(component);
    }
    EXPECT_EQ(distinct.size(), 58u);
    // One object of every class: 58 pools each hold exactly one, so no two classes share a pool.
    int poolsWithOne = 0;
    for (const ObjectAllocator* pool : world.registry->Pools())
        poolsWithOne += pool->GetStats().ObjectsInUse == 1 ? 1 : 0;
    EXPECT_EQ(poolsWithOne, 58);
    for (Component* component : made)
        component->Destroy();
    for (const ObjectAllocator* pool : world.registry->Pools())
        EXPECT_EQ(pool->GetStats().ObjectsInUse, 0u);
}

TEST(GameLogicManager, OnlyThePauseMenuRunsWhileThePauseFlagIsSet)
{
    ObjectWorld world;
    int pausable = 0;
    for (const char* name : GameLogicManager::BehaviorNames())
    {
        Component* component = world.factory->CreateComponent(name);
        // Adds one for each behaviour whose Pausable is false, so a total of 1 together with the
        // check below leaves the pause menu as the only one.
        pausable += static_cast<Behavior*>(component)->Pausable ? 0 : 1;
        if (std::string(name) == "PauseMenuBehavior")
        {
            EXPECT_FALSE(static_cast<Behavior*>(component)->Pausable);
        }
        component->Destroy();
    }
    EXPECT_EQ(pausable, 1);

    world.factory->AddComponentCreator("CountingBehavior", new ComponentCreatorType<CountingBehavior>());
    auto* normal = static_cast<CountingBehavior*>(world.factory->CreateComponent("CountingBehavior"));
    auto* menu = static_cast<CountingBehavior*>(world.factory->CreateComponent("CountingBehavior"));
    menu->Pausable = false;
    // Creating a component does not put it in the manager's list; Init does, so without these two
    // calls neither counter would move.
    normal->Init();
    menu->Init();
    world.engine->SetPaused(true);
    world.logic->Update(1.0f / 60.0f);
    EXPECT_EQ(normal->updates, 0);
    EXPECT_EQ(menu->updates, 1);
    world.engine->SetPaused(false);
    world.logic->Update(1.0f / 60.0f);
    EXPECT_EQ(normal->updates, 1);
    EXPECT_EQ(menu->updates, 2);
    // Terminate comes before Destroy, so that the manager's list holds no pointer to a component
    // whose block has gone back to its pool.
    normal->Terminate();
    menu->Terminate();
    normal->Destroy();
    menu->Destroy();
}

TEST(GameLogicManager, ABehaviourJoinedTwiceRunsTwiceAndLeavesAtOnce)
{
    ObjectWorld world;
    world.factory->AddComponentCreator("CountingBehavior", new ComponentCreatorType<CountingBehavior>());
    auto* behavior = static_cast<CountingBehavior*>(world.factory->CreateComponent("CountingBehavior"));
    behavior->Init();
    behavior->Init();
    world.logic->Update(1.0f / 60.0f);
    EXPECT_EQ(behavior->updates, 2);
    // One Terminate takes out both entries, and the list is empty without a further Update.
    behavior->Terminate();
    EXPECT_TRUE(world.logic->GetBehaviors().empty());
    behavior->Destroy();
}

TEST(GameLogicManager, ANameRegisteredEarlierKeepsItsCreator)
{
    // Built by hand because the world fixture comes with the behaviours already registered,
    // whereas here the probe must take the name before logic.Init runs. The first creator under a
    // name wins, so the factory then makes a ProbeComponent.
    Engine engine(Engine::WithoutSystems{}, false);
    ObjectAllocatorRegistry registry;
    Factory factory;
    GameLogicManager logic;
    RegisterProbe("PlayerBehavior");
    logic.Init();
    Component* component = factory.CreateComponent("PlayerBehavior");
    EXPECT_NE(dynamic_cast<ProbeComponent*>(component), nullptr);
    component->Destroy();
}

TEST(GameLogicManager, BehavioursJoinWhenTheirObjectIsInitialisedAndLeaveWhenItIsDeleted)
{
    ObjectWorld world;
    GameObject* object = world.factory->NewGameObject(-1);
    // Keeps the frame from giving this object a Space, which plays no part here.
    object->NeedSpace = false;
    for (const char* name : {"PlayerBehavior", "HandBehavior"})
        object->AddComponent(name, world.factory->CreateComponent(name));
    world.Frame();
    EXPECT_EQ(world.logic->GetBehaviors().size(), 2u);
    // The behaviours are looked for after the next frame, which carries out the deletion.
    world.factory->DestroyGameObject(object);
    world.Frame();
    EXPECT_TRUE(world.logic->GetBehaviors().empty());
}

namespace
{
/// Records its name in the shared log on each update; the mover asks to be moved to the end while updating.
class LoggingBehavior : public PooledBehavior<LoggingBehavior>
{
public:
    static constexpr const char* TypeName = "LoggingBehavior";
    void Update(float) override
    {
        log->push_back(name);
        if (moveOnUpdate)
            GameLogicManager::Get()->MoveToEnd(moveOnUpdate);
        // Cleared after the first request, so later updates only write to the log.
        moveOnUpdate = nullptr;
    }
    std::string name;
    std::vector<std::string>* log = nullptr;
    Behavior* moveOnUpdate = nullptr;
};
}

TEST(GameLogicManager, ABehaviourMovedToTheEndDuringTheWalkIsNeitherSkippedNorUpdatedTwice)
{
    ObjectWorld world;
    world.factory->AddComponentCreator("LoggingBehavior", new ComponentCreatorType<LoggingBehavior>());
    std::vector<std::string> log;
    std::vector<LoggingBehavior*> behaviours;
    for (const char* name : {"a", "b", "c", "d"})
    {
        auto* behaviour = static_cast<LoggingBehavior*>(world.factory->CreateComponent("LoggingBehavior"));
        behaviour->name = name;
        behaviour->log = &log;
        // The order of these calls sets the order of the walk: a, b, c, d.
        behaviour->Init();
        behaviours.push_back(behaviour);
    }
    // "c" asks for "a" (already updated this frame) to go last, as a trigger would for a cinematic before it.
    behaviours[2]->moveOnUpdate = behaviours[0];
    world.logic->Update(1.0f / 60.0f);
    // Moving a at once would turn the list into b, c, d, a while the walk stands at index 2; index
    // 3 would then be a again, and d would be skipped. The expected log shows that the list keeps
    // its order until the walk is over.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
    log.clear();
    world.logic->Update(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "d", "a"}));
    // Outside the walk the move is immediate.
    world.logic->MoveToEnd(behaviours[1]);
    log.clear();
    world.logic->Update(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "d", "a", "b"}));
    for (LoggingBehavior* behaviour : behaviours)
    {
        behaviour->Terminate();
        behaviour->Destroy();
    }
}
