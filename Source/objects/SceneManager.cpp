/*
 * Reads a list of boxes once and turns the camera's position into load and unload requests to the
 * LevelManager. Update hands the eye to StreamAround, which finds the box around it and, when that
 * box differs from previousScene, queues its scene and relatives, then the release of whatever
 * else is loaded or queued. Init clears both scene pointers, so the next step inside a box
 * requests everything again. RequestLoads, RequestUnloads and IsRelative dereference currentScene
 * without a test, so it must be set before they run.
 */
#include "objects/SceneManager.h"

#include "objects/LevelManager.h"
#include "objects/Scene.h"
#include "objects/SceneView.h"
#include "objects/XMLSerializer.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cstdio>

SceneManager* SceneManager::instance = nullptr;

namespace
{
/// A full size read from a "float" attribute, halved.
float ReadHalfSize(Serializer& reader)
{
    // A file "Width" of 10 becomes a half extent of 5, so a box centred at x = 20 spans 15 to 25.
    // A missing number gives 0, a box without thickness on that axis.
    float size = 0.0f;
    reader.ReadFloat(size);
    return size * 0.5f;
}
}

SceneManager::SceneManager(bool editorMode) : editorMode(editorMode)
{
    // The editor has no scene list: its level list is read instead and yields no scenes.
    const std::string list = editorMode ? "..\\Assets\\Levels\\ListLevelsEditor.xml"
                                    : ".\\Assets\\Levels\\ListLevelRelatives.xml";
    XMLSerializer reader(NativePath(list), XMLSerializer::Start::TopLevel);
    ReadScenes(reader);
    instance = this;
}

SceneManager::~SceneManager()
{
    // A manager destroyed after a newer one has registered itself must leave the newer one's
    // pointer in place.
    if (instance == this)
        instance = nullptr;
}

void SceneManager::Init()
{
    currentScene = nullptr;
    previousScene = nullptr;
}

void SceneManager::Shutdown()
{
    // Resetting keeps each id with a null pointer, so loops over the map have to test the pointer.
    // The two raw pointers below would dangle if they were not cleared as well.
    for (auto& [id, scene] : scenes)
        scene.reset();
    currentScene = nullptr;
    previousScene = nullptr;
}

void SceneManager::ReadScenes(Serializer& reader)
{
    scenes.clear();
    sceneCount = 0;
    std::string element;
    reader.GetElementName(element);
    if (element.empty())
        return;
    do
    {
        // In a do-while, continue still evaluates reader.Next(), so an element of another name is
        // stepped over and does not end the loop.
        reader.GetElementName(element);
        if (element != "Scene")
            continue;
        // ReadScene hands over ownership of a raw pointer, which the map entry takes here; null
        // means the element was rejected and adds no entry.
        if (Scene* scene = ReadScene(reader))
            scenes[scene->Id].reset(scene);
    } while (reader.Next());
}

Scene* SceneManager::ReadScene(Serializer& reader)
{
    // The record exists from the element's start, so fields before "Name" have somewhere to go.
    auto scene = std::make_unique<Scene>();
    std::string element;
    if (reader.EnterChildren())
    {
        do
        {
            reader.GetElementName(element);
            if (element == "Name")
                reader.ReadString(scene->Name);
            else if (element == "Pos")
                reader.ReadVec3(scene->Centre.x, scene->Centre.y, scene->Centre.z);
            else if (element == "Width")
                scene->HalfExtents.x = ReadHalfSize(reader);
            else if (element == "Height")
                scene->HalfExtents.y = ReadHalfSize(reader);
            else if (element == "Depth")
                scene->HalfExtents.z = ReadHalfSize(reader);
            else if (element == "Offset")
                reader.ReadVec3(scene->Offset.x, scene->Offset.y, scene->Offset.z);
            else if (element == "Relatives")
                ReadRelatives(reader, *scene);
        } while (reader.Next());
        // Leave belongs inside the branch: a failed EnterChildren has not moved the cursor, and an
        // extra Leave would upset the caller's walk over the siblings.
        reader.Leave();
    }
    if (scene->Name.empty())
    {
        std::fprintf(stderr, "Scene list: a \"Scene\" without a \"Name\" is skipped\n");
        return nullptr;
    }
    // The name is a file of the levels folder, read by the level-load thread: it must not lead out of it.
    if (!LevelManager::IsSafeLevelFileName(scene->Name))
    {
        std::fprintf(stderr, "Refused scene file outside the levels folder: %s\n", scene->Name.c_str());
        return nullptr;
    }
    // Ids are given to accepted scenes only: if the second of three is refused, the third gets id
    // 2. Counting starts at 1, so id 0 never belongs to a listed scene, which RequestUnloads
    // relies on.
    scene->Id = ++sceneCount;
    return scene.release();
}

