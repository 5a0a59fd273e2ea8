// The program's entry: builds the Engine, runs it on this thread until the game quits, and tears it down.
#include "core/Engine.h"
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
// Editor mode exactly when the whole command line, the arguments joined by spaces, is "EditorMode".
bool IsEditorCommandLine(int argc, char** argv)
{
    std::string commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    return commandLine == "EditorMode";
}

std::string Setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}
}

int main(int argc, char** argv)
{
    SetMessageBoxThread();
    auto engine = std::make_unique<Engine>(nullptr, 0, IsEditorCommandLine(argc, argv));
    // Test hook: OSTREL_QUIT_AFTER_FRAMES=N quits through the level state after N frames, so a run can be scripted.
    const int quitAfterFrames = std::atoi(Setting("OSTREL_QUIT_AFTER_FRAMES").c_str());
    if (quitAfterFrames > 0)
        engine->SetQuitAfterFrames(quitAfterFrames);
    engine->Init();
    engine->Update(0.0f);
    engine->Shutdown();
    // The product's page; empty (the default) opens nothing.
    OpenUrl(Setting("OSTREL_EXIT_URL"));
    engine.reset();
    // A scripted run reports what is still running, so a test can see every thread was joined.
    if (quitAfterFrames > 0)
    {
        const std::vector<std::string> threads = ProcessThreadNames();
        std::printf("Threads at exit: %d\n", static_cast<int>(threads.size()));
        for (const std::string& name : threads)
            std::printf("Thread: %s\n", name.c_str());
    }
    return 0;
}
