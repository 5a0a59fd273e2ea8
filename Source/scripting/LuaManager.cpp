/*
 * Keeps a list of plain script pointers, which scripts join and leave through AddScript and
 * RemoveScript, and updates them in that order each frame.
 */
#include "scripting/LuaManager.h"

#include "objects/Factory.h"
#include "objects/RegisterComponent.h"
#include "scripting/Script.h"

#include <algorithm>

namespace
{
LuaManager* instance = nullptr;
}

LuaManager* LuaManager::Get() { return instance; }

LuaManager::LuaManager(bool editorMode) : editorMode(editorMode)
{
    instance = this;
    // The creator is registered only if the Factory already exists at this point.
    if (Factory* factory = Factory::Get())
        RegisterComponent<Script>(*factory);
}

LuaManager::~LuaManager()
{
    // A manager constructed later has taken over the pointer, and destroying the older one must
    // not clear it.
    if (instance == this)
        instance = nullptr;
}

void LuaManager::Update(float dt)
{
    // By index: a script may destroy objects, but scripts only leave the list in the Factory's step.
    for (std::size_t i = 0; i < scripts.size(); ++i)
        scripts[i]->Update(dt);
}

void LuaManager::AddScript(Script* script)
{
    // A script listed twice would be updated twice per frame.
    if (std::find(scripts.begin(), scripts.end(), script) == scripts.end())
        scripts.push_back(script);
}

void LuaManager::RemoveScript(Script* script)
{
    scripts.erase(std::remove(scripts.begin(), scripts.end(), script), scripts.end());
}
