#pragma once

#include "objects/Component.h"

#include <list>

class IShape;
class Octree;

/// Keeps its object in the octree leaves that its collision shapes touch.
class Space : public Component
{
public:
    ~Space() override;
    void Init() override;
    void Terminate() override;
    void Destroy() override;
    void Update(float) override {}
    void Deserialize(Serializer&) override {}
    void Serialize(Deserializer& writer) override;
    Component* NewInstance() override { return nullptr; }
    const char* GetTypeName() override { return "Space"; }

    /// Takes the object out of its leaves and inserts it again.
    void Reinsert();

    IShape* defaultShape = nullptr;
    std::list<Octree*> nodes;
};
