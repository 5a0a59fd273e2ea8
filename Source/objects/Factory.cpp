#include "objects/Factory.h"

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

GameObject* Factory::FindGameObjectByName(const std::string&)
{
    return nullptr;
}

void Factory::ReadGameObjects(Serializer&, int, GameObject*)
{
}
