#pragma once

#include "graphics/RenderableBase.h"
#include "objects/PooledComponent.h"

#include <glm/vec3.hpp>

#include <string>

class BeamMesh;

/// A beam between two points: the player's wavy shots, the straight laser segments (which also light
/// the scene through GraphicsManager::AddLaser) and the beams of the closing set piece. Its strip is
/// built on the CPU by a BeamMesh; it has no XML and is made only by gameplay code (a laser beam by its emitter).
class RenderableShoot : public PooledComponent<RenderableShoot, RenderableBase>
{
public:
    static constexpr const char* TypeName = "RenderableShoot";

    RenderableShoot();
    ~RenderableShoot() override;

    /// Takes the program, joins the render list, builds and uploads the strip, looks up the locations.
    void Init() override;
    /// Deletes the strip, gives the program back and leaves the render list.
    void Terminate() override;
    /// Rebuilds a changed beam, regenerates an animated one, and hands a visible laser to the lighting.
    void Update(float dt) override;
    /// Never in a file: a beam is made by gameplay code.
    void Deserialize(Serializer&) override {}
    void Serialize(Deserializer&) override {}
    /// Editor text: "RenderableShoot#mesh#..#vshader#..#fshader#..#", shown only.
    static void DeclareFields(FieldTable& fields);

    /// Draws the strip blended and without culling, then advances the animation unless paused.
    void Draw(Camera* camera, bool depthPass) override;
    void GetUniformLocations() override;
    void SetUniforms(Camera* camera, bool depthPass) override;

    /// A shot: restarts the sweep unless every shape argument equals the stored one.
    void SetBeam(const glm::vec3& start, const glm::vec3& end, float thickness, float segmentLength, float deviation,
                 float speed, float range, int rays, int mode);
    /// A straight laser segment: rebuilt only when its points or thickness change.
    void SetLaserBeam(const glm::vec3& start, const glm::vec3& end, float thickness);
    /// Sets the shader pair (before Init).
    void SetShaders(std::string vertexName, std::string fragmentName);
    /// One drawn frame's step of the offset and the wave.
    void Animate();
    /// The strip; null before Init and after Terminate.
    BeamMesh* GetBeamMesh() const { return beamMesh; }

    bool active = true;
    int mode = 0;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    float thickness = 0.0f;
    float segmentLength = 0.0f;
    float deviation = 0.0f;
    float range = 0.0f;
    float offset = 0.0f;
    float offsetSpeed = 0.0f;
    int direction = 1;
    float wave = 0.0f;
    float waveStep = 0.1f;
    int waveDirection = 1;
    int rays = 1;
    int animated = 0;
    bool dirty = false;
    int vpLoc = -1, startPosLoc = -1, endPosLoc = -1, camToCenterLoc = -1, thicknessLoc = -1, offsetLoc = -1,
        rangeLoc = -1;

private:
    void RebuildMesh();

    BeamMesh* beamMesh = nullptr;
};
