#pragma once

#include "editor/EditorPipe.h"
#include "editor/MessageQueue.h"

#include <glm/vec3.hpp>

#include <atomic>
#include <list>
#include <memory>
#include <string>

class Camera;
class Component;
class GameObject;
class ThreadHandle;
class Transform;

/// The engine's end of the editor link and its in-engine editing tools, present in editor mode only: it runs the
/// editor's commands, reports objects and components back, and picks, moves and rotates the selection.
class EditorBehavior
{
public:
    /// The one instance, or null.
    static EditorBehavior* Get();
    EditorBehavior();
    EditorBehavior(const EditorBehavior&) = delete;
    EditorBehavior& operator=(const EditorBehavior&) = delete;
    /// Says "Exit" unless Shutdown already did, stops and joins the receive thread, and clears the pointer.
    ~EditorBehavior();

    /// Last step of Engine::Init in editor mode: places the camera, waits for the editor on both pipes, starts the
    /// receive thread and tells the editor which level is open.
    void Init();
    /// Once per update-thread frame: the editor's messages, then the mouse and keyboard tools.
    void Update();
    /// Sends "Exit" on the out pipe the first time only, so the editor hears it once.
    void SendExit();

    /// Runs every queued message, in arrival order, under "Accesible".
    void ProcessMessages();
    /// Runs one message of the editor.
    void ExecuteMessage(const std::string& message);
    /// Selects the object with that id (0 for none) and reports it (see the link's documentation).
    void Select(int id);
    /// Sends "OL#" followed by every live object's id and name, in id order.
    void SendObjectList();
    /// Sends one "COMP#" message per component of the object with that id (decimal text).
    void SendComponents(const std::string& idText);
    void Undo();
    void Redo();
    /// Destroys the selected object and clears the selection.
    void DeleteSelected();
    /// 0, 1, 2: rotate about X, Y, Z; 3: move. Other values change nothing.
    void SetRotationAxis(int axis);
    /// Queues the red box around the selection.
    void DrawSelectionBox(Transform& transform);
    /// Queues the grid lines around the selection (or the origin).
    void DrawGrid();
    /// A ray through the cursor: origin and unit direction.
    void ScreenRay(const Camera& camera, glm::vec3& origin, glm::vec3& direction) const;
    /// Places the path markers on the nodes of the selection's tweens.
    void ShowPathObjects(Component* tweens);
    /// Hides every path marker.
    void HidePathObjects();

    /// The pipe towards the editor.
    EditorPipe& GetOutgoingPipe() { return OutPipe; }

    int GizmoMode = 3;
    float LookStartX = 0.0f;
    float LookStartY = 0.0f;
    bool RightDrag = false;
    bool SelectionFromEditor = false;
    EditorPipe OutPipe{0};
    EditorPipe InPipe{1};
    MessageQueue Messages;
    int GridStep = 5;
    int VerticalStep = 5;
    int RotationSnap = 45;
    bool RotatedGrid = false;
    int GridColor = 2;
    unsigned EditingEnabled = 1;
    GameObject* Selected = nullptr;
    unsigned SelectedId = 0;
    std::list<GameObject*> PathMarkers;
    bool ShowPathNodes = false;
    bool AddChildArmed = false;

private:
    void PlaceCameraForEditing();
    void StartReceiveThread();
    void StopReceiveThread();
    void SendLevelName();
    void MakeChildOfSelection(GameObject* child);
    /// "OPEN": changes to the level file of the levels folder.
    void OpenLevel(const std::string& file);
    /// "SAVEAS": writes the level to a file of the levels folder.
    void SaveLevelUnder(const std::string& file);
    void ApplyComponentText(const std::string& kind, const std::string& message, int position);
    void RunTweenCommand(const std::string& command, const std::string& message, int position);
    void RestoreBackup(bool redo);

    // Mouse and keyboard editing, in the order Update runs them.
    bool Clicked() const;
    bool Dragging() const;
    void Pick();
    void MoveSelection();
    void CycleRotationSnap();
    void EditWithWheelAndKeys();
    void ChangeHeight(int wheel);
    void RotateByDrag();
    void ReportTransform();
    void LookWithRightButton();
    void MoveCameraWithKeys();
    void UndoRedoKeys();
    void DeleteKey();
    Transform* SelectedTransform() const;

    std::unique_ptr<ThreadHandle> receiveThread;
    LinkWakeSignal stopReceiving;
    /// Set by the receive thread when an editor has connected again.
    std::atomic<bool> reconnected{false};
    bool exitSent = false;
    bool linkStarted = false;
};
