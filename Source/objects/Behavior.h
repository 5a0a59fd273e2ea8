#pragma once

#include "objects/Component.h"

/// A component of game logic, updated every frame by the GameLogicManager.
class Behavior : public Component
{
public:
    /// Joins the GameLogicManager's list at its end.
    void Init() override;
    /// Leaves the GameLogicManager's list (every occurrence).
    void Terminate() override;
    /// No per-frame work unless the class adds some.
    void Update(float) override {}
    /// Reads no fields unless the class adds some.
    void Deserialize(Serializer&) override {}
    /// Writes the behaviour's empty element, so that a saved level keeps it.
    void Serialize(Deserializer& writer) override;

    /// While set, the behaviour is skipped while the game is paused.
    bool Pausable = true;

protected:
    /// The GameLogicManager's mode, taken at Init.
    bool inEditor = false;
};
