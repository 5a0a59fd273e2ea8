#pragma once

#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "objects/XMLSerializer.h"
#include "support/ObjectWorld.h"
#include "support/TempFolder.h"
#include "tweens/Tween.h"
#include "tweens/TweenCmp.h"
#include "tweens/TweenManager.h"

#include <memory>
#include <string>

/// The object model with the real TweenManager, stepped at exactly 1/60 s.
struct TweenWorld
{
    static constexpr float Frame = 1.0f / 60.0f;

    explicit TweenWorld(bool editorMode = false)
    {
        if (editorMode)
            world.engine = std::make_unique<Engine>(Engine::WithoutSystems{}, true);
        tweens = std::make_unique<TweenManager>(editorMode);
        tweens->Init();
    }
    ~TweenWorld()
    {
        // The objects go first, while the manager still hears their components leave.
        world.factory->DestroyAllGameObjects();
        world.factory->Update(0.0f);
        tweens.reset();
    }

    /// A live object with a Transform at the position.
    GameObject* Object(const std::string& name, const glm::vec3& position = glm::vec3(0.0f))
    {
        GameObject* object = world.factory->NewGameObject(-1);
        object->Name = name;
        auto* transform = static_cast<Transform*>(world.factory->CreateComponent("Transform"));
        transform->position = position;
        object->AddComponent("Transform", transform);
        world.Frame();
        return object;
    }

    /// Reads objects from an XML text and initialises them.
    void Read(const std::string& text)
    {
        XMLSerializer reader(folder.Write("objects.xml", "<dummy>" + text + "</dummy>"));
        world.factory->ReadGameObjects(reader, -1, nullptr);
        world.Frame();
    }

    /// Runs the TweenManager for the frames, each of exactly 1/60 s.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            tweens->Update(Frame);
    }
    /// One TweenManager update of any length (the tables in seconds).
    void StepBy(float dt) { tweens->Update(dt); }

    static Transform& TransformOf(GameObject* object) { return *static_cast<Transform*>(object->has("Transform")); }
    static TweenCmp* TweensOf(GameObject* object) { return static_cast<TweenCmp*>(object->has("TweenCmp")); }

    ObjectWorld world;
    TempFolder folder;
    std::unique_ptr<TweenManager> tweens;
};

/// A value tween of the type on the float, from its current value, not yet started.
inline Tween* ValueTween(GameObject* object, float* value, float amount, float duration, int type = TweenType::ValueTo)
{
    Tween* tween = CreateTween(object);
    tween->TweenType = type;
    tween->Targets["v"] = value;
    tween->Amounts["v"] = amount;
    tween->Duration = duration;
    return tween;
}
