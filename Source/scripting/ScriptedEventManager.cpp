/*
 * Makes the most recently constructed manager reachable through Get until it is destroyed.
 */
#include "scripting/ScriptedEventManager.h"

namespace
{
ScriptedEventManager* instance = nullptr;
}

ScriptedEventManager* ScriptedEventManager::Get() { return instance; }

ScriptedEventManager::ScriptedEventManager(const std::string& name) : name(name)
{
    instance = this;
}

ScriptedEventManager::~ScriptedEventManager()
{
    // An older instance destroyed later must not clear the pointer to a newer one.
    if (instance == this)
        instance = nullptr;
}
