// The frame: GraphicsManager::Update and its passes, in the fixed render order.
#include "graphics/GraphicsManager.h"

#include "core/DebugKeys.h"
#include "core/Engine.h"
#include "core/FRC.h"
#include "core/Profiler2.h"
#include "core/InputManager.h"
#include "core/WindowManager.h"
#include "core/GameHooks.h"
#include "graphics/CurrentProgram.h"
#include "graphics/DeferredLighting.h"
#include "graphics/Glow.h"
#include "graphics/HUD.h"
#include "graphics/InstanceBatcher.h"
#include "graphics/Render.h"
#include "graphics/Screenshot.h"
#include "graphics/Light.h"
#include "graphics/Mesh.h"
#include "graphics/Renderable.h"
#include "graphics/RenderableBase.h"
#include "graphics/RenderableHUD.h"
#include "graphics/ShaderProgram.h"
#include "graphics/ShadowCasterVolume.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Octree.h"
#include "objects/Space.h"
#include "objects/SpaceManager.h"
#include "physics/CollisionManager.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <ctime>
#include <iostream>

namespace
{
// Without an InputManager no key counts as pressed, so frames can be drawn without input.
bool Triggered(int key) { return InputManager::Get() && InputManager::Get()->KeyIsTriggered(key); }
bool Held(int key) { return InputManager::Get() && InputManager::Get()->KeyIsPressed(key); }
bool EngineFullScreen() { return Engine::Get() && Engine::Get()->fullScreen; }

// xyz of v divided by its length, or 0 when the length is (nearly) 0.
glm::vec3 SafeNormalize(const glm::vec3& v)
{
    float length = glm::length(v);
    return length < 0.0001f ? glm::vec3(0.0f) : v / length;
}

// The length takes in w as well, so xyz comes out as a unit vector only when w is 0, as it should
// be for a direction.
glm::vec4 SafeNormalize4(const glm::vec4& v)
{
    float length = glm::length(v);
    return length < 0.0001f ? glm::vec4(0.0f) : v / length;
}
}

namespace
{
// One row drives both the run and the name given to passHook and RenderOrder, so the reported
// order cannot drift from the real one.
struct Pass
{
    const char* name;
    void (GraphicsManager::*run)();
};

// The fixed render order of a frame.
const Pass passes[] = {{"Geometry", &GraphicsManager::GeometryPass}, {"Lines3D", &GraphicsManager::DrawLines3D},
                       {"Shadow", &GraphicsManager::ShadowPass},     {"Lighting", &GraphicsManager::LightingPass},
                       {"Emissive", &GraphicsManager::EmissivePass}, {"HUD", &GraphicsManager::HUDPass},
                       {"Composite", &GraphicsManager::CompositePass}};
}

const std::vector<std::string>& GraphicsManager::RenderOrder()
{
    // Built once, on the first call, and kept for the life of the process, so callers may hold on
    // to the reference.
    static const std::vector<std::string> order = [] {
        std::vector<std::string> names;
        for (const Pass& p : passes)
            names.push_back(p.name);
        return names;
    }();
    return order;
}

namespace
{
std::uint64_t frameSerial = 0;
}

std::uint64_t GraphicsManager::FrameSerial() { return frameSerial; }

