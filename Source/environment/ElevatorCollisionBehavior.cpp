/*
 * Makes an elevator piece non-solid at Init and hands it to the heart sphere, which is looked up
 * by object name.
 */
#include "environment/ElevatorCollisionBehavior.h"

#include "environment/HeartSphereBehavior.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "physics/CollisionCmp.h"

#include <iostream>
#include <set>
#include <string>

HeartSphereBehavior* FindHeartSphere(const char* pieceKind)
{
    Factory* factory = Factory::Get();
    GameObject* object = factory ? factory->FindGameObjectByName("Heart_Sphere") : nullptr;
    auto* sphere = object ? object->Get<HeartSphereBehavior>() : nullptr;
    // Shared by all callers, so a piece kind is reported once per run, however many of its pieces
    // fail the lookup.
    static std::set<std::string> reported;
    if (!sphere && reported.insert(pieceKind).second)
        std::cerr << pieceKind << " of the final room found no \"Heart_Sphere\" with a HeartSphereBehavior"
                  << std::endl;
    return sphere;
}

void ElevatorCollisionBehavior::Init()
{
    Behavior::Init();
    collision = owner ? owner->Get<CollisionCmp>() : nullptr;
    if (collision)
        collision->ResolveCollision = false;
    sphere = FindHeartSphere("an elevator part");
    // When the lookup fails, sphere stays null and the piece goes unregistered.
    if (sphere)
        sphere->RegisterElevatorPart(part, sphere, owner);
}
