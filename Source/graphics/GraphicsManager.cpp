/*
 * Sets the renderer up, takes in what a frame draws and tears it all down. Construction publishes
 * the instance, answers SceneView, registers component creators and, in the window constructor,
 * makes the GL context that Init needs for its state, targets, programs and line buffers. Callers
 * then fill the render, HUD, light, laser and line lists that the frame's passes read. Shutdown
 * frees GPU objects but keeps the context; the destructor repeats those releases before deleting
 * the context, so the screen programs, targets and quad are nulled as they are freed.
 */
#include "graphics/GraphicsManager.h"

#include "core/ConfigFile.h"
#include "core/Engine.h"
#include "core/WindowManager.h"
#include "graphics/DeferredLighting.h"
#include "graphics/Glow.h"
#include "graphics/HUD.h"
#include "graphics/Light.h"
#include "graphics/Mesh.h"
#include "graphics/Render.h"
#include "graphics/Renderable.h"
#include "graphics/RenderableBillboard.h"
#include "graphics/RenderableColumn.h"
#include "graphics/RenderableHUD.h"
#include "graphics/RenderableMultiTex.h"
#include "graphics/RenderableMultiTexLight.h"
#include "graphics/RenderableShoot.h"
#include "graphics/RenderableSkybox.h"
#include "graphics/RenderableSpecNorm.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "graphics/ShaderProgram.h"
#include "particles/ParticleSysRenderable.h"
#include "objects/ComponentCreatorType.h"
#include "objects/Factory.h"
#include "objects/ResourcesManager.h"
#include "objects/SceneView.h"
#include "platform/GLContext.h"
#include "platform/MessageBox.h"
#include "platform/PlatformWindow.h"

#include <GL/glew.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
GraphicsManager* graphicsInstance = nullptr;

template <typename T>
void Register(const char* name)
{
    Factory* factory = Factory::Get();
    // Without a Factory nothing can take the creator, so none is allocated and the renderer can
    // still be built alone.
    if (!factory)
        return;
    auto* creator = new ComponentCreatorType<T>();
    // The first creator registered under a name wins; a refused one stays with us.
    if (!factory->AddComponentCreator(name, creator))
        delete creator;
}

bool EngineFullScreen() { return Engine::Get() && Engine::Get()->fullScreen; }

// Keeps the list in CompareRenderables order with one comparison when the new item does not belong
// before the last one. If the order were by number, adding 7 to 1, 3, 5 just appends, while adding
// 2 gives 1, 3, 5, 2 and causes a sort. std::list::sort is stable, so equal items keep the order
// in which they were added.
template <typename List, typename T>
void AppendSorted(List& list, T* item)
{
    bool ordered = list.empty() || !CompareRenderables(item, list.back());
    list.push_back(item);
    if (!ordered)
        list.sort([](const auto* a, const auto* b) { return CompareRenderables(a, b); });
}
}

GraphicsManager* GraphicsManager::Get() { return graphicsInstance; }

GraphicsManager::GraphicsManager(PlatformWindow* window_, void* instanceHandle_, bool editorMode)
    : GraphicsManager(WithoutContext, editorMode)
{
    // The delegated constructor has already run, so the instance and the creators are in place;
    // window must be set before CreateContext, which reads it.
    window = window_;
    instanceHandle = instanceHandle_;
    CreateContext();
}

namespace
{
/// The scenes stream around this renderer's camera and outline their boxes with its debug lines.
void AnswerSceneView(GraphicsManager& graphics)
{
    // Both answers hold a reference to this renderer and must not outlive it, which is why the
    // destructor resets SceneView. The eye is looked up at each call, so it follows a change of
    // currentCamera.
    SceneView& view = SceneView::Get();
    view.eye = [&graphics] { return graphics.GetCurrentCamera().eye; };
    view.line = [&graphics](const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour) {
        graphics.DrawLine(from, to, colour);
    };
}
}

Camera GraphicsManager::StartCamera(bool editorMode)
{
    return Camera(10001.0f, 60.0f, glm::vec3(180.0f, 238.0f, 259.0f), glm::vec3(179.04285f, 237.938f, 258.71689f),
                  glm::vec3(0.0f, 1.0f, 0.0f), editorMode);
}

