#pragma once

#include "objects/PooledComponent.h"
#include "particles/ParticleQuads.h"
#include "particles/ParticleSystemSettings.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

class Camera;
class ColorTable;
class Transform;

/// The component that simulates the particles of one object on the CPU, one emitter record at a time.
class ParticleSystem : public PooledComponent<ParticleSystem>
{
public:
    static constexpr const char* TypeName = "ParticleSystem";

    ~ParticleSystem() override;

    void Init() override;
    void Terminate() override;
    /// Ages, re-emits, moves and recolours every particle (update thread).
    void Update(float dt) override;
    /// Files: "ParticleSystemFile", whose particle file is loaded once read; written only while saveFlag holds.
    static void DeclareFields(FieldTable& fields);

    /// Switches emission of record 0; AlwaysActive records and systems without records are left alone.
    static void ToggleEmission(ParticleSystem& system);
    /// The most particles one record holds: a particle file asking for more gets this many.
    static constexpr int MaxParticleCount = 100000;

    /// Resizes a record's particle array (new particles take the default) and its vertex array,
    /// to at most MaxParticleCount.
    static void SetParticleCount(int recordIndex, ParticleSystem& system, int count);
    /// Stops every record that is neither AlwaysActive nor named.
    static void StopUnnamedEmitters(ParticleSystem& system);
    /// Appends the records of an opened particle file; the reader stands on its first element.
    static void LoadParticleFile(ParticleSystem& system, Serializer& reader);
    /// Builds the quad corners of every drawable record facing the current camera (main thread).
    static void BuildQuads(ParticleSystem& system);
    /// BuildQuads' first steps: the system's camera becomes the current one, and the quads' axes
    /// facing it (the default axes without a camera or a record).
    static BillboardAxes QuadAxes(ParticleSystem& system);

    /// Gives a particle a new life on the unit sphere around the local origin, from the record's own ranges.
    void RespawnParticle(int recordIndex, Particle& particle);
    /// Re-emits every particle of the record through its emitter (a burst).
    void EmitAll(int recordIndex);
    /// Respawns every particle of the record.
    void RespawnAll(int recordIndex);
    /// Takes the textures that finished loading or were replaced by a hot reload (main thread only).
    void SwapReloadedTextures();
    /// Whether the record gets quads this frame: the system is alive or the record is AlwaysActive.
    bool IsDrawable(int recordIndex) const;
    /// The point the quads face the camera from: the column's tip point, else the world translation.
    glm::vec3 BillboardCentre() const;
    /// The folder of particle files for the current mode.
    static std::string ParticleFolder();

    Camera* camera = nullptr;
    std::string ParticleSystemFile;
    bool hasColumn = false;  // the object had a column behaviour at Init
    bool Attach = true;
    bool alive = false;            // describes the last record processed by Update
    float glow = 0.0f;
    std::vector<ParticleSystemSettings> EachParticleSystem;
    int recordCount = 0;           // every loop over records runs over this count
    bool saveFlag = true;          // code-built systems clear it so they are never saved
    glm::vec3 attachOffset{0.0f, 0.0f, 0.0f};
    Transform* transform = nullptr;

private:
    /// Loads the particle file ParticleSystemFile names (from the particles folder only).
    void LoadNamedFile();
    void UpdateRecord(int recordIndex, float dt);
    void Rebirth(int recordIndex, Particle& particle);
    void Animate(const ParticleSystemSettings& record, const ColorTable& colours, Particle& particle, float t, float dt);
    glm::vec3 ObjectPosition() const;
    void DeleteEmitters();
};
