#pragma once

#include "core/ISystem.h"

#include <vector>

class Behavior;

/// Runs the game's behaviours every frame and registers the behaviour classes with the Factory.
class GameLogicManager : public ISystem
{
public:
    explicit GameLogicManager(bool editorMode = false);
    ~GameLogicManager() override;

    /// The one manager, or null.
    static GameLogicManager* Get();
    /// Fixed at construction: in the editor the behaviours set their objects out but play nothing.
    bool IsEditorMode() const { return editorMode; }

    /// Registers the creators of the 58 behaviour classes (names already taken keep their creator).
    void Init() override;
    /// Updates every joined behaviour in joining order; pausable ones are skipped while paused.
    void Update(float dt) override;
    /// Empties the list; the behaviours themselves are not touched.
    void Shutdown() override;
    std::string GetName() const override { return "GameLogicManager"; }

    /// Appends a behaviour (called by Behavior::Init).
    void AddBehavior(Behavior* behavior);
    /// Removes every occurrence of a behaviour (called by Behavior::Terminate).
    void RemoveBehavior(Behavior* behavior);
    /// Moves a joined behaviour to the end of the list, so it updates after all the others; asked during the
    /// walk, the move waits until the walk is over (no behaviour is skipped or updated twice).
    void MoveToEnd(Behavior* behavior);
    /// The joined behaviours in joining order.
    const std::vector<Behavior*>& GetBehaviors() const { return behaviors; }

    /// The registered class names, in registration order.
    static const std::vector<const char*>& BehaviorNames();

private:
    void MoveWaitingToEnd();

    std::vector<Behavior*> behaviors;
    std::vector<Behavior*> waitingForEnd;
    bool walking = false;
    static GameLogicManager* instance;
    const bool editorMode;
};