GraphicsManager::GraphicsManager(WithoutContextTag, bool editorMode)
    : editorMode(editorMode), cameras{StartCamera(editorMode)}
{
    // The renderer built last becomes the one Get returns; the destructor of an older one then
    // leaves the pointer alone.
    graphicsInstance = this;
    AnswerSceneView(*this);
    // The other renderable classes register here as they are built.
    Register<Renderable>("Renderable");
    Register<RenderableHUD>("RenderableHUD");
    Register<RenderableShoot>("RenderableShoot");
    Register<RenderableBillboard>("RenderableBillboard");
    Register<Light>("Light");
    Register<ParticleSysRenderable>("ParticleSysRenderable");
    Register<RenderableColumn>("RenderableColumn");
    Register<RenderableMultiTex>("RenderableMultiTex");
    Register<RenderableMultiTexLight>("RenderableMultiTexLight");
    Register<RenderableSkybox>("RenderableSkybox");
    Register<RenderableSpecNorm>("RenderableSpecNorm");
    Register<RenderableSpecNormMultiTex>("RenderableSpecNormMultiTex");
}

// A null window or a failed creation leaves renderingContext null, which counts as NoContext; GL
// functions are loaded only once there is a context to load them from.
void GraphicsManager::CreateContext()
{
    if (window)
        renderingContext = CreateGLContext(*window);
    GLContextResult result = renderingContext ? LoadGLFunctions(3, 3) : GLContextResult::NoContext;
    if (result == GLContextResult::Ok)
        return;
    const std::string version = "3.3";
    // Without a working context the renderer cannot run: each failure ends the program with status 1.
    if (result == GLContextResult::NoContext)
        ShowMessageBox("OpenGL Initialization Error", "SetPixelFormat Error", MessageBoxIcon::Error);
    else if (result == GLContextResult::GlewFailed)
        ShowMessageBox(" GLEW Initialization Error", "GLEW failed to initialize", MessageBoxIcon::Error);
    else
        ShowMessageBox("OpenGL " + version + " Not Supported",
                       "OpenGL " + version + " is not supported! Please download latest GPU drivers!",
                       MessageBoxIcon::Information);
    // std::exit does not unwind the stack, so destructors of the callers' local objects do not
    // run.
    std::exit(1);
}

void GraphicsManager::Init()
{
    // Must come first: KeepSizeDrawable compares with the desktop size, and the full-screen branch
    // below gives it to the window.
    PlatformWindow::GetDesktopSize(desktopWidth, desktopHeight);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    // Starts over with a single camera, so cameras added before Init are dropped and the index has
    // to return to 0.
    cameras.assign(1, StartCamera(editorMode));
    currentCamera = 0;
    int width = Engine::Get() ? Engine::Get()->width : 1280;
    int height = Engine::Get() ? Engine::Get()->height : 720;
    if (editorMode)
    {
        fog.minFogDistance = fog.maxFogDistance = 10000.0f;
        Engine::Get()->fullScreen = false;
        width = 1280;
        height = 720;
    }
    else
        KeepSizeDrawable(width, height);
    // The size must be final here, since KeepSizeDrawable may have changed both values and the
    // targets are allocated from them.
    InitRenderTargets(width, height);
    // Only names are made here; DrawLineVectors fills the buffers and sets the vertex attributes
    // each time it draws.
    glGenVertexArrays(1, &lineVAO);
    glGenBuffers(1, &linePointBuffer);
    glGenBuffers(1, &lineColourBuffer);
    linesProgram.program = MakeProgram(linesProgram.vertexName, linesProgram.fragmentName);
    InitTextResources();
    if (window)
        RaiseGLWindow(*window);
    if (WindowManager* windows = WindowManager::Get())
    {
        // In full screen the window takes the desktop size while the targets keep width by height;
        // CompositePass then stretches the picture to fit.
        windows->SetFullscreen(EngineFullScreen());
        if (EngineFullScreen())
            windows->SetResolution(desktopWidth, desktopHeight);
        else
            windows->SetResolution(width, height);
    }
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // Both overlays are reset here, so a FrameRateText has to be initialised after this call for
    // its text to show.
    debugLinesOn = fpsOn = false;
    int maxUniforms = 0;
    glGetIntegerv(GL_MAX_FRAGMENT_UNIFORM_COMPONENTS, &maxUniforms);
    std::printf("MAX UNIFORMS: %i\n", maxUniforms);
}

