// The program's entry: builds the Engine, runs it on this thread until the game quits, and tears it down.
#include "core/Engine.h"
#include "platform/MessageBox.h"
#include "platform/OpenUrl.h"

#include <cstdlib>
#include <memory>
#include <string>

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
    if (const int frames = std::atoi(Setting("OSTREL_QUIT_AFTER_FRAMES").c_str()); frames > 0)
        engine->SetQuitAfterFrames(frames);
    engine->Init();
    engine->Update(0.0f);
    engine->Shutdown();
    // The product's page; empty (the default) opens nothing.
    OpenUrl(Setting("OSTREL_EXIT_URL"));
    engine.reset();
    return 0;
}
