#pragma once

// The real systems a player meets, driven frame by frame at exactly 1/60 s: the factory, the game logic,
// physics, transforms, collision, events, tweens, a renderer without a context (for its camera and fog) and the
// input system reading from an injected device snapshot. Levels come from XML strings.

#include "audio/AudioManager.h"
#include "core/EventManager.h"
#include "core/InputManager.h"
#include "core/WindowManager.h"
#include "graphics/GraphicsManager.h"
#include "objects/Asset.h"
#include "objects/GameObject.h"
#include "objects/ResourcesManager.h"
#include "objects/Transform.h"
#include "objects/XMLSerializer.h"
#include "physics/CollisionManager.h"
#include "physics/PhysicsCmp.h"
#include "physics/PhysicsManager.h"
#include "platform/InputSnapshot.h"
#include "platform/OffscreenGLContext.h"
#include "platform/PlatformWindow.h"
#include "player/PlayerBehavior.h"
#include "support/LevelTestFolder.h"
#include "support/ObjectWorld.h"
#include "tweens/TweenManager.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace PlayerLevels
{
/// A static box: the named object with a resolving collision box of the half sizes, and a body of mass 0.
inline std::string Box(const std::string& name, float x, float y, float z, float hx, float hy, float hz,
                       const std::string& extra = "", bool resolve = true)
{
    auto f = [](float v) { return std::to_string(v); };
    return "<GameObject name=\"" + name + "\"><Transform><Pos X=\"" + f(x) + "\" Y=\"" + f(y) + "\" Z=\"" + f(z) +
           "\"/></Transform><CollisionCmp><ResolveCollision bool=\"" + (resolve ? "1" : "0") +
           "\"/><OBB><LocalSca X=\"" + f(hx) + "\" Y=\"" + f(hy) + "\" Z=\"" + f(hz) +
           "\"/></OBB></CollisionCmp><PhysicsCmp><Mass float=\"0\"/><CanSleep bool=\"0\"/></PhysicsCmp>" + extra +
           "</GameObject>\n";
}

/// The player: a box 4 wide and 10 high whose centre is the Transform position, falling at 200 units/s².
inline std::string Player(float x, float y, float z)
{
    auto f = [](float v) { return std::to_string(v); };
    return "<GameObject name=\"Player\"><Transform><Pos X=\"" + f(x) + "\" Y=\"" + f(y) + "\" Z=\"" + f(z) +
           "\"/></Transform><PlayerBehavior/><CollisionCmp><ResolveCollision bool=\"1\"/><OBB><LocalSca X=\"2\" "
           "Y=\"5\" Z=\"2\"/></OBB></CollisionCmp><PhysicsCmp><Mass float=\"1\"/><Restitution float=\"0\"/>"
           "<CanSleep bool=\"0\"/><Forces><Gravity float=\"-200\"/></Forces></PhysicsCmp></GameObject>\n";
}

/// A floor whose top is at y = 0.
inline std::string Floor() { return Box("Floor", 0, -1, 0, 500, 1, 500); }
}

class PlayerWorld
{
public:
    static constexpr float Dt = 1.0f / 60.0f;

    /// With a GL context, renderables (the checkpoint marker, the fade's picture) can be initialised.
    explicit PlayerWorld(bool withGL = false, bool withSound = false)
    {
        if (withSound)
        {
            // The game's own sounds, read by the loader threads; the audio system plays them on its device.
            std::filesystem::create_directory_symlink(std::filesystem::path(OSTREL_GAME_DIR) / "Assets" / "Sounds",
                                                      "Assets/Sounds");
            resources = std::make_unique<ResourcesManager>();
            resources->StartLoaderThreads();
            audio = std::make_unique<AudioManager>();
            audio->Init();
        }
        events->Init();
        GainFocus();
        if (withGL)
            gl = std::make_unique<OffscreenGLContext>();
        input->Init();
        collision->Init();
        collision->debugDraw = false;
    }
    ~PlayerWorld()
    {
        objects.factory->DestroyAllGameObjects();
        objects.factory->Update(0.0f);
        if (resources)
            for (int i = 0; i <= Asset::UnloadFrames + 1; ++i)
                resources->Update(Dt);
        objects.factory->Shutdown();
        collision->Shutdown();
        physics->Shutdown();
        collision.reset();
        physics.reset();
        tweens.reset();
        input->Shutdown();
        input.reset();
        graphics.reset();
        gl.reset();
        window.reset();
    }

