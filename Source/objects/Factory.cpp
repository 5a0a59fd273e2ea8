#include "objects/Factory.h"

#include "objects/ComponentCreator.h"
#include "objects/GameObject.h"

Factory* Factory::instance = nullptr;

Factory::Factory() { instance = this; }

Factory::~Factory()
{
    for (auto& [name, creator] : creators)
        delete creator;
    if (instance == this)
        instance = nullptr;
}

bool Factory::AddComponentCreator(const std::string& name, ComponentCreator* creator)
{
    return creators.emplace(name, creator).second;
}

GameObject* Factory::FindGameObjectByName(const std::string& name)
{
    for (GameObject* o : objects)
        if (o->Name == name)
            return o;
    return nullptr;
}
