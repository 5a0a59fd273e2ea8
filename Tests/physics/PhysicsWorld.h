#pragma once

// A small world of the real systems for the physics tests: objects are made through the factory by
// class name and driven with explicit fixed steps.

#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "../support/ObjectWorld.h"
#include "physics/CollisionCmp.h"
#include "physics/CollisionManager.h"
#include "physics/Gravity.h"
#include "physics/OBBShape.h"
#include "physics/PhysicsCmp.h"
#include "physics/PhysicsManager.h"
#include "physics/SphereShape.h"

#include <memory>
#include <string>

struct BodySettings
{
    float mass = 1.0f;
    float gravity = 0.0f;
    float restitution = 0.2f;
    float friction = 0.84f;
    bool canSleep = true;
    glm::vec3 velocity{0.0f, 0.0f, 0.0f};
};

class PhysicsWorld
{
public:
    PhysicsWorld()
    {
        physics = std::make_unique<PhysicsManager>();
        collision = std::make_unique<CollisionManager>();
        collision->Init();
        collision->debugDraw = false;
    }

    /// The objects go back to their pools while the physics systems still stand; then the object model goes.
    ~PhysicsWorld()
    {
        factory->DestroyAllGameObjects();
        factory->Update(0.0f);
        factory->Shutdown();
        collision->Shutdown();
        physics->Shutdown();
        collision.reset();
        physics.reset();
    }

    /// An object with a Transform at the position, not yet initialised.
    GameObject* NewObject(const std::string& name, const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f))
    {
        GameObject* object = factory->NewGameObject(-1);
        object->Name = name;
        auto* transform = static_cast<Transform*>(factory->CreateComponent("Transform"));
        transform->position = position;
        transform->scale = scale;
        object->AddComponent("Transform", transform);
        return object;
    }

    CollisionCmp* AddCollision(GameObject* object, bool resolve = true)
    {
        auto* collision = static_cast<CollisionCmp*>(object->has("CollisionCmp"));
        if (!collision)
        {
            collision = static_cast<CollisionCmp*>(factory->CreateComponent("CollisionCmp"));
            object->AddComponent("CollisionCmp", collision);
        }
        collision->ResolveCollision = resolve;
        return collision;
    }

    OBBShape* AddBox(GameObject* object, const glm::vec3& localScale = glm::vec3(1.0f),
                     const glm::vec3& localPos = glm::vec3(0.0f), const glm::quat& localRot = glm::quat(1, 0, 0, 0))
    {
        CollisionCmp* collision = AddCollision(object, true);
        auto* box = new OBBShape();
        box->LocalSca = localScale;
        box->LocalPos = localPos;
        box->LocalRot = localRot;
        box->collisionComponent = collision;
        collision->shapes.push_back(box);
        return box;
    }

    SphereShape* AddSphere(GameObject* object, float radius)
    {
        CollisionCmp* collision = AddCollision(object, true);
        auto* sphere = new SphereShape();
        sphere->radius = radius;
        sphere->collisionComponent = collision;
        collision->shapes.push_back(sphere);
        return sphere;
    }

    PhysicsCmp* AddBody(GameObject* object, const BodySettings& settings)
    {
        auto* body = static_cast<PhysicsCmp*>(factory->CreateComponent("PhysicsCmp"));
        body->SetMass(settings.mass);
        body->restitution = settings.restitution;
        body->friction = settings.friction;
        body->CanSleep = settings.canSleep;
        body->velocity = settings.velocity;
        if (settings.gravity != 0.0f)
            body->AddForce(new Gravity(settings.gravity));
        object->AddComponent("PhysicsCmp", body);
        return body;
    }

    /// Initialises everything made since the last call: the first update makes every waiting object live,
    /// and each update initialises at most the factory's batch of them.
    void InitObjects()
    {
        factory->Update(0.0f);
        const std::size_t live = factory->LiveObjectsInIdOrder().size();
        for (std::size_t done = Factory::InitsPerFrame; done < live; done += Factory::InitsPerFrame)
            factory->Update(0.0f);
    }

    /// One frame of the update thread's physics part: bodies, transforms, collision.
    void Step(float dt = CollisionManager::Step)
    {
        factory->Update(0.0f);
        physics->Update(dt);
        transforms->Update(dt);
        collision->Update(dt);
    }

    /// Matrices current without running a physics step (as after a transform update).
    void RefreshTransforms() { transforms->Update(0.0f); }

    static Transform* TransformOf(GameObject* object) { return static_cast<Transform*>(object->has("Transform")); }
    static PhysicsCmp* BodyOf(GameObject* object) { return static_cast<PhysicsCmp*>(object->has("PhysicsCmp")); }
    static CollisionCmp* CollisionOf(GameObject* object)
    {
        return static_cast<CollisionCmp*>(object->has("CollisionCmp"));
    }

    ObjectWorld objects;
    Factory* const factory = objects.factory.get();
    TransformManager* const transforms = objects.transforms.get();
    SpaceManager* const spaces = objects.spaces.get();
    std::unique_ptr<PhysicsManager> physics;
    std::unique_ptr<CollisionManager> collision;
};
