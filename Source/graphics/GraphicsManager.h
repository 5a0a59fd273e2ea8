#pragma once

#include "core/ISystem.h"
#include "graphics/Camera.h"

#include <glm/vec3.hpp>

#include <list>
#include <map>
#include <string>
#include <vector>

class RenderableBase;
class ShaderProgram;

/// Draws every frame; holds the cameras, the render list, the program cache and the queued debug lines.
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
    /// Appends a renderable to the render list.
    void AddRenderable(RenderableBase* renderable);
    /// Removes the renderable's first entry from the render list.
    void RemoveRenderable(RenderableBase* renderable);
    /// Finds or creates the linked program of the pair and counts a reference to it.
    ShaderProgram* GetProgram(const std::string& vertexName, const std::string& fragmentName);
    /// Gives back one reference; the last one destroys the program.
    void ReleaseProgram(ShaderProgram* program);

    std::vector<Camera> cameras{Camera{}};
    int currentCamera = 0;
    std::list<RenderableBase*> renderList;

private:
    static GraphicsManager* instance;
    std::vector<glm::vec3> linePoints3D;
    std::vector<glm::vec3> lineColours3D;
    std::map<std::string, ShaderProgram*> programs;
};

