/*
 * Holds a mesh, a texture and a shader setup whose uniforms are listed by a ShaderData file, and
 * prepares them for drawing. LoadShaderData fills the variables list, override elements replace
 * entries in it, GetUniformLocations resolves the entries in the program, and SetUniforms uploads
 * the matrices and then the variables. A matrix is uploaded only if the list names it. The list
 * owns its ShaderVar objects.
 */
#include "graphics/Renderable.h"

#include "core/ObjectAllocatorRegistry.h"
#include "graphics/Camera.h"
#include "objects/ComponentWriter.h"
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
// The next "#"-separated token from position; position moves past the separator.
std::string NextToken(const std::string& text, std::size_t& position)
{
    if (position >= text.size())
        return "";
    std::size_t end = text.find('#', position);
    if (end == std::string::npos)
        end = text.size();
    std::string token = text.substr(position, end - position);
    // For "cube#wood" the first call returns "cube" and moves position to 5. After the last token
    // position lies past the end, so further calls return an empty string.
    position = end + 1;
    return token;
}

// The tag picks the type and the value is read from the reader's current element. The caller owns
// the result; any other tag gives null.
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

// Clearing the list after the deletes lets this run twice, as it does when Terminate is followed
// by the destructor.
void Renderable::DeleteVariables()
{
    for (ShaderVar* v : variables)
        delete v;
    variables.clear();
}

void Renderable::DeclareFields(FieldTable& fields)
{
    using R = Renderable;
    fields.EditorKind("Renderable");
    // An edit naming what is already there changes nothing (no reload, no program swap).
    fields.Text<R>("Mesh", [](const R& r) { return r.meshName; }, [](R& r, const std::string& v) { r.RequestMesh(v); },
                   [](R& r, const std::string& v) {
                       if (v != r.meshName)
                           r.ReplaceMesh(v);
                   })
        .EditorKey("mesh");
    fields.Text<R>("Texture", [](const R& r) { return r.textureName; }, nullptr,
                   [](R& r, const std::string& v) {
                       if (v != r.textureName)
                           r.ReplaceTexture(v);
                   })
        .EditorKey("texture");
    DeclareShaderFiles<R>(fields);
    // Declares one shader name for the editor only. The inner lambdas copy the member pointer and
    // the vertex flag, so they do not depend on locals of this call.
    auto shaderEdit = [&fields](const char* element, const char* key, auto name, bool vertex) {
        fields.Text<R>(element, [name](const R& r) { return r.*name; }, nullptr,
                       [name, vertex](R& r, const std::string& v) {
                           if (v != r.*name)
                               r.RequestShader(vertex, v);
                       })
            .EditorKey(key)
            .NotInFile();
    };
    shaderEdit("VertShader", "vshader", &R::vertexShaderName, true);
    shaderEdit("FragShader", "fshader", &R::fragmentShaderName, false);
    // The declared variables are loaded as part of reading this field, because an override whose
    // name is not in the list yet would be dropped.
    fields.String<R>("ShaderData", &R::shaderDataName).NotInEditor().OnRead([](Component& c) {
        static_cast<R&>(c).LoadShaderData();
    });
    // Every other element overrides a declared variable; the overridden ones follow the fields.
    fields.Elements<R>(
        {}, [](R& r, Serializer& reader, const std::string& tag) { r.ReadShaderVarOverride(reader, tag); },
        [](const R& r, ComponentWriter& w) {
            w.Siblings([&r](Deserializer& writer) {
                for (ShaderVar* v : r.variables)
                    if (v->overridden)
                        v->Serialize(writer);
            });
        });
    DeclareColours<R>(fields, false);
    DeclareShininess<R>(fields, false);
}

// Swaps the declared variable of the same name for one holding the element's value. An unknown
// name or an unsupported tag leaves the list as it was, which is why the new variable is made
// before the old one is deleted. The replacement goes to the end, so the order of the list
// changes.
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
    // The old list goes first, overrides included. Each release below passes ownership from the
    // smart pointer to the raw list.
    DeleteVariables();
    for (auto& v : ReadShaderData(shaderDataName))
        variables.push_back(v.release());
}

void Renderable::ApplyEditorText(const std::string& text, std::size_t position)
{
    // The token at position is passed over, so the field table starts with the one after it.
    NextToken(text, position);
    std::cout << "renderable, i: " << position << "\n" << "data: " << text << "\n";
    FieldsOf<Renderable>().ApplyEditorText(*this, text, position);
    std::cout << "RENDERABLE AFTER CHANGE: " << GetEditorText() << "\n";
}

void Renderable::GetUniformLocations()
{
    // Resetting first keeps locations of an earlier program from being used when there is no
    // program or a name is no longer listed.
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
    // Matrix names are resolved into the members that SetUniforms tests; other variables look up
    // their own location. Both normal matrix names share one member, so a shader may use either.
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
    // Products apply from right to left: M takes a point to world space, V to view space and P to
    // clip space.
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
    // A depth pass without its own subroutine falls back to the standard one, and with neither
    // nothing is set. The choice is made on every call because OpenGL forgets subroutine
    // selections whenever a program is made current.
    unsigned int subroutine = depthPass && depthSubroutine != GL_INVALID_INDEX ? depthSubroutine : standardSubroutine;
    if (subroutine != GL_INVALID_INDEX)
        glUniformSubroutinesuiv(GL_FRAGMENT_SHADER, 1, &subroutine);
    // Must come before the variables upload; afterwards it would replace a texture they had bound
    // on unit 0.
    BindDefaultTexture();
    for (ShaderVar* v : variables)
        v->Upload();
}

void Renderable::BindDefaultTexture()
{
    // A sampler the ShaderData file left out reads unit 0: give it the default texture, not a stale one.
    ResourcesManager* resources = ResourcesManager::Get();
    // Without a resources manager or a default texture, unit 0 gets texture 0, which still removes
    // whatever an earlier draw left there.
    auto* fallback = resources ? static_cast<Texture*>(resources->GetDefaultAsset(TextureAsset)) : nullptr;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fallback ? fallback->GetGLName() : 0);
}

void Renderable::Draw(Camera* camera, bool depthPass) { SharedDraw(camera, depthPass); }
