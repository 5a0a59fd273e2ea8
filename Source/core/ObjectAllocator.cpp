/*
 * Serves fixed-size blocks out of heap pages. A page starts with the link to the page taken before
 * it, and a free block keeps the link to the next free block in its own object bytes, so neither
 * list needs extra memory. Allocate takes the head of the free list, adding a page when the list
 * is empty; Release checks the block, destroys the object and pushes the block back. Both hold the
 * pool's semaphore, and the private helpers rely on that or on running inside the constructor.
 * With UsePlainNew set, pages and lists are bypassed and the heap is used directly.
 */
#include "core/ObjectAllocator.h"

#include "core/SemaphoreGuard.h"
#include "core/OAException.h"

#include <cstring>
#include <new>

namespace
{
constexpr std::size_t PagePointer = sizeof(void*);
// Aligned new must be paired with a delete of the same alignment, so every new and delete here
// passes this value.
constexpr std::align_val_t PageAlignment{16};

using PoolLock = SemaphoreGuard;

// Copies bytes instead of casting, because without a configured alignment a block may not be
// aligned for a pointer.
void* ReadLink(const unsigned char* object)
{
    void* link = nullptr;
    std::memcpy(&link, object, sizeof(link));
    return link;
}

// Overwrites the first pointer-sized bytes of the block, so a pooled object must be at least as
// large as a pointer.
void WriteLink(unsigned char* object, const void* link) { std::memcpy(object, &link, sizeof(link)); }
}

AllocatorConfig AllocatorConfig::PoolDefaults()
{
    AllocatorConfig config;
    if (sizeof(void*) == 8)
        config.Alignment = 16;
    return config;
}

ObjectAllocator::ObjectAllocator(unsigned objectSize, const AllocatorConfig& configuration) : config(configuration)
{
    stats.ObjectSize = objectSize;
    if (config.UsePlainNew)
        return;
    const unsigned blockBytes = config.HeaderBytes + 2 * config.PadBytes + objectSize;
    if (config.Alignment != 0)
    {
        const unsigned k = blockBytes <= config.Alignment ? 1 : (blockBytes + config.Alignment - 1) / config.Alignment;
        // Pads the block up to whole alignments: a 40-byte object with a 4-byte header, no pads
        // and alignment 16 makes 44 bytes, so k is 3 and the gap is 4.
        config.BetweenAlignBytes = k * config.Alignment - blockBytes;
        // The lead makes the first object land on a boundary: with an 8-byte link and a 4-byte
        // header, 12 bytes lie ahead, the lead is 4 and the object starts at page + 16.
        const unsigned ahead = config.HeaderBytes + config.PadBytes + static_cast<unsigned>(PagePointer);
        // Round the lead up to whole alignments when the header and link do not fit into one.
        const unsigned leadUnits = ahead <= config.Alignment ? 1 : (ahead + config.Alignment - 1) / config.Alignment;
        config.LeadingAlignBytes = leadUnits * config.Alignment - ahead;
    }
    // The last block has no gap after it, hence the subtraction: the 40-byte example gives 48 * 10
    // + 4 - 4 + 8 = 488 bytes.
    stats.PageSize = Stride() * config.ObjectsPerPage + config.LeadingAlignBytes - config.BetweenAlignBytes +
                     static_cast<unsigned>(PagePointer);
    allocate_new_page();
}

// Frees whole pages without running the destructors of objects still living in them.
ObjectAllocator::~ObjectAllocator()
{
    while (pageList)
    {
        // The link lies inside the page, so it is read before the page is freed.
        unsigned char* next = static_cast<unsigned char*>(ReadLink(pageList));
        ::operator delete(pageList, PageAlignment);
        pageList = next;
    }
}

unsigned ObjectAllocator::Stride() const
{
    return config.HeaderBytes + 2 * config.PadBytes + stats.ObjectSize + config.BetweenAlignBytes;
}

unsigned char* ObjectAllocator::FirstObjectOf(unsigned char* page) const
{
    return page + PagePointer + config.LeadingAlignBytes + config.HeaderBytes + config.PadBytes;
}

void ObjectAllocator::NoteAllocation()
{
    ++stats.Allocations;
    ++stats.ObjectsInUse;
    if (stats.ObjectsInUse > stats.PeakObjects)
        stats.PeakObjects = stats.ObjectsInUse;
}

void ObjectAllocator::allocate_new_page()
{
    // A MaxPages of 0 means no limit. Both throws come before any counter or list changes, so a
    // failed call leaves the pool as it was.
    if (config.MaxPages != 0 && stats.PagesInUse == config.MaxPages)
        throw OAException(OAException::E_NO_PAGES, "allocate_new_page: The maximum number of pages has been allocated.");
    unsigned char* page = static_cast<unsigned char*>(::operator new(stats.PageSize, PageAlignment, std::nothrow));
    if (!page)
        throw OAException(OAException::E_NO_MEMORY, "mem_alloc: No more memory to allocate.");
    ++stats.PagesInUse;
    std::memset(page + PagePointer, ALIGN_PATTERN, config.LeadingAlignBytes);
    WriteLink(page, pageList);
    pageList = page;
    unsigned char* object = FirstObjectOf(page);
    // Blocks are pushed in address order, so the one at the highest address is handed out first.
    for (unsigned i = 0; i < config.ObjectsPerPage; ++i, object += Stride())
        PutOnFreeList(object, true, i + 1 == config.ObjectsPerPage);
}

