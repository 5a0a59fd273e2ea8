#pragma once

#include "editor/EditorPipe.h"

class GameObject;

/// The engine's end of the editor link, present in editor mode only.
class EditorBehavior
{
public:
    /// The one instance, or null.
    static EditorBehavior* Get();
    EditorBehavior();
    EditorBehavior(const EditorBehavior&) = delete;
    EditorBehavior& operator=(const EditorBehavior&) = delete;
    /// Tells the editor the engine is gone, unless that was already said, and clears the pointer.
    ~EditorBehavior();

    /// Last step of Engine::Init in editor mode: tells the editor which level is open.
    void Init();
    /// Once per update-thread frame in editor mode: the editor's messages and tools.
    void Update();
    /// Sends "Exit" on the outgoing pipe the first time only, so the editor hears it once.
    void SendExit();
    /// Sends "OL#" followed by every live object's id and name, in id order.
    void SendObjectList();
    /// Selects the object with that id (0 for none).
    void Select(int id);
    /// The pipe towards the editor.
    EditorPipe& GetOutgoingPipe() { return outgoing; }

    EditorPipe outgoing;
    GameObject* selected = nullptr;

private:
    bool exitSent = false;
};

