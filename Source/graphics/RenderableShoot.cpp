/*
 * Keeps a strip between two points and draws it blended while an offset and a wave value animate
 * it. SetBeam and SetLaserBeam store the new values and set dirty; the next Update rebuilds and
 * uploads the strip, and a completed Draw ends with Animate unless the engine is paused. A shot
 * (animated 1) turns itself off after its offset has passed 1, while a laser (animated 0) loops
 * its offset and is handed to the lighting in Update. The shader names must be set before Init,
 * which fetches the program by them.
 */
#include "graphics/RenderableShoot.h"

#include "core/Engine.h"
#include "core/VectorHelpers.h"
#include "graphics/BeamMesh.h"
#include "graphics/Camera.h"
#include "graphics/CurrentProgram.h"
#include "graphics/GraphicsManager.h"
#include "graphics/ShaderProgram.h"

#include "core/ObjectAllocatorRegistry.h"

#include <GL/glew.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace
{
// Below this length a beam has no direction to sweep along.
constexpr float MinimumLength = 0.0001f;
}

RenderableShoot::RenderableShoot() { CastShadow = false; }

// Covers an object destroyed without Terminate; after Terminate the pointer is null and the delete
// does nothing.
RenderableShoot::~RenderableShoot() { delete beamMesh; }

void RenderableShoot::Init()
{
    GraphicsManager* gm = GraphicsManager::Get();
    if (gm)
    {
        program = gm->GetProgram(vertexShaderName, fragmentShaderName);
        gm->AddRenderable(this);
    }
    // Lets Init run again without leaking the earlier strip.
    delete beamMesh;
    beamMesh = new BeamMesh();
    RebuildMesh();
    ReadLocations();
}

void RenderableShoot::RebuildMesh()
{
    // Mode and rays are not arguments of Build, so they are set on the mesh ahead of it.
    beamMesh->mode = mode;
    beamMesh->rays = rays;
    beamMesh->Build(start, end, segmentLength, deviation);
    beamMesh->Upload();
}

void RenderableShoot::Terminate()
{
    delete beamMesh;
    beamMesh = nullptr;
    GraphicsManager* gm = GraphicsManager::Get();
    if (gm && program)
        gm->ReleaseProgram(program);
    // Cleared so that a second Terminate does not release the program twice.
    program = nullptr;
    if (gm)
        gm->RemoveRenderable(this);
}

void RenderableShoot::Update(float)
{
    if (!beamMesh)
        return;
    RefreshLocations();
    // Comes before the regeneration below, which then works on a strip that already matches the
    // new values.
    if (dirty)
    {
        RebuildMesh();
        dirty = false;
    }
    // Mode 1 changes shape only early in its sweep, while offset is below 0.2; mode 2 does so as
    // long as it is active, and mode 0 keeps the built shape.
    if (active && animated && ((mode == 1 && offset < 0.2f) || mode == 2))
    {
        beamMesh->Regenerate(start, end, wave);
        beamMesh->Upload();
    }
    // A laser is handed over again at every Update, not only when it changes, and an inactive or
    // hidden one adds nothing.
    if (active && !animated && Visible && GraphicsManager::Get())
        GraphicsManager::Get()->AddLaser(start, end);
}

void RenderableShoot::DeclareFields(FieldTable& fields)
{
    using R = RenderableShoot;
    fields.EditorKind("RenderableShoot");
    fields.Text<R>("Mesh", [](const R& r) { return r.meshName; }, nullptr, nullptr).EditorKey("mesh").NotInFile();
    fields.Text<R>("VertShader", [](const R& r) { return r.vertexShaderName; }, nullptr, nullptr)
        .EditorKey("vshader")
        .NotInFile();
    fields.Text<R>("FragShader", [](const R& r) { return r.fragmentShaderName; }, nullptr, nullptr)
        .EditorKey("fshader")
        .NotInFile();
}

void RenderableShoot::GetUniformLocations()
{
    if (!program)
        return;
    vpLoc = program->GetUniformLocation("VP");
    startPosLoc = program->GetUniformLocation("startPos");
    endPosLoc = program->GetUniformLocation("endPos");
    camToCenterLoc = program->GetUniformLocation("camToCenter");
    thicknessLoc = program->GetUniformLocation("thickness");
    offsetLoc = program->GetUniformLocation("offset");
    rangeLoc = program->GetUniformLocation("range");
}