void ObjectAllocator::PutOnFreeList(unsigned char* object, bool newPage, bool lastBlock)
{
    // Clearing the header also clears the allocated flag, which is how is_on_freelist recognises a
    // free block.
    std::memset(object - config.PadBytes - config.HeaderBytes, 0, config.HeaderBytes);
    if (config.DebugChecks)
    {
        if (newPage)
        {
            std::memset(object - config.PadBytes, PAD_PATTERN, config.PadBytes);
            std::memset(object, UNALLOCATED_PATTERN, stats.ObjectSize);
            std::memset(object + stats.ObjectSize, PAD_PATTERN, config.PadBytes);
            // The page size leaves out the last block's gap, so filling it would write past the
            // page.
            if (!lastBlock)
                std::memset(object + stats.ObjectSize + config.PadBytes, ALIGN_PATTERN, config.BetweenAlignBytes);
        }
        else
        {
            std::memset(object, FREED_PATTERN, stats.ObjectSize);
        }
    }
    // Written after the patterns, which would otherwise wipe the link.
    WriteLink(object, freeList);
    freeList = object;
    ++stats.FreeObjects;
}

void* ObjectAllocator::Allocate()
{
    if (config.UsePlainNew)
    {
        PoolLock guard(lock);
        void* block = ::operator new(stats.ObjectSize, PageAlignment, std::nothrow);
        if (!block)
            throw OAException(OAException::E_NO_MEMORY, "mem_alloc: No more memory to allocate.");
        NoteAllocation();
        return block;
    }
    PoolLock guard(lock);
    if (!freeList)
        allocate_new_page();
    --stats.FreeObjects;
    NoteAllocation();
    unsigned char* object = freeList;
    // The link must be read before the debug fill below overwrites it.
    freeList = static_cast<unsigned char*>(ReadLink(object));
    // The flag is the low bit of the header's last byte, just ahead of the front pad.
    if (config.HeaderBytes != 0)
        *(object - config.PadBytes - 1) |= 1u;
    if (config.DebugChecks)
        std::memset(object, ALLOCATED_PATTERN, stats.ObjectSize);
    return object;
}

void ObjectAllocator::Release(void* pointer, void (*destroy)(void*))
{
    PoolLock guard(lock);
    ++stats.Deallocations;
    if (config.UsePlainNew)
    {
        --stats.ObjectsInUse;
        destroy(pointer);
        ::operator delete(pointer, PageAlignment);
        return;
    }
    unsigned char* object = static_cast<unsigned char*>(pointer);
    if (config.DebugChecks)
    {
        // The address is checked first, because check_padbytes reads the memory around the
        // pointer.
        validate_object(object);
        check_padbytes(object);
    }
    // The allocated flag costs nothing to read, so a second release is refused even without debug checks:
    // linking a block twice would hand it to two objects later.
    if (is_on_freelist(object))
        throw OAException(OAException::E_MULTIPLE_FREE, "FreeObject: Object has already been freed.");
    --stats.ObjectsInUse;
    // Runs with the semaphore held, and a second wait by the same thread would never end, so a
    // destructor must not use this same pool. The block is linked only afterwards, since the link
    // overwrites the object's first bytes.
    destroy(object);
    PutOnFreeList(object, false, false);
}

void ObjectAllocator::validate_object(const unsigned char* object) const
{
    for (const unsigned char* page = pageList; page; page = static_cast<const unsigned char*>(ReadLink(page)))
    {
        if (object < page || object >= page + stats.PageSize)
            continue;
        // Distance from the page's first object, which must be a whole number of strides: with
        // stride 48 and the first object at page + 16, page + 64 gives 48 and passes, while page +
        // 70 gives 54 and is refused.
        const std::ptrdiff_t offset =
            object - page - static_cast<std::ptrdiff_t>(PagePointer + config.LeadingAlignBytes + config.HeaderBytes + config.PadBytes);
        if (offset < 0 || offset % Stride() != 0)
            throw OAException(OAException::E_BAD_BOUNDARY, "validate_object: Object on bad boundary in page.");
        return;
    }
    throw OAException(OAException::E_BAD_ADDRESS, "validate_object: Object not on a page.");
}

void ObjectAllocator::check_padbytes(const unsigned char* object) const
{
    // Steps outwards from the object at both ends at once, so i = 1 tests the bytes touching it.
    for (unsigned i = 1; i <= config.PadBytes; ++i)
    {
        if (*(object - i) != PAD_PATTERN)
            throw OAException(OAException::E_CORRUPTED_BLOCK, "check_padbytes: Memory corrupted before block.");
        if (*(object + stats.ObjectSize + i - 1) != PAD_PATTERN)
            throw OAException(OAException::E_CORRUPTED_BLOCK, "check_padbytes: Memory corrupted after block.");
    }
}

bool ObjectAllocator::is_on_freelist(const unsigned char* object) const
{
    if (config.HeaderBytes != 0)
        return (*(object - config.PadBytes - 1) & 1u) == 0;
    // Without a header there is no flag, so the whole free list is walked, which takes longer the
    // more blocks are free.
    for (const unsigned char* free = freeList; free; free = static_cast<const unsigned char*>(ReadLink(free)))
        if (free == object)
            return true;
    return false;
}
