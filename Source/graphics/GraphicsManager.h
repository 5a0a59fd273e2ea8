#pragma once

#include "core/ISystem.h"
#include "graphics/Camera.h"
#include "graphics/FogSettings.h"
#include "graphics/GraphicsTaskQueue.h"
#include "graphics/InstanceBatcher.h"
#include "graphics/LaserSegment.h"
#include "graphics/PointLightTiles.h"
#include "graphics/ShaderProgramCache.h"
#include "graphics/ShadowCasterVolume.h"
#include "graphics/TextItem.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

class DeferredLighting;
class Font;
class PlatformWindow;
class Glow;
class HUD;
class Light;
class Mesh;
class Render;
class RenderableBase;
class RenderableHUD;
class ShaderProgram;
class Text;
class Texture;

/// The renderer: owns the OpenGL context and the screen pipeline, and serves registration of renderables,
/// HUD renderables and lights, laser segments, debug lines, the shader-program cache and the GPU upload queue.
class GraphicsManager : public ISystem
{
public:
    /// A screen program: its two file names and the program it owns.
    struct ScreenProgram
    {
        std::string vertexName;
        std::string fragmentName;
        ShaderProgram* program = nullptr;
    };

    /// Registers the rendering components and creates the 3.3 core context on the window.
    GraphicsManager(PlatformWindow* window, void* instanceHandle, bool editorMode = false);
    /// Selects the constructor that makes no GL context, for code and tests that use only the services
    /// without GL (upload queue, registration, lasers, debug lines).
    struct WithoutContextTag
    {
    };
    static constexpr WithoutContextTag WithoutContext{};
    explicit GraphicsManager(WithoutContextTag, bool editorMode = false);
    /// The same as WithoutContext: for tools and tests that bring their own context.
    GraphicsManager() : GraphicsManager(WithoutContext) {}
    /// Frees what Shutdown left, then the context (GL objects always go first).
    ~GraphicsManager() override;

    /// Camera, GL state, render targets, programs, debug-line resources and window focus.
    void Init() override;
    /// Draws one frame (the frame time is ignored).
    void Update(float dt) override;
    /// Frees the manager's GPU objects; the context stays.
    void Shutdown() override;
    std::string GetName() const override { return "GraphicsManager"; }
    /// Fixed at construction: the editor draws without fog, windowed at 1280 by 720, through editor cameras.
    bool IsEditorMode() const { return editorMode; }

    /// Creates the context; ends the program with status 1 when it cannot (message box first).
    void CreateContext();
    /// The screen quad, the four targets and the three screen programs at that size.
    void InitRenderTargets(int width, int height);
    /// Whether a window size fits the display (when it reports a size) and the driver's largest target.
    static bool IsDrawableSize(int width, int height, int displayWidth, int displayHeight, int driverMaximum);
    /// The largest width or height the driver draws to: texture, renderbuffer and viewport limits.
    static int LargestDrawableSize();
    /// Replaces a window size the display or the driver cannot hold by 1280 by 720, in the Engine too.
    void KeepSizeDrawable(int& width, int& height);

    // Registration (main thread).
    /// Appends to the render list, re-sorting only when the append breaks the order.
    void AddRenderable(RenderableBase* renderable);
    /// The same for the HUD list.
    void AddHUDRenderable(RenderableHUD* renderable);
    /// Appends to the light vector and sorts it when out of order.
    void AddLight(Light* light);
    /// Removes the first entry of the renderable from the render list, then from the HUD list.
    void RemoveRenderable(RenderableBase* renderable);

