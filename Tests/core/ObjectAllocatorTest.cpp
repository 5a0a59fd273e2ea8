/*
 * Pins down the pool allocator's page layout, the order in which it hands out blocks, its counters
 * and its errors. Allocate gives raw memory in which a test may construct a Probe; FreeObject
 * destroys the object and takes the block back. Release takes the destroying step as a callback
 * instead, which lets the debug tests work on plain bytes. Sizes and addresses are compared
 * exactly, so a change to the block header, the fill or the page link shows up here.
 */
#include "core/OAException.h"
#include "core/ObjectAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
struct Probe
{
    // Shared by all tests of the program run, so a test compares it with an earlier value and does
    // not expect zero.
    static int destroyed;
    char bytes[100] = {};
    virtual ~Probe() { ++destroyed; }
};
int Probe::destroyed = 0;

Probe* MakeProbe(ObjectAllocator& pool) { return new (pool.Allocate()) Probe(); }
}

TEST(ObjectAllocator, FirstPageHoldsTenBlocksAndTheEleventhObjectAddsAPage)
{
    ObjectAllocator pool(sizeof(Probe), AllocatorConfig::PoolDefaults());
    // The first page is made with the pool, before any allocation.
    EXPECT_EQ(pool.GetStats().PagesInUse, 1u);
    EXPECT_EQ(pool.GetStats().FreeObjects, 10u);
    std::vector<Probe*> probes;
    for (int i = 0; i < 10; ++i)
        probes.push_back(MakeProbe(pool));
    EXPECT_EQ(pool.GetStats().PagesInUse, 1u);
    probes.push_back(MakeProbe(pool));
    EXPECT_EQ(pool.GetStats().PagesInUse, 2u);
    EXPECT_EQ(pool.GetStats().PeakObjects, 11u);
    EXPECT_EQ(pool.GetStats().ObjectsInUse, 11u);
    for (Probe* probe : probes)
        pool.FreeObject(probe);
    EXPECT_EQ(pool.GetStats().ObjectsInUse, 0u);
    // The peak stays at its highest value after everything has been freed.
    EXPECT_EQ(pool.GetStats().PeakObjects, 11u);
    EXPECT_EQ(pool.GetStats().Deallocations, 11u);
}

TEST(ObjectAllocator, FreedBlocksComeBackLastInFirstOut)
{
    ObjectAllocator pool(sizeof(Probe), AllocatorConfig::PoolDefaults());
    Probe* a = MakeProbe(pool);
    Probe* b = MakeProbe(pool);
    // Each freed block goes to the head of the free list, so b, freed last, is handed out first.
    pool.FreeObject(a);
    pool.FreeObject(b);
    EXPECT_EQ(MakeProbe(pool), b);
    EXPECT_EQ(MakeProbe(pool), a);
}

TEST(ObjectAllocator, AFreshPageHandsOutItsLastBlockFirst)
{
    ObjectAllocator pool(sizeof(Probe), AllocatorConfig::PoolDefaults());
    std::vector<std::uintptr_t> addresses;
    for (int i = 0; i < 10; ++i)
        addresses.push_back(reinterpret_cast<std::uintptr_t>(pool.Allocate()));
    for (std::size_t i = 1; i < addresses.size(); ++i)
        EXPECT_LT(addresses[i], addresses[i - 1]);
    const auto page = reinterpret_cast<std::uintptr_t>(pool.GetPageList());
    // The first object starts 16 bytes into the page: 4 bytes of lead, the 8-byte link to the next
    // page and the block's 4-byte header.
    EXPECT_EQ(addresses.back(), page + 16);
    const std::uintptr_t stride = 4 + pool.GetStats().ObjectSize + pool.GetConfig().BetweenAlignBytes;
    // The tenth block lies nine strides beyond the first, and it is the one handed out first.
    EXPECT_EQ(addresses.front(), page + 16 + 9 * stride);
}

TEST(ObjectAllocator, ObjectsAreSixteenByteAlignedOnSixtyFourBit)
{
    // Size 12 as an example: 4 + 12 is already 16, so no fill is needed, and ten blocks plus 8 for
    // the link and 4 for the lead make 172.
    struct Case
    {
        unsigned size;
        unsigned pageSize;
    };
    // 100 bytes: blocks of 4 + 100 rounded up to 112, ten of them, less the fill after the last, plus the lead and the link.
    const Case cases[] = {{100, 1124}, {12, 172}, {8, 168}, {28, 332}};
    for (const Case& c : cases)
    {
        ObjectAllocator pool(c.size, AllocatorConfig::PoolDefaults());
        EXPECT_EQ(pool.GetStats().PageSize, c.pageSize) << c.size;
        // Twenty-five objects need three pages, so the alignment is checked beyond the first page
        // too.
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pool.Allocate()) % 16, 0u) << c.size;
    }
}

