#include "graphics/Light.h"

#include "core/Conversions.h"
#include "graphics/ComponentFields.h"
#include "graphics/ComponentWriter.h"
#include "graphics/GraphicsManager.h"
#include "objects/GameObject.h"
#include "objects/Octree.h"
#include "objects/SpaceManager.h"
#include "objects/Transform.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
// Maps clip coordinates from -1..1 to the 0..1 of texture coordinates and depth.
const glm::mat4 Bias(glm::vec4(0.5f, 0.0f, 0.0f, 0.0f), glm::vec4(0.0f, 0.5f, 0.0f, 0.0f),
                     glm::vec4(0.0f, 0.0f, 0.5f, 0.0f), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));

// The camera's side planes fold over once its field of view passes about 90 degrees.
constexpr float WidestConeFieldOfView = 90.0f;

// The six planes of the box the orthographic depth map covers, outward normals (inside: dot + w <= 0).
void OrthoBoxPlanes(const Camera& c, float farPlane, glm::vec4 planes[6])
{
    const glm::vec3 nearPoint = c.eye + c.direction * Light::OrthoNear;
    const glm::vec3 farPoint = c.eye + c.direction * farPlane;
    const float h = Light::OrthoHalfSize;
    planes[0] = glm::vec4(-c.direction, glm::dot(c.direction, nearPoint));
    planes[1] = glm::vec4(c.direction, -glm::dot(c.direction, farPoint));
    planes[2] = glm::vec4(c.right, -glm::dot(c.right, c.eye + c.right * h));
    planes[3] = glm::vec4(-c.right, glm::dot(c.right, c.eye - c.right * h));
    planes[4] = glm::vec4(c.up, -glm::dot(c.up, c.eye + c.up * h));
    planes[5] = glm::vec4(-c.up, glm::dot(c.up, c.eye - c.up * h));
}

void AppendTriple(std::string& t, const char* key, const glm::vec3& v)
{
    t += std::string(key) + "#" + FloatToString(v.x) + "#" + FloatToString(v.y) + "#" + FloatToString(v.z) + "#";
}
}

Light::Light()
    : shadowCamera(500.0f, 0.0f, glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f))
{
}

void Light::Init()
{
    if (GraphicsManager::Get())
        GraphicsManager::Get()->AddLight(this);
    transform = owner ? static_cast<Transform*>(owner->has("Transform")) : nullptr;
    // Without a renderer and its GL context (tools, tests of other systems) no shadow pass will run.
    if (Type != 2 || !GraphicsManager::Get() || !glGenFramebuffers)
        return;
    CreateShadowMap();
    UpdateShadowCamera();
}

void Light::CreateShadowMap()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, shadowWidth, shadowHeight, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LESS);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, depthTexture, 0);
    glDrawBuffer(GL_NONE);
    // A depth-only framebuffer must not name a colour read buffer either, or strict drivers refuse it.
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        std::printf("Light::Init: FrameBuffer incomplete: 0x%x\n", status);
        std::fflush(stdout);
        std::exit(1);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Light::DeleteShadowMap()
{
    if (depthTexture)
        glDeleteTextures(1, &depthTexture);
    if (shadowFramebuffer)
        glDeleteFramebuffers(1, &shadowFramebuffer);
    depthTexture = 0;
    shadowFramebuffer = 0;
}

void Light::Terminate()
{
    if (GraphicsManager* gm = GraphicsManager::Get())
    {
        auto& lights = gm->lights;
        auto found = std::find(lights.begin(), lights.end(), this);
        if (found != lights.end())
            lights.erase(found);
    }
    // Whatever the type now is: a light whose type changed after Init still frees what it made.
    DeleteShadowMap();
    shadowCasters.clear();
    shadowNodes.clear();
}

void Light::Update(float)
{
    if (!transform)
        return;
    glm::vec3 p = transform->position;
    GameObject* parent = owner ? owner->Parent : nullptr;
    if (auto* parentTransform = parent ? static_cast<Transform*>(parent->has("Transform")) : nullptr)
        p += parentTransform->position;
    Position = glm::vec4(p, 1.0f);
}

void Light::PlaceShadowCamera()
{
    Camera& c = shadowCamera;
    c.farPlane = Far;
    c.fieldOfView = 2.0f * Cutoff;
    c.eye = glm::vec3(Position);
    c.direction = glm::vec3(Direction);
    c.target = c.eye + c.direction;
    c.up = glm::vec3(0.0f, 1.0f, 0.0f);
    c.UpdateMatrices();
    // Straight up or down the vertical gives no right vector: look along it with -z as the reference.
    if (glm::length(c.right) < 0.5f)
    {
        c.right = glm::normalize(glm::cross(c.direction, glm::vec3(0.0f, 0.0f, -1.0f)));
        c.up = glm::normalize(glm::cross(c.right, c.direction));
        c.view = glm::lookAt(c.eye, c.target, c.up);
    }
    const float h = OrthoHalfSize;
    c.projection = glm::ortho(-h, h, -h, h, OrthoNear, Far);
}

