#pragma once

/// Gives an object back to its class's pool and runs its destructor.
template <class T>
void ReturnToPool(T* object)
{
    delete object;
}
