/*
 * Passes the engine's editor calls on to an EditorBehavior held by value, which therefore lives
 * exactly as long as the link. Send alone goes past the behaviour's own methods, straight to its
 * outgoing pipe.
 */
#pragma once

#include "core/EditorLink.h"
#include "editor/EditorBehavior.h"

/// The engine's editor link, answered by the game's EditorBehavior.
class EditorBehaviorLink : public EditorLink
{
public:
    void Init() override { behavior.Init(); }
    void Update() override { behavior.Update(); }
    void SendExit() override { behavior.SendExit(); }
    void SendObjectList() override { behavior.SendObjectList(); }
    void Select(int id) override { behavior.Select(id); }
    void Send(const std::string& text) override { behavior.GetOutgoingPipe().Send(text); }
    GameObject* Selected() const override { return behavior.Selected; }

private:
    EditorBehavior behavior;
};