void RenderableShoot::SetUniforms(Camera* camera, bool)
{
    glm::mat4 vp = camera->projection * camera->view;
    glUniformMatrix4fv(vpLoc, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(startPosLoc, 1, glm::value_ptr(start));
    glUniform3fv(endPosLoc, 1, glm::value_ptr(end));
    // One direction, from the eye to the beam's midpoint, serves the whole strip. For a beam from
    // (0, 0, 0) to (4, 0, 0) seen from (2, 0, 5) it is (0, 0, -1).
    glm::vec3 camToCenter = NormalizeVec3((start + end) / 2.0f - camera->eye);
    glUniform3fv(camToCenterLoc, 1, glm::value_ptr(camToCenter));
    glUniform1f(thicknessLoc, thickness);
    glUniform1f(offsetLoc, offset);
    glUniform1f(rangeLoc, range);
}

void RenderableShoot::Draw(Camera* camera, bool depthPass)
{
    if (!active || !beamMesh || !program || !program->IsLinked())
        return;
    glBindVertexArray(beamMesh->vertexArray);
    CurrentProgram::Use(program->GetGLName());
    SetUniforms(camera, depthPass);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, static_cast<int>(beamMesh->indices.size()), GL_UNSIGNED_SHORT, nullptr);
    // Culling on and blending off are fixed values, not the state found on entry, so the
    // surrounding draws must expect exactly these.
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // A paused beam is still drawn but its offset and wave stand still. Since the step belongs to
    // the draw, a second draw in one frame would advance it twice.
    if (Engine::Get() && Engine::Get()->IsPaused())
        return;
    Animate();
}

void RenderableShoot::Animate()
{
    // A shot that swept past its end hides now, after taking this last step.
    if (animated && direction == -1)
        active = false;
    // On the hiding step direction is -1, so the offset moves back once; nothing draws it while
    // active is false.
    offset += static_cast<float>(direction) * offsetSpeed;
    if (!animated)
    {
        // Subtracting 1 instead of resetting keeps the remainder, so the loop has no jump: 1.003
        // becomes 0.003.
        if (offset > 1.0f)
            offset -= 1.0f;
        return;
    }
    wave += static_cast<float>(waveDirection) * waveStep;
    if (offset > 1.0f)
        direction = -1;
    if (wave > 1.0f)
    {
        // Clamping before the turn keeps wave within -1 to 1 and stops it from turning again on
        // the next step: with a step of 0.1, 1.1 becomes 1 and then 0.9.
        wave = 1.0f;
        waveDirection = -waveDirection;
    }
    if (wave < -1.0f)
    {
        wave = -1.0f;
        waveDirection = -waveDirection;
    }
}

void RenderableShoot::SetBeam(const glm::vec3& newStart, const glm::vec3& newEnd, float newThickness,
                              float newSegmentLength, float newDeviation, float speed, float newRange, int newRays,
                              int newMode)
{
    // The comparison is exact and leaves out speed and range, so a call that differs only in those
    // changes nothing. Past this test a shot restarts, but active is not touched: a shot that has
    // ended stays hidden until active is set again.
    if (newStart == start && newEnd == end && newThickness == thickness && newSegmentLength == segmentLength &&
        newDeviation == deviation && newRays == rays && newMode == mode)
        return;
    start = newStart;
    end = newEnd;
    thickness = newThickness;
    segmentLength = newSegmentLength;
    deviation = newDeviation;
    rays = newRays;
    mode = newMode;
    animated = 1;
    direction = 1;
    float length = glm::length(end - start);
    if (length < MinimumLength)
    {
        // A beam without length sweeps at once and ends, instead of dividing by zero.
        offsetSpeed = 1.0f;
        // The offset runs 0, 1, 2 over the first two draws; 1 is not greater than 1, so direction
        // turns on the second draw and the third is the last.
        range = 0.0f;
        offset = 0.0f;
    }
    else
    {
        // Speed is distance per drawn frame, here turned into a fraction of the beam. Length 100,
        // speed 50 and range 10 give a step of 0.5, a range of 0.1 and a start at -0.1; the draws
        // use -0.1, 0.4, 0.9 and 1.4, and the beam hides after the fourth.
        offsetSpeed = speed / length;
        range = newRange / length;
        offset = -range;
    }
    // waveDirection is kept from before. If it is 1, the first step overshoots and is clamped back
    // to 1 as the direction turns.
    wave = 1.0f;
    dirty = true;
}

void RenderableShoot::SetLaserBeam(const glm::vec3& newStart, const glm::vec3& newEnd, float newThickness)
{
    // The fixed segment length and deviation tell a stored laser from a shot between the same
    // points. A new object has deviation 0, so its first call always gets past this test.
    if (newStart == start && newEnd == end && newThickness == thickness && segmentLength == 0.0f &&
        deviation == 10.0f)
        return;
    animated = 0;
    mode = 0;
    start = newStart;
    end = newEnd;
    thickness = newThickness;
    segmentLength = 0.0f;
    deviation = 10.0f;
    offset = 0.0f;
    // A fixed step whatever the length, so one loop takes about 200 draws.
    offsetSpeed = 0.005f;
    direction = 1;
    dirty = true;
}

void RenderableShoot::SetShaders(std::string vertexName, std::string fragmentName)
{
    vertexShaderName = std::move(vertexName);
    fragmentShaderName = std::move(fragmentName);
}
