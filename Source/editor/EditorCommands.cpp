// The editor's commands: what each message of the link does on the update thread.
#include "editor/EditorBehavior.h"

#include "audio/AudioCmp.h"
#include "core/Conversions.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Light.h"
#include "graphics/Renderable.h"
#include "graphics/RenderableHUD.h"
#include "graphics/RenderableMultiTex.h"
#include "graphics/RenderableMultiTexLight.h"
#include "graphics/RenderableSkybox.h"
#include "graphics/RenderableSpecNorm.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/LevelInfo.h"
#include "objects/LevelManager.h"
#include "objects/Transform.h"
#include "physics/PhysicsCmp.h"
#include "tweens/Tween.h"
#include "tweens/TweenCmp.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace
{
/// The next field of a message, empty once the fields have run out.
std::string NextField(int& position, const std::string& message)
{
    std::string field;
    // GetNextToken returns where the following field starts, and storing it lets repeated calls
    // walk along the message. In "COMP#LightCmp#..." the command is read first, then the kind, and
    // position is left at the component's own text.
    position = GetNextToken(position, field, message, "#");
    return field;
}

template <class T>
void ApplyText(Component* component, const std::string& message, int position)
{
    // A negative position means no text is left and becomes the end of the message. The cast is
    // unchecked, so T must be the class stored under the table's component name.
    static_cast<T*>(component)->ApplyEditorText(message, static_cast<std::size_t>(position < 0 ? message.size() : position));
}

template <class T>
std::function<void(EditorBehavior&, Component*, const std::string&, int)> ApplyTextFor()
{
    return [](EditorBehavior&, Component* component, const std::string& message, int position) {
        ApplyText<T>(component, message, position);
    };
}

/// What a "COMP" kind is called on the object, and how its text is applied.
struct ComponentKind
{
    // Differs from the message's kind for two entries: "TransformCmp" is stored on the object as
    // "Transform" and "LightCmp" as "Light".
    const char* componentName;
    std::function<void(EditorBehavior&, Component*, const std::string&, int)> apply;
};

// Built on the first call and kept for the rest of the run, so a found entry stays valid. A new
// kind needs its message name, its name on the object and an apply function that casts to the
// matching class.
const std::map<std::string, ComponentKind>& ComponentKinds()
{
    static const std::map<std::string, ComponentKind> kinds = {
        {"TransformCmp", {"Transform", [](EditorBehavior&, Component* c, const std::string& m, int at) {
             static_cast<Transform*>(c)->ParseEditorText(static_cast<unsigned>(at < 0 ? m.size() : at), m);
         }}},
        {"LightCmp", {"Light", [](EditorBehavior&, Component* c, const std::string& m, int at) {
             ApplyText<Light>(c, m, at);
             std::printf("///DATA AFTER CHANGE: %s\n", c->GetEditorText().c_str());
         }}},
        {"PhysicsCmp", {"PhysicsCmp", [](EditorBehavior& editor, Component* c, const std::string& m, int) {
             // Takes the whole message, command and kind included, instead of a start position.
             static_cast<PhysicsCmp*>(c)->ParseEditorText(m);
             editor.OutPipe.Send(c->GetEditorText());
         }}},
        {"AudioCmp", {"AudioCmp", ApplyTextFor<AudioCmp>()}},
        {"TweenCmp", {"TweenCmp", [](EditorBehavior&, Component* c, const std::string& m, int at) {
             int index = at < 0 ? static_cast<int>(m.size()) : at;
             static_cast<TweenCmp*>(c)->ParseEditorText(m, index);
         }}},
        {"Renderable", {"Renderable", ApplyTextFor<Renderable>()}},
        {"RenderableHUD", {"RenderableHUD", ApplyTextFor<RenderableHUD>()}},
        {"RenderableMultiTex", {"RenderableMultiTex", ApplyTextFor<RenderableMultiTex>()}},
        {"RenderableMultiTexLight", {"RenderableMultiTexLight", ApplyTextFor<RenderableMultiTexLight>()}},
        {"RenderableSkybox", {"RenderableSkybox", ApplyTextFor<RenderableSkybox>()}},
        {"RenderableSpecNorm", {"RenderableSpecNorm", ApplyTextFor<RenderableSpecNorm>()}},
        {"RenderableSpecNormMultiTex", {"RenderableSpecNormMultiTex", ApplyTextFor<RenderableSpecNormMultiTex>()}},
    };
    return kinds;
}
}

// Runs on the update thread once per frame. The receive thread only queues text, so the commands
// can change game objects without meeting the systems at work.
void EditorBehavior::ProcessMessages()
{
    // exchange reads and clears the flag in one step, so a reconnection signalled just afterwards
    // is kept for the next frame. The new editor learns the level's name before its queued
    // messages are run.
    if (reconnected.exchange(false))
        SendLevelName();
    // With nothing queued, the usual case, the frame goes on without waiting for Accesible.
    if (Messages.Count() == 0)
        return;
    Messages.Accesible.Wait(-1);
    // The count is read again each time round, so a message queued while another runs is handled
    // in this same call.
    while (Messages.Count() != 0)
        ExecuteMessage(Messages.Pop());
    Messages.Accesible.Release();
}

