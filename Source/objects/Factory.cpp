#include "objects/Factory.h"

#include "objects/GameObject.h"

Factory* gFactory = nullptr;

Factory::Factory()
{
    gFactory = this;
}

Factory::~Factory()
{
    if (gFactory == this)
        gFactory = nullptr;
}

GameObject* Factory::FindGameObjectByName(const std::string& name)
{
    for (const auto& [id, object] : LiveObjects)
        if (object->Name == name)
            return object;
    return nullptr;
}

void Factory::ReadGameObjects(Serializer&, int, GameObject*)
{
}
