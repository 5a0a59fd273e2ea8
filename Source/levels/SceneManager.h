#pragma once

#include "core/ISystem.h"

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <string>

/// Placeholder of one scene of the scene list: its name, id and offset.
struct Scene
{
    std::string name;
    unsigned id = 0;
    glm::vec3 offset{0.0f, 0.0f, 0.0f};
};

/// Placeholder of the scene manager: the scenes by id.
class SceneManager : public ISystem
{
public:
    SceneManager();
    ~SceneManager() override;
    static SceneManager* Get();

    void Update(float) override {}
    std::string GetName() const override { return "SceneManager"; }

    /// The scene with that id, or null.
    Scene* GetScene(unsigned id) const;
    /// Adds a scene (the scene list reader's job).
    void AddScene(const Scene& scene);

private:
    std::map<unsigned, std::unique_ptr<Scene>> scenes;
    static SceneManager* instance;
};