// The order of the preparation matters: ApplyResolution may replace the targets, so it precedes
// their first use, and the camera is updated before MarkVisible takes its frustum planes. The
// visibility marked there is what ShouldDraw and ShadowPass read later in the frame.
void GraphicsManager::Update(float)
{
    // Raised before any pass runs, so all draws of one frame see the same number and the first
    // frame sees 1.
    ++frameSerial;
    HandleKeys();
    ApplyResolution();
    programCache.ReloadAll();
    Camera& camera = GetCurrentCamera();
    camera.Update();
    if (SpaceManager* spaces = SpaceManager::Get())
        spaces->GetRoot()->MarkVisible(camera.frustumPlanes, nullptr);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The G-buffer is bound, cleared and given its viewport here because GeometryPass and
    // DrawLines3D do none of that themselves and draw into whatever is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, gBuffer->framebuffer);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, gBuffer->width, gBuffer->height);
    for (const Pass& pass : passes)
    {
        if (passHook)
            passHook(pass.name);
        (this->*pass.run)();
    }
    if (passHook)
        passHook("");
    // The toggles are read after the passes, so a key press changes the picture from the next
    // frame on.
    if (Triggered(DebugKeys::DebugLines))
    {
        debugLinesOn = !debugLinesOn;
        if (CollisionManager::Get())
            CollisionManager::Get()->debugDraw = debugLinesOn;
    }
    if (Triggered(DebugKeys::FrameRate))
        fpsOn = !fpsOn;
    // Taken after CompositePass, so that the finished picture is there to be saved.
    if (Triggered(DebugKeys::Screenshot))
        TakeScreenshot();
}

void GraphicsManager::HandleKeys()
{
    WindowManager* windows = WindowManager::Get();
    if (Triggered(DebugKeys::FullScreen) && Engine::Get() && windows)
    {
        Engine::Get()->fullScreen = !Engine::Get()->fullScreen;
        windows->SetFullscreen(Engine::Get()->fullScreen);
        if (Engine::Get()->fullScreen)
        {
            windows->SetFullscreen(true);
            windows->SetResolution(desktopWidth, desktopHeight);
        }
        else
            windows->SetResolution(gBuffer->width, gBuffer->height);
    }
    // Acts on each frame that reports the key as pressed, not once per press: from 20, five such
    // frames give 15. The test for 0 keeps the unsigned value from wrapping to 65535.
    if (Held(DebugKeys::SmallerFont) && adjustableFontSize != 0)
        std::cout << "FONT SIZE: " << --adjustableFontSize << "\n";
    if (Held(DebugKeys::LargerFont))
        std::cout << "FONT SIZE: " << ++adjustableFontSize << "\n";
}

// Requests wait in flags until the start of the next frame, where no pass is using the targets
// that a resize deletes.
void GraphicsManager::ApplyResolution()
{
    WindowManager* windows = WindowManager::Get();
    if (resizeRequested)
    {
        // Deletion comes first because CreateTargets overwrites the pointers.
        DeleteTargets();
        CreateTargets(requestedWidth, requestedHeight);
        // In full screen only the targets change size; the window stays at the desktop size and
        // CompositePass scales.
        if (windows && !EngineFullScreen())
            windows->SetResolution(requestedWidth, requestedHeight);
        resizeRequested = false;
    }
    // Handled after the resize, so when both are requested at once gBuffer already has the new
    // size for the windowed case.
    if (fullScreenRequested)
    {
        if (windows)
        {
            windows->SetFullscreen(EngineFullScreen());
            if (EngineFullScreen())
                windows->SetResolution(desktopWidth, desktopHeight);
            else
                windows->SetResolution(gBuffer->width, gBuffer->height);
        }
        fullScreenRequested = false;
    }
}

bool GraphicsManager::ShouldDraw(RenderableBase* r)
{
    GameObject* o = r->owner;
    if (!o)
        return r->Visible;
    // The cast is unchecked, so this lookup has to yield a Space or null. Without a Space there
    // are no octree nodes to cull by, and the flags alone decide.
    auto* space = static_cast<Space*>(o->hasEachFrame(GameObject::FrameLookup::Space));
    if (!space)
        return r->Visible || o->ForceDraw;
    if (o->ForceDraw)
        return true;
    // One visible node is enough: an object spread over four nodes is drawn when any of them is in
    // view. A Space without nodes is not drawn unless forced, since any_of over nothing is false.
    return r->Visible && std::any_of(space->nodes.begin(), space->nodes.end(),
                                     [](const Octree* n) { return n && n->visible; });
}