    /// A window on SDL's offscreen display that has the keyboard focus, so the input system reads the devices.
    void GainFocus()
    {
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = std::make_unique<WindowManager>(false);
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window->GetWindow().Id();
        event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&event);
        window->Update(0.0f);
    }

    /// Reads the objects of the text (wrapped in a root element) and initialises them.
    void Load(const std::string& objectsText)
    {
        Add(objectsText);
        objects.factory->Update(0.0f);
        objects.factory->Update(0.0f);
        // Contacts of the first pass are there before the first frame, as after a loaded level's first frame.
        objects.transforms->Update(0.0f);
        collision->Update(Dt);
    }

    /// Reads more objects; they are initialised by the next frame.
    void Add(const std::string& objectsText)
    {
        const std::string name = "objects_" + std::to_string(files++) + ".xml";
        folder.Write(name, "<dummy>\n" + objectsText + "</dummy>\n");
        XMLSerializer reader("Assets/Levels/" + name);
        objects.factory->ReadGameObjects(reader, -1, nullptr);
    }

    /// The level's player after "LoadingFinished" (it stands still until then).
    PlayerBehavior* StartPlaying()
    {
        events->Send("LoadingFinished");
        return Player();
    }

    GameObject* Find(const std::string& name) { return objects.factory->FindGameObjectByName(name); }
    PlayerBehavior* Player()
    {
        GameObject* object = Find("Player");
        return object ? static_cast<PlayerBehavior*>(object->has("PlayerBehavior")) : nullptr;
    }
    Transform* TransformOf(const std::string& name) { return static_cast<Transform*>(Find(name)->has("Transform")); }
    PhysicsCmp* BodyOf(const std::string& name) { return static_cast<PhysicsCmp*>(Find(name)->has("PhysicsCmp")); }
    Camera& CurrentCamera() { return graphics->GetCurrentCamera(); }

    /// One update-thread frame in the engine's order.
    void Frame()
    {
        FrameToGameLogic();
        FrameFromPhysics();
    }
    /// The frame up to and with the game logic, so a test sees what the behaviours wrote before physics acts.
    void FrameToGameLogic()
    {
        objects.factory->Update(frameSeconds);
        if (audio)
            audio->Update(frameSeconds);
        if (resources)
            resources->Update(frameSeconds);
        input->Update(frameSeconds);
        tweens->Update(frameSeconds);
        objects.logic->Update(frameSeconds);
    }
    void FrameFromPhysics()
    {
        physics->Update(frameSeconds);
        objects.transforms->Update(frameSeconds);
        collision->Update(frameSeconds);
    }
    /// The length of each frame: 1/60 s, unless a test shows what a slow machine's long frames do.
    float frameSeconds = Dt;
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    /// Frames until the player stands on something (at most the count); true when it does.
    bool SettleOnGround(int maxFrames = 240)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            Frame();
            if (Player()->grounded && !Player()->inAir && i > 2)
                return true;
        }
        return false;
    }

    void Key(int key, bool down) { snapshot.SetKey(key, down); }
    void Mouse(int dx, int dy) { snapshot.AddMouseMotion(dx, dy); }
    void Pad(const PadReading& pad) { snapshot.SetPad(pad); }

    int files = 0;
    LevelTestFolder folder;
    std::unique_ptr<ResourcesManager> resources;
    std::unique_ptr<AudioManager> audio;
    ObjectWorld objects;
    std::unique_ptr<EventManager> events = std::make_unique<EventManager>();
    std::unique_ptr<WindowManager> window;
    std::unique_ptr<OffscreenGLContext> gl;
    std::unique_ptr<GraphicsManager> graphics = std::make_unique<GraphicsManager>(GraphicsManager::WithoutContext);
    InputSnapshot snapshot;
    std::unique_ptr<InputManager> input = std::make_unique<InputManager>(false, &snapshot);
    std::unique_ptr<TweenManager> tweens = std::make_unique<TweenManager>();
    std::unique_ptr<PhysicsManager> physics = std::make_unique<PhysicsManager>();
    std::unique_ptr<CollisionManager> collision = std::make_unique<CollisionManager>();
};

/// Counts the sends of one event and keeps the parameters of the last.
struct EventCounter
{
    int calls = 0;
    EventParams last;
    void OnEvent(const std::string&, EventParams& params)
    {
        ++calls;
        last = params;
    }
};
