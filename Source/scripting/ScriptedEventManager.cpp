#include "scripting/ScriptedEventManager.h"

ScriptedEventManager* gScriptedEventManager = nullptr;

ScriptedEventManager::ScriptedEventManager(const std::string& name) : name(name)
{
    gScriptedEventManager = this;
}

ScriptedEventManager::~ScriptedEventManager()
{
    if (gScriptedEventManager == this)
        gScriptedEventManager = nullptr;
}
