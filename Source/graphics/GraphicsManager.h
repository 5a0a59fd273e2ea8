#pragma once

#include "core/ISystem.h"
#include "graphics/GraphicsTaskQueue.h"
#include "graphics/ShaderProgramCache.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

class ShaderProgram;

/// Placeholder of the renderer: it holds the GPU upload queue and the shader-program cache
/// and passes the calls of other systems on to them.
class GraphicsManager : public ISystem
{
public:
    GraphicsManager();
    ~GraphicsManager() override;

    void Update(float) override {}
    void Shutdown() override { programCache.Clear(); }
    std::string GetName() const override { return "GraphicsManager"; }

    static GraphicsManager* Instance();

    void AddTask(const GraphicsTask& task) { taskQueue.AddTask(task); }
    void ProcessTask() { taskQueue.ProcessTask(); }
    bool AreTasksPending() const { return taskQueue.AreTasksPending(); }

    ShaderProgram* FindProgram(const std::string& first, const std::string& second) const
    {
        return programCache.FindProgram(first, second);
    }
    ShaderProgram* GetProgram(const std::string& vertex, const std::string& fragment)
    {
        return programCache.GetProgram(vertex, fragment);
    }
    void ReleaseProgram(ShaderProgram* program) { programCache.ReleaseProgram(program); }

    /// Queues a world-space debug line: both ends, and the colour once per end.
    void DrawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour)
    {
        linePoints3D.push_back(from);
        linePoints3D.push_back(to);
        lineColours3D.push_back(colour);
        lineColours3D.push_back(colour);
    }

    std::vector<glm::vec3> linePoints3D;
    std::vector<glm::vec3> lineColours3D;
    GraphicsTaskQueue taskQueue;
    ShaderProgramCache programCache;
};