TEST(ObjectAllocator, WithoutAlignmentThePageIsTenBlocksOfSizePlusHeader)
{
    AllocatorConfig config;
    ObjectAllocator pool(100, config);
    // A default configuration has no fill and no lead: 10 * 104 plus the page link.
    EXPECT_EQ(pool.GetStats().PageSize, 10u * (100 + 4) + sizeof(void*));
}

TEST(ObjectAllocator, ThePageLimitThrowsCodeOneAndReleasesTheLock)
{
    AllocatorConfig config = AllocatorConfig::PoolDefaults();
    config.MaxPages = 1;
    ObjectAllocator pool(sizeof(Probe), config);
    std::vector<void*> blocks;
    for (int i = 0; i < 10; ++i)
        blocks.push_back(pool.Allocate());
    try
    {
        // The ten blocks above used up the one page allowed, so this call would need a second.
        pool.Allocate();
        FAIL() << "no exception";
    }
    catch (const OAException& e)
    {
        EXPECT_EQ(e.code(), OAException::E_NO_PAGES);
        EXPECT_STREQ(e.what(), "allocate_new_page: The maximum number of pages has been allocated.");
    }
    // The lock was released: freeing and allocating again works.
    pool.FreeObject(new (blocks[0]) Probe());
    // The other nine blocks are still out, so the one just freed is the only block to give.
    EXPECT_EQ(pool.Allocate(), blocks[0]);
}

TEST(ObjectAllocator, FreeRunsTheVirtualDestructor)
{
    ObjectAllocator pool(sizeof(Probe), AllocatorConfig::PoolDefaults());
    const int before = Probe::destroyed;
    pool.FreeObject(MakeProbe(pool));
    EXPECT_EQ(Probe::destroyed, before + 1);
}

TEST(ObjectAllocator, DebugChecksFillPatternsAndRefuseADoubleFree)
{
    AllocatorConfig config = AllocatorConfig::PoolDefaults();
    config.DebugChecks = true;
    config.PadBytes = 2;
    ObjectAllocator pool(32, config);
    auto* block = static_cast<unsigned char*>(pool.Allocate());
    // The look starts at byte 8 because a free block keeps its list link in the first bytes; the
    // freed pattern below is checked past the link for the same reason.
    EXPECT_EQ(block[8], ObjectAllocator::ALLOCATED_PATTERN);
    // Pad bytes stand on both sides of the object: just before byte 0 and from byte 32 on.
    EXPECT_EQ(block[-1], ObjectAllocator::PAD_PATTERN);
    EXPECT_EQ(block[32], ObjectAllocator::PAD_PATTERN);
    auto* untouched = static_cast<unsigned char*>(pool.Allocate());
    // Nothing was constructed in the block, so the callback has nothing to destroy.
    pool.Release(untouched, [](void*) {});
    pool.Release(block, [](void*) {});
    EXPECT_EQ(block[sizeof(void*)], ObjectAllocator::FREED_PATTERN);
    try
    {
        pool.Release(block, [](void*) {});
        FAIL() << "no exception";
    }
    catch (const OAException& e)
    {
        EXPECT_EQ(e.code(), OAException::E_MULTIPLE_FREE);
    }
}

TEST(ObjectAllocator, DebugChecksRefuseAddressesOffThePool)
{
    AllocatorConfig config = AllocatorConfig::PoolDefaults();
    config.DebugChecks = true;
    ObjectAllocator pool(32, config);
    auto* block = static_cast<unsigned char*>(pool.Allocate());
    unsigned char outside[64] = {};
    struct Case
    {
        void* address;
        int code;
    };
    // The first address lies in no page of the pool; the second lies in a page but not at the
    // start of a block.
    const Case cases[] = {{outside + 16, OAException::E_BAD_ADDRESS}, {block + 4, OAException::E_BAD_BOUNDARY}};
    for (const Case& c : cases)
    {
        try
        {
            pool.Release(c.address, [](void*) {});
            // Unlike FAIL, this does not leave the test, so the remaining case still runs.
            ADD_FAILURE() << "no exception for code " << c.code;
        }
        catch (const OAException& e)
        {
            EXPECT_EQ(e.code(), c.code);
        }
    }
}