bool GraphicsManager::LoadingScreenActive(bool& exists) const
{
    const auto& flag = GameHooks::Get().loadingScreenFlag;
    // Folds a missing hook into the negative values. A result of -1 means there is no loading
    // screen, 0 means it exists but is not showing, and 1 means it is showing; 2 would count as
    // existing but not showing.
    const int value = flag ? flag() : -1;
    exists = value >= 0;
    return value == 1;
}

void GraphicsManager::GeometryPass()
{
    bool exists = false;
    // While the loading screen shows, the level's renderables are neither drawn nor updated, and
    // their ForceDraw flags stay as they are.
    if (LoadingScreenActive(exists))
        return;
    Camera* camera = &GetCurrentCamera();
    // Neighbours in the sorted list that share mesh, program and material go out as one instanced draw; any
    // other renderable draws the run first, so the order of the draws stays that of the list.
    for (RenderableBase* r : renderList)
    {
        // Runs for hidden renderables too and before ShouldDraw, so an Update that changes Visible
        // already counts in this frame.
        r->Update(0.0f);
        if (ShouldDraw(r))
        {
            if (batcher.enabled && InstanceBatcher::CanBatch(r))
                batcher.Add(static_cast<Renderable*>(r), camera);
            else
            {
                batcher.Flush();
                r->Draw(camera, false);
            }
        }
        // ForceDraw is a passing request: it is cleared whether or not something was drawn, so
        // code that needs it again has to set it again.
        if (GameObject* o = r->owner)
            o->ForceDraw = false;
    }
    // The last run has no later renderable to push it out, so it is drawn here, while the G-buffer
    // is still bound.
    batcher.Flush();
}

