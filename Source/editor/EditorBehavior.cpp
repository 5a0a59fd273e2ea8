/*
 * Holds the engine's side of the editor link: opening the pipes, running the receive thread,
 * sending levels, objects and components, and keeping the selection. Text goes out on OutPipe as
 * fields divided by "#", while the receive thread is given InPipe and the message queue. Selected
 * and SelectedId change together, and are cleared before or right after the objects they refer to
 * are destroyed. Undo and redo reload a backup level file, moving file names between two stacks.
 */
#include "editor/EditorBehavior.h"

#include "core/Conversions.h"
#include "core/ThreadHandle.h"
#include "core/ThreadManager.h"
#include "editor/EditorReceiveThread.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "objects/Component.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/LevelInfo.h"
#include "objects/LevelManager.h"
#include "objects/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
EditorBehavior* instance = nullptr;
}

EditorBehavior* EditorBehavior::Get() { return instance; }

EditorBehavior::EditorBehavior()
{
    instance = this;
}

EditorBehavior::~EditorBehavior()
{
    // "Exit" needs the pipe still open, and the receive thread holds pointers to both pipes, so it
    // is joined before they are closed.
    SendExit();
    StopReceiveThread();
    OutPipe.Close();
    InPipe.Close();
    // Drops the pointers only; the marker objects are not destroyed here.
    PathMarkers.clear();
    if (instance == this)
        instance = nullptr;
}

void EditorBehavior::Init()
{
    PlaceCameraForEditing();
    // Both pipes exist before the receive thread starts, since it uses them from its first step.
    OutPipe.Create();
    InPipe.Create();
    StartReceiveThread();
    SendLevelName();
    linkStarted = true;
}

void EditorBehavior::PlaceCameraForEditing()
{
    GraphicsManager* graphics = GraphicsManager::Get();
    if (!graphics)
        return;
    Camera& camera = graphics->GetCurrentCamera();
    camera.eye = glm::vec3(camera.eye.x, 10.0f, 20.0f);
    // The target moves with the eye, so the camera keeps its viewing direction.
    camera.target = camera.eye + camera.direction;
}

void EditorBehavior::StartReceiveThread()
{
    receiveThread = std::make_unique<ThreadHandle>();
    // These are addresses of this object's members, so the thread must be joined before the object
    // goes.
    EditorReceiveArgs args{&InPipe, &OutPipe, &Messages, &stopReceiving, &reconnected};
    if (!receiveThread->Start("EditorReceive", [args] { EditorReceiveThreadProc(args); },
                              [this] { stopReceiving.Raise(); }))
    {
        receiveThread.reset();
        return;
    }
    // Listed while the link starts, then taken off at once: the thread manager's shut-down never ends it; the
    // editor link stops and joins it itself.
    ThreadManager* threads = ThreadManager::Get();
    if (threads)
        threads->AddThread(receiveThread.get());
    ThreadHandle* handle = receiveThread.get();
    ForgetThreadHandle(&handle);
}

void EditorBehavior::StopReceiveThread()
{
    // Raised even when no thread was started; Join then raises it again through the wake function.
    stopReceiving.Raise();
    if (receiveThread)
        receiveThread->Join();
    receiveThread.reset();
}

void EditorBehavior::SendLevelName()
{
    LevelManager* levels = LevelManager::Get();
    LevelInfo* level = levels ? levels->GetCurrentLevel() : nullptr;
    const std::string file = level ? level->file : std::string();
    // With no current level the file field is empty and the message is "LEVEL##".
    OutPipe.Send("LEVEL#" + file + "#");
    std::printf("%s\n", file.c_str());
}

void EditorBehavior::SendExit()
{
    if (exitSent)
        return;
    exitSent = true;
    OutPipe.Send("Exit");
}

void EditorBehavior::SendObjectList()
{
    Factory* factory = Factory::Get();
    if (!factory)
        return;
    LevelManager* levels = LevelManager::Get();
    if (LevelInfo* level = levels ? levels->GetCurrentLevel() : nullptr)
        std::printf("%s\n", level->file.c_str());
    std::string list = "OL#";
    // Objects 1 "Door" and 2 "Lamp" give "OL#1#Door#2#Lamp#"; with no objects the message is just
    // "OL#".
    for (GameObject* object : factory->LiveObjectsInIdOrder())
        list += UIntToString(static_cast<unsigned>(object->Id)) + "#" + object->Name + "#";
    OutPipe.Send(list);
}

void EditorBehavior::SendComponents(const std::string& idText)
{
    unsigned id = 0;
    StringToUInt(idText, id);
    Factory* factory = Factory::Get();
    GameObject* object = factory && id != 0 ? factory->FindGameObjectById(static_cast<int>(id)) : nullptr;
    if (!object)
        return;
    // An entry whose component is null still sends a bare "COMP#".
    for (const auto& [name, component] : object->Components)
        OutPipe.Send("COMP#" + (component ? component->GetEditorText() : std::string()));
}