// Needs a current context. A target of the window's size must pass every limit, so the smallest
// wins: 16384 for textures, 8192 for renderbuffers and 32768 by 32768 for the viewport give 8192.
int GraphicsManager::LargestDrawableSize()
{
    GLint textureSize = 0, renderbufferSize = 0;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbufferSize);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min({textureSize, renderbufferSize, viewport[0], viewport[1]});
}

// Sizes equal to a limit still pass. With a driver maximum of 16384, 1920 by 1080 fails on a 1366
// by 768 display but passes when the display reports 0 by 0.
bool GraphicsManager::IsDrawableSize(int width, int height, int displayWidth, int displayHeight, int driverMaximum)
{
    if (width <= 0 || height <= 0 || width > driverMaximum || height > driverMaximum)
        return false;
    // A display that reports no size cannot rule a size out.
    return displayWidth <= 0 || displayHeight <= 0 || (width <= displayWidth && height <= displayHeight);
}

void GraphicsManager::KeepSizeDrawable(int& width, int& height)
{
    if (IsDrawableSize(width, height, desktopWidth, desktopHeight, LargestDrawableSize()))
        return;
    // The size comes from the settings file: say so, and use the default so the game starts.
    std::fprintf(stderr,
                 "The window size %d by %d of the settings file %s is larger than the display or the graphics "
                 "driver allows: 1280 by 720 is used\n",
                 width, height, GetConfigPath().c_str());
    // Both values are replaced together, even when just one is too large: 3000 by 600 on a 1920 by
    // 1080 display becomes 1280 by 720.
    width = 1280;
    height = 720;
    // The Engine gets the same size, so later readers of its width and height agree with the
    // targets.
    if (Engine* engine = Engine::Get())
    {
        engine->width = width;
        engine->height = height;
    }
}

// The caller owns the result. It is made without programCache, so it is freed through
// DestroyScreenProgram and not through ReleaseProgram. Both shaders must be attached before the
// link.
ShaderProgram* GraphicsManager::MakeProgram(const std::string& vertexName, const std::string& fragmentName)
{
    auto* p = new ShaderProgram();
    p->AttachShader(vertexName);
    p->AttachShader(fragmentName);
    p->Link();
    return p;
}

void GraphicsManager::InitRenderTargets(int width, int height)
{
    delete screenQuad;
    screenQuad = new Mesh("Quad.obj");
    screenQuad->Upload();
    CreateTargets(width, height);
    deferredProgram.program = MakeProgram(deferredProgram.vertexName, deferredProgram.fragmentName);
    // Uniform locations exist only after linking, so this and the darkness lookup below follow
    // MakeProgram.
    LookUpLightingLocations();
    emissiveProgram.program = MakeProgram(emissiveProgram.vertexName, emissiveProgram.fragmentName);
    toScreenProgram.program = MakeProgram(toScreenProgram.vertexName, toScreenProgram.fragmentName);
    darknessLoc = glGetUniformLocation(toScreenProgram.program->GetGLName(), "darkness");
}

// Overwrites the four pointers without freeing what they held, so existing targets have to go
// through DeleteTargets first, as ApplyResolution does.
void GraphicsManager::CreateTargets(int width, int height)
{
    gBuffer = DeferredLighting::Init(width, height);
    glow = Glow::Init(width, height);
    render = Render::Init(width, height);
    hud = HUD::Init(width, height);
}

void GraphicsManager::DeleteTargets()
{
    delete gBuffer;
    delete hud;
    delete render;
    delete glow;
    gBuffer = nullptr;
    hud = nullptr;
    render = nullptr;
    glow = nullptr;
}

