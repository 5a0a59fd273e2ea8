/*
 * Exercises asset loading with real loader threads over a temporary game folder. A request is
 * answered at once with the default asset while a loader reads the file; the entry is swapped
 * later, so tests poll for that state instead of assuming it. Unloading, file reloads and
 * loading-screen events are driven by explicit Update() calls on the test thread, which makes them
 * countable. The message recorder and the graphics task queue show what was reported and what was
 * handed over for upload.
 */
#include "MessageRecorder.h"
#include "TestGameFolder.h"

#include "audio/FMODSound.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Texture.h"
#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "objects/Asset.h"
#include "objects/ResourcesManager.h"
#include "core/ThreadHandle.h"
#include "core/ThreadManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

namespace
{
// Waits (up to a generous limit) until the condition holds; loader threads run at their own pace.
bool Eventually(const std::function<bool()>& condition)
{
    // The steady clock keeps the limit independent of changes to the system time. The condition is
    // tested before the limit, so one that already holds returns without sleeping.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string SmallDds()
{
    // 4x4 uncompressed header-only picture is enough to be a readable file.
    std::string bytes(128 + 64, '\0');
    // The size fields agree with the buffer: a 128-byte DDS header, then 4 * 4 pixels of 4 bytes,
    // 64 in all, with a row of 16 bytes. Pixels stay zero because no test reads them.
    const unsigned words[] = {0x20534444, 124, 0x100F, 4, 4, 16, 0, 1};
    std::memcpy(bytes.data(), words, sizeof words);
    const unsigned pixelFormat[] = {32, 0x41, 0, 32, 0xff, 0xff00, 0xff0000, 0xff000000};
    // The pixel format block begins at byte 76: 4 bytes of magic and 72 bytes of header fields
    // come before it.
    std::memcpy(bytes.data() + 76, pixelFormat, sizeof pixelFormat);
    return bytes;
}

class ResourcesManagerThreaded : public ::testing::Test
{
protected:
    ResourcesManagerThreaded()
    {
        // The files have to exist before the loaders start and a test requests them.
        for (const char* name : {"a.dds", "b.dds", "c.dds"})
            folder.Write(std::string("Assets/Textures/") + name, SmallDds());
        resources = std::make_unique<ResourcesManager>();
        resources->StartLoaderThreads();
    }

    // Ends the manager while the folder, recorder and graphics queue its loaders work with still
    // exist. Declaring resources last gives the same order.
    ~ResourcesManagerThreaded() override { resources.reset(); }

    // True once a loader has replaced the default held under this name. It says nothing about the
    // file's content: names without a file also pass in the test that floods the queue.
    bool Loaded(const std::string& name)
    {
        return Eventually([&] {
            Asset* held = resources->FindAsset(name);
            return held && !held->isDefault;
        });
    }

    TestGameFolder folder;
    MessageRecorder messages;
    GraphicsManager graphics;
    std::unique_ptr<ResourcesManager> resources;
};
}

TEST_F(ResourcesManagerThreaded, TextureIsServedAsDefaultThenSwapped)
{
    Asset* defaultTexture = resources->GetDefaultAsset(TextureAsset);
    // The first request registers the name and returns immediately; the real asset is reached
    // through FindAsset() after the swap.
    EXPECT_EQ(resources->GetAsset(TextureAsset, "a.dds"), defaultTexture);
    ASSERT_TRUE(Loaded("a.dds"));
    EXPECT_EQ(resources->GetAsset(TextureAsset, "a.dds"), defaultTexture) << "requests keep answering the default";
    Asset* real = resources->FindAsset("a.dds");
    EXPECT_EQ(real->GetName(), "a.dds");
    EXPECT_TRUE(static_cast<Texture*>(real)->IsRead());
    // Both requests were answered with the default, but each counts as a reference, so two
    // releases are needed at the end.
    EXPECT_EQ(resources->GetReferenceCount("a.dds"), 2);
    GraphicsTask task;
    ASSERT_TRUE(graphics.taskQueue.TryPop(task));
    EXPECT_EQ(task.type, TextureAsset);
    EXPECT_EQ(task.name, "a.dds");
    resources->ReleaseAsset("a.dds");
    resources->ReleaseAsset("a.dds");
}

TEST_F(ResourcesManagerThreaded, UnloadsAfterTheCountdown)
{
    resources->GetAsset(TextureAsset, "a.dds");
    ASSERT_TRUE(Loaded("a.dds"));
    resources->ReleaseAsset("a.dds");
    // The countdown advances once per Update() at count 0: ten calls leave the entry held and the
    // eleventh removes it.
    for (int frame = 0; frame < 10; ++frame)
        resources->Update(0.0f);
    EXPECT_TRUE(resources->IsHeld("a.dds")) << "ten frames of grace";
    resources->Update(0.0f);
    EXPECT_FALSE(resources->IsHeld("a.dds")) << "unloaded by the eleventh update at count 0";
}

TEST_F(ResourcesManagerThreaded, RequestWithinTheGraceKeepsTheAsset)
{
    resources->GetAsset(TextureAsset, "a.dds");
    ASSERT_TRUE(Loaded("a.dds"));
    Asset* real = resources->FindAsset("a.dds");
    resources->ReleaseAsset("a.dds");
    for (int frame = 0; frame < 8; ++frame)
        resources->Update(0.0f);
    // Comes after eight of the eleven updates. The twenty that follow would be more than enough to
    // unload the asset if the new reference did not stop the countdown.
    resources->GetAsset(TextureAsset, "a.dds");
    for (int frame = 0; frame < 20; ++frame)
        resources->Update(0.0f);
    EXPECT_EQ(resources->FindAsset("a.dds"), real) << "not read again";
    resources->ReleaseAsset("a.dds");
}

TEST_F(ResourcesManagerThreaded, UnloadsOnePerFrameInNameOrder)
{
    // Requested in the opposite order to the names, so that unloading b.dds first cannot be
    // explained by request order.
    resources->GetAsset(TextureAsset, "c.dds");
    resources->GetAsset(TextureAsset, "b.dds");
    ASSERT_TRUE(Loaded("b.dds") && Loaded("c.dds"));
    resources->ReleaseAsset("b.dds");
    resources->ReleaseAsset("c.dds");
    // Both countdowns run out on the eleventh update, but one update unloads one asset, so c.dds
    // has to wait for the twelfth.
    for (int frame = 0; frame < 11; ++frame)
        resources->Update(0.0f);
    EXPECT_FALSE(resources->IsHeld("b.dds"));
    EXPECT_TRUE(resources->IsHeld("c.dds"));
    resources->Update(0.0f);
    EXPECT_FALSE(resources->IsHeld("c.dds"));
}

TEST_F(ResourcesManagerThreaded, TextureReloadsOnlyOnF9AndKeepsTheOldOneAlive)
{
    InputManager input;
    resources->GetAsset(TextureAsset, "a.dds");
    ASSERT_TRUE(Loaded("a.dds"));
    Asset* before = resources->FindAsset("a.dds");
    // A newer file time alone must not cause a reload; the update below runs without the key to
    // show this.
    folder.Touch("Assets/Textures/a.dds");
    resources->Update(0.0f);
    EXPECT_EQ(resources->FindAsset("a.dds"), before) << "textures wait for F9";

    input.keys[DIK_F9] = 0x80;
    input.PublishTriggeredKeys();
    // The replacement is complete when this call returns, so no polling is needed before looking
    // up the new asset.
    resources->Update(0.0f);
    Asset* after = resources->FindAsset("a.dds");
    ASSERT_NE(after, before);
    EXPECT_TRUE(after->replaced);
    // A holder still pointing at the old asset may read it: it stays alive and says it was replaced.
    EXPECT_TRUE(before->replaced);
    EXPECT_EQ(before->GetName(), "a.dds");
    resources->ReleaseAsset("a.dds");
}

TEST_F(ResourcesManagerThreaded, SoundsAreNeverReloaded)
{
    InputManager input;
    folder.Write("Assets/Sounds/s.wav", std::string());
    // The file was just created empty, so the copy needs overwrite_existing to put a playable
    // sound in its place.
    std::filesystem::copy_file(folder.Path("Assets/Sounds/DefaultEmpty.wav"), folder.Path("Assets/Sounds/s.wav"),
                               std::filesystem::copy_options::overwrite_existing);
    resources->GetAsset(SoundAsset, "s.wav");
    ASSERT_TRUE(Loaded("s.wav"));
    Asset* sound = resources->FindAsset("s.wav");
    EXPECT_TRUE(static_cast<FMODSound*>(sound)->IsLoaded());
    // The file time stays 0 for a sound, so touching the file and pressing F9 below must leave the
    // same asset in place.
    EXPECT_EQ(sound->GetFileTime(), 0);
    folder.Touch("Assets/Sounds/s.wav");
    input.keys[DIK_F9] = 0x80;
    input.PublishTriggeredKeys();
    resources->Update(0.0f);
    EXPECT_EQ(resources->FindAsset("s.wav"), sound);
    resources->ReleaseAsset("s.wav");
}

TEST_F(ResourcesManagerThreaded, ServesMoreRequestsThanTheSignalCounts)
{
    // More requests than the load signal can count, so loaders that served one request per signal
    // would leave some in the queue.
    const int requests = ResourcesManager::LoadSignalMaximum + 500;
    for (int i = 0; i < requests; ++i)
        resources->GetAsset(TextureAsset, "missing" + std::to_string(i) + ".dds");
    EXPECT_TRUE(Eventually([&] { return resources->IsLoadQueueEmpty(); }));
    // An empty queue only means that the requests were taken; a loader may still be busy with the
    // last ones, so each name is awaited separately.
    for (int i = 0; i < requests; ++i)
    {
        const std::string name = "missing" + std::to_string(i) + ".dds";
        ASSERT_TRUE(Loaded(name)) << name;
        resources->ReleaseAsset(name);
    }
    EXPECT_EQ(messages.Count("Semaphore error releasing"), 0);
}

namespace
{
/// Stands in for the loading screen: counts the five loader reports and then announces the end.
class LoadingScreenStandIn : public EventHandler
{
public:
    explicit LoadingScreenStandIn(std::vector<int>& reported) : reported(reported) {}
    void Call(const std::string&, EventParams& params) override
    {
        // The five handlers share one list, so the fifth report sees the full count whichever
        // handler receives it. LoadingFinished is then sent from inside that fifth call.
        reported.push_back(params["threadNum"].intValue);
        if (reported.size() == 5)
            EventManager::Get()->Send("LoadingFinished");
    }

private:
    std::vector<int>& reported;
};

class FinishedCounter : public EventHandler
{
public:
    explicit FinishedCounter(int& count) : count(count) {}
    void Call(const std::string&, EventParams&) override { ++count; }

private:
    int& count;
};
}

TEST_F(ResourcesManagerThreaded, IdleLoadersSendFiveEventsThenLoadingFinishes)
{
    EventManager events;
    std::vector<int> reported;
    int finished = 0;
    for (int i = 0; i < 5; ++i)
    {
        const std::string name = "ThreadFinishLoading" + std::to_string(i);
        events.AddEvent(name);
        events.Register(name, new LoadingScreenStandIn(reported));
    }
    events.AddEvent("LoadingFinished");
    events.Register("LoadingFinished", new FinishedCounter(finished));
    bool waiting = false;
    resources->SetLoadingScreenQuery([&] { return waiting; });

    resources->GetAsset(TextureAsset, "a.dds");
    ASSERT_TRUE(Loaded("a.dds"));
    // The loading-screen query returns false here, so this update must send nothing even though
    // loading has finished.
    resources->Update(0.0f);
    EXPECT_TRUE(reported.empty()) << "no loading screen waiting";

    waiting = true;
    GraphicsTask task;
    // Removes the upload task left by a.dds, so that no graphics work is pending when the loaders
    // report.
    while (graphics.taskQueue.TryPop(task))
    {
    }
    // An asset can be visible in the manager slightly before its loader becomes idle, so idleness
    // is awaited on its own.
    ASSERT_TRUE(Eventually([&] {
        for (int k = 0; k < ResourcesManager::LoaderCount; ++k)
            if (resources->IsLoaderBusy(k))
                return false;
        return true;
    }));
    resources->Update(0.0f);
    // The event names end in 0 to 4, while the threadNum values run from 1 to 5. A single update
    // delivers them all in order.
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(finished, 1);
    resources->ReleaseAsset("a.dds");
}

TEST_F(ResourcesManagerThreaded, InvalidTypeIsReported)
{
    EXPECT_EQ(ResourcesManager::CreateAsset(7, "x"), nullptr);
    EXPECT_EQ(resources->GetAsset(7, "x"), nullptr);
    // One message comes from each of the two calls. An invalid type yields null, as there is no
    // default asset to fall back on.
    ASSERT_EQ(messages.Count("Asset Loading Error"), 2);
    EXPECT_EQ(messages.Messages()[0].text, "Invalid asset type!");
}

TEST_F(ResourcesManagerThreaded, DestructionReportsEachReferencedEntry)
{
    resources->GetAsset(TextureAsset, "a.dds");
    resources->GetAsset(TextureAsset, "b.dds");
    resources->GetAsset(TextureAsset, "c.dds");
    // The count of c.dds drops to 0 but no update runs, so it is still held at destruction. Only
    // a.dds and b.dds, which still have a reference, are reported.
    resources->ReleaseAsset("c.dds");
    resources.reset();
    EXPECT_EQ(messages.Count("Resources not unloaded!"), 2);
}

TEST_F(ResourcesManagerThreaded, ReleasingUnknownNamesChangesNothing)
{
    resources->ReleaseAsset("never.dds");
    EXPECT_FALSE(resources->IsHeld("never.dds"));
    resources->GetAsset(TextureAsset, "a.dds");
    resources->ReleaseAsset("a.dds");
    resources->ReleaseAsset("a.dds");
    // One request and two releases: 1, 0, -1. The thirty updates below go well past the countdown,
    // which applies at exactly 0.
    EXPECT_EQ(resources->GetReferenceCount("a.dds"), -1);
    for (int frame = 0; frame < 30; ++frame)
        resources->Update(0.0f);
    EXPECT_TRUE(resources->IsHeld("a.dds")) << "a negative count is never unloaded";
}

TEST_F(ResourcesManagerThreaded, LoaderDropsAnAssetWhoseEntryWasUnloadedMeanwhile)
{
    // A mesh large enough that its reading outlasts eleven frames of countdown.
    std::string text;
    for (int i = 0; i < 60000; ++i)
        text += "v " + std::to_string(i) + " 0 0\n";
    for (int i = 0; i < 20000; ++i)
        text += "f " + std::to_string(3 * i + 1) + " " + std::to_string(3 * i + 2) + " " + std::to_string(3 * i + 3) + "\n";
    folder.Write("Assets/Meshes/slow.obj", text);
    resources->GetAsset(MeshAsset, "slow.obj");
    resources->ReleaseAsset("slow.obj");
    for (int frame = 0; frame < 11; ++frame)
        resources->Update(0.0f);
    ASSERT_FALSE(resources->IsHeld("slow.obj"));
    // Waits until the loader has finished with the mesh; checking earlier could pass simply
    // because nothing had been stored yet.
    ASSERT_TRUE(Eventually([&] {
        for (int k = 0; k < ResourcesManager::LoaderCount; ++k)
            if (resources->IsLoaderBusy(k))
                return false;
        return resources->IsLoadQueueEmpty();
    }));
    EXPECT_FALSE(resources->IsHeld("slow.obj")) << "nothing stored for a name no longer held";
    GraphicsTask task;
    EXPECT_FALSE(graphics.taskQueue.TryPop(task)) << "and nothing to upload";
}

TEST_F(ResourcesManagerThreaded, NamesLeadingOutOfTheAssetFolderAreNeverRead)
{
    folder.Write("outside.dds", SmallDds());
    Asset* defaultTexture = resources->GetDefaultAsset(TextureAsset);
    // Two steps up from Assets/Textures lead to the game folder itself, where a readable picture
    // was just written. A default result is therefore due to the refusal and not to an absent
    // file.
    const std::string outside = "../../outside.dds";
    testing::internal::CaptureStderr();
    EXPECT_EQ(resources->GetAsset(TextureAsset, outside), defaultTexture);
    EXPECT_EQ(resources->GetAsset(TextureAsset, outside), defaultTexture);
    const std::string said = testing::internal::GetCapturedStderr();
    // Two requests produce one line, so the refusal is reported once for the name.
    EXPECT_EQ(said, "Refused asset file outside its asset folder: " + outside + "\n");
    // Serves as a barrier: once this later request is loaded and the loaders are idle, an earlier
    // request for the outside name would have been processed too.
    resources->GetAsset(TextureAsset, "a.dds");
    ASSERT_TRUE(Loaded("a.dds"));
    ASSERT_TRUE(Eventually([&] {
        for (int i = 0; i < ResourcesManager::LoaderCount; ++i)
            if (resources->IsLoaderBusy(i))
                return false;
        return true;
    }));
    EXPECT_EQ(resources->FindAsset(outside), defaultTexture);
    // The refused name is still an entry with counted references, so callers release it like any
    // other.
    EXPECT_EQ(resources->GetReferenceCount(outside), 2);
    resources->ReleaseAsset(outside);
    resources->ReleaseAsset(outside);
    resources->ReleaseAsset("a.dds");
}

TEST(ResourcesManagerThreadList, TheFiveLoadersAreListedWhileTheyRun)
{
    TestGameFolder folder;
    MessageRecorder messages;
    GraphicsManager graphics;
    ThreadManager threads;
    {
        // The inner scope destroys the manager before the thread list, so the final check can see
        // that its handles were removed.
        ResourcesManager resources;
        resources.StartLoaderThreads();
        EXPECT_EQ(threads.GetThreadCount(), ResourcesManager::LoaderCount);
        EXPECT_EQ(threads.GetThreads().size(), std::size_t(ResourcesManager::LoaderCount));
        resources.StopLoaderThreads();
        EXPECT_EQ(threads.GetThreadCount(), 0);
        EXPECT_TRUE(threads.GetThreads().empty());

        // Loaders still listed at shut-down are woken and joined by the thread list.
        resources.StartLoaderThreads();
        threads.Shutdown();
        // After the shutdown the handles may still be listed, but their threads have ended; taking
        // them off the list is left to the manager's destructor.
        for (ThreadHandle* handle : threads.GetThreads())
            EXPECT_FALSE(handle->IsRunning());
    }
    EXPECT_TRUE(threads.GetThreads().empty()) << "the manager takes its loaders off the list when it goes";
}