void Light::UpdateShadowCamera()
{
    shadowCasters.clear();
    shadowNodes.clear();
    if (glm::length(glm::vec3(Direction)) < 0.0001f)
        return; // no direction, no view: nothing is lit through this shadow map
    PlaceShadowCamera();
    shadowCamera.UpdateFrustum();
    // Wider cones than the camera's frustum can hold choose their casters with the depth map's own box.
    if (shadowCamera.fieldOfView - 0.5f >= WidestConeFieldOfView)
        OrthoBoxPlanes(shadowCamera, Far, shadowCamera.frustumPlanes);
    SpaceManager* spaces = SpaceManager::Get();
    if (spaces && spaces->GetRoot())
        spaces->GetRoot()->MarkVisible(shadowCamera.frustumPlanes, this);
    GraphicsManager* gm = GraphicsManager::Get();
    if (gm && gm->debugLinesOn)
        shadowCamera.DebugDrawFrustum();
    shadowMatrix = Bias * shadowCamera.projection * shadowCamera.view;
}

void Light::Deserialize(Serializer& reader)
{
    ComponentFields::ForEachChild(reader, [&](const std::string& tag) {
        if (tag == "Type")
            ComponentFields::ReadInt(reader, Type);
        else if (tag == "Position")
            ComponentFields::ReadVec4(reader, Position);
        else if (tag == "IntAmb")
            ComponentFields::ReadVec3(reader, IntAmb);
        else if (tag == "IntDif")
            ComponentFields::ReadVec3(reader, IntDif);
        else if (tag == "IntSpec")
            ComponentFields::ReadVec3(reader, IntSpec);
        else if (tag == "Direction")
            ComponentFields::ReadVec4(reader, Direction);
        else if (tag == "Exponent")
            ComponentFields::ReadFloat(reader, Exponent);
        else if (tag == "Cutoff")
            ComponentFields::ReadFloat(reader, Cutoff);
        else if (tag == "Radius")
            ComponentFields::ReadFloat(reader, Radius);
        else if (tag == "Attenuation")
            ComponentFields::ReadVec3(reader, Attenuation);
        else if (tag == "Far")
            ComponentFields::ReadFloat(reader, Far);
    });
}

void Light::Serialize(Deserializer& writer)
{
    ComponentWriter w(writer, "Light");
    w.Int("Type", Type);
    w.Vec4("Position", Position);
    w.Vec3("IntAmb", IntAmb);
    w.Vec3("IntDif", IntDif);
    w.Vec3("IntSpec", IntSpec);
    w.Vec4("Direction", Direction);
    w.Float("Exponent", Exponent);
    w.Float("Cutoff", Cutoff);
    w.Float("Radius", Radius);
    w.Vec3("Attenuation", Attenuation);
    w.Float("Far", Far);
}

std::string Light::GetEditorText()
{
    std::string t = "LightCmp#type#" + IntToString(Type) + "#";
    AppendTriple(t, "pos", glm::vec3(Position));
    AppendTriple(t, "intAmb", IntAmb);
    AppendTriple(t, "intDif", IntDif);
    AppendTriple(t, "intSpec", IntSpec);
    AppendTriple(t, "attenuation", Attenuation);
    t += "radius#" + FloatToString(Radius) + "#";
    t += "direction#" + FloatToString(Direction.x) + "#" + FloatToString(Direction.y) + "#" +
         FloatToString(Direction.z) + "#" + FloatToString(Direction.w) + "#";
    t += "exponent#" + FloatToString(Exponent) + "#";
    t += "cutoff#" + FloatToString(Cutoff) + "#";
    return t;
}

void Light::ApplyEditorText(const std::string& text, std::size_t position)
{
    std::printf("Light::ApplyEditorText\n");
    int at = static_cast<int>(position);
    std::string token;
    auto number = [&](float& v) {
        at = GetNextToken(at, token, text, "#");
        StringToFloat(token, v);
    };
    auto triple = [&](glm::vec3& v) {
        number(v.x);
        number(v.y);
        number(v.z);
    };
    while (at >= 0 && static_cast<std::size_t>(at) < text.size())
    {
        std::string key;
        at = GetNextToken(at, key, text, "#");
        if (key == "type")
        {
            at = GetNextToken(at, token, text, "#");
            StringToInt(token, Type);
        }
        else if (key == "pos")
        {
            glm::vec3 p(Position);
            triple(p);
            Position = glm::vec4(p, Position.w);
        }
        else if (key == "intAmb")
            triple(IntAmb);
        else if (key == "intDif")
            triple(IntDif);
        else if (key == "intSpec")
            triple(IntSpec);
        else if (key == "attenuation")
            triple(Attenuation);
        else if (key == "radius")
            number(Radius);
        else if (key == "exponent")
            number(Exponent);
        else if (key == "cutoff")
            number(Cutoff);
        else if (key == "direction")
        {
            number(Direction.x);
            number(Direction.y);
            number(Direction.z);
            number(Direction.w);
        }
    }
}

bool CompareLights(const Light* a, const Light* b)
{
    if (a->Type != b->Type)
    {
        if (a->Type == 2)
            return true;
        if (b->Type == 2)
            return false;
        return a->Type < b->Type;
    }
    glm::vec3 eye(0.0f);
    GraphicsManager* gm = GraphicsManager::Get();
    if (gm && !gm->cameras.empty())
        eye = gm->GetCurrentCamera().eye;
    const glm::vec3 da = glm::vec3(a->Position) - eye, db = glm::vec3(b->Position) - eye;
    return glm::dot(da, da) < glm::dot(db, db);
}