void EditorBehavior::Select(int requestedId)
{
    unsigned id = static_cast<unsigned>(requestedId);
    Factory* factory = Factory::Get();
    GameObject* object = id != 0 && factory ? factory->FindGameObjectById(requestedId) : nullptr;
    // An id that finds no object is handled as 0, so the editor is told "SELECTED#0#".
    if (!object)
        id = 0;
    const std::string idText = UIntToString(id);
    // Must run before Selected is replaced, because the old selection is the parent and the new
    // object the child.
    if (AddChildArmed && object)
        MakeChildOfSelection(object);
    Selected = object;
    // A selection that came from the editor is not echoed back. The flag is used up here, so the
    // next pick in the engine is reported again.
    if (SelectionFromEditor)
        SelectionFromEditor = false;
    else
        OutPipe.Send("SELECTED#" + idText + "#");
    SelectedId = id;
    if (SelectedId != 0)
        SendComponents(idText);
    // Cleared whatever was picked, so choosing nothing cancels a waiting "AddChild".
    AddChildArmed = false;
}

// Links child under the current selection and rewrites its transform relative to that parent. Both
// objects need a Transform, and every refusal comes before the first change, so a refused link
// leaves both untouched.
void EditorBehavior::MakeChildOfSelection(GameObject* child)
{
    GameObject* parent = Selected;
    if (!parent || child == parent)
        return;
    auto* parentTransform = static_cast<Transform*>(parent->has("Transform"));
    auto* childTransform = static_cast<Transform*>(child->has("Transform"));
    if (!parentTransform || !childTransform)
        return;
    // This check also keeps the Parent chain free of loops, which the walk itself needs in order
    // to end.
    for (GameObject* above = parent->Parent; above; above = above->Parent)
        if (above == child)
            return;  // the child would become its own ancestor
    // A zero scale component of the parent is not divided by: that part of the child's scale stays as it is.
    for (int axis = 0; axis < 3; ++axis)
        if (parentTransform->scale[axis] != 0.0f)
            childTransform->scale[axis] /= parentTransform->scale[axis];
    // A plain difference: a child at x = 7 under a parent at x = 5 gets x = 2.
    childTransform->position -= parentTransform->position;
    // Chosen so that the parent's rotation times the new value gives back the child's old
    // rotation.
    childTransform->rotation = glm::inverse(parentTransform->rotation) * childTransform->rotation;
    // Leaving the old parent first also prevents a double entry when the child already belongs to
    // this parent.
    if (GameObject* previous = child->Parent)
        previous->Children.erase(std::remove(previous->Children.begin(), previous->Children.end(), child),
                                 previous->Children.end());
    parent->Children.push_back(child);
    child->Parent = parent;
    for (GameObject* each : parent->Children)
        std::printf("child name: %s\n", each->Name.c_str());
}

void EditorBehavior::DeleteSelected()
{
    if (Selected && Factory::Get())
        Factory::Get()->DestroyGameObject(Selected);
    // The object is gone by now, so the pointer must not outlive this call.
    Selected = nullptr;
    SelectionFromEditor = false;
    SelectedId = 0;
}

void EditorBehavior::SetRotationAxis(int axis)
{
    static const char* const lines[] = {"Rotating around X axis", "Rotating around Y axis", "Rotating around Z axis",
                                        "Rotation disabled"};
    // The axis also indexes the four lines above.
    if (axis < 0 || axis > 3)
        return;
    GizmoMode = axis;
    std::printf("%s\n", lines[axis]);
}

void EditorBehavior::Undo()
{
    RestoreBackup(false);
}

void EditorBehavior::Redo()
{
    RestoreBackup(true);
}

// Undo and redo are the same move with the stacks swapped. With CurrentFile C and UndoFiles A, B,
// an undo loads B, puts C on RedoFiles and leaves A as the next undo.
void EditorBehavior::RestoreBackup(bool redo)
{
    Factory* factory = Factory::Get();
    LevelManager* levels = LevelManager::Get();
    if (!factory)
        return;
    std::deque<std::string>& from = redo ? factory->RedoFiles : factory->UndoFiles;
    std::deque<std::string>& to = redo ? factory->UndoFiles : factory->RedoFiles;
    if (from.empty())
        return;
    std::printf("%s: %s\n", redo ? "REDO" : "UNDO", from.back().c_str());
    // The selected object is about to be destroyed with all the others.
    Selected = nullptr;
    SelectedId = 0;
    SelectionFromEditor = false;
    factory->DestroyAllGameObjects();
    // Built while the name is still on the stack, since pop_back destroys that string. The
    // LevelInfo is a local, so its address is good only until this function returns.
    LevelInfo level("LevelManager", from.back(), 6, 0, false);
    to.push_back(factory->CurrentFile);
    factory->CurrentFile = from.back();
    from.pop_back();
    if (levels)
        levels->LoadLevelFile(&level, true);
}
