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
    behavior->Terminate();
    EXPECT_TRUE(world.logic->GetBehaviors().empty());
    behavior->Destroy();
}

TEST(GameLogicManager, ANameRegisteredEarlierKeepsItsCreator)
{
    Engine engine;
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
    object->NeedSpace = false;
    for (const char* name : {"PlayerBehavior", "HandBehavior"})
        object->AddComponent(name, world.factory->CreateComponent(name));
    world.Frame();
    EXPECT_EQ(world.logic->GetBehaviors().size(), 2u);
    world.factory->DestroyGameObject(object);
    world.Frame();
    EXPECT_TRUE(world.logic->GetBehaviors().empty());
}
