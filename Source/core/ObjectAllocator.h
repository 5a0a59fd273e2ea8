#pragma once

#include "core/Semaphore.h"

#include <cstdint>

/// The settings of one pool, copied into it at construction.
struct AllocatorConfig
{
    bool UsePlainNew = false;
    unsigned ObjectsPerPage = 10;
    unsigned MaxPages = 0xFFFFFFFFu;
    bool DebugChecks = false;
    unsigned PadBytes = 0;
    unsigned HeaderBytes = 4;
    unsigned Alignment = 0;
    unsigned LeadingAlignBytes = 0;
    unsigned BetweenAlignBytes = 0;

    /// The configuration every pool of the system uses: on 64-bit, 16-byte aligned object areas,
    /// since the 4-byte header would otherwise leave every object misaligned.
    static AllocatorConfig PoolDefaults();
};

/// The counters of one pool.
struct AllocatorStats
{
    unsigned ObjectSize = 0;
    unsigned FreeObjects = 0;
    unsigned ObjectsInUse = 0;
    unsigned PagesInUse = 0;
    unsigned PageSize = 0;
    unsigned PeakObjects = 0;
    unsigned Allocations = 0;
    unsigned Deallocations = 0;
};

/// A pool of fixed-size blocks taken from the heap a page at a time; blocks come back last in, first out.
class ObjectAllocator
{
public:
    ObjectAllocator(unsigned objectSize, const AllocatorConfig& config);
    ~ObjectAllocator();
    ObjectAllocator(const ObjectAllocator&) = delete;
    ObjectAllocator& operator=(const ObjectAllocator&) = delete;

    /// A raw free block; the caller constructs its object in place at once.
    void* Allocate();
    /// Runs the object's destructor in place and puts its block back on the free list.
    template <class T>
    void FreeObject(T* object)
    {
        Release(object, [](void* block) { static_cast<T*>(block)->~T(); });
    }
    /// The type-erased form of FreeObject: destroy runs the object's destructor.
    void Release(void* object, void (*destroy)(void*));

    const AllocatorConfig& GetConfig() const { return config; }
    const AllocatorStats& GetStats() const { return stats; }
    /// The first page of the list (the newest), for tests and diagnostics.
    const void* GetPageList() const { return pageList; }

    static constexpr unsigned char UNALLOCATED_PATTERN = 0xAA;
    static constexpr unsigned char ALLOCATED_PATTERN = 0xBB;
    static constexpr unsigned char FREED_PATTERN = 0xCC;
    static constexpr unsigned char PAD_PATTERN = 0xDD;
    static constexpr unsigned char ALIGN_PATTERN = 0xEE;

private:
    void allocate_new_page();
    void PutOnFreeList(unsigned char* object, bool newPage, bool lastBlock);
    void validate_object(const unsigned char* object) const;
    void check_padbytes(const unsigned char* object) const;
    bool is_on_freelist(const unsigned char* object) const;
    unsigned Stride() const;
    unsigned char* FirstObjectOf(unsigned char* page) const;
    void NoteAllocation();

    AllocatorConfig config;
    AllocatorStats stats;
    unsigned char* pageList = nullptr;
    unsigned char* freeList = nullptr;
    Semaphore lock{"OASem", 1, 1};
};
