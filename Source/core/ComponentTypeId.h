#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

/// The 32-bit pool key of a class, hashed from every byte of its type name (bytes read as signed chars).
/// Kept in memory only, never in files.
std::uint32_t ComponentTypeIdOfName(const std::string& typeName);

/// The stable per-class name the pools record (the compiler's type name).
template <class T>
std::string ComponentTypeName()
{
    return typeid(T).name();
}

/// The pool key of class T.
template <class T>
std::uint32_t ComponentTypeId()
{
    return ComponentTypeIdOfName(ComponentTypeName<T>());
}
