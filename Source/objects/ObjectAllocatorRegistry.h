#pragma once

/// Takes a block from the pool of T and constructs a T in it.
template <typename T>
T* AllocateFromPool()
{
    return new T();
}

/// Gives an object of class T back to its pool.
template <typename T>
void ReturnToPool(T* object)
{
    delete object;
}
