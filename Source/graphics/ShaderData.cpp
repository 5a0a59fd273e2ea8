/*
 * Turns a shader-data XML file into a list of typed uniform variables. ReadShaderData walks the
 * sibling elements, and MakeVariable picks the class from each element's tag and fills in the
 * value from its attributes. Elements that cannot be used are reported on standard output and
 * skipped, so one bad entry does not cost the rest of the list.
 */
#include "graphics/ShaderData.h"

#include "graphics/FloatShaderVar.h"
#include "graphics/IntShaderVar.h"
#include "graphics/Mat3x3ShaderVar.h"
#include "graphics/Mat4x4ShaderVar.h"
#include "graphics/TextureShaderVar.h"
#include "graphics/Vec2ShaderVar.h"
#include "graphics/Vec3ShaderVar.h"
#include "objects/Asset.h"
#include "objects/XMLSerializer.h"

#include <cstdio>
#include <fstream>

namespace
{
// Reads from the element the reader currently stands on, so it must run before Next moves on. A
// "vec2" element with X 0.5 and Y 2 becomes a Vec2ShaderVar holding x = 0.5 and y = 2. The matrix
// types read no value from the file, just the name. An unknown tag gives null.
std::unique_ptr<ShaderVar> MakeVariable(XMLSerializer& reader, const std::string& tag, const std::string& name)
{
    if (tag == "Matrix4x4")
        return std::make_unique<Mat4x4ShaderVar>(name);
    if (tag == "Matrix3x3")
        return std::make_unique<Mat3x3ShaderVar>(name);
    if (tag == "float")
    {
        auto variable = std::make_unique<FloatShaderVar>(name);
        reader.ReadFloatAttribute("float", variable->value);
        return variable;
    }
    if (tag == "int")
    {
        auto variable = std::make_unique<IntShaderVar>(name);
        reader.ReadIntAttribute("int", variable->value);
        return variable;
    }
    if (tag == "vec2")
    {
        auto variable = std::make_unique<Vec2ShaderVar>(name);
        reader.ReadFloatAttribute("X", variable->x);
        reader.ReadFloatAttribute("Y", variable->y);
        return variable;
    }
    if (tag == "vec3")
    {
        auto variable = std::make_unique<Vec3ShaderVar>(name);
        reader.ReadFloatAttribute("X", variable->x);
        reader.ReadFloatAttribute("Y", variable->y);
        reader.ReadFloatAttribute("Z", variable->z);
        return variable;
    }
    if (tag == "Texture")
    {
        auto variable = std::make_unique<TextureShaderVar>(name);
        std::string file;
        reader.ReadStringAttribute("string", file);
        variable->SetTexture(file);
        return variable;
    }
    std::printf("Not valid type %s\n", tag.c_str());
    return nullptr;
}
}

ShaderVarList ReadShaderData(const std::string& fileName)
{
    ShaderVarList variables;
    const std::string path = ShaderDataFolder() + fileName;
    // A missing file is reported on standard output only, not with the XML reader's box.
    if (!std::ifstream(path))
    {
        std::printf("No element found at route: %s\n", path.c_str());
        return variables;
    }
    XMLSerializer reader(path);
    if (reader.HasError())
    {
        std::printf("No element found at route: %s\n", path.c_str());
        return variables;
    }
    // The body runs before the first Next, because the reader already stands on an element once it
    // is opened; a plain while loop on Next would skip that one.
    do
    {
        std::string tag, name;
        reader.GetElementName(tag);
        reader.GetNameAttribute(name);
        // An empty tag means there is no element here, which ends the walk and keeps what was read
        // so far.
        if (tag.empty())
            break;
        if (name.empty())
        {
            std::printf("Missing name in %s\n", tag.c_str());
            // In a do-while loop, continue jumps to the condition, so Next still advances and the
            // loop cannot stick on this element.
            continue;
        }
        // Null for an unknown tag is dropped, so the list holds no null entries and may be shorter
        // than the file.
        if (auto variable = MakeVariable(reader, tag, name))
            variables.push_back(std::move(variable));
    } while (reader.Next());
    return variables;
}
