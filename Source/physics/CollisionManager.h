#pragma once

#include "core/ISystem.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <list>
#include <map>
#include <memory>
#include <vector>

class CollisionCmp;
class ICollider;
struct IShape;

/// Finds the contacts between moving shapes and their octree neighbours once a frame, pushes resolving
/// objects apart at a fixed step, and answers ray casts against the boxes.
class CollisionManager : public ISystem
{
public:
    /// The fixed step of every collision test and resolution.
    static constexpr float Step = 1.0f / 60.0f;

    CollisionManager();
    ~CollisionManager() override;
    static CollisionManager* Get() { return instance; }

    /// Registers the box-box and sphere-box colliders.
    void Init() override;
    /// Detect, draw the shapes when debug drawing is on, resolve; the frame time is not used.
    void Update(float dt) override;
    /// Terminates every component still registered and drops the colliders.
    void Shutdown() override;
    std::string GetName() const override { return "CollisionManager"; }

    /// Deletes last pass's records and finds the new contacts.
    void Detect();
    /// Pushes each touching resolving pair apart once, deepest contacts first.
    void Resolve();

    bool RegisterComponent(CollisionCmp* component);
    void UnregisterComponent(CollisionCmp* component);
    void AddShape(IShape* shape);
    void RemoveShape(IShape* shape);

    /// The nearest box along the ray within distance; distance, hit point and face normal describe the hit.
    IShape* RayCast(const glm::vec3& direction, const glm::vec3& origin, float& distance, glm::vec3& hitPoint,
                    glm::vec4& faceNormal, bool onlyResolving);
    /// RayCast that skips the excluded component and a fixed list of object names (when one is given).
    static IShape* RayCastFiltered(const glm::vec3& direction, const glm::vec3& origin, float& distance,
                                   glm::vec3& hitPoint, glm::vec4& faceNormal, CollisionCmp* excluded,
                                   bool onlyResolving);

    /// The collider registered under the product of the two shape types, or null.
    ICollider* FindCollider(int key) const;

    /// When set, every shape draws itself each frame.
    bool debugDraw = true;
    std::vector<CollisionCmp*> components;
    std::list<IShape*> shapes;

private:
    bool StartsTests(const IShape* shape) const;
    void DetectFrom(IShape* shape);
    void TestPair(IShape* shape, IShape* candidate);
    IShape* CastThrough(const glm::vec3& direction, const glm::vec3& origin, float& distance, glm::vec3& hitPoint,
                        glm::vec4& faceNormal, bool onlyResolving, const CollisionCmp* excluded);

    static CollisionManager* instance;
    std::map<int, std::unique_ptr<ICollider>> colliders;
};