// Splits off the command and lets its branch read the fields it needs in order; each NextField
// call moves position on, so the calls cannot be swapped. The three ROT commands take their axis
// from the fifth letter: for "ROT_Y", 'Y' - 'X' is 1, the Y axis.
void EditorBehavior::ExecuteMessage(const std::string& message)
{
    std::string command;
    int position = GetNextToken(0, command, message, "#");
    Factory* factory = Factory::Get();
    // Not null only when an object is selected, so the branches that test transform may use
    // Selected without a test of their own.
    auto* transform = SelectedTransform();
    if (command == "SELECTED")
    {
        const std::string idText = NextField(position, message);
        unsigned id = 0;
        StringToUInt(idText, id);
        std::printf("%s\n", idText.c_str());
        // Set just before Select, which uses it up and so does not send the same selection back to
        // the editor.
        SelectionFromEditor = true;
        Select(static_cast<int>(id));
    }
    else if (command == "OPEN")
        OpenLevel(NextField(position, message));
    else if (command == "CREATE")
    {
        const std::string archetype = NextField(position, message);
        GraphicsManager* graphics = GraphicsManager::Get();
        if (!factory || !graphics)
            return;
        const Camera& camera = graphics->GetCurrentCamera();
        // Fifty units in front of the camera: an eye at (0, 10, 20) looking along (0, 0, -1) gives
        // (0, 10, -30).
        const glm::vec3 place = camera.eye + 50.0f * camera.direction;
        const float at[3] = {place.x, place.y, place.z};
        factory->CreateFromArchetype(archetype.c_str(), at);
        // Saved after the object has been made, so the backup is taken with it in the level.
        factory->SaveBackup();
    }
    else if (command == "ChangeName")
    {
        if (!Selected)
            return;
        const std::string name = NextField(position, message);
        std::printf("name before change: %s\n", Selected->Name.c_str());
        Selected->Name = name;
        std::printf("name to be set: %s\n", name.c_str());
        std::printf("name after change: %s\n", Selected->Name.c_str());
    }
    else if (command == "NewNode" || command == "RemoveNode" || command == "PlayTween" || command == "PauseTween" ||
             command == "StopTween")
        RunTweenCommand(command, message, position);
    else if (command == "ShowTweenNodes")
        ShowPathNodes = !ShowPathNodes;
    else if (command == "AddChild")
    {
        // Nothing is linked yet: the next Select that finds an object makes it a child of the
        // current selection.
        if (transform)
            AddChildArmed = true;
    }
    else if (command == "RemoveAllChildren")
    {
        if (!transform)
            return;
        // Both ends of each link are cut, the children's first, since the list is needed to reach
        // them. Their transforms keep the values they had under the parent.
        for (GameObject* child : Selected->Children)
            child->Parent = nullptr;
        Selected->Children.clear();
    }
    else if (command == "RemoveParent")
    {
        if (!transform || !Selected->Parent)
            return;
        // Taken before Parent is cleared, as it is reached through that pointer.
        auto& siblings = Selected->Parent->Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), Selected), siblings.end());
        Selected->Parent = nullptr;
    }
    else if (command == "COMP")
    {
        // ApplyComponentText uses Selected without testing it, so it relies on this check.
        if (!Selected)
            return;
        const std::string kind = NextField(position, message);
        ApplyComponentText(kind, message, position);
        // ApplyComponentText reports nothing back, so the backup follows whether or not it found
        // the kind.
        if (factory)
            factory->SaveBackup();
    }
    else if (command == "ACTIVATE")
        StringToUInt(NextField(position, message), EditingEnabled);
    else if (command == "GRID")
        StringToInt(NextField(position, message), GridStep);
    else if (command == "ROTATEGRID")
    {
        // Any number but 0 turns the rotated grid on.
        int rotated = 0;
        StringToInt(NextField(position, message), rotated);
        RotatedGrid = rotated != 0;
    }
    else if (command == "TRANSLATE")
    {
        // The same mode and printed line as SetRotationAxis(3).
        GizmoMode = 3;
        std::printf("Rotation disabled\n");
    }
    else if (command == "ROT_X" || command == "ROT_Y" || command == "ROT_Z")
        SetRotationAxis(command[4] - 'X');
    else if (command == "UNDO")
        Undo();
    else if (command == "REDO")
        Redo();
    else if (command == "DELETE")
        DeleteSelected();
    else if (command == "GRID_W" || command == "GRID_R" || command == "GRID_G" || command == "GRID_B")
        GridColor = command == "GRID_W" ? 0 : command == "GRID_R" ? 1 : command == "GRID_G" ? 2 : 3;
    else if (command == "SNAP_5" || command == "SNAP_45" || command == "SNAP_90")
        RotationSnap = command == "SNAP_5" ? 5 : command == "SNAP_45" ? 45 : 90;
    else if (command == "SAVEAS")
        SaveLevelUnder(NextField(position, message));
    // "COPY", "PASTE" and every unknown command do nothing.
}

