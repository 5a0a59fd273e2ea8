#pragma once

#include "core/ISystem.h"
#include "graphics/Camera.h"

#include <glm/vec3.hpp>
#include <vector>

/// Draws every frame; holds the cameras and the queued debug lines.
class GraphicsManager : public ISystem
{
public:
    GraphicsManager();
    static GraphicsManager* Get() { return instance; }
    ~GraphicsManager() override;

    void Update(float) override {}
    std::string GetName() const override { return "GraphicsManager"; }

    /// Queues a world-space debug line.
    void DrawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour);
    /// The camera the frame is drawn from.
    Camera& GetCurrentCamera() { return cameras[currentCamera]; }

    std::vector<Camera> cameras{Camera{}};
    int currentCamera = 0;
    /// The queued debug lines: two points per line and the colour of each point.
    std::vector<glm::vec3> linePoints3D;
    std::vector<glm::vec3> lineColours3D;

private:
    static GraphicsManager* instance;
};