void GraphicsManager::LookUpLightingLocations()
{
    unsigned int id = deferredProgram.program->GetGLName();
    // A name the linked program does not use gives -1, and glUniform calls silently ignore that
    // location, so the upload code needs no checks.
    auto loc = [id](const std::string& name) { return glGetUniformLocation(id, name.c_str()); };
    numLightsLoc = loc("NumLights");
    numLightsSpotLoc = loc("NumLightsSpot");
    pointLightTilesLoc = loc("pointLightTiles");
    for (int i = 0; i < MaxPointLights; ++i)
    {
        std::string base = "lights[" + std::to_string(i) + "].";
        // The values fill the struct by position, so their order must match the fields of
        // PointLightLocations. For i = 3 the first name is "lights[3].Position".
        pointLoc[i] = {loc(base + "Position"), loc(base + "IntDif"), loc(base + "IntSpec"),
                       loc(base + "Attenuation"), loc(base + "Radius")};
    }
    for (int i = 0; i < MaxSpotLights; ++i)
    {
        std::string base = "lightsSpot[" + std::to_string(i) + "].";
        // Also filled by position. The sampler is a uniform of its own outside the array: for i =
        // 1 it is "shadowSampler1", while the other names start with "lightsSpot[1].".
        spotLoc[i] = {loc(base + "Position"),  loc(base + "IntDif"),   loc(base + "IntSpec"),
                      loc(base + "Attenuation"), loc(base + "Direction"), loc(base + "Exponent"),
                      loc(base + "Cutoff"),    loc(base + "Radius"),   loc(base + "shadowMatrix"),
                      loc("shadowSampler" + std::to_string(i))};
    }
    fogColorLoc = loc("fogColor");
    sunColorLoc = loc("sunColor");
    maxFogLoc = loc("maxFog");
    minFogLoc = loc("minFog");
    intAmbLoc = loc("intAmb");
    sunDirLoc = loc("sunDir");
    satLoc = loc("satVal");
    sepiaLoc = loc("sepiaVal");
    numLasersLoc = loc("NumLasers");
    for (int i = 0; i < MaxLasers; ++i)
    {
        std::string base = "lasers[" + std::to_string(i) + "].";
        laserStartLoc[i] = loc(base + "startPos");
        laserEndLoc[i] = loc(base + "endPos");
    }
}

void GraphicsManager::DestroyScreenProgram(ScreenProgram& p)
{
    delete p.program;
    p.program = nullptr;
}

void GraphicsManager::Shutdown()
{
    // Programs still cached here were requested with GetProgram and not released as often. They
    // are only reported; the destructor clears the cache when the manager has a context.
    if (!programCache.IsEmpty())
        ShowMessageBox("Graphics shutdown error", "Shader programs were not deleted!", MessageBoxIcon::Error);
    FreeTextResources();
    batcher.Release();
    pointLightTiles.Release();
    DestroyScreenProgram(linesProgram);
    DestroyScreenProgram(emissiveProgram);
    DestroyScreenProgram(toScreenProgram);
    DestroyScreenProgram(deferredProgram);
    DeleteTargets();
    delete screenQuad;
    screenQuad = nullptr;
}

// Repairs its own state: with two cameras an index of 3 becomes 0 and stays 0. The reference
// points into the vector, so adding or removing cameras can invalidate it.
Camera& GraphicsManager::GetCurrentCamera()
{
    if (cameras.empty())
        cameras.push_back(StartCamera(editorMode));
    if (currentCamera < 0 || currentCamera >= static_cast<int>(cameras.size()))
        currentCamera = 0;
    return cameras[currentCamera];
}

