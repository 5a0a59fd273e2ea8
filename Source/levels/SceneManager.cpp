/*
 * Owns the scenes by id and hands out plain pointers to them.
 */
#include "levels/SceneManager.h"

SceneManager* SceneManager::instance = nullptr;

SceneManager::SceneManager() { instance = this; }

SceneManager::~SceneManager()
{
    if (instance == this)
        instance = nullptr;
}

SceneManager* SceneManager::Get() { return instance; }

Scene* SceneManager::GetScene(unsigned id) const
{
    const auto found = scenes.find(id);
    return found == scenes.end() ? nullptr : found->second.get();
}

// Stores a copy; an existing scene with that id is destroyed, which ends the life of pointers
// GetScene gave for it.
void SceneManager::AddScene(const Scene& scene) { scenes[scene.id] = std::make_unique<Scene>(scene); }
