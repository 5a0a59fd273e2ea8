#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

/// What a spot light's octree walk collects (its leaves, its shadow casters): each entry once, in the
/// order the walk met it. The walk itself keeps duplicates out (a leaf is met once a walk, an object's
/// renderables are taken at the first of its leaves), so adding is a plain append; only a walk over a
/// list that still holds a previous walk's entries has to search it.
template <class T>
class ShadowWalkList
{
public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    /// Called at the start of a walk: entries kept from an earlier walk make Add search for duplicates.
    void BeginWalk() { searchOnAdd = !entries.empty(); }
    void Add(T* entry)
    {
        if (searchOnAdd && Contains(entry))
            return;
        entries.push_back(entry);
    }
    void clear()
    {
        entries.clear();
        searchOnAdd = false;
    }

    bool Contains(const T* entry) const { return std::find(entries.begin(), entries.end(), entry) != entries.end(); }
    std::size_t count(const T* entry) const { return Contains(entry) ? 1 : 0; }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

private:
    std::vector<T*> entries;
    bool searchOnAdd = false;
};
