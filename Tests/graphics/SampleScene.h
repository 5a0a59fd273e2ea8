#pragma once

// Reads a level file through the Factory's object reader and initialises what it made, as a level load
// does, so renderer tests and benchmarks draw the sample level with the real object model.

#include "flow/LoadingBehavior.h"
#include "graphics/GraphicsManager.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/XMLSerializer.h"

#include <string>
#include <vector>

namespace SampleScene
{
/// Reads the level's objects and runs Factory updates until all are initialised; returns them in id order.
/// Objects read for a scene (its id from the SceneManager's list) take the scene's Offset, as when streamed in.
inline std::vector<GameObject*> Load(const std::string& path, int sceneId = -1)
{
    Factory* factory = Factory::Get();
    if (!factory)
        return {};
    const std::size_t before = factory->LiveObjectsInIdOrder().size();
    XMLSerializer reader(path);
    factory->ReadGameObjects(reader, sceneId, nullptr);
    // A level's player puts the camera at its eye when it starts; the scene is looked at from the test's camera.
    GraphicsManager* graphics = GraphicsManager::Get();
    const Camera camera = graphics ? graphics->GetCurrentCamera() : GraphicsManager::StartCamera();
    // At most InitsPerFrame objects are initialised per update.
    for (int frame = 0; frame < 1000; ++frame)
        factory->Update(0.0f);
    if (graphics)
        graphics->GetCurrentCamera() = camera;
    std::vector<GameObject*> objects = factory->LiveObjectsInIdOrder();
    objects.erase(objects.begin(), objects.begin() + static_cast<std::ptrdiff_t>(before));
    return objects;
}

/// The loading screen of the level's "Loading_Blue" object, or null.
inline LoadingBehavior* LoadingScreen()
{
    GameObject* loading = Factory::Get() ? Factory::Get()->FindGameObjectByName("Loading_Blue") : nullptr;
    return loading ? static_cast<LoadingBehavior*>(loading->has("LoadingBehavior")) : nullptr;
}

/// Destroys what Load made at the next Factory update, and runs that update.
inline void Unload(std::vector<GameObject*>& objects)
{
    Factory* factory = Factory::Get();
    if (factory)
    {
        for (GameObject* o : objects)
            factory->DestroyGameObject(o);
        factory->Update(0.0f);
    }
    objects.clear();
}
}
