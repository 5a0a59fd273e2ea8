#pragma once

#include <memory>
#include <string>
#include <vector>

class ShaderVar;

using ShaderVarList = std::vector<std::unique_ptr<ShaderVar>>;

/// Reads a shader-data file of the ShaderData folder: one typed element per uniform, in file order.
/// A missing or unreadable file gives an empty list. Makes no GL call (textures are only requested).
ShaderVarList ReadShaderData(const std::string& fileName);