    // Per-frame inputs.
    /// Adds the segment, pulled 2 units in at each end, when any of four points along it is in view.
    void AddLaser(const glm::vec3& start, const glm::vec3& end);
    /// Queues a world-space debug line.
    void DrawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour);
    /// Queues a clip-space debug line for the HUD pass.
    void DrawLine2D(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour);
    /// Queues a text for this frame's HUD pass; a string already queued this frame keeps its first entry.
    void AddText(const std::string& text, const glm::vec3& position, const glm::vec4& colour);

    // Texts (main thread).
    /// Bitmap font, frame-rate buffers and program, FreeType and the menu font (from Init).
    void InitTextResources();
    /// Frees what InitTextResources made and every cached text (from Shutdown).
    void FreeTextResources();
    /// Draws this frame's texts in string order through the text cache, then empties them.
    void DrawTexts();
    /// Draws a short string with the bitmap font, 15 pixels a character from (10, 10).
    void DrawFPS(const char* text);
    /// "FPS: %f\n" filled with the frames per second, in the "C" number format.
    static std::string FormatFPS(double framesPerSecond);
    /// The frame-rate text's 2D positions (pixels from the top left) and uvs: six vertices a character.
    static void BuildFPSVertices(const char* text, std::vector<float>& positions, std::vector<float>& uvs);

    // Shader-program cache (main thread).
    /// The cached program of the pair in either order, or null.
    ShaderProgram* FindProgram(const std::string& vertexName, const std::string& fragmentName);
    /// The cached program of the pair, made and linked on first request; its count goes up by one.
    ShaderProgram* GetProgram(const std::string& vertexName, const std::string& fragmentName);
    /// Lowers the count; at zero the program leaves the cache and is destroyed. Unknown pointers are ignored.
    void ReleaseProgram(ShaderProgram* program);

    // GPU upload queue.
    /// Queues a texture (0) or mesh (1) upload; any thread. Shaders (2) are ignored.
    void AddTask(const GraphicsTask& task) { taskQueue.AddTask(task); }
    /// Uploads at most one queued asset; never blocks (main thread).
    void ProcessTask() { taskQueue.ProcessTask(); }
    /// True while the queue may hold tasks.
    bool AreTasksPending() const { return taskQueue.AreTasksPending(); }

    // The frame (main thread).
    void ApplyResolution();
    void GeometryPass();
    void DrawLines3D();
    /// Runs one draw inside the main thread profiler's "Render" section.
    template <class Draw>
    static void InRenderSection(const Draw& draw);
    void ShadowPass();
    void LightingPass();
    void EmissivePass();
    void HUDPass();
    void DrawHUDList();
    void DrawLines2D();
    void CompositePass();
    void TakeScreenshot();
    /// The draw rule: drawn when forced, or visible and (without a Space) or (in a visible octree node).
    static bool ShouldDraw(RenderableBase* renderable);
    /// The current camera (the start camera until Init and whenever the index is out of range).
    Camera& GetCurrentCamera();
    /// The camera a level starts from.
    static Camera StartCamera(bool editorMode = false);
    /// The passes in the order Update runs them.
    static const std::vector<std::string>& RenderOrder();
    /// Counts the frames drawn by every manager of the process (1 in the first frame), so a renderable can do
    /// something once per frame.
    static std::uint64_t FrameSerial();
    /// When set, Update calls it with each pass's name just before the pass runs, and with "" after the
    /// last one (profiling and tests).
    std::function<void(const std::string&)> passHook;

    /// The one renderer of the process, or null.
    static GraphicsManager* Get();

    std::vector<Light*> lights;
    std::list<LaserSegment> lasers;
    FogSettings fog;
    bool debugLinesOn = false;
    bool fpsOn = false;
    bool resizeRequested = false;
    bool fullScreenRequested = false;
    int requestedWidth = 0;
    int requestedHeight = 0;
    ShaderProgramCache programCache;
    std::list<RenderableBase*> renderList;
    std::list<RenderableHUD*> hudList;
    const bool editorMode;
    std::vector<Camera> cameras;
    int currentCamera = 0;
    PlatformWindow* window = nullptr;
    void* instanceHandle = nullptr;
    void* renderingContext = nullptr;
    int desktopWidth = 0;
    int desktopHeight = 0;
    unsigned int lineVAO = 0;
    unsigned int linePointBuffer = 0;
    unsigned int lineColourBuffer = 0;
    std::vector<glm::vec3> linePoints3D, lineColours3D, linePoints2D, lineColours2D;
    ScreenProgram linesProgram{"linesD.vert", "linesD.frag", nullptr};
    DeferredLighting* gBuffer = nullptr;
    Glow* glow = nullptr;
    Render* render = nullptr;
    HUD* hud = nullptr;
    Mesh* screenQuad = nullptr;
    ScreenProgram deferredProgram{"DeferredLighting.vert", "DeferredLighting.frag", nullptr};
    ScreenProgram emissiveProgram{"Emissive.vert", "Emissive.frag", nullptr};
    ScreenProgram toScreenProgram{"ToScreen.vert", "ToScreen.frag", nullptr};

    /// Uniform locations of the lighting program, looked up once.
    struct PointLightLocations
    {
        int position = -1, intDif = -1, intSpec = -1, attenuation = -1, radius = -1;
    };
    struct SpotLightLocations
    {
        int position = -1, intDif = -1, intSpec = -1, attenuation = -1, direction = -1, exponent = -1, cutoff = -1,
            radius = -1, shadowMatrix = -1, shadowSampler = -1;
    };
    static constexpr int MaxPointLights = 32;
    static constexpr int MaxSpotLights = 3;
    static constexpr int MaxLasers = 20;
    int numLightsLoc = -1, numLightsSpotLoc = -1;
    /// The point lights listed per screen tile, on their own texture unit after the spot depth maps.
    PointLightTiles pointLightTiles;
    static constexpr int PointLightTilesUnit = 12;
    int pointLightTilesLoc = -1;
    PointLightLocations pointLoc[MaxPointLights];
    SpotLightLocations spotLoc[MaxSpotLights];
    int fogColorLoc = -1, sunColorLoc = -1, maxFogLoc = -1, minFogLoc = -1, intAmbLoc = -1, sunDirLoc = -1;
    int satLoc = -1;
    float satVal = 1.0f;
    int sepiaLoc = -1;
    float sepiaVal = 0.0f;
    int darknessLoc = -1;
    float darkness = 1.0f;
    int numLasersLoc = -1;
    int laserStartLoc[MaxLasers] = {};
    int laserEndLoc[MaxLasers] = {};
    uint16_t fontSize = 20;
    uint16_t adjustableFontSize = 20;

    /// The texts queued for this frame by string; the first position and colour of a string win.
    std::map<std::string, TextItem> frameTexts;
    /// One mesh per string ever shown, kept until FreeTextResources.
    std::map<std::string, Text*> textCache;
    /// The menu font, loaded at fontSize.
    Font* font = nullptr;
    // The frame-rate text: bitmap font, its vertex array and buffers, its program.
    std::string fpsFontName = "font.dds";
    Texture* fpsFontTexture = nullptr;
    unsigned fpsVertexArray = 0;
    unsigned fpsPositionBuffer = 0;
    unsigned fpsUvBuffer = 0;
    ShaderProgram* fpsProgram = nullptr;
    int fpsTextTextureLoc = -1;

    /// The GPU upload queue, guarded by "TaskList".
    GraphicsTaskQueue taskQueue;
    /// The instanced draws of the geometry and shadow passes.
    InstanceBatcher batcher;
    /// The casters of a spot light that can darken what it lights.
    ShadowCasterVolume shadowVolume;

private:
    void LookUpLightingLocations();
    void UploadLasers(const glm::mat4& view);
    void UploadLights(const glm::mat4& view, const glm::mat4& inverseView);
    void UploadFogAndSun(const glm::mat4& view);
    void HandleKeys();
    void DrawLineVectors(std::vector<glm::vec3>& points, std::vector<glm::vec3>& colours, const glm::mat4& vp);
    void DrawScreenQuad();
    void DrawShadowCasters(Light& light);
    void DeleteTargets();
    void CreateTargets(int width, int height);
    static void DestroyScreenProgram(ScreenProgram& p);
    static ShaderProgram* MakeProgram(const std::string& vertexName, const std::string& fragmentName);
    bool LoadingScreenActive(bool& exists) const;
};
