#include "graphics/Renderable.h"

#include "core/ObjectAllocatorRegistry.h"
#include "graphics/Camera.h"
#include "graphics/ComponentWriter.h"
#include "graphics/GraphicsManager.h"
#include "graphics/RenderableHUD.h"
#include "graphics/ShaderProgram.h"
#include "graphics/Texture.h"
#include "graphics/FloatShaderVar.h"
#include "graphics/IntShaderVar.h"
#include "graphics/ShaderData.h"
#include "graphics/TextureShaderVar.h"
#include "graphics/Vec2ShaderVar.h"
#include "graphics/Vec3ShaderVar.h"
#include "objects/AssetType.h"
#include "objects/Deserializer.h"
#include "objects/ResourcesManager.h"
#include "objects/Serializer.h"
#include "objects/Transform.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <iostream>
#include <sstream>

namespace
{
// Editor numbers: values this close to 0 are written as 0.
std::string EditorNumber(float v)
{
    if (v > -0.0001f && v < 0.0001f)
        v = 0.0f;
    std::ostringstream s;
    s << v;
    return s.str();
}

// The next "#"-separated token from position; position moves past the separator.
std::string NextToken(const std::string& text, std::size_t& position)
{
    if (position >= text.size())
        return "";
    std::size_t end = text.find('#', position);
    if (end == std::string::npos)
        end = text.size();
    std::string token = text.substr(position, end - position);
    position = end + 1;
    return token;
}

float ToFloat(const std::string& s)
{
    std::istringstream in(s);
    float v = 0.0f;
    in >> v;
    return v;
}

ShaderVar* MakeValueVar(Serializer& reader, const std::string& tag, const std::string& name)
{
    if (tag == "float")
    {
        auto* v = new FloatShaderVar(name);
        reader.ReadFloatAttribute("float", v->value);
        return v;
    }
    if (tag == "int")
    {
        auto* v = new IntShaderVar(name);
        reader.ReadIntAttribute("int", v->value);
        return v;
    }
    if (tag == "vec2")
    {
        auto* v = new Vec2ShaderVar(name);
        reader.ReadVec2(v->x, v->y);
        return v;
    }
    if (tag == "vec3")
    {
        auto* v = new Vec3ShaderVar(name);
        reader.ReadVec3(v->x, v->y, v->z);
        return v;
    }
    return nullptr;
}
}

Renderable::~Renderable() { DeleteVariables(); }

void Renderable::Init() { CommonInit(false); }

void Renderable::Terminate()
{
    CommonTerminate();
    DeleteVariables();
}

void Renderable::Update(float) { CommonUpdate(); }

void Renderable::DeleteVariables()
{
    for (ShaderVar* v : variables)
        delete v;
    variables.clear();
}

void Renderable::Deserialize(Serializer& reader)
{
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string tag;
        reader.GetElementName(tag);
        std::string value;
        if (tag == "Mesh")
        {
            reader.ReadString(value);
            RequestMesh(value);
        }
        else if (tag == "VertShader")
            reader.ReadString(vertexShaderName);
        else if (tag == "FragShader")
            reader.ReadString(fragmentShaderName);
        else if (tag == "ShaderData")
        {
            reader.ReadString(shaderDataName);
            LoadShaderData();
        }
        else if (tag != "Texture" && !tag.empty())
            ReadShaderVarOverride(reader, tag);
    } while (reader.Next());
    reader.Leave();
}

void Renderable::ReadShaderVarOverride(Serializer& reader, const std::string& tag)
{
    std::string name;
    reader.GetNameAttribute(name);
    auto old = variables.begin();
    while (old != variables.end() && (*old)->name != name)
        ++old;
    if (old == variables.end())
        return;
    ShaderVar* made = MakeValueVar(reader, tag, name);
    if (!made)
        return;
    made->overridden = true;
    delete *old;
    variables.erase(old);
    variables.push_back(made);
}

void Renderable::LoadShaderData()
{
    DeleteVariables();
    for (auto& v : ReadShaderData(shaderDataName))
        variables.push_back(v.release());
}

void Renderable::Serialize(Deserializer& writer)
{
    ComponentWriter w(writer, "Renderable");
    w.String("Mesh", meshName);
    w.String("Texture", textureName);
    w.String("VertShader", vertexShaderName);
    w.String("FragShader", fragmentShaderName);
    w.String("ShaderData", shaderDataName);
    // Each overridden variable follows as a sibling of the last field.
    for (ShaderVar* v : variables)
        if (v->overridden)
            v->Serialize(writer);
}

std::string Renderable::GetEditorText()
{
    std::string t = "Renderable#mesh#" + meshName + "#texture#" + textureName + "#vshader#" + vertexShaderName +
                    "#fshader#" + fragmentShaderName + "#";
    auto triple = [&](const char* key, const glm::vec3& v) {
        t += std::string(key) + "#" + EditorNumber(v.x) + "#" + EditorNumber(v.y) + "#" + EditorNumber(v.z) + "#";
    };
    triple("diffuse", Diffuse);
    triple("ambient", Ambient);
    triple("specular", Specular);
    t += "shininess#" + EditorNumber(Shininess) + "#";
    return t;
}

