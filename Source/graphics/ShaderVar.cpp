#include "graphics/ShaderVar.h"

#include "graphics/ShaderProgram.h"
#include "graphics/Texture.h"
#include "objects/Deserializer.h"
#include "objects/ResourcesManager.h"

#include <GL/glew.h>

int ShaderVar::GetLocation(ShaderProgram* program)
{
    location = program ? glGetUniformLocation(program->GetProgramId(), name.c_str()) : -1;
    return location;
}

void FloatShaderVar::Upload() { glUniform1f(location, value); }
void IntShaderVar::Upload() { glUniform1i(location, value); }
void Vec2ShaderVar::Upload() { glUniform2f(location, x, y); }
void Vec3ShaderVar::Upload() { glUniform3f(location, x, y, z); }

void FloatShaderVar::Serialize(Deserializer& w)
{
    w.AddSiblingElement("float");
    w.WriteStringAttribute("name", name);
    w.WriteFloatAttribute("float", value);
}

void IntShaderVar::Serialize(Deserializer& w)
{
    w.AddSiblingElement("int");
    w.WriteStringAttribute("name", name);
    w.WriteIntAttribute("int", value);
}

void Vec2ShaderVar::Serialize(Deserializer& w)
{
    w.AddSiblingElement("vec2");
    w.WriteStringAttribute("name", name);
    w.WriteFloatAttribute("X", x);
    w.WriteFloatAttribute("Y", y);
}

void Vec3ShaderVar::Serialize(Deserializer& w)
{
    w.AddSiblingElement("vec3");
    w.WriteStringAttribute("name", name);
    w.WriteFloatAttribute("X", x);
    w.WriteFloatAttribute("Y", y);
    w.WriteFloatAttribute("Z", z);
}

TextureShaderVar::TextureShaderVar(const std::string& name, const std::string& fileName)
    : ShaderVar(name), fileName(fileName)
{
    if (ResourcesManager::instance)
        texture = static_cast<Texture*>(ResourcesManager::instance->GetAsset(ASSET_TEXTURE, fileName));
}

TextureShaderVar::~TextureShaderVar()
{
    if (ResourcesManager::instance)
        ResourcesManager::instance->ReleaseAsset(fileName);
}

void TextureShaderVar::Upload()
{
    if (ResourcesManager::instance && (!texture || texture->isDefault || texture->replaced))
    {
        auto* found = static_cast<Texture*>(ResourcesManager::instance->FindAsset(fileName));
        if (found && found->uploaded)
            texture = found;
    }
    glActiveTexture(GL_TEXTURE0 + textureUnit);
    glBindTexture(GL_TEXTURE_2D, texture ? texture->glName : 0);
    glUniform1i(location, textureUnit);
    ++textureUnit;
}
