#pragma once

#include "editor/EditorPipe.h"

/// Placeholder of the editor-link object (editor mode only).
class EditorBehavior
{
public:
    EditorBehavior();
    ~EditorBehavior();
    static EditorBehavior* Get();

    /// Sends "OL#" and every live object's id and name.
    void SendObjectList();
    /// Selects the object with the id (0 for none).
    void Select(int id);
    /// The outgoing pipe.
    EditorPipe& GetOutgoingPipe() { return outgoing; }

private:
    EditorPipe outgoing;
    static EditorBehavior* instance;
};
