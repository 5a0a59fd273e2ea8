// Editor link costs: round trips of a small command and its reply, and sending the object list of a large level.
#include "EditorClient.h"
#include "core/Engine.h"
#include "core/ObjectAllocatorRegistry.h"
#include "editor/EditorBehavior.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace
{
/// An editor link with a connected client, its sockets in a runtime folder of its own, and a factory of objects.
struct Link
{
    explicit Link(int objects)
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/ostrel_bench_link_XXXXXX";
        runtime = mkdtemp(folder);
        // Set before Init and Connect run, so that both ends of the link see the same folder.
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        for (int i = 0; i < objects; ++i)
        {
            GameObject* object = factory->NewGameObject(-1);
            object->Name = "Object_" + std::to_string(i);
            object->AddComponent("Transform", factory->CreateComponent("Transform"));
        }
        factory->Update(0.0f);
        // Updates go on until the live list holds every object, as the benchmarks read that list
        // straight away.
        while (factory->LiveObjectsInIdOrder().size() < static_cast<std::size_t>(objects))
            factory->Update(0.0f);
        // The client connects on a second thread while Init runs on this one. Only after the join
        // may connected and error be read.
        std::thread connecting([this] { connected = client.Connect(10000, error); });
        Quietly([this] { editor->Init(); });
        connecting.join();
        // Drains what the editor sends on connecting, so that a benchmark's first Receive does not
        // pick it up.
        client.ReceiveUntilQuiet(50);
    }
    ~Link()
    {
        // The editor goes first, while the client and the factory still exist.
        Quietly([this] { editor.reset(); });
        client.Close();
        factory->DestroyAllGameObjects();
        factory->Update(0.0f);
        // With an error code remove_all reports failure without throwing a filesystem error, which
        // must not leave a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(runtime, ignored);
    }

    /// Runs the work with the console lines of the link going nowhere, so the terminal does not set the pace.
    template <class Work>
    static void Quietly(Work work)
    {
        // Lines already buffered still go to the real output. The second flush, before the
        // descriptor is restored, sends the work's own lines to /dev/null.
        std::fflush(stdout);
        const int saved = dup(STDOUT_FILENO);
        const int sink = open("/dev/null", O_WRONLY);
        dup2(sink, STDOUT_FILENO);
        work();
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(sink);
        close(saved);
    }

    std::string runtime;
    // Members are built in this order and destroyed in reverse, so the engine, registry and
    // factory are there before the editor is made.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(Engine::WithoutSystems{}, true);
    std::unique_ptr<ObjectAllocatorRegistry> registry = std::make_unique<ObjectAllocatorRegistry>();
    std::unique_ptr<Factory> factory = std::make_unique<Factory>(true);
    std::unique_ptr<EditorBehavior> editor = std::make_unique<EditorBehavior>();
    EditorClient client;
    bool connected = false;
    std::string error;
};

void CommandRoundTrip(benchmark::State& state)
{
    Link link(1);
    if (!link.connected)
    {
        state.SkipWithError(link.error.c_str());
        return;
    }
    const std::string select = "SELECTED#" + std::to_string(link.factory->LiveObjectsInIdOrder()[0]->Id) + "#$";
    // The redirection wraps the whole loop, so its system calls are not part of any iteration.
    Link::Quietly([&] {
        for (auto _ : state)
        {
            link.client.SendRaw(select);
            // Yields instead of sleeping, since the length of a sleep would be added to the round
            // trip.
            while (link.editor->Messages.Count() == 0)
                std::this_thread::yield();
            link.editor->ProcessMessages();
            benchmark::DoNotOptimize(link.client.Receive(1000));
        }
    });
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CommandRoundTrip)->UseRealTime();

void ObjectListOf10000Objects(benchmark::State& state)
{
    Link link(10000);
    if (!link.connected)
    {
        state.SkipWithError(link.error.c_str());
        return;
    }
    std::size_t bytes = 0;
    Link::Quietly([&] {
        for (auto _ : state)
        {
            link.editor->SendObjectList();
            // Receiving inside the loop times the delivery as well as the sending, and takes each
            // list off the link before the next is sent.
            const auto list = link.client.Receive(5000);
            // Keeps the size from the last iteration only; zero means that no list came, which is
            // reported after the loop.
            bytes = list ? list->size() : 0;
        }
    });
    if (bytes == 0)
        state.SkipWithError("the object list did not arrive");
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ObjectListOf10000Objects)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
