#pragma once

#include "core/ISystem.h"
#include "graphics/GraphicsTaskQueue.h"
#include "graphics/ShaderProgramCache.h"

#include <string>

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

    GraphicsTaskQueue taskQueue;
    ShaderProgramCache programCache;
};
