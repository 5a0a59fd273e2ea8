#pragma once

#include "core/ISystem.h"

#include <list>
#include <map>
#include <string>

class Camera;
class RenderableBase;
class ShaderProgram;

/// The renderer on the main thread: render list, program cache and current camera.
class GraphicsManager : public ISystem
{
public:
    GraphicsManager();
    ~GraphicsManager() override;
    /// The one manager, or null.
    static GraphicsManager* Get();

    void Update(float) override {}
    std::string GetName() const override { return "GraphicsManager"; }

    /// Appends a renderable to the render list.
    void AddRenderable(RenderableBase* renderable);
    /// Removes the renderable's first entry from the render list.
    void RemoveRenderable(RenderableBase* renderable);
    /// Finds or creates the linked program of the pair and counts a reference to it.
    ShaderProgram* GetProgram(const std::string& vertexName, const std::string& fragmentName);
    /// Gives back one reference; the last one destroys the program.
    void ReleaseProgram(ShaderProgram* program);

    Camera* currentCamera = nullptr;
    std::list<RenderableBase*> renderList;

private:
    std::map<std::string, ShaderProgram*> programs;
};
