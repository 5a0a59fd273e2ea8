#pragma once

#include "objects/FieldTable.h"
#include "objects/PooledBehavior.h"

#include <glm/vec3.hpp>

#include <vector>

class CollisionCmp;
class GameObject;
class ParticleSysRenderable;
class ParticleSystem;

/// A box of wind, blowing with a fixed velocity. While the player is near and nothing stands between the
/// player and the box it sends "WindActivate"; its stream of particles dies where it meets a "ColumnS".
/// The box is the object's Transform: centre at its position, half extents its scale.
class WindBehavior : public PooledBehavior<WindBehavior>
{
public:
    static constexpr const char* TypeName = "WindBehavior";
    static void DeclareFields(FieldTable& fields) { fields.Vec3("vel", &WindBehavior::vel, glm::vec3(0.0f)); }

    /// Beyond this distance the wind neither blows nor shields.
    static constexpr float Reach = 800.0f;
    /// Particles closer than this to a shielding column die.
    static constexpr float ShieldRadius = 18.0f;

    /// Joins the game logic, finds the player and the box, and builds the wind particles.
    void Init() override;
    /// Blows on the player when it is in reach and unshielded; kills the particles the columns stop.
    void Update(float dt) override;

    /// The push on a player d away: full within 160, falling linearly to 0 at 800.
    static float DistanceFactor(float distance);
    /// The "ColumnS" objects the row of rays along the box meets (one entry per ray that meets one).
    std::vector<GameObject*> FindShields() const;

    glm::vec3 vel{0.0f};
    GameObject* player = nullptr;
    CollisionCmp* collision = nullptr;
    ParticleSystem* particles = nullptr;
    ParticleSysRenderable* particleRenderable = nullptr;

private:
    void BuildParticles();
    bool ReachesPlayer(const glm::vec3& playerPosition) const;
    void Blow(float distance) const;
    void ShieldParticles();
    float RayLength() const;
};
