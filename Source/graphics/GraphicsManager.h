#pragma once

#include "core/ISystem.h"
#include "graphics/Camera.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

class PlatformWindow;

/// The renderer's fog and sun block, written directly by other subsystems.
struct FogSettings
{
    glm::vec3 fogColor{0.42f, 0.63f, 0.75f};
    glm::vec3 sunColor{0.6f, 0.9f, 1.0f};
    glm::vec3 sunDirection{-1.0f, -0.5f, 0.0f};
    float minFogDistance = 10.0f;
    float maxFogDistance = 600.0f;
};

/// The renderer (main thread). Stand-in until its owner's version lands: it makes the GL context current on the
/// window and clears each frame.
class GraphicsManager : public ISystem
{
public:
    /// The one instance, or null.
    static GraphicsManager* Get();
    GraphicsManager(PlatformWindow* window, void* instanceHandle);
    ~GraphicsManager() override;

    void Update(float) override;
    std::string GetName() const override { return "GraphicsManager"; }

    /// Runs at most one queued GPU upload.
    void ProcessTask() {}

    /// Queues a world-space debug line for this frame.
    void DrawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour);
    /// The camera the frame is drawn from.
    Camera& GetCurrentCamera() { return camera; }

    FogSettings fog;
    std::vector<glm::vec3> linePoints3D;
    std::vector<glm::vec3> lineColours3D;

private:
    PlatformWindow* window = nullptr;
    void* context = nullptr;
    Camera camera;
};

