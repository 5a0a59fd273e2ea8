#pragma once

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class EditorLink;
class GameObject;

/// A column's placement as its game behaviour computes it, for the renderer and the particles.
struct ColumnPlacement
{
    glm::vec3 meshPosition{0.0f, 0.0f, 0.0f};
    glm::vec3 wallPoint{0.0f, 0.0f, 0.0f};
    glm::vec3 drawScale{0.0f, 0.0f, 0.0f};
    /// Whether the column's rotation turns local +y into each axis: 0 +y, 1 -y, 2 +x, 3 -x, 4 +z, 5 -z.
    bool orientation[6] = {false, false, false, false, false, false};
};

/// What the engine asks of the game it runs. The engine never includes the game: where it must know a
/// game object or behaviour, it calls one of these, which the start-up code fills once, before the
/// Engine is made, and nobody changes afterwards (so any thread may read them). An empty hook means
/// "no game": the engine then acts as if the object were absent.
struct GameHooks
{
    /// The one table.
    static GameHooks& Get();

    /// Registers every game behaviour's creator with the Factory (the GameLogicManager's Init).
    std::function<void()> registerBehaviors;
    /// The game behaviour class names in registration order.
    std::vector<const char*> behaviorNames;
    /// Makes the editor link (editor mode only).
    std::function<std::unique_ptr<EditorLink>()> makeEditorLink;
    /// The loading screen's flag (1 while the level's assets load and the world is hidden), or -1 when the
    /// level has no loading screen. Main thread.
    std::function<int()> loadingScreenFlag;
    /// True for an object of the loading screen: while the screen shows, the HUD draws those after the others,
    /// so no other picture lies over it. Empty: the HUD keeps its list order. Main thread.
    std::function<bool(const std::string& objectName)> loadingScreenObject;
    /// True while a death fade is under way (the restart key waits for it).
    std::function<bool()> deathFadeUnderWay;
    /// True while the game holds its restart locked (a ride or a cinematic that a restart would break): the
    /// restart key waits like the pause menu's RESTART. Main thread.
    std::function<bool()> restartLocked;
    /// Fills the placement of the object's column behaviour; false when it has none.
    std::function<bool(const GameObject& object, ColumnPlacement& placement)> columnPlacement;
    /// The address of the object's column mesh position (x, y, z), which column tweens drive; null when it has
    /// no column behaviour.
    std::function<float*(GameObject& object)> columnMeshPosition;
    /// The HUD object drawn after the texts, over everything (the game's cursor); empty: none.
    std::string cursorObject;
    /// The object the editor's pick never selects (the game's sky); empty: none.
    std::string unpickableObject;
    /// The level whose objects get no default Space (the game's main menu); empty: none.
    std::string levelWithoutSpaces;
    /// Asks the user for a level path to save to; empty when cancelled.
    std::function<std::string()> chooseSavePath;
};
