/*
 * Checks how a class finds its object pool: a hash turns the type name into an id, and a registry
 * keeps one allocator under each id together with the name that claimed it. PoolOf and
 * ReturnToPool are not handed a registry, yet the tests that use them create one first and keep it
 * alive throughout. Two names meeting under one id, an object with no pool and two threads racing
 * for the first pool are covered too.
 */
#include "core/ComponentTypeId.h"
#include "core/ObjectAllocatorRegistry.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace
{
struct Pooled
{
    virtual ~Pooled() = default;
    int value = 0;
};
// No test asks for a pool of this type, so ReturnToPool has none to find for it.
struct NeverPooled
{
    virtual ~NeverPooled() = default;
};

// Works out the expected hash separately, in FNV-1 order: multiply first, then mix in the
// character.
std::uint32_t ReferenceHash(const std::string& name)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name)
    {
        h *= 16777619u;
        // The character is widened with its sign, so 0xC3 enters as 0xFFFFFFC3 and changes the
        // upper bits as well.
        h ^= static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    }
    return h;
}
}

TEST(ComponentTypeId, EveryCharacterOfTheNameTakesPart)
{
    EXPECT_EQ(ComponentTypeIdOfName(""), 2166136261u);
    EXPECT_EQ(ComponentTypeIdOfName("a"), (2166136261u * 16777619u) ^ 'a');
    // The literal is split because a hex escape takes every hex digit that follows, and the B and
    // e of Behavior would be read as part of it.
    const std::string high = "Caf\xC3\xA9" "Behavior";
    EXPECT_EQ(ComponentTypeIdOfName(high), ReferenceHash(high));
    // Names that differ only in a late character, as the compiler spells them in some tool chains.
    std::set<std::uint32_t> ids;
    for (const char* name : {"class FloatingBehavior1", "class FloatingBehavior2", "class FloatingBehavior3",
                             "class FloatingBehavior4"})
        ids.insert(ComponentTypeIdOfName(name));
    EXPECT_EQ(ids.size(), 4u);
}

TEST(ComponentTypeId, BytesAboveSeventyFSetTheUpperBits)
{
    // 0xE9 is -23 as a signed char, which is 0xFFFFFFE9 in 32 bits.
    const std::uint32_t expected = (2166136261u * 16777619u) ^ 0xFFFFFFE9u;
    EXPECT_EQ(ComponentTypeIdOfName("\xE9"), expected);
}

TEST(ObjectAllocatorRegistry, RefusesASecondNameUnderTheSameId)
{
    ObjectAllocatorRegistry registry;
    EXPECT_TRUE(registry.Register(7, "First", std::make_unique<ObjectAllocator>(16, AllocatorConfig::PoolDefaults())));
    // Stands in for two type names with the same hash. The first keeps the id, and lookups compare
    // the name as well as the number.
    EXPECT_FALSE(registry.Register(7, "Second", std::make_unique<ObjectAllocator>(16, AllocatorConfig::PoolDefaults())));
    EXPECT_EQ(registry.TypeNameOf(7), "First");
    EXPECT_EQ(registry.Find(7, "Second"), nullptr);
    EXPECT_NE(registry.Find(7, "First"), nullptr);

    std::vector<std::string> captions;
    SetMessageBoxHook([&](const std::string& caption, const std::string&) { captions.push_back(caption); });
    EXPECT_EQ(registry.FindOrCreate(7, "Second", 32), nullptr);
    SetMessageBoxHook(nullptr);
    EXPECT_EQ(captions.size(), 1u);
}

TEST(ObjectAllocatorRegistry, PoolsAreMadeOnFirstUseOnePerClass)
{
    ObjectAllocatorRegistry registry;
    ObjectAllocator* pool = PoolOf<Pooled>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(PoolOf<Pooled>(), pool);
    EXPECT_EQ(pool->GetStats().ObjectSize, sizeof(Pooled));
    // Allocate returns raw memory, so the object is constructed in place.
    auto* object = new (pool->Allocate()) Pooled();
    ReturnToPool(object);
    EXPECT_EQ(pool->GetStats().ObjectsInUse, 0u);
}

TEST(ObjectAllocatorRegistry, ReturningAnObjectWithoutAPoolReportsAndLeavesItAlive)
{
    ObjectAllocatorRegistry registry;
    std::vector<std::string> texts;
    SetMessageBoxHook([&](const std::string& caption, const std::string& text) { texts.push_back(caption + "/" + text); });
    // Lives on the stack and is destroyed at the end of the test, so ReturnToPool must neither
    // destroy nor free it.
    NeverPooled object;
    ReturnToPool(&object);
    SetMessageBoxHook(nullptr);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "ERRORRRR/ERRRRORRR");
}

TEST(ObjectAllocatorRegistryThreaded, TwoThreadsMakingTheFirstInstancesShareOnePool)
{
    ObjectAllocatorRegistry registry;
    // Each thread writes its own slot, and both are read after the joins, so no lock is needed.
    ObjectAllocator* seen[2] = {nullptr, nullptr};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&seen, t] {
            seen[t] = PoolOf<Pooled>();
            for (int i = 0; i < 200; ++i)
                ReturnToPool(new (seen[t]->Allocate()) Pooled());
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(seen[0], seen[1]);
    // Two threads with 200 objects each make 400; an update lost between them would show as a
    // smaller count.
    EXPECT_EQ(seen[0]->GetStats().Allocations, 400u);
    EXPECT_EQ(seen[0]->GetStats().ObjectsInUse, 0u);
}
