#pragma once

#include <string>

class GameObject;

/// What the engine asks of the editor link, which the game provides in editor mode only.
class EditorLink
{
public:
    virtual ~EditorLink() = default;
    /// Last step of Engine::Init: tells the editor which level is open.
    virtual void Init() = 0;
    /// Once per update-thread frame: the editor's messages and tools.
    virtual void Update() = 0;
    /// Tells the editor the engine is gone (once).
    virtual void SendExit() = 0;
    /// Sends the list of live objects.
    virtual void SendObjectList() = 0;
    /// Selects the object with that id (0 for none).
    virtual void Select(int id) = 0;
    /// Sends one message to the editor.
    virtual void Send(const std::string& text) = 0;
    /// The object selected in the editor, or null.
    virtual GameObject* Selected() const { return nullptr; }
};
