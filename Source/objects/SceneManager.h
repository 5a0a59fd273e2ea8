#pragma once

#include "core/ISystem.h"

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>

class Scene;
class Serializer;

/// The scene boxes of the world: each frame the box that holds the camera decides which scene
/// files are requested from the LevelManager and which are released.
class SceneManager : public ISystem
{
public:
    /// Reads the scene list once; the scenes are the same for every level.
    explicit SceneManager(bool editorMode = false);
    /// The one instance, or null.
    static SceneManager* Get() { return instance; }
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Start of a level: the camera's scene counts as newly entered at the next Update.
    void Init() override;
    /// Streams around the current camera's eye, unless the level does not stream.
    void Update(float dt) override;
    /// Engine end: frees every scene; the ids stay with empty entries.
    void Shutdown() override;
    std::string GetName() const override { return "SceneManager"; }

    /// Reads the "Scene" elements of the list; a scene without a "Name" is skipped.
    void ReadScenes(Serializer& reader);
    /// The scene with that id, or null.
    Scene* GetScene(unsigned id) const;
    /// The first scene in id order whose box holds the point, or null.
    Scene* FindSceneAt(const glm::vec3& point) const;
    /// The first scene in id order with that name, or null.
    Scene* FindSceneByName(const std::string& name) const;
    /// Draws the current scene in red and its relatives in blue.
    void DebugDrawCurrent() const;
    /// False in editor mode and in levels of type 2.
    bool StreamsScenes() const;
    /// One streaming step with the camera at eye: requests loads and unloads when it enters another scene.
    void StreamAround(const glm::vec3& eye);
    /// The scene that held the camera at the last step, or null.
    Scene* GetCurrentScene() const { return currentScene; }
    const std::map<unsigned, std::unique_ptr<Scene>>& GetScenes() const { return scenes; }

private:
    const bool editorMode;
    static SceneManager* instance;
    Scene* ReadScene(Serializer& reader);
    static void ReadRelatives(Serializer& reader, Scene& scene);
    void RequestLoads() const;
    void RequestUnloads(const std::map<int, std::string>& loaded) const;
    bool IsRelative(const std::string& name) const;

    int sceneCount = 0;
    std::map<unsigned, std::unique_ptr<Scene>> scenes;
    Scene* currentScene = nullptr;
    Scene* previousScene = nullptr;       // the scene for which requests were last made
};