GraphicsManager::~GraphicsManager()
{
    // Lights belong to their objects (pooled components): the renderer never deletes one.
    if (graphicsInstance == this)
    {
        graphicsInstance = nullptr;
        // Drops the answers that refer to this object. A newer renderer has installed its own, so
        // they are reset only while this one is still the instance.
        SceneView::Get() = SceneView{};
    }
    // A manager built without a context makes no GL calls here, since there may be no current
    // context at all.
    if (renderingContext)
    {
        // Everything GL goes before the context does, also when Shutdown was never called.
        FreeTextResources();
        batcher.Release();
        pointLightTiles.Release();
        DestroyScreenProgram(linesProgram);
        DestroyScreenProgram(emissiveProgram);
        DestroyScreenProgram(toScreenProgram);
        DestroyScreenProgram(deferredProgram);
        DeleteTargets();
        delete screenQuad;
        screenQuad = nullptr;
        programCache.Clear();
        // Shutdown leaves the line buffers and their vertex array alone, so they go here; GL
        // ignores the name 0 they hold when Init never ran.
        unsigned int buffers[2] = {linePointBuffer, lineColourBuffer};
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &lineVAO);
    }
    DeleteGLContext(renderingContext);
    renderingContext = nullptr;
}

void GraphicsManager::AddRenderable(RenderableBase* renderable) { AppendSorted(renderList, renderable); }

void GraphicsManager::AddHUDRenderable(RenderableHUD* renderable) { AppendSorted(hudList, renderable); }

void GraphicsManager::AddLight(Light* light)
{
    // The same single comparison as in AppendSorted, but std::sort is not stable, so lights that
    // compare equal may change places.
    bool ordered = lights.empty() || !CompareLights(light, lights.back());
    lights.push_back(light);
    if (!ordered)
        std::sort(lights.begin(), lights.end(), CompareLights);
}

// Removes at most one entry per call and looks in the HUD list only when the render list has none;
// an unknown pointer changes nothing.
void GraphicsManager::RemoveRenderable(RenderableBase* renderable)
{
    auto it = std::find(renderList.begin(), renderList.end(), renderable);
    if (it != renderList.end())
    {
        renderList.erase(it);
        return;
    }
    auto hit = std::find(hudList.begin(), hudList.end(), renderable);
    if (hit != hudList.end())
        hudList.erase(hit);
}

void GraphicsManager::AddLaser(const glm::vec3& start, const glm::vec3& end)
{
    const Camera& camera = GetCurrentCamera();
    glm::vec3 d = end - start;
    // The view test samples the ends and the thirds: a laser from x = 0 to x = 90 is tested at 0,
    // 30, 60 and 90, then stored from 2 to 88. One that is in view only between these points is
    // dropped.
    const glm::vec3 probes[4] = {start, start + d / 3.0f, start + 2.0f * d / 3.0f, end};
    if (std::none_of(std::begin(probes), std::end(probes), [&](const glm::vec3& p) { return camera.IsPointInFrustum(p); }))
        return;
    float length = glm::length(d);
    // Avoids dividing by zero: a segment shorter than 0.0001 gets a zero direction and is stored
    // unshortened.
    glm::vec3 n = length < 0.0001f ? glm::vec3(0.0f) : d / length;
    lasers.push_back({start + 2.0f * n, end - 2.0f * n});
}

void GraphicsManager::DrawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour)
{
    linePoints3D.push_back(from);
    linePoints3D.push_back(to);
    // The colour is stored once per end point, because DrawLineVectors reads points and colours as
    // parallel vertex arrays of equal length.
    lineColours3D.push_back(colour);
    lineColours3D.push_back(colour);
}

void GraphicsManager::DrawLine2D(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour)
{
    linePoints2D.push_back(from);
    linePoints2D.push_back(to);
    lineColours2D.push_back(colour);
    lineColours2D.push_back(colour);
}

ShaderProgram* GraphicsManager::FindProgram(const std::string& vertexName, const std::string& fragmentName)
{
    return programCache.FindProgram(vertexName, fragmentName);
}

// Balance each call with one ReleaseProgram; otherwise the program stays cached and Shutdown
// reports it.
ShaderProgram* GraphicsManager::GetProgram(const std::string& vertexName, const std::string& fragmentName)
{
    return programCache.GetProgram(vertexName, fragmentName);
}

void GraphicsManager::ReleaseProgram(ShaderProgram* program) { programCache.ReleaseProgram(program); }
