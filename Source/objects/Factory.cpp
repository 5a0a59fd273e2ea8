#include "objects/Factory.h"

#include "objects/ComponentCreator.h"

namespace
{
Factory* instance = nullptr;
}

Factory::Factory()
{
    instance = this;
}

Factory::~Factory()
{
    for (auto& entry : Creators)
        delete entry.second;
    instance = nullptr;
}

Factory* Factory::Get()
{
    return instance;
}

bool Factory::AddComponentCreator(const std::string& name, ComponentCreator* creator)
{
    return Creators.emplace(name, creator).second;
}

Component* Factory::CreateComponent(const std::string& name)
{
    auto found = Creators.find(name);
    return found == Creators.end() ? nullptr : found->second->Create();
}
