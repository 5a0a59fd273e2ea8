// The Factory's object files: reading levels, scenes and archetypes, and saving levels and backups.
#include "objects/Factory.h"

#include "core/Engine.h"
#include "core/FileHelpers.h"
#include "core/ObjectAllocatorRegistry.h"
#include "core/EditorLink.h"
#include "core/GameHooks.h"
#include "objects/LevelManager.h"
#include "objects/Component.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "objects/XMLDeserializer.h"
#include "objects/XMLSerializer.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

// With a parent, the reader must stand on a single object element, and that object joins the
// parent's children. Without one, ReadTopLevel walks that element and all its later siblings,
// whatever their number.
void Factory::ReadGameObjects(Serializer& reader, int sceneId, GameObject* parent)
{
    if (!parent)
    {
        ReadTopLevel(reader, sceneId);
        return;
    }
    std::vector<GameObject*> made;
    ReadObject(reader, sceneId, parent, made);
    QueueRead(made, sceneId);
}

// The scene id -1 makes QueueRead keep the objects without asking whether a scene is loaded. If
// the file holds several top-level objects, the last one is returned.
GameObject* Factory::ReadArchetype(Serializer& reader) { return ReadTopLevel(reader, -1); }

GameObject* Factory::ReadTopLevel(Serializer& reader, int sceneId)
{
    GameObject* last = nullptr;
    std::string element;
    // One list for every top-level object in turn.
    std::vector<GameObject*> made;
    do
    {
        reader.GetElementName(element);
        // In a do-while, continue jumps to the reader.Next() test, so a foreign element is passed
        // over without ending the walk.
        if (element != "GameObject")
            continue;
        // A top-level object and its descendants are handed over only once complete.
        made.clear();
        GameObject* object = ReadObject(reader, sceneId, nullptr, made);
        // QueueRead returns false for an empty list, so an object that could not be made never
        // replaces the last good one.
        if (QueueRead(made, sceneId))
            last = object;
    } while (reader.Next());
    return last;
}

GameObject* Factory::ReadObject(Serializer& reader, int sceneId, GameObject* parent, std::vector<GameObject*>& made)
{
    GameObject* object = MakeObject(sceneId);
    // Returning before the body is read leaves the reader on this element, so the caller's Next()
    // steps past the whole subtree.
    if (!object)
        return nullptr;
    // The object is listed before its body is read, so parents precede their descendants: A
    // holding B and C gives A, B, C. The recursion shares this one list, which lets QueueRead keep
    // or drop the tree as a whole.
    made.push_back(object);
    reader.GetNameAttribute(object->Name);
    object->Parent = parent;
    ReadGameObjectBody(object, reader, made);
    if (parent)
        parent->Children.push_back(object);
    return object;
}

void Factory::ReadGameObjectBody(GameObject* object, Serializer& reader, std::vector<GameObject*>& made)
{
    if (!reader.EnterChildren())
        return;
    // One name buffer for all the children (a component name may be longer than fits in place).
    std::string element;
    do
    {
        reader.GetElementName(element);
        // Nested objects recurse with the scene id of the object that holds them. A name that is
        // neither of the two handled here is taken as a component class name.
        if (element == "GameObject")
            ReadObject(reader, object->SceneId, object, made);
        else if (element == "NeedSpace")
            reader.ReadBool(object->NeedSpace);
        else
            ReadComponent(object, element, reader);
    } while (reader.Next());
    // Balances the EnterChildren above, so that the caller's Next() moves among this object's
    // siblings rather than its children.
    reader.Leave();
}

void Factory::ReadComponent(GameObject* object, const std::string& className, Serializer& reader)
{
    Component* component = CreateComponent(className);
    // A class name that yields no component is skipped with its contents, and the rest of the
    // object is still read.
    if (!component)
        return;
    component->Deserialize(reader);
    // A duplicate is refused by the object; its block goes back to its pool.
    if (!object->AddComponent(className, component))
        component->Destroy();
}

// Takes over a finished tree: it is either appended whole to PendingObjects or freed whole. On
// false the pointers in made are dead and must not be used again.
bool Factory::QueueRead(const std::vector<GameObject*>& made, int sceneId)
{
    if (made.empty())
        return false;
    LevelManager* levels = LevelManager::Get();
    // The scene test and the insertion share one hold of the lock, so that nothing else taking
    // this lock can come between them.
    lock.Wait(-1);
    // A scene unloaded while it was being read is no longer loaded: its objects are dropped.
    const bool keep = sceneId < 0 || !levels || levels->IsSceneLoaded(sceneId);
    // insert returns an iterator to the first object added, so QueuePending is told where this
    // batch starts.
    if (keep)
        QueuePending(PendingObjects.insert(PendingObjects.end(), made.begin(), made.end()));
    lock.Release();
    if (!keep)
        for (GameObject* object : made)
            FreeObject(object);  // never initialised, so nothing to terminate
    return keep;
}

// Only records the request; the file is opened when InstantiateArchetypes runs. A null name
// becomes empty, and a null position leaves the request's own initial value.
void Factory::CreateFromArchetype(const char* name, const float* position)
{
    ArchetypeRequest request;
    request.name = name ? name : "";
    if (position)
        request.position = glm::vec3(position[0], position[1], position[2]);
    ArchetypeRequests.push_back(request);
}

std::string Factory::ArchetypeFolder() const
{
    return editorMode ? "../Assets/Archetypes/" : "./Assets/Archetypes/";
}

