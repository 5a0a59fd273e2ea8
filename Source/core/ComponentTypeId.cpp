#include "core/ComponentTypeId.h"

std::uint32_t ComponentTypeIdOfName(const std::string& typeName)
{
    // Every character takes part: sampling only some of them let names that differ in one
    // late character (FloatingBehavior1..4) share a pool.
    std::uint32_t h = 2166136261u;
    for (const char c : typeName)
    {
        h *= 16777619u;
        h ^= static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    }
    return h;
}
