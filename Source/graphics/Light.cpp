#include "graphics/Light.h"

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

}

Light::Light()
    : shadowCamera(500.0f, 0.0f, glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f))
{
}

void Light::Init()
{
    if (GraphicsManager::Get())
        GraphicsManager::Get()->AddLight(this);
    transform = owner ? owner->Get<Transform>() : nullptr;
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
    if (auto* parentTransform = parent ? parent->Get<Transform>() : nullptr)
        p += parentTransform->position;
    Position = glm::vec4(p, 1.0f);
}

void Light::BeginShadowWalk()
{
    // One serial a walk over all lights, so a mark left by another light's walk never matches.
    static std::uint32_t walks = 0;
    walkSerial = ++walks;
    shadowCasters.BeginWalk();
    shadowNodes.BeginWalk();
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

void Light::DeclareFields(FieldTable& fields)
{
    // The files list the fields in this order; the editor text keeps its own keys and order, without "Far",
    // and with only x, y, z of the position.
    fields.EditorKind("LightCmp");
    fields.Int("Type", &Light::Type).EditorKey("type");
    fields.Vec4("Position", &Light::Position).EditorKey("pos").EditorValues(3);
    fields.Vec3("IntAmb", &Light::IntAmb).EditorKey("intAmb");
    fields.Vec3("IntDif", &Light::IntDif).EditorKey("intDif");
    fields.Vec3("IntSpec", &Light::IntSpec).EditorKey("intSpec");
    fields.Vec4("Direction", &Light::Direction).EditorKey("direction");
    fields.Float("Exponent", &Light::Exponent).EditorKey("exponent");
    fields.Float("Cutoff", &Light::Cutoff).EditorKey("cutoff");
    fields.Float("Radius", &Light::Radius).EditorKey("radius");
    fields.Vec3("Attenuation", &Light::Attenuation).EditorKey("attenuation");
    fields.Float("Far", &Light::Far).NotInEditor();
    fields.EditorOrder({"type", "pos", "intAmb", "intDif", "intSpec", "attenuation", "radius", "direction",
                        "exponent", "cutoff"});
}

void Light::ApplyEditorText(const std::string& text, std::size_t position)
{
    std::printf("Light::ApplyEditorText\n");
    FieldsOf<Light>().ApplyEditorText(*this, text, position);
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