void GraphicsManager::DrawLineVectors(std::vector<glm::vec3>& points, std::vector<glm::vec3>& colours,
                                      const glm::mat4& vp)
{
    // The program is reloaded only when there are lines to draw with it.
    if (debugLinesOn && !points.empty())
        linesProgram.program->Reload();
    if (!debugLinesOn || points.empty() || !linesProgram.program->IsLinked())
    {
        // The vectors are emptied on this path as well; otherwise lines queued every frame while
        // debug lines are off would pile up and all appear when they are switched on.
        points.clear();
        colours.clear();
        return;
    }
    glBindVertexArray(lineVAO);
    const std::vector<glm::vec3>* arrays[2] = {&points, &colours};
    unsigned int buffers[2] = {linePointBuffer, lineColourBuffer};
    // Attribute 0 takes the points and attribute 1 the colours, both tightly packed. The buffers
    // are refilled on each call because the lines are queued anew.
    for (int i = 0; i < 2; ++i)
    {
        glBindBuffer(GL_ARRAY_BUFFER, buffers[i]);
        glBufferData(GL_ARRAY_BUFFER, arrays[i]->size() * sizeof(glm::vec3), arrays[i]->data(), GL_STATIC_DRAW);
        glVertexAttribPointer(i, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(i);
    }
    CurrentProgram::Use(linesProgram.program->GetGLName());
    glUniformMatrix4fv(glGetUniformLocation(linesProgram.program->GetGLName(), "VP"), 1, GL_FALSE,
                       glm::value_ptr(vp));
    // The count is in vertices, not lines: three lines are six points.
    glDrawArrays(GL_LINES, 0, static_cast<int>(points.size()));
    points.clear();
    colours.clear();
}

void GraphicsManager::DrawLines3D()
{
    const Camera& camera = GetCurrentCamera();
    // Takes world-space points through view and then projection to clip space.
    DrawLineVectors(linePoints3D, lineColours3D, camera.projection * camera.view);
}

// The identity matrix leaves the points as they are, so they must already be in clip space, where
// -1 to 1 spans the target in x and y.
void GraphicsManager::DrawLines2D() { DrawLineVectors(linePoints2D, lineColours2D, glm::mat4(1.0f)); }

template <class Draw>
void GraphicsManager::InRenderSection(const Draw& draw)
{
    // One draw timed as the main thread profiler's "Render" section.
    static const std::string section = "Render";
    const double start = FRC::GetTime();
    Profiler2::Start(section);
    draw();
    Profiler2::End(section, FRC::GetTime() - start);
}

void GraphicsManager::ShadowPass()
{
    shadowVolume.BeginFrame();
    for (Light* light : lights)
    {
        // A light that became a spot light after its Init has no shadow map: never draw into framebuffer 0.
        if (light->Type != 2 || !light->HasShadowMap())
            continue;
        light->UpdateShadowCamera();
        // UploadLights reads the same flag later in the frame, so a spot light with none of its
        // nodes in view is left out of the lighting too. A light with an empty node list is
        // switched off as well.
        light->enabled = std::any_of(light->shadowNodes.begin(), light->shadowNodes.end(),
                                     [](const Octree* n) { return n && n->visible && n->visibleBefore; });
        if (!light->enabled)
            continue;
        glBindFramebuffer(GL_FRAMEBUFFER, light->shadowFramebuffer);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Culling front faces puts the back faces into the depth map, which keeps lit surfaces
        // from shadowing themselves through depth rounding. GL_BACK has to be restored below,
        // since the other passes rely on it.
        glCullFace(GL_FRONT);
        glViewport(0, 0, light->shadowWidth, light->shadowHeight);
        DrawShadowCasters(*light);
        glCullFace(GL_BACK);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

void GraphicsManager::DrawShadowCasters(Light& light)
{
    // The depth map only matters where the spot lights a surface; generic renderables go out depth-only,
    // many to a draw, the others as their own shadow draws.
    shadowVolume.Place(light);
    // Every caster of the set keeps its "Render" section; the instanced draws follow them.
    for (RenderableBase* caster : light.shadowCasters)
        InRenderSection([&] {
            // Returns from the lambda only, so the loop goes on with the next caster and the
            // profiler section is still closed.
            if (!caster->CastShadow || !shadowVolume.CanShade(*caster))
                return;
            if (batcher.enabled && InstanceBatcher::CanBatch(caster))
                batcher.AddCaster(static_cast<Renderable*>(caster));
            else
                caster->Draw(&light.shadowCamera, true);
        });
    // Draws what AddCaster gathered for this light. It has to happen before the next light binds
    // its own framebuffer, or the casters would land in the wrong depth map.
    batcher.DrawCasters(light.shadowCamera);
}

void GraphicsManager::DrawScreenQuad()
{
    // Needs the quad's vertex array bound by the caller. It supplies the index buffer, so the null
    // pointer is an offset of 0 into that buffer.
    glDrawElements(GL_TRIANGLES, static_cast<int>(screenQuad->GetIndexCount()), GL_UNSIGNED_SHORT, nullptr);
}

void GraphicsManager::LightingPass()
{
    ShaderProgram* program = deferredProgram.program;
    program->Reload();
    if (!program->IsLinked())
    {
        lasers.clear();   // a program that did not link draws nothing, and leaves no GL error for others to find
        return;
    }
    unsigned int id = program->GetGLName();
    // glUniform calls act on the program in use, so this has to precede the three upload calls
    // below.
    CurrentProgram::Use(id);
    glBindVertexArray(screenQuad->GetVertexArray());
    gBuffer->BindTextures(id);
    glBindFramebuffer(GL_FRAMEBUFFER, render->framebuffer);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, render->width, render->height);
    const glm::mat4& view = GetCurrentCamera().view;
    // Computed once per frame: the shader gets it as a uniform, and UploadLights multiplies it
    // into each spot light's shadow matrix.
    glm::mat4 inverseView = glm::inverse(view);
    glUniformMatrix4fv(glGetUniformLocation(id, "inverseView"), 1, GL_FALSE, glm::value_ptr(inverseView));
    UploadLasers(view);
    UploadLights(view, inverseView);
    UploadFogAndSun(view);
    DrawScreenQuad();
    // Lasers last for one frame, so whoever wants one shown adds it again for the next.
    lasers.clear();
}

void GraphicsManager::UploadLasers(const glm::mat4& view)
{
    glm::vec3 eye = GetCurrentCamera().eye;
    // Sorted before the cut, so that CompareLasers, given the eye position, decides which segments
    // survive: of 25 lasers the first 20 in its order are sent and 5 are dropped.
    lasers.sort([&eye](const LaserSegment& a, const LaserSegment& b) { return CompareLasers(a, b, eye); });
    int sent = 0;
    for (const LaserSegment& s : lasers)
    {
        if (sent == MaxLasers)
            break;
        // With w = 1 the camera's translation applies, as it must for positions.
        glm::vec3 start = glm::vec3(view * glm::vec4(s.start, 1.0f));
        glm::vec3 end = glm::vec3(view * glm::vec4(s.end, 1.0f));
        glUniform3fv(laserStartLoc[sent], 1, glm::value_ptr(start));
        glUniform3fv(laserEndLoc[sent], 1, glm::value_ptr(end));
        ++sent;
    }
    glUniform1i(numLasersLoc, sent);
}

namespace
{
// The first three columns are zero, so x, y and z have no effect and every point (x, y, z, 1)
// becomes (2, 0, 0, 1). After the divide by w its x is 2, outside the 0 to 1 range of a texture.
glm::mat4 OutsideTheShadowMap()
{
    glm::mat4 matrix(0.0f);
    matrix[3] = glm::vec4(2.0f, 0.0f, 0.0f, 1.0f);
    return matrix;
}
}

void GraphicsManager::UploadLights(const glm::mat4& view, const glm::mat4& inverseView)
{
    // AddLight sorts only on insertion, and the values compared may have changed since. The check
    // costs one walk through the list and spares the sort when nothing moved.
    if (!std::is_sorted(lights.begin(), lights.end(), CompareLights))
        std::sort(lights.begin(), lights.end(), CompareLights);
    // Each counter is also the next free slot in its uniform array.
    int points = 0, spots = 0;
    const Camera& camera = GetCurrentCamera();
    pointLightTiles.Begin(render->width, render->height, camera.projection, camera.nearPlane);
    for (Light* light : lights)
    {
        // Runs before the light's fields are read, so the uniforms carry its updated values;
        // disabled lights are updated too.
        light->Update(0.0f);
        // Stops only when both kinds are full: with 32 point lights placed, the walk goes on in
        // search of spot lights.
        if (points >= MaxPointLights && spots >= MaxSpotLights)
            break;
        if (!light->enabled)
            continue;
        glm::vec4 P = view * light->Position;
        glm::vec4 D = SafeNormalize4(view * light->Direction);
        if (light->Type == 2 && spots < MaxSpotLights)
        {
            const SpotLightLocations& l = spotLoc[spots];
            glUniform4fv(l.position, 1, glm::value_ptr(P));
            glUniform3fv(l.intDif, 1, glm::value_ptr(light->IntDif));
            glUniform3fv(l.intSpec, 1, glm::value_ptr(light->IntSpec));
            glUniform3fv(l.attenuation, 1, glm::value_ptr(light->Attenuation));
            glUniform1f(l.radius, light->Radius);
            glUniform3f(l.direction, D.x, D.y, D.z);
            glUniform1f(l.exponent, light->Exponent);
            glUniform1f(l.cutoff, light->Cutoff);
            // Spot lights take texture units 9, 10 and 11, and PointLightTilesUnit is 12. Raising
            // MaxSpotLights above 3 would run into that unit, so the two have to change together.
            glActiveTexture(GL_TEXTURE9 + spots);
            glBindTexture(GL_TEXTURE_2D, light->depthTexture);
            glUniform1i(l.shadowSampler, 9 + spots);
            // A spot light without a depth map (made a spot light after its Init) casts no shadow: its matrix
            // sends every point outside the map, which the lighting pass reads as lit.
            // The lighting pass looks the map up from view-space positions: the product with the inverse view
            // is made here once, not for every pixel.
            const glm::mat4 shadowMatrix =
                light->HasShadowMap() ? light->shadowMatrix * inverseView : OutsideTheShadowMap();
            glUniformMatrix4fv(l.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
            ++spots;
        }
        else if (points >= MaxPointLights)
            std::cout << "Max number of lights reached" << "\n";
        else
        {
            const PointLightLocations& l = pointLoc[points];
            glUniform4fv(l.position, 1, glm::value_ptr(P));
            glUniform3fv(l.intDif, 1, glm::value_ptr(light->IntDif));
            glUniform3fv(l.intSpec, 1, glm::value_ptr(light->IntSpec));
            glUniform3fv(l.attenuation, 1, glm::value_ptr(light->Attenuation));
            glUniform1f(l.radius, light->Radius);
            // The tiles store the same index as the uniform slot just filled, and the centre is in
            // view space like the position sent above; the two must stay in step.
            pointLightTiles.Add(points, glm::vec3(P), light->Radius);
            ++points;
        }
    }
    // The counts tell the shader how many slots belong to this frame; slots beyond them still hold
    // values from earlier frames.
    glUniform1i(numLightsLoc, points);
    glUniform1i(numLightsSpotLoc, spots);
    // The tile lists are complete only after the last Add, so they are bound after the loop.
    pointLightTiles.Bind(PointLightTilesUnit);
    glUniform1i(pointLightTilesLoc, PointLightTilesUnit);
}

void GraphicsManager::UploadFogAndSun(const glm::mat4& view)
{
    glUniform1f(minFogLoc, fog.minFogDistance);
    glUniform1f(maxFogLoc, fog.maxFogDistance);
    glUniform3fv(fogColorLoc, 1, glm::value_ptr(fog.fogColor));
    glUniform3fv(sunColorLoc, 1, glm::value_ptr(fog.sunColor));
    // With w = 0 the view matrix only rotates the direction, so moving the camera does not change
    // the sun. A zero direction stays zero instead of dividing by zero.
    glm::vec3 sun = SafeNormalize(glm::vec3(view * glm::vec4(fog.sunDirection, 0.0f)));
    glUniform3fv(sunDirLoc, 1, glm::value_ptr(sun));
    glUniform3f(intAmbLoc, 0.0f, 0.0f, 0.0f);
    glUniform1f(satLoc, satVal);
    glUniform1f(sepiaLoc, sepiaVal);
}

void GraphicsManager::EmissivePass()
{
    ShaderProgram* program = emissiveProgram.program;
    program->Reload();
    if (!program->IsLinked())
        return;
    glBindVertexArray(screenQuad->GetVertexArray());
    CurrentProgram::Use(program->GetGLName());
    // The sampler uniform below must name this same unit, 5.
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, gBuffer->emissive);
    glUniform1i(glGetUniformLocation(program->GetGLName(), "emissiveTex"), 5);
    glBindFramebuffer(GL_FRAMEBUFFER, glow->framebuffer);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, glow->width, glow->height);
    DrawScreenQuad();
}

void GraphicsManager::HUDPass()
{
    glBindVertexArray(screenQuad->GetVertexArray());
    // Without the depth test the drawing order alone decides what lies on top. It is switched on
    // again at the end, because the next frame's geometry needs it.
    glDisable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, hud->framebuffer);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, hud->width, hud->height);
    DrawHUDList();
    bool exists = false;
    // The call has to stay on the left, since it sets exists before the right side reads it. Texts
    // and cursor are drawn only when there is a loading screen and it is not showing.
    if (!LoadingScreenActive(exists) && exists)
    {
        DrawTexts();
        const std::string& cursorName = GameHooks::Get().cursorObject;
        GameObject* cursor = cursorName.empty() ? nullptr : Factory::Get()->FindGameObjectByName(cursorName);
        if (auto* r = cursor ? cursor->Get<RenderableHUD>() : nullptr)
        {
            // Drawn last, over the texts, and blended: unblended, its see-through pixels would cut holes into
            // the texts under it.
            r->Update(0.0f);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            r->Draw(&GetCurrentCamera(), false);
            glDisable(GL_BLEND);
        }
    }
    DrawLines2D();
    // Comes last, so the frame rate lies over everything else in the HUD target; without an FRC it
    // shows 0.
    if (fpsOn)
        DrawFPS(FormatFPS(FRC::Get() ? FRC::Get()->frameRate : 0.0).c_str());
    glEnable(GL_DEPTH_TEST);
}

