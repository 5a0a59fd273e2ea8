#pragma once

#include "core/EventManager.h"
#include "core/InputManager.h"
#include "graphics/GraphicsManager.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "objects/XMLSerializer.h"
#include "particles/ParticleSystemManager.h"
#include "platform/OffscreenGLContext.h"
#include "puzzles/ColumnBehavior.h"
#include "support/ObjectWorld.h"
#include "support/TempFolder.h"
#include "tweens/Tween.h"
#include "tweens/TweenCmp.h"
#include "tweens/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

/// The managers a column level runs on (Factory, GameLogicManager, TweenManager, events, input,
/// particles, and a renderer on an offscreen GL context), one per test (they are process-wide), a level read from an XML text, and frames stepped at exactly 1/60 s in the engine's order:
/// tweens, then game logic, then particles.
struct ColumnWorld
{
    static constexpr float Dt = 1.0f / 60.0f;

    OffscreenGLContext context;   // renderables take their programs at Init
    ObjectWorld world;
    std::unique_ptr<GraphicsManager> graphics;
    std::unique_ptr<EventManager> events;
    std::unique_ptr<InputManager> input;
    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<ParticleSystemManager> particles;
    TempFolder folder;

    ColumnWorld()
    {
        graphics = std::make_unique<GraphicsManager>(GraphicsManager::WithoutContext);
        events = std::make_unique<EventManager>();
        events->Init();
        input = std::make_unique<InputManager>(false);
        tweens = std::make_unique<TweenManager>();
        particles = std::make_unique<ParticleSystemManager>();
    }
    ~ColumnWorld()
    {
        world.factory->DestroyAllGameObjects();
        world.factory->Update(0.0f);
        particles.reset();
        tweens.reset();
        input.reset();
        events->Shutdown();
        events.reset();
        graphics.reset();
    }

    /// Reads the objects of the text and initialises them.
    void Load(const std::string& objects)
    {
        XMLSerializer reader(folder.Write("level.xml", "<dummy>" + objects + "</dummy>"));
        world.factory->ReadGameObjects(reader, -1, nullptr);
        world.Frame();
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            tweens->Update(Dt);
            world.logic->Update(Dt);
            particles->Update(Dt);
        }
    }

    /// Frames until the seconds have passed (rounded up), plus the frame that completes a tween.
    static int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)) + 1; }

    GameObject* Object(const std::string& name) { return world.factory->FindGameObjectByName(name); }
    ColumnBehavior* Column(const std::string& name)
    {
        GameObject* object = Object(name);
        return object ? static_cast<ColumnBehavior*>(object->has("ColumnBehavior")) : nullptr;
    }
    static Transform* TransformOf(ColumnBehavior* column)
    {
        return static_cast<Transform*>(column->owner->has("Transform"));
    }
    /// The names of the object's live tweens (not yet finished), in list order.
    static std::vector<std::string> LiveTweens(GameObject* object)
    {
        std::vector<std::string> names;
        if (auto* cmp = static_cast<TweenCmp*>(object->has("TweenCmp")))
            for (Tween* tween : cmp->Tweens)
                if (!tween->Finished && std::find(cmp->DeleteList.begin(), cmp->DeleteList.end(), tween) == cmp->DeleteList.end())
                    names.push_back(tween->Name);
        return names;
    }
    static Tween* FindLive(GameObject* object, const std::string& name)
    {
        if (auto* cmp = static_cast<TweenCmp*>(object->has("TweenCmp")))
            for (Tween* tween : cmp->Tweens)
                if (tween->Name == name && !tween->Finished &&
                    std::find(cmp->DeleteList.begin(), cmp->DeleteList.end(), tween) == cmp->DeleteList.end())
                    return tween;
        return nullptr;
    }
};

/// One column object: the kind as its name, a Transform, a RenderableColumn and a ColumnBehavior, plus
/// extra component elements.
inline std::string ColumnXml(const std::string& name, const glm::vec3& position, const glm::vec4& rotation,
                             float scaleX, float scaleZ, int state, const std::string& extra = "", bool blocked = false)
{
    std::ostringstream text;
    text << "<GameObject name=\"" << name << "\"><NeedSpace bool=\"0\"/><Transform><Pos X=\"" << position.x
         << "\" Y=\"" << position.y << "\" Z=\"" << position.z << "\"/><Rot X=\"" << rotation.x << "\" Y=\""
         << rotation.y << "\" Z=\"" << rotation.z << "\" W=\"" << rotation.w << "\"/><Sca X=\"" << scaleX
         << "\" Y=\"1\" Z=\"" << scaleZ << "\"/></Transform><RenderableColumn><VertShader string=\"Column.vert\"/><FragShader string=\"Column.frag\"/></RenderableColumn><ColumnBehavior><columnState int=\""
         << state << "\"/><Blocked bool=\"" << (blocked ? 1 : 0) << "\"/></ColumnBehavior>" << extra
         << "</GameObject>";
    return text.str();
}

/// Rotations (x, y, z, w) that turn local +y onto each growth axis, as levels write them.
namespace ColumnRotations
{
inline const glm::vec4 PlusY{0, 0, 0, 1};
inline const glm::vec4 MinusY{1, 0, 0, 0};
inline const glm::vec4 PlusX{0, 0, -0.707107f, 0.707107f};
inline const glm::vec4 MinusX{0, 0, 0.707107f, 0.707107f};
inline const glm::vec4 PlusZ{0.707107f, 0, 0, 0.707107f};
inline const glm::vec4 MinusZ{-0.707107f, 0, 0, 0.707107f};
}
