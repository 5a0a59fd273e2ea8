#include "scripting/LuaManager.h"

#include "objects/Component.h"

LuaManager* gLuaManager = nullptr;

LuaManager::LuaManager()
{
    gLuaManager = this;
}

LuaManager::~LuaManager()
{
    if (gLuaManager == this)
        gLuaManager = nullptr;
}

void LuaManager::Update(float dt)
{
    for (Component* script : scripts)
        script->Update(dt);
}
