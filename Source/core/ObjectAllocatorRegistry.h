#pragma once

#include "core/ComponentTypeId.h"
#include "core/ObjectAllocator.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

/// The process-wide set of pools, one per class, keyed by the class's type id.
class ObjectAllocatorRegistry
{
public:
    ObjectAllocatorRegistry();
    ~ObjectAllocatorRegistry();
    ObjectAllocatorRegistry(const ObjectAllocatorRegistry&) = delete;
    ObjectAllocatorRegistry& operator=(const ObjectAllocatorRegistry&) = delete;

    /// The one registry, or null before the Engine made it.
    static ObjectAllocatorRegistry* Get();

    /// The pool registered under the id for exactly this type name, or null.
    ObjectAllocator* Find(std::uint32_t id, const std::string& typeName) const;
    /// Registers a pool; refused (false, the pool is dropped) when the id is taken.
    bool Register(std::uint32_t id, const std::string& typeName, std::unique_ptr<ObjectAllocator> pool);
    /// The pool of the type, made with the system's configuration on first use; null when another
    /// type name already holds the id (two classes must never share a pool).
    ObjectAllocator* FindOrCreate(std::uint32_t id, const std::string& typeName, unsigned objectSize);
    /// Every pool held, in id order (for diagnostics and tests).
    std::vector<const ObjectAllocator*> Pools() const;
    /// The type name recorded under the id, empty when none.
    std::string TypeNameOf(std::uint32_t id) const;

private:
    mutable std::mutex lock;
    std::map<std::uint32_t, std::unique_ptr<ObjectAllocator>> pools;
    std::map<std::uint32_t, std::string> typeNames;
    static ObjectAllocatorRegistry* instance;
};

/// The pool of class T, made on first use; null without a registry or on an id clash.
template <class T>
ObjectAllocator* PoolOf()
{
    ObjectAllocatorRegistry* registry = ObjectAllocatorRegistry::Get();
    if (!registry)
        return nullptr;
    return registry->FindOrCreate(ComponentTypeId<T>(), ComponentTypeName<T>(), static_cast<unsigned>(sizeof(T)));
}

/// Reports an object whose class has no pool; the object is left as it is.
void ReportMissingPool();

/// Told of every pooled object's memory just before the object is destroyed, so pointers into it
/// (tweens driving its floats) can be dropped first. Null: nobody listens.
using PoolReleaseHook = void (*)(const void* object, std::size_t size);
void SetPoolReleaseHook(PoolReleaseHook hook);
PoolReleaseHook GetPoolReleaseHook();

/// The common way back for a pooled object of class T: its destructor runs and its block is freed.
template <class T>
void ReturnToPool(T* object)
{
    if (PoolReleaseHook hook = GetPoolReleaseHook())
        hook(object, sizeof(T));
    ObjectAllocatorRegistry* registry = ObjectAllocatorRegistry::Get();
    ObjectAllocator* pool = registry ? registry->Find(ComponentTypeId<T>(), ComponentTypeName<T>()) : nullptr;
    if (!pool)
    {
        ReportMissingPool();
        return;
    }
    pool->FreeObject(object);
}
