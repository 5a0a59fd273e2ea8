/*
 * Keeps the list of bodies and steps them in the order they joined. The first manager becomes the
 * shared instance and offers the factory a creator for PhysicsCmp; bodies then add themselves in
 * Init and leave in Terminate or their destructor. The list does not own them.
 */
#include "physics/PhysicsManager.h"

#include "objects/ComponentCreatorType.h"
#include "objects/Factory.h"
#include "physics/PhysicsCmp.h"

#include <algorithm>
#include <iostream>

PhysicsManager* PhysicsManager::instance = nullptr;

PhysicsManager::PhysicsManager()
{
    // A second manager leaves early, without touching the instance or the factory.
    if (instance)
    {
        std::cerr << "Physics Manager already created\n";
        return;
    }
    instance = this;
    std::cout << "Physics Manager created\n";
    // A refused creator stays ours: a second world in one process finds the name taken.
    if (Factory* factory = Factory::Get())
    {
        auto* creator = new ComponentCreatorType<PhysicsCmp>();
        if (!factory->AddComponentCreator("PhysicsCmp", creator))
            delete creator;
    }
}

PhysicsManager::~PhysicsManager()
{
    std::cout << "Physics Manager destroyed" << std::endl;
    // Destroying a refused second manager must not unset the first.
    if (instance == this)
        instance = nullptr;
}

void PhysicsManager::Update(float dt)
{
    for (PhysicsCmp* body : bodies)
        body->Update(dt);
}

void PhysicsManager::Shutdown()
{
    std::cout << "Physics Manager shutdown" << std::endl;
    bodies.clear();
}

void PhysicsManager::AddBody(PhysicsCmp* body)
{
    bodies.push_back(body);
}

void PhysicsManager::RemoveBody(PhysicsCmp* body)
{
    auto found = std::find(bodies.begin(), bodies.end(), body);
    // A body that is not listed is ignored; PhysicsCmp relies on this when its destructor follows
    // Terminate.
    if (found != bodies.end())
        bodies.erase(found);
}
