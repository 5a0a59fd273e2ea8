/*
 * Shares shader programs between users through a list searched by file names. GetProgram finds or
 * builds a program and counts the user; ReleaseProgram takes the count down and deletes at zero.
 * Each GetProgram therefore needs one matching ReleaseProgram.
 */
#include "graphics/ShaderProgramCache.h"

#include "graphics/ShaderProgram.h"

#include <algorithm>
#include <cstdio>

ShaderProgramCache::~ShaderProgramCache()
{
    Clear();
}

ShaderProgram* ShaderProgramCache::FindProgram(const std::string& first, const std::string& second) const
{
    for (ShaderProgram* program : programs)
    {
        const std::string& vertex = program->GetVertexName();
        const std::string& fragment = program->GetFragmentName();
        if ((vertex == first && fragment == second) || (vertex == second && fragment == first))
            return program;
    }
    return nullptr;
}

ShaderProgram* ShaderProgramCache::GetProgram(const std::string& vertex, const std::string& fragment)
{
    ShaderProgram* program = FindProgram(vertex, fragment);
    if (!program)
    {
        program = new ShaderProgram();
        program->AttachShader(vertex);
        program->AttachShader(fragment);
        // AttachShader links quietly, so this repeat is what shows a linker error. The program is
        // cached even if it fails.
        program->Link(true);
        programs.push_back(program);
    }
    // A new program starts at 0, so its first user brings it to 1.
    program->AddReference();
    return program;
}

void ShaderProgramCache::ReleaseProgram(ShaderProgram* program)
{
    if (!program)
        return;
    // Compares pointer values only, so a program that was already deleted is not dereferenced.
    auto found = std::find(programs.begin(), programs.end(), program);
    if (found == programs.end())
    {
        std::printf("ReleaseProgram: program not in the cache\n");
        return;
    }
    if (program->RemoveReference() <= 0)
    {
        programs.erase(found);
        delete program;
    }
}

void ShaderProgramCache::ReloadAll()
{
    for (ShaderProgram* program : programs)
        program->Reload();
}

void ShaderProgramCache::Clear()
{
    // Ignores the reference counts; pointers still held by users dangle afterwards.
    for (ShaderProgram* program : programs)
        delete program;
    programs.clear();
}
