#include "scripting/LuaManager.h"

#include "objects/Component.h"

namespace
{
LuaManager* instance = nullptr;
}

LuaManager* LuaManager::Get() { return instance; }

LuaManager::LuaManager()
{
    instance = this;
}

LuaManager::~LuaManager()
{
    if (instance == this)
        instance = nullptr;
}

void LuaManager::Update(float dt)
{
    for (Component* script : scripts)
        script->Update(dt);
}