void SceneManager::ReadRelatives(Serializer& reader, Scene& scene)
{
    if (!reader.EnterChildren())
        return;
    std::string element;
    do
    {
        reader.GetElementName(element);
        if (element != "Name")
            continue;
        std::string name;
        reader.ReadString(name);
        scene.Relatives.push_back(name);
    } while (reader.Next());
    reader.Leave();
}

Scene* SceneManager::GetScene(unsigned id) const
{
    auto it = scenes.find(id);
    return it == scenes.end() ? nullptr : it->second.get();
}

Scene* SceneManager::FindSceneAt(const glm::vec3& point) const
{
    // The map iterates in ascending id, so where boxes overlap or share a face the scene listed
    // earlier wins.
    for (const auto& [id, scene] : scenes)
        if (scene && scene->Contains(point.x, point.y, point.z))
            return scene.get();
    return nullptr;
}

Scene* SceneManager::FindSceneByName(const std::string& name) const
{
    for (const auto& [id, scene] : scenes)
        if (scene && scene->Name == name)
            return scene.get();
    return nullptr;
}

bool SceneManager::StreamsScenes() const
{
    if (editorMode)
        return false;
    // A missing LevelManager or current level counts as not streaming.
    LevelInfo* level = LevelManager::Get() ? LevelManager::Get()->GetCurrentLevel() : nullptr;
    return level && level->type != 2;
}

void SceneManager::Update(float)
{
    const auto& eye = SceneView::Get().eye;
    if (!StreamsScenes() || !eye)
        return;
    StreamAround(eye());
}

void SceneManager::StreamAround(const glm::vec3& eye)
{
    if (!LevelManager::Get())
        return;
    // Between boxes this becomes null while previousScene keeps its value: nothing is released
    // there, and coming back into the same box makes no new requests.
    currentScene = FindSceneAt(eye);
    for (const auto& [id, scene] : scenes)
        if (scene)
            scene->DebugDraw({1.0f, 0.0f, 1.0f});
    if (!currentScene || currentScene == previousScene)
        return;
    std::printf("camPos: %f,%f, %f\n", eye.x, eye.y, eye.z);
    std::printf("CurrScene: %s\n", currentScene->Name.c_str());
    // A copy taken before any request is made, so the unload pass walks a list that the calls
    // below cannot change.
    const std::map<int, std::string> loaded = LevelManager::Get()->GetLoadedScenes();
    RequestLoads();
    RequestUnloads(loaded);
    DebugDrawCurrent();
    // Set last, once the requests are made; from here on, steps inside the same box stop at the
    // comparison above.
    previousScene = currentScene;
}

void SceneManager::RequestLoads() const
{
    // Asked even when loaded: the request skips loaded scenes and cancels an unload still queued for them.
    LevelManager::Get()->QueueSceneLoad({currentScene->Name, currentScene->Id});
    for (const std::string& relative : currentScene->Relatives)
    {
        // Relatives are stored as names, but a request needs an id as well. A name that matches no
        // scene queues nothing.
        for (const auto& [id, scene] : scenes)
            if (scene && scene->Name == relative)
                LevelManager::Get()->QueueSceneLoad({relative, scene->Id});
    }
}

void SceneManager::RequestUnloads(const std::map<int, std::string>& loaded) const
{
    // Loads still waiting for the level-load thread are released too: a camera that rushes on
    // must not leave behind scenes it only asked for on the way.
    std::map<int, std::string> held = loaded;
    // emplace leaves an existing id alone, so a scene both loaded and queued is considered once,
    // under its loaded name.
    for (const SceneLoadRequest& request : LevelManager::Get()->GetQueuedLoads())
        held.emplace(request.id, request.file);
    // The loads just queued by RequestLoads can be in this list too; the name tests keep the
    // current scene and its relatives from being cancelled again.
    for (const auto& [id, name] : held)
        if (id != 0 && name != currentScene->Name && !IsRelative(name))
            LevelManager::Get()->QueueSceneUnload({name, id});
}

bool SceneManager::IsRelative(const std::string& name) const
{
    const auto& relatives = currentScene->Relatives;
    return std::find(relatives.begin(), relatives.end(), name) != relatives.end();
}

void SceneManager::DebugDrawCurrent() const
{
    if (!currentScene)
        return;
    currentScene->DebugDraw({1.0f, 0.0f, 0.0f});
    for (const auto& [id, scene] : scenes)
        if (scene && IsRelative(scene->Name))
            scene->DebugDraw({0.0f, 0.0f, 1.0f});
}