void GraphicsManager::DrawHUDList()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const std::string& cursorName = GameHooks::Get().cursorObject;
    const auto draw = [&](RenderableHUD* r) {
        GameObject* o = r->owner;
        // HUDPass draws the cursor itself, after the texts, so it is passed over here and not
        // drawn twice.
        if (o && !cursorName.empty() && o->Name == cursorName)
            return;
        InRenderSection([&] {
            r->Update(0.0f);
            if (ShouldDraw(r))
                r->Draw(&GetCurrentCamera(), false);
            if (o)
                o->ForceDraw = true;
        });
    };
    const auto& screenObject = GameHooks::Get().loadingScreenObject;
    bool exists = false;
    // While the loading screen shows it lies over the level's other pictures (a badge, say): they go first.
    const bool screenOnTop = screenObject && LoadingScreenActive(exists);
    // Calls the hook without testing it, so it may be used only when screenOnTop is true; both
    // loops check that first.
    const auto partOfScreen = [&](const RenderableHUD* r) { return r->owner && screenObject(r->owner->Name); };
    // Two walks keep the list order within each group: with S1 and S2 belonging to the screen, A,
    // S1, B, S2 is drawn as A, B, S1, S2.
    for (RenderableHUD* r : hudList)
        if (!screenOnTop || !partOfScreen(r))
            draw(r);
    if (screenOnTop)
        for (RenderableHUD* r : hudList)
            if (partOfScreen(r))
                draw(r);
    glDisable(GL_BLEND);
}

