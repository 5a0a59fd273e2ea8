/*
 * Carries upload requests from loader threads to the main thread, one per ProcessTask call. A task
 * holds just a type and a name, so the asset is looked up again at upload time, and one that is
 * missing or of another type by then is not uploaded.
 */
#include "graphics/GraphicsTaskQueue.h"

#include "graphics/Mesh.h"
#include "graphics/Texture.h"
#include "objects/Asset.h"
#include "objects/ResourcesManager.h"

void GraphicsTaskQueue::AddTask(const GraphicsTask& task)
{
    if (task.type == ShaderAsset)
        return;
    lock.Wait(-1);
    pending = true;
    tasks.push_back(task);
    lock.Release();
}

bool GraphicsTaskQueue::TryPop(GraphicsTask& task)
{
    // The emptiness test belongs under the lock: a loader may be appending right now.
    if (!lock.Wait(0))
        return false;
    const bool found = !tasks.empty();
    if (found)
    {
        task = std::move(tasks.front());
        tasks.pop_front();
    }
    // Cleared under the lock, so no AddTask can slip in between the test and the store and have
    // its flag wiped out.
    if (tasks.empty())
        pending = false;
    lock.Release();
    return found;
}

size_t GraphicsTaskQueue::Size()
{
    lock.Wait(-1);
    const size_t size = tasks.size();
    lock.Release();
    return size;
}

void GraphicsTaskQueue::ProcessTask()
{
    GraphicsTask task;
    if (!TryPop(task))
        return;
    ResourcesManager* resources = ResourcesManager::Get();
    if (!resources || (task.type != TextureAsset && task.type != MeshAsset))
        return;
    Asset* asset = resources->FindAsset(task.name);
    if (asset && asset->GetType() == task.type)
    {
        if (task.type == TextureAsset)
            static_cast<Texture*>(asset)->Upload();
        else
            static_cast<Mesh*>(asset)->Upload();
    }
    // Holders of the default, such as DrawFPS, read this flag as the cue to look their asset up
    // again.
    if (Asset* fallback = resources->GetDefaultAsset(task.type))
        fallback->replaced = true;
}
