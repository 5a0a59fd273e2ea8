/*
 * Builds the object model's managers for a test, without the game's main loop, and captures
 * message boxes raised meanwhile. A test makes an ObjectWorld, advances it with Frame, and lets
 * the destructor empty the factory before the managers go. RecordedBoxes is independent of it and
 * works through the global message box hook.
 */
#pragma once

#include "core/Engine.h"
#include "core/ObjectAllocatorRegistry.h"
#include "objects/LevelManager.h"
#include "objects/SceneManager.h"
#include "objects/Factory.h"
#include "objects/GameLogicManager.h"
#include "objects/SpaceManager.h"
#include "objects/TransformManager.h"
#include "platform/MessageBox.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

/// Records every message box while it lives.
struct RecordedBoxes
{
    std::mutex lock;
    std::vector<std::string> captions;
    std::vector<std::string> texts;
    RecordedBoxes()
    {
        SetMessageBoxHook([this](const std::string& caption, const std::string& text) {
            // Both lists grow under one lock, so the same index in captions and texts belongs to
            // the same box even when boxes come from several threads.
            std::lock_guard<std::mutex> guard(lock);
            captions.push_back(caption);
            texts.push_back(text);
        });
    }
    // The hook holds this object's address, so it must be cleared before the lists go.
    ~RecordedBoxes() { SetMessageBoxHook(nullptr); }
};

/// The object model's systems, made and destroyed in the engine's order.
struct ObjectWorld
{
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(false);
    std::unique_ptr<ObjectAllocatorRegistry> registry = std::make_unique<ObjectAllocatorRegistry>();
    std::unique_ptr<Factory> factory = std::make_unique<Factory>();
    std::unique_ptr<LevelManager> levels = std::make_unique<LevelManager>();
    std::unique_ptr<SceneManager> scenes = std::make_unique<SceneManager>();
    std::unique_ptr<GameLogicManager> logic = std::make_unique<GameLogicManager>();
    std::unique_ptr<TransformManager> transforms = std::make_unique<TransformManager>();
    std::unique_ptr<SpaceManager> spaces = std::make_unique<SpaceManager>();

    ObjectWorld() { logic->Init(); }
    ~ObjectWorld()
    {
        factory->DestroyAllGameObjects();
        // This zero-length update follows the destroy call while every manager still exists, so
        // work it carries out can still reach them.
        factory->Update(0.0f);
        factory->Shutdown();
        transforms->Shutdown();
        logic->Shutdown();
        // Reset runs in the exact reverse of the member order, so each system goes before those
        // made ahead of it.
        spaces.reset();
        transforms.reset();
        logic.reset();
        scenes.reset();
        levels.reset();
        factory.reset();
        registry.reset();
        engine.reset();
    }

    /// One Factory update with the fixed frame time.
    void Frame() { factory->Update(1.0f / 60.0f); }
};