// Adds a level entry for the file and asks the level manager to change to it. A refused name
// returns before the selection or the level list is touched.
void EditorBehavior::OpenLevel(const std::string& file)
{
    LevelManager* levels = LevelManager::Get();
    if (!levels)
        return;
    // A name from the link names a file of the levels folder, never a path out of it.
    if (!LevelManager::IsSafeLevelFileName(file))
    {
        std::printf("Level name refused: %s\n", file.c_str());
        return;
    }
    // The level about to be destroyed must not stay selected.
    Selected = nullptr;
    SelectedId = 0;
    SelectionFromEditor = false;
    // An "AddChild" armed in the old level does not carry over to the new one.
    AddChildArmed = false;
    // Allocated with new and handed to the level manager, not freed here; the file name serves as
    // the level's name too.
    auto* level = new LevelInfo(file, file, 2, 0, true);
    levels->AddLevel(level);
    levels->GoToLevel(level);
}

void EditorBehavior::SaveLevelUnder(const std::string& file)
{
    LevelManager* levels = LevelManager::Get();
    Factory* factory = Factory::Get();
    if (!levels || !factory)
        return;
    // Tested before the path is built, so a refused name writes nothing.
    if (!LevelManager::IsSafeLevelFileName(file))
    {
        std::printf("Level name refused: %s\n", file.c_str());
        return;
    }
    // The two parts are simply joined, so LevelsFolder must end with its separator.
    const std::string path = levels->LevelsFolder() + file;
    if (factory->WriteLevel(path, false))
        std::printf("Level saved as %s\n", path.c_str());
    else
        std::printf("The level could not be saved to %s\n", path.c_str());
}

// Finds the component the kind stands for on the selected object, creating it if absent, and
// applies the text from position on. "COMP#LightCmp#..." on an object without a light therefore
// adds one first. Selected must not be null.
void EditorBehavior::ApplyComponentText(const std::string& kind, const std::string& message, int position)
{
    const auto& kinds = ComponentKinds();
    const auto found = kinds.find(kind);
    Factory* factory = Factory::Get();
    // An unknown kind stops here, before anything is created.
    if (found == kinds.end() || !factory)
        return;
    const std::string name = found->second.componentName;
    Component* component = Selected->has(name);
    if (!component)
    {
        component = factory->CreateComponent(name);
        if (!component)
            return;
        if (!Selected->AddComponent(name, component))
        {
            // The object did not take the component, so it is destroyed here, where the last
            // pointer to it is.
            component->Destroy();
            return;
        }
    }
    // Reached with a component that was there before or was just added, so both cases are filled
    // in the same way.
    found->second.apply(*this, component, message, position);
}

// Works on one tween of the selection, named by the field after the command; without a TweenCmp or
// a tween of that name nothing happens. "RemoveNode" reads one more field, the node's index.
void EditorBehavior::RunTweenCommand(const std::string& command, const std::string& message, int position)
{
    auto* tweens = Selected ? static_cast<TweenCmp*>(Selected->has("TweenCmp")) : nullptr;
    if (!tweens)
        return;
    Tween* tween = tweens->FindTween(NextField(position, message));
    if (!tween)
        return;
    if (command == "NewNode" || command == "RemoveNode")
    {
        if (command == "NewNode")
            tween->AddNodeAtCamera();
        else
        {
            // A node index that is not a number removes nothing.
            const std::string indexText = NextField(position, message);
            unsigned index = 0;
            // Only plain digits pass, so "", "-1" and "2a" all leave here, and no answer is sent.
            if (indexText.empty() || indexText.find_first_not_of("0123456789") != std::string::npos)
                return;
            StringToUInt(indexText, index);
            tween->RemoveNode(static_cast<int>(index));
        }
        // After either node change the editor gets the whole component's text, so its node list
        // follows the engine's. Play, pause and stop send nothing.
        OutPipe.Send("COMP#" + tweens->GetEditorText());
    }
    else if (command == "PlayTween")
        tween->Paused = false;
    else if (command == "PauseTween")
        tween->Paused = true;
    else
    {
        // Only "StopTween" is left, since ExecuteMessage passes just five commands to this
        // function.
        std::printf("STOP\n");
        tween->Reset();
    }
}

Transform* EditorBehavior::SelectedTransform() const
{
    // Both the id and the pointer must be set; an object without a Transform gives null as well,
    // which callers treat like no selection.
    return SelectedId != 0 && Selected ? static_cast<Transform*>(Selected->has("Transform")) : nullptr;
}
