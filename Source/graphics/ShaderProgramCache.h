#pragma once

#include <list>
#include <string>

class ShaderProgram;

/// The shared shader programs, found by their two file names in either order and counted by reference.
/// Main thread only.
class ShaderProgramCache
{
public:
    ~ShaderProgramCache();

    /// The cached program of the two names in either order, or null.
    ShaderProgram* FindProgram(const std::string& first, const std::string& second) const;
    /// The cached program, or a new one built and linked from the two files; its count goes up by one.
    ShaderProgram* GetProgram(const std::string& vertex, const std::string& fragment);
    /// Gives back one reference and destroys the program at the last one. A pointer that is not
    /// cached (already destroyed, or never handed out) is left alone, so releasing twice is safe.
    void ReleaseProgram(ShaderProgram* program);
    /// Rebuilds every cached program whose shader files were reloaded, in cache order.
    void ReloadAll();
    /// Destroys every program still cached (shut-down).
    void Clear();

    bool IsEmpty() const { return programs.empty(); }
    size_t Size() const { return programs.size(); }

private:
    std::list<ShaderProgram*> programs;
};
