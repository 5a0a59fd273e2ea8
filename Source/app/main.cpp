// The program's entry: builds the Engine, runs it on this thread until the game quits, and tears it down.
#include "app/GameSetup.h"
#include "core/CommandLine.h"
#include "core/Engine.h"
#include "objects/LevelManager.h"
#include "platform/MessageBox.h"
#include "platform/OpenUrl.h"
#include "platform/ProcessThreads.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::string Setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}
}

int main(int argc, char** argv)
{
    SetMessageBoxThread();
    InstallGame();
    auto engine = std::make_unique<Engine>(nullptr, 0, IsEditorCommandLine(std::vector<std::string>(argv + 1, argv + argc)));
    // Test hook: OSTREL_QUIT_AFTER_FRAMES=N quits through the level state after N frames, so a run can be scripted.
    const int quitAfterFrames = std::atoi(Setting("OSTREL_QUIT_AFTER_FRAMES").c_str());
    if (quitAfterFrames > 0)
        engine->SetQuitAfterFrames(quitAfterFrames);
    engine->Init();
    engine->Update(0.0f);
    engine->Shutdown();
    // A level list without a level that may start is a broken installation, not a normal end.
    const bool started = LevelManager::Get() && LevelManager::Get()->HasStartLevel();
    // The product's page; empty (the default) opens nothing.
    OpenUrl(Setting("OSTREL_EXIT_URL"));
    engine.reset();
    // A scripted run, or one started with OSTREL_REPORT_THREADS=1 (a test that quits through the window), reports
    // what is still running, so a test can see every thread was joined.
    if (quitAfterFrames > 0 || Setting("OSTREL_REPORT_THREADS") == "1")
    {
        const std::vector<std::string> threads = ProcessThreadNames();
        std::printf("Threads at exit: %d\n", static_cast<int>(threads.size()));
        for (const std::string& name : threads)
            std::printf("Thread: %s\n", name.c_str());
    }
    return started ? 0 : 1;
}