void GraphicsManager::CompositePass()
{
    ShaderProgram* program = toScreenProgram.program;
    program->Reload();
    if (!program->IsLinked())
        return;
    unsigned int id = program->GetGLName();
    glBindVertexArray(screenQuad->GetVertexArray());
    CurrentProgram::Use(id);
    // Sampler and texture with the same index belong together, and that index is also the texture
    // unit.
    const char* samplers[3] = {"renderTex", "emissiveTex", "HUDTex"};
    unsigned int textures[3] = {render->texture, glow->texture, hud->texture};
    for (int i = 0; i < 3; ++i)
    {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glUniform1i(glGetUniformLocation(id, samplers[i]), i);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const bool fullScreen = EngineFullScreen();
    if (fullScreen)
        glViewport(0, 0, desktopWidth, desktopHeight);
    else
        glViewport(0, 0, gBuffer->width, gBuffer->height);
    // Only a viewport of another size than the targets needs filtered lookups.
    const bool scaled = fullScreen && (desktopWidth != render->width || desktopHeight != render->height);
    glUniform1i(glGetUniformLocation(id, "scaled"), scaled ? 1 : 0);
    glUniform1f(darknessLoc, darkness);
    DrawScreenQuad();
}

void GraphicsManager::TakeScreenshot()
{
    std::time_t now = std::time(nullptr);
    // localtime returns a pointer to storage that later calls may overwrite, so the value is
    // copied at once.
    std::tm local = *std::localtime(&now);
    WindowManager* windows = WindowManager::Get();
    // The window's size is used because the composite was drawn to the window; the target size
    // stands in when there is no WindowManager.
    int width = windows ? windows->GetWidth() : gBuffer->width;
    int height = windows ? windows->GetHeight() : gBuffer->height;
    // A failed screenshot is not reported.
    SaveScreenshot(ScreenshotFileName(local), width, height);
}
