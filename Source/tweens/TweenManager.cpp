/*
 * Steps the listed tween components each frame and detaches tweens from floats whose memory is
 * going away. The constructor publishes the instance and installs a pool hook, through which
 * released objects reach the tweens in the bound set. One recursive lock covers the update pass
 * and that set, so other threads wait while a callback on the updating thread can lock again.
 */
#include "tweens/TweenManager.h"

#include "objects/Factory.h"
#include "objects/RegisterComponent.h"
#include "objects/GameObject.h"
#include "core/ObjectAllocatorRegistry.h"
#include "tweens/TweenCmp.h"

#include <algorithm>
#include <iostream>

namespace
{
TweenManager* instance = nullptr;

// A plain function, since the hook is a function pointer without an instance; it looks up the
// current manager at each call.
void ReleaseTargets(const void* object, std::size_t size)
{
    if (instance)
        instance->ReleaseTargetsIn(object, size);
}

// A null object gives an empty name, so the callbacks below still print their message.
std::string NameOf(GameObject* object) { return object ? object->GetName() : std::string(); }

void PrintInfo(GameObject* object) { std::cout << NameOf(object) << "'s tween is being updated." << std::endl; }

void FinalInfo(GameObject* object) { std::cout << NameOf(object) << "'s tween finished." << std::endl; }

void StartInfo(GameObject* object) { std::cout << NameOf(object) << "'s tween started." << std::endl; }

void CompleteTest(GameObject* object)
{
    std::cout << "This message will be shown when " << NameOf(object) << "'s tween is finished." << std::endl;
}
}

TweenManager* TweenManager::Get() { return instance; }

TweenManager::TweenManager(bool editorMode) : editorMode(editorMode)
{
    instance = this;
    SetPoolReleaseHook(&ReleaseTargets);
    Callbacks = {{"PrintInfo", &PrintInfo}, {"FinalInfo", &FinalInfo}, {"StartInfo", &StartInfo},
                 {"CompleteTest", &CompleteTest}};
    // The leading :: is needed because the member RegisterComponent would otherwise hide the free
    // template. Without a Factory at this point, nothing is registered.
    if (Factory* factory = Factory::Get())
        ::RegisterComponent<TweenCmp>(*factory);
}

TweenManager::~TweenManager()
{
    // If a later manager has taken over as the instance, its hook and pointer must stay in place.
    if (instance != this)
        return;
    SetPoolReleaseHook(nullptr);
    instance = nullptr;
}

void TweenManager::Update(float dt)
{
    std::lock_guard<std::recursive_mutex> held(lock);
    // By index: a component made by CreateTween during the pass joins the list and runs this same frame.
    for (std::size_t i = 0; i < Components.size(); ++i)
        Components[i]->Update(dt);
}

bool TweenManager::RegisterComponent(TweenCmp* component)
{
    // A component listed twice would be updated twice per frame.
    if (std::find(Components.begin(), Components.end(), component) != Components.end())
        return false;
    Components.push_back(component);
    return true;
}

bool TweenManager::UnregisterComponent(TweenCmp* component)
{
    auto found = std::find(Components.begin(), Components.end(), component);
    if (found == Components.end())
        return false;
    // Erasing keeps the order of the rest. TweenCmp::Unregister calls Terminate only on true.
    Components.erase(found);
    return true;
}

TweenCallback TweenManager::FindCallback(const std::string& name) const
{
    auto found = Callbacks.find(name);
    return found == Callbacks.end() ? nullptr : found->second;
}

void TweenManager::ReleaseTargetsIn(const void* begin, std::size_t size)
{
    // A loader thread freeing an object it has just read waits here for the update pass to end.
    std::lock_guard<std::recursive_mutex> held(lock);
    for (Tween* tween : bound)
        tween->UnbindTargetsIn(begin, size);
}

void TweenManager::TrackBound(Tween* tween)
{
    std::lock_guard<std::recursive_mutex> held(lock);
    bound.insert(tween);
}

// A tween has to leave the set before it is deleted, because ReleaseTargetsIn calls through every
// pointer in it.
void TweenManager::ForgetBound(Tween* tween)
{
    std::lock_guard<std::recursive_mutex> held(lock);
    bound.erase(tween);
}
