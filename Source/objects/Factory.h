#pragma once

#include "core/ISystem.h"
#include "core/Semaphore.h"

#include <glm/vec3.hpp>

#include <ctime>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Component;
class ComponentCreator;
class GameObject;
class Serializer;

/// An archetype file to instantiate at the next update, and the offset of its object.
struct ArchetypeRequest
{
    std::string name;
    glm::vec3 position{0.0f, 0.0f, 0.0f};
};

/// Owns every game object: makes objects and components by class name, reads object files,
/// finds and destroys objects, and saves the level. Objects change state only in Update.
class Factory : public ISystem
{
public:
    explicit Factory(bool editorMode = false);
    ~Factory() override;
    static Factory* Get();

    /// Unloads at most one scene, deletes marked objects, initialises up to 20 new ones, instantiates archetypes.
    void Update(float dt) override;
    /// Deletes marked objects, then terminates and frees every remaining object.
    void Shutdown() override;
    std::string GetName() const override { return "Factory"; }
    bool IsEditorMode() const { return editorMode; }

    /// A new object with the next id, queued for initialisation; its name, parent and components come after.
    GameObject* NewGameObject(int sceneId);
    /// Marks the object and its descendants for deletion at the next update (null allowed, repeats harmless).
    void DestroyGameObject(GameObject* object);
    /// Marks every live and pending object for deletion.
    void DestroyAllGameObjects();
    /// Destroys every live or pending object of the scene.
    void DestroySceneObjects(int sceneId);
    /// The live object with the lowest id whose name is exactly the text, or null.
    GameObject* FindGameObjectByName(const std::string& name);
    /// The live object with the id, or null.
    GameObject* FindGameObjectById(int id);
    /// The live objects in id order (a copy, safe to walk while other threads destroy objects).
    std::vector<GameObject*> LiveObjectsInIdOrder();
    /// Whether objects read so far still wait for their Init (a level or scene still starting).
    bool HasPendingObjects();
    /// A new component of the class, without owner and not initialised; null when the class has no creator.
    Component* CreateComponent(const std::string& className);
    /// Registers a creator unless the name is taken; false when refused (the caller keeps the creator).
    bool AddComponentCreator(const std::string& className, ComponentCreator* creator);
    /// Requests an archetype for the next update, offset by the position (null: the origin).
    void CreateFromArchetype(const char* name, const float* position);
    /// Reads the "GameObject" elements of the reader's level; with a parent, reads this one child object.
    void ReadGameObjects(Serializer& reader, int sceneId, GameObject* parent);
    /// Reads an archetype file's objects; returns the last one read, or null.
    GameObject* ReadArchetype(Serializer& reader);
    /// The object nearest along the ray whose boxes (or, without collision shapes, whose transform box)
    /// the ray hits nearer than the running distance, which each hit lowers; "Skybox" is never picked.
    GameObject* PickGameObject(const float direction[3], const float origin[3], float* distance, float limit);
    /// Asks for a file name and saves the level there.
    void SaveLevelAs();
    /// Saves the level (unnamed objects too) to a new backup file of the editor's undo chain.
    void SaveBackup();
    /// Writes the level to the path through a temporary file; false (and the old file untouched) on failure.
    bool WriteLevel(const std::string& path, bool includeUnnamed);

    /// The backup file name of a moment: "backup (MMDDYY - HHMMSS).xml".
    static std::string BackupName(const std::tm& localTime);

    std::string CurrentFile = "NONE";
    std::deque<std::string> UndoFiles;
    std::deque<std::string> RedoFiles;
    /// Where backups go.
    std::string BackupFolder = "../Assets/Backups/";

    /// At most this many objects are initialised per update.
    static constexpr int InitsPerFrame = 20;

private:
    const bool editorMode;
    void UnloadOneScene();
    void DeleteDestroyedObjects();
    void InitNewObjects();
    void InstantiateArchetypes();
    GameObject* ReadTopLevel(Serializer& reader, int sceneId);
    GameObject* ReadObject(Serializer& reader, int sceneId, GameObject* parent, std::vector<GameObject*>& made);
    void ReadGameObjectBody(GameObject* object, Serializer& reader, std::vector<GameObject*>& made);
    void ReadComponent(GameObject* object, const std::string& className, Serializer& reader);
    GameObject* MakeObject(int sceneId);
    void QueuePending(std::list<GameObject*>::iterator first);
    void ForgetPending(GameObject* object);
    void ClearPending();
    bool QueueRead(const std::vector<GameObject*>& made, int sceneId);
    void MarkLocked(GameObject* object);
    void FreeObject(GameObject* object);
    std::string ArchetypeFolder() const;
    std::string UniqueBackupPath() const;

    std::map<int, GameObject*> LiveObjects;
    std::list<GameObject*> DeleteList;
    std::list<ArchetypeRequest> ArchetypeRequests;
    std::list<GameObject*> PendingObjects;
    /// The first pending object not yet entered into LiveObjects (the end when all are): objects are
    /// entered once, at the first update after they are queued, and stay listed while they wait.
    std::list<GameObject*>::iterator firstUnlisted = PendingObjects.end();
    Semaphore lock{"ToAddAndInit", 1, 1};
    std::map<std::string, std::unique_ptr<ComponentCreator>> Creators;
    int NextId = 1;
    /// Guards LiveObjects and DeleteList; always taken after "ToAddAndInit", never before.
    mutable std::mutex liveLock;
    static Factory* instance;
};