void Renderable::ApplyEditorText(const std::string& text, std::size_t position)
{
    NextToken(text, position);
    std::cout << "renderable, i: " << position << "\n" << "data: " << text << "\n";
    auto readTriple = [&](glm::vec3& v) {
        v.x = ToFloat(NextToken(text, position));
        v.y = ToFloat(NextToken(text, position));
        v.z = ToFloat(NextToken(text, position));
    };
    while (position < text.size())
    {
        std::string key = NextToken(text, position);
        if (key == "mesh" || key == "texture")
        {
            std::cout << (key == "mesh" ? "CHANGING mesh " : "CHANGING texture ") << position << "\n";
            std::string value = NextToken(text, position);
            std::string& current = key == "mesh" ? meshName : textureName;
            if (value == current)
                continue;
            if (ResourcesManager* resources = ResourcesManager::Get())
                resources->ReleaseAsset(current);
            if (key == "mesh")
                RequestMesh(value);
            else
                RequestTexture(value);
        }
        else if (key == "vshader" || key == "fshader")
        {
            std::cout << (key == "vshader" ? "CHANGING vshader " : "CHANGING fshader ") << position << "\n";
            std::string value = NextToken(text, position);
            // Programs are GL objects: the change is recorded and applied by the next main-thread Update.
            const std::string& current = key == "vshader" ? vertexShaderName : fragmentShaderName;
            std::string& pending = key == "vshader" ? pendingVertexShader : pendingFragmentShader;
            if (value != current)
            {
                pending = value;
                programDirty = true;
            }
        }
        else if (key == "diffuse")
        {
            std::cout << "CHANGING diff " << position << "\n";
            readTriple(Diffuse);
        }
        else if (key == "ambient")
        {
            std::cout << "CHANGING AMBIENT " << position << "\n";
            readTriple(Ambient);
        }
        else if (key == "specular")
        {
            std::cout << "CHANGING spec " << position << "\n";
            readTriple(Specular);
        }
        else if (key == "shininess")
        {
            std::cout << "CHANGING shininess " << position << "\n";
            Shininess = ToFloat(NextToken(text, position));
        }
    }
    std::cout << "RENDERABLE AFTER CHANGE: " << GetEditorText() << "\n";
}

void Renderable::GetUniformLocations()
{
    mvpLoc = mvLoc = normalMatrixLoc = pLoc = vLoc = mLoc = -1;
    depthSubroutine = standardSubroutine = GL_INVALID_INDEX;
    if (!program)
        return;
    unsigned int id = program->GetGLName();
    if (GLEW_ARB_shader_subroutine || GLEW_VERSION_4_0)
    {
        depthSubroutine = glGetSubroutineIndex(id, GL_FRAGMENT_SHADER, "depthSubroutine");
        standardSubroutine = glGetSubroutineIndex(id, GL_FRAGMENT_SHADER, "standardSubroutine");
    }
    struct Named
    {
        const char* name;
        int* location;
    };
    const Named matrices[] = {{"MVP", &mvpLoc}, {"MV", &mvLoc}, {"P", &pLoc}, {"V", &vLoc}, {"M", &mLoc},
                              {"NormalMatrix", &normalMatrixLoc}, {"NormalMatrix3x3", &normalMatrixLoc}};
    for (ShaderVar* v : variables)
    {
        bool matrix = false;
        for (const Named& m : matrices)
            if (v->name == m.name)
            {
                *m.location = glGetUniformLocation(id, m.name);
                matrix = true;
            }
        if (!matrix)
            v->GetLocation(program);
    }
}

void Renderable::SetUniforms(Camera* camera, bool depthPass)
{
    TextureShaderVar::ResetTextureUnits();
    const glm::mat4& M = transform->worldMatrix;
    const glm::mat4& V = camera->view;
    const glm::mat4& P = camera->projection;
    glm::mat4 MV = V * M;
    glm::mat4 MVP = P * MV;
    // The inverse of MV, not transposed: shaders multiply it from the left (n * NormalMatrix).
    glm::mat3 normalMatrix = glm::mat3(glm::inverse(MV));
    if (mvpLoc != -1)
        glUniformMatrix4fv(mvpLoc, 1, GL_FALSE, glm::value_ptr(MVP));
    if (mvLoc != -1)
        glUniformMatrix4fv(mvLoc, 1, GL_FALSE, glm::value_ptr(MV));
    if (normalMatrixLoc != -1)
        glUniformMatrix3fv(normalMatrixLoc, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    if (pLoc != -1)
        glUniformMatrix4fv(pLoc, 1, GL_FALSE, glm::value_ptr(P));
    if (vLoc != -1)
        glUniformMatrix4fv(vLoc, 1, GL_FALSE, glm::value_ptr(V));
    if (mLoc != -1)
        glUniformMatrix4fv(mLoc, 1, GL_FALSE, glm::value_ptr(M));
    unsigned int subroutine = depthPass && depthSubroutine != GL_INVALID_INDEX ? depthSubroutine : standardSubroutine;
    if (subroutine != GL_INVALID_INDEX)
        glUniformSubroutinesuiv(GL_FRAGMENT_SHADER, 1, &subroutine);
    BindDefaultTexture();
    for (ShaderVar* v : variables)
        v->Upload();
}

void Renderable::BindDefaultTexture()
{
    // A sampler the ShaderData file left out reads unit 0: give it the default texture, not a stale one.
    ResourcesManager* resources = ResourcesManager::Get();
    auto* fallback = resources ? static_cast<Texture*>(resources->GetDefaultAsset(TextureAsset)) : nullptr;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fallback ? fallback->GetGLName() : 0);
}

void Renderable::Draw(Camera* camera, bool depthPass) { SharedDraw(camera, depthPass); }
