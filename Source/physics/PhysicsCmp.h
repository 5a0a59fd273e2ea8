#pragma once

#include "objects/PooledComponent.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <string>

class ComponentWriter;
class Force;
class Transform;

/// A point mass with velocity, forces and a sleep rule, integrated into its object's Transform.
class PhysicsCmp : public PooledComponent<PhysicsCmp>
{
public:
    static constexpr const char* TypeName = "PhysicsCmp";

    /// Deletes the forces and leaves the manager's list if Terminate did not.
    ~PhysicsCmp() override;
    /// Joins the physics manager and takes position and rotation from the Transform.
    void Init() override;
    /// Drops the forces, zeroes the motion and leaves the manager.
    void Terminate() override;
    /// One semi-implicit Euler step with dt clamped to (0.01 for 0, at most 0.08).
    void Update(float dt) override;
    /// Files: "Vel", "Acc", "Friction", "Restitution", "Mass", "CanSleep" and the "Forces" list. Editor
    /// text: "PhysicsCmp#friction#..#restitution#..#mass#..#invmass#..#" and each force's own text.
    static void DeclareFields(FieldTable& fields);
    /// Applies an editor text of the editor link; the inverse mass always follows the mass.
    void ParseEditorText(const std::string& text);

    /// Every force in ascending id order.
    void ApplyForces(float step);
    void ClearForces();
    /// Takes ownership of the force, stored under its id.
    void AddForce(Force* force);
    /// Sets the mass and the inverse mass with it.
    void SetMass(float value);
    /// Awake: the sleep timer has not run out, or the body may not sleep.
    bool IsAwake() const { return sleepTimer >= 0.00001f || !CanSleep; }

    /// The step time the integration uses for a frame time.
    static float ClampStep(float dt);

    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::vec3 previousPosition{0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f, 0.0f, 0.0f};
    glm::vec3 measuredVelocity{0.0f, 0.0f, 0.0f};
    glm::vec3 acceleration{0.0f, 0.0f, 0.0f};
    glm::quat rotation{0.0f, 0.0f, 1.0f, 0.0f};
    float friction = 0.84f;
    float restitution = 0.2f;
    float mass = 0.0f;
    float inverseMass = 0.0f;
    float sleepTimer = 0.0f;
    bool CanSleep = true;
    std::map<int, Force*> forces;

private:
    Transform* OwnerTransform() const;
    void ReadForces(Serializer& reader);
    void WriteForces(ComponentWriter& writer) const;
    std::string ForcesEditorText() const;
    void ParseForce(const std::string& text, int& position);
};
