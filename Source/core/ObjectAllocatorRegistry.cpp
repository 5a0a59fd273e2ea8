/*
 * Maps a type id to the pool and the type name that hold it. The two maps are filled together
 * under one mutex, and entries are never removed, so a pool pointer handed out stays valid as long
 * as the registry does. The name is compared as well as the id, which is how two classes with a
 * clashing id are kept apart. The release hook is separate from the registry object and can be set
 * without one.
 */
#include "core/ObjectAllocatorRegistry.h"

#include "platform/MessageBox.h"

#include <atomic>

ObjectAllocatorRegistry* ObjectAllocatorRegistry::instance = nullptr;

ObjectAllocatorRegistry::ObjectAllocatorRegistry() { instance = this; }

ObjectAllocatorRegistry::~ObjectAllocatorRegistry()
{
    // Only the registry that is currently published withdraws itself; an older one leaves its
    // successor in place.
    if (instance == this)
        instance = nullptr;
}

ObjectAllocatorRegistry* ObjectAllocatorRegistry::Get() { return instance; }

ObjectAllocator* ObjectAllocatorRegistry::Find(std::uint32_t id, const std::string& typeName) const
{
    std::lock_guard<std::mutex> guard(lock);
    const auto name = typeNames.find(id);
    if (name == typeNames.end() || name->second != typeName)
        return nullptr;
    const auto pool = pools.find(id);
    return pool == pools.end() ? nullptr : pool->second.get();
}

bool ObjectAllocatorRegistry::Register(std::uint32_t id, const std::string& typeName, std::unique_ptr<ObjectAllocator> pool)
{
    std::lock_guard<std::mutex> guard(lock);
    // The first holder of an id keeps it, even when the same type name is registered again.
    if (typeNames.count(id) != 0)
        return false;
    typeNames[id] = typeName;
    pools[id] = std::move(pool);
    return true;
}

ObjectAllocator* ObjectAllocatorRegistry::FindOrCreate(std::uint32_t id, const std::string& typeName, unsigned objectSize)
{
    // Held from the lookup through the creation, so two threads asking for a new type at once get
    // the same pool.
    std::unique_lock<std::mutex> guard(lock);
    const auto name = typeNames.find(id);
    if (name != typeNames.end())
    {
        if (name->second == typeName)
            return pools[id].get();
        // Copied under the lock, which is then released so that other threads can use the registry
        // while the message is shown.
        const std::string holder = name->second;
        guard.unlock();
        ShowMessageBox("Object pool error", "The classes " + holder + " and " + typeName + " have the same pool id.");
        return nullptr;
    }
    // Made before it is recorded, so a pool whose first page cannot be had leaves no trace.
    auto pool = std::make_unique<ObjectAllocator>(objectSize, AllocatorConfig::PoolDefaults());
    ObjectAllocator* result = pool.get();
    typeNames[id] = typeName;
    pools[id] = std::move(pool);
    return result;
}

std::vector<const ObjectAllocator*> ObjectAllocatorRegistry::Pools() const
{
    std::lock_guard<std::mutex> guard(lock);
    std::vector<const ObjectAllocator*> result;
    for (const auto& entry : pools)
        result.push_back(entry.second.get());
    return result;
}

std::string ObjectAllocatorRegistry::TypeNameOf(std::uint32_t id) const
{
    std::lock_guard<std::mutex> guard(lock);
    const auto name = typeNames.find(id);
    return name == typeNames.end() ? std::string() : name->second;
}

namespace
{
// Atomic because the hook may be set on one thread while another is returning an object.
std::atomic<PoolReleaseHook> releaseHook{nullptr};
}

void SetPoolReleaseHook(PoolReleaseHook hook) { releaseHook = hook; }

PoolReleaseHook GetPoolReleaseHook() { return releaseHook; }

void ReportMissingPool() { ShowMessageBox("ERRORRRR", "ERRRRORRR", MessageBoxIcon::None); }
