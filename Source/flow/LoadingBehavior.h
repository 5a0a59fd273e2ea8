#pragma once

#include "objects/Component.h"

/// The loading screen; while active the world is covered.
class LoadingBehavior : public Component
{
public:
    void Init() override {}
    void Terminate() override {}
    void Destroy() override { delete this; }
    void Update(float) override {}
    void Deserialize(Serializer&) override {}
    void Serialize(Deserializer&) override {}
    Component* NewInstance() override { return new LoadingBehavior(); }
    const char* GetTypeName() override { return "LoadingBehavior"; }

    int active = 0;
};