void Factory::InstantiateArchetypes()
{
    // All files are read first; the objects are then moved and reported in a second pass. A
    // refused name or an unreadable file costs only its own request.
    std::vector<std::pair<GameObject*, glm::vec3>> made;
    for (const ArchetypeRequest& request : ArchetypeRequests)
    {
        const std::string path = ArchetypeFolder() + request.name;
        // The name may come from the editor link: it must stay inside the archetype folder.
        if (!IsPlainFileName(request.name))
        {
            std::printf("Archetype name refused: %s\n", request.name.c_str());
            continue;
        }
        // XMLSerializer is the reading side here, and XMLDeserializer, used in WriteLevel, is the
        // writing side.
        XMLSerializer reader(path);
        if (reader.HasError())
        {
            std::printf("No archetype found at route: %s\n", path.c_str());
            continue;
        }
        made.emplace_back(ReadArchetype(reader), request.position);
    }
    ArchetypeRequests.clear();
    std::string list = "OL#";
    bool any = false;
    for (auto& [object, offset] : made)
    {
        if (!object)
            continue;
        any = true;
        // The requested position is added to the one stored in the archetype: a stored x of 1 and
        // a requested x of 5 give 6.
        if (auto* transform = object->Get<Transform>())
            transform->position += offset;
        // Two objects give a text such as "OL#12#Crate#13#Lamp#". The flag any keeps a bare "OL#"
        // from being sent when nothing was made.
        list += std::to_string(object->Id) + "#" + object->Name + "#";
    }
    const Engine* engine = Engine::Get();
    EditorLink* editor = engine ? engine->GetEditorLink() : nullptr;
    if (any && editorMode && editor)
        editor->Send(list);
}

// The level is written to a ".tmp" file beside the target and renamed over it only when complete,
// so a failed save leaves the previous file as it was. includeUnnamed is true for backups and
// false for a level the user saves.
bool Factory::WriteLevel(const std::string& path, bool includeUnnamed)
{
    const std::string target = NativePath(path);
    const std::string temporary = target + ".tmp";
    std::error_code error;
    std::filesystem::remove(temporary, error);
    XMLDeserializer writer(temporary);
    writer.AddSiblingElement("dummy");
    std::vector<GameObject*> objects = LiveObjectsInIdOrder();
    // Each object is inserted first under "dummy": writing from the highest id down lists them in id order.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    {
        GameObject* object = *it;
        // Objects with a parent are not written at the top level. The player is held back for its
        // own step after the loop.
        if (object->Parent || object->Name == "Player" || (object->Name.empty() && !includeUnnamed))
            continue;
        object->Serialize(writer);
    }
    // Being inserted last puts the player ahead of the others: ids 3, 2, 1 and then the player are
    // written, and the file lists the player, 1, 2, 3.
    if (GameObject* player = FindGameObjectByName("Player"))
        player->Serialize(writer);
    if (!writer.SaveFile(temporary))
    {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (error)
    {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

void Factory::SaveLevelAs()
{
    const auto& choose = GameHooks::Get().chooseSavePath;
    // A missing hook counts the same as an empty choice: nothing is saved and no error is shown.
    const std::string path = choose ? choose() : "";
    if (path.empty())
        return;
    if (!WriteLevel(path, false))
        ShowMessageBox("Level Saving Error", "The level could not be saved to " + path, MessageBoxIcon::Error);
}

std::string Factory::BackupName(const std::tm& localTime)
{
    // Both formats give 8 characters plus the terminator, which fits in 16.
    char date[16] = {};
    char time[16] = {};
    std::strftime(date, sizeof(date), "%m/%d/%y", &localTime);
    std::strftime(time, sizeof(time), "%H:%M:%S", &localTime);
    std::string stamp = std::string(date) + " - " + time;
    // The slash would split the name into folders, and the colon is not allowed in Windows file
    // names. A time of 14:07:09 becomes 140709.
    stamp.erase(std::remove_if(stamp.begin(), stamp.end(), [](char c) { return c == ':' || c == '/'; }), stamp.end());
    return "backup (" + stamp + ").xml";
}

std::string Factory::UniqueBackupPath() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string name = BackupName(local);
    // Cuts the four characters of ".xml" so that the counter can go before the extension.
    const std::string stem = name.substr(0, name.size() - 4);
    // The history lists are searched as well as the disk, because a path they hold stays reserved
    // even if its file is not there.
    auto taken = [this](const std::string& path) {
        std::error_code error;
        return path == CurrentFile || std::find(UndoFiles.begin(), UndoFiles.end(), path) != UndoFiles.end() ||
               std::find(RedoFiles.begin(), RedoFiles.end(), path) != RedoFiles.end() ||
               std::filesystem::exists(NativePath(path), error);
    };
    // Backups within one second get a counter, so that no undo step overwrites another.
    std::string path = BackupFolder + name;
    // Counting starts at 2 because the plain name is the first: "backup (...).xml" is followed by
    // "backup (...) 2.xml".
    for (int counter = 2; taken(path); ++counter)
        path = BackupFolder + stem + " " + std::to_string(counter) + ".xml";
    return path;
}

// Makes the new backup the current step and moves the former one onto the undo list. "NONE" stands
// for having no current file yet, so it is never pushed.
void Factory::SaveBackup()
{
    std::error_code error;
    std::filesystem::create_directories(NativePath(BackupFolder), error);
    // The path is chosen before the redo files are deleted, so the new backup cannot take the name
    // of one of them.
    const std::string path = UniqueBackupPath();
    if (CurrentFile != "NONE" && (UndoFiles.empty() || UndoFiles.back() != path))
        UndoFiles.push_back(CurrentFile);
    CurrentFile = path;
    // A new step ends the redo branch: its files are deleted along with their entries.
    while (!RedoFiles.empty())
    {
        std::filesystem::remove(NativePath(RedoFiles.back()), error);
        RedoFiles.pop_back();
    }
    if (!WriteLevel(path, true))
        ShowMessageBox("Level Saving Error", "The backup could not be saved to " + path, MessageBoxIcon::Error);
}
