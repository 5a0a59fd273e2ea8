/*
 * Gives tests a component whose life they can watch and whose class name they choose.
 * RegisterProbe hands the factory a creator, which stamps its name and optional callback on each
 * probe it makes from the pool. The probe then logs its Init and Terminate and reads and writes
 * one integer. In this code base a Serializer reads and a Deserializer writes.
 */
#pragma once

#include "core/ObjectAllocatorRegistry.h"
#include "objects/Component.h"
#include "objects/ComponentCreator.h"
#include "objects/Deserializer.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Serializer.h"

#include <functional>
#include <string>
#include <vector>

/// A pooled component registered under any name, recording what happens to it.
class ProbeComponent : public Component
{
public:
    // One log serves every probe in the process and is not emptied here, so entries of earlier
    // tests stay until a test clears them.
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }

    void Init() override
    {
        // The entry is logged before the callback runs, so anything the callback logs comes after
        // it.
        Log().push_back("Init " + typeName);
        if (onInit)
            onInit(*this);
    }
    void Terminate() override { Log().push_back("Terminate " + typeName); }
    void Destroy() override { ReturnToPool(this); }
    void Update(float) override {}
    void Deserialize(Serializer& reader) override
    {
        // Leave must pair with a successful EnterChildren, so an element without children returns
        // early and value keeps its default.
        if (!reader.EnterChildren())
            return;
        do
        {
            std::string name;
            reader.GetElementName(name);
            if (name == "Value")
                reader.ReadInt(value);
        } while (reader.Next());
        reader.Leave();
    }
    void Serialize(Deserializer& writer) override
    {
        writer.BeginElement(typeName);
        writer.BeginElement("Value");
        writer.WriteInt(value);
        writer.EndElement();
        writer.EndElement();
    }
    Component* NewInstance() override { return new ProbeComponent(); }
    const char* GetTypeName() const override { return typeName.c_str(); }

    std::string typeName;
    int value = 0;
    std::function<void(ProbeComponent&)> onInit;
};

/// Makes probes under one name.
class ProbeCreator : public ComponentCreator
{
public:
    explicit ProbeCreator(std::string name, std::function<void(ProbeComponent&)> onInit = nullptr)
        : name(std::move(name)), onInit(std::move(onInit))
    {
    }
    Component* Create() override
    {
        // Placement new into the pool's memory matches Destroy, which gives the probe back to the
        // pool instead of deleting it.
        auto* probe = new (PoolOf<ProbeComponent>()->Allocate()) ProbeComponent();
        probe->typeName = name;
        probe->onInit = onInit;
        return probe;
    }

private:
    std::string name;
    std::function<void(ProbeComponent&)> onInit;
};

/// Registers a probe class with the factory.
inline void RegisterProbe(const std::string& name, std::function<void(ProbeComponent&)> onInit = nullptr)
{
    Factory::Get()->AddComponentCreator(name, new ProbeCreator(name, std::move(onInit)));
}
