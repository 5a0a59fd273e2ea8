#pragma once

#include "objects/Component.h"

#include <set>

class Octree;
class RenderableBase;

/// Placeholder of the light component: the octree leaves and shadow casters its shadow camera sees.
class Light : public Component
{
public:
    void Init() override {}
    void Terminate() override {}
    void Destroy() override {}
    void Update(float) override {}
    void Deserialize(Serializer&) override {}
    void Serialize(Deserializer&) override {}
    Component* NewInstance() override { return new Light(); }
    const char* GetTypeName() const override { return "Light"; }

    std::set<RenderableBase*> shadowCasters;
    std::set<Octree*> shadowNodes;
};
