#pragma once

#include "core/ISystem.h"

#include <glm/vec3.hpp>

#include <vector>

/// The renderer; here only its queue of world-space debug lines.
class GraphicsManager : public ISystem
{
public:
    GraphicsManager();
    ~GraphicsManager() override;
    static GraphicsManager* Get() { return instance; }

    void Update(float) override {}
    std::string GetName() const override { return "GraphicsManager"; }
    /// Queues a world-space debug line.
    void DrawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour);

    std::vector<glm::vec3> points3D;
    std::vector<glm::vec3> colours3D;

private:
    static GraphicsManager* instance;
};
