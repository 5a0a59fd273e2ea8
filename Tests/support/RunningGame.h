#pragma once

// The real executable under the test's X display, driven from outside as a player would: keys and mouse moves go
// to its window through xdotool and the window is closed with WM_DELETE_WINDOW, the message a window manager's
// close button sends. For the test folder that builds Tests/core/ForeignWindow.cpp and links Xlib.
#include "core/ForeignWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace GameRun
{
using Clock = std::chrono::steady_clock;
constexpr auto StartDeadline = std::chrono::seconds(15);
constexpr auto StepDeadline = std::chrono::seconds(10);
constexpr auto RetryAfter = std::chrono::seconds(2);
constexpr const char* Title = "OSTREL: The Amber Vault";
constexpr const char* LoadingLine = "Loading level: ";

/// Polls until the condition holds or the deadline passes; the machine may be busy, so no fixed wait is trusted.
inline bool WaitUntil(const std::function<bool()>& condition, Clock::duration deadline = StepDeadline)
{
    const auto end = Clock::now() + deadline;
    while (Clock::now() < end)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

/// Runs a shell command (bounded by `timeout`, so a stuck X tool cannot hang the test) and returns its output.
inline std::string Shell(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(("timeout 5 " + command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return output;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    pclose(pipe);
    return output;
}

inline std::string Contents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}

/// The game started in a throw-away copy of Game/ (the data linked in, so its logs and settings stay out of the
/// repository), with standard output line-buffered into a file the test reads while the game runs. The settings
/// and the save file live in the copy's own configuration folder, which outlives a run: a game started again
/// finds the save of the run before.
class RunningGame
{
public:
    /// Without settings the game starts as on a first run (full screen); settings is a settings-file line, save
    /// the save file's line (none when empty); environment holds "NAME=VALUE" settings for the game's process.
    explicit RunningGame(const std::string& settings = "", const std::string& save = "",
                         std::vector<std::string> environment = {})
        : environment(std::move(environment))
    {
        char pattern[] = "/tmp/ostrel-e2e-XXXXXX";
        root = mkdtemp(pattern);
        game = root / "game";
        std::filesystem::create_directories(game);
        std::filesystem::create_directories(ConfigFolder());
        if (!settings.empty())
            std::ofstream(ConfigFolder() / "ostrel.cfg") << settings;
        if (!save.empty())
            std::ofstream(ConfigFolder() / "ostrel.sav") << save;
        std::filesystem::create_symlink(std::filesystem::path(OSTREL_GAME_DIR) / "Assets", game / "Assets");
        std::filesystem::create_symlink(std::filesystem::path(OSTREL_GAME_DIR) / "Config", game / "Config");
        Launch();
    }
    ~RunningGame()
    {
        // Only a test that already failed gets here with the game still running.
        StopIfRunning();
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    /// Starts the game again in the same folder, once the run before has ended; its output starts afresh.
    void StartAgain()
    {
        StopIfRunning();
        Launch();
    }

    /// Waits for the game's window and its first level; false when either does not come.
    bool WaitForStart(GameRun::Clock::duration deadline = GameRun::StartDeadline)
    {
        const std::string search =
            "xdotool search --all --pid " + std::to_string(pid) + " --name '^" + GameRun::Title + "$'";
        const bool found = GameRun::WaitUntil(
            [&] {
                std::istringstream(GameRun::Shell(search)) >> window;
                return window != 0 || HasExited();
            },
            deadline);
        return found && window != 0 && GameRun::WaitUntil([&] { return !LoadedLevels().empty(); }, deadline);
    }

    /// Sends the xdotool commands (keys, mouse) to the focused game window until the condition holds. Other
    /// tests' windows on the same display may take the keyboard focus at any moment, and input that arrives while
    /// the game has no focus is rightly ignored, so input that shows no effect is sent again; input that arrived
    /// shows within frames.
    bool SendUntil(const std::string& commands, const std::function<bool()>& condition,
                   GameRun::Clock::duration deadline = GameRun::StepDeadline)
    {
        return SendUntil([&](int) { return commands; }, condition, deadline);
    }

    /// The same with the commands of each sending (0 the first), so that a hold can be made longer each time.
    bool SendUntil(const std::function<std::string(int)>& commandsOf, const std::function<bool()>& condition,
                   GameRun::Clock::duration deadline = GameRun::StepDeadline)
    {
        const auto end = GameRun::Clock::now() + deadline;
        for (int sending = 0; GameRun::Clock::now() < end && !HasExited(); ++sending)
        {
            Send(commandsOf(sending));
            if (GameRun::WaitUntil(condition, GameRun::RetryAfter))
                return true;
        }
        return condition();
    }

    /// Presses and releases the key on the game's window until the condition holds (see SendUntil).
    bool PressUntil(const std::string& key, const std::function<bool()>& condition)
    {
        return SendUntil("keydown " + key + " sleep 0.05 keyup " + key, condition);
    }

    /// Sends the xdotool commands once, after giving the game's window the keyboard focus.
    void Send(const std::string& commands) const
    {
        GameRun::Shell("xdotool windowfocus --sync " + std::to_string(window) + " " + commands);
    }

    std::string Output() const { return GameRun::Contents(root / "out.txt"); }

    /// The output from the byte offset on; a long run prints much, and a poll needs only what is new.
    std::string OutputFrom(std::size_t offset) const
    {
        std::ifstream in(root / "out.txt", std::ios::binary);
        in.seekg(static_cast<std::streamoff>(offset));
        std::stringstream text;
        if (in)
            text << in.rdbuf();
        return text.str();
    }

    /// How many bytes the game has printed so far.
    std::size_t OutputSize() const
    {
        std::error_code error;
        const auto size = std::filesystem::file_size(root / "out.txt", error);
        return error ? 0 : static_cast<std::size_t>(size);
    }

    /// The names of the levels loaded so far, in order.
    std::vector<std::string> LoadedLevels() const
    {
        std::vector<std::string> levels;
        std::istringstream lines(Output());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(GameRun::LoadingLine, 0) == 0)
                levels.push_back(line.substr(std::string(GameRun::LoadingLine).size()));
        return levels;
    }

    /// The text of the working-directory file whose name starts with the prefix, or "" when there is none.
    std::string LogStartingWith(const std::string& prefix) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(game))
        {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".log")
                return GameRun::Contents(entry.path());
        }
        return "";
    }

    /// Where the game keeps its settings and its save file ("ostrel.sav").
    std::filesystem::path ConfigFolder() const { return root / "xdg" / "Ostrel"; }

    bool HasExited()
    {
        if (exited)
            return true;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) != pid)
            return false;
        exited = true;
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }

    unsigned long Window() const { return window; }
    int ExitStatus() const { return exitStatus; }

private:
    void Launch()
    {
        window = 0;
        exited = false;
        exitStatus = -1;
        // What the test printed must not be printed again by the child when it reopens standard output.
        std::fflush(stdout);
        parent = getpid();
        pid = fork();
        if (pid == 0)
            RunChild();
    }

    void StopIfRunning()
    {
        if (pid > 0 && !HasExited())
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            exited = true;
        }
    }

    [[noreturn]] void RunChild()
    {
        // A test process that ends without its destructor (a crash, CTest's timeout) takes its game with it:
        // a game left running would hold the display's keyboard focus against the tests after it.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
            _exit(127);
        const std::string out = (root / "out.txt").string();
        if (chdir(game.c_str()) != 0 || !freopen(out.c_str(), "w", stdout) || dup2(fileno(stdout), 2) < 0)
            _exit(127);
        setenv("XDG_CONFIG_HOME", (root / "xdg").c_str(), 1);
        setenv("OSTREL_EXIT_URL", "", 1);
        setenv("OSTREL_REPORT_THREADS", "1", 1);
        unsetenv("OSTREL_QUIT_AFTER_FRAMES");
        // The frame-loop tests keep the software rasteriser on one thread for the race checker, a setting of
        // the test process; the game rasterises on all cores as a player's does (four times the frames).
        unsetenv("LP_NUM_THREADS");
        for (std::string& setting : environment)
            putenv(setting.data());
        // Line-buffered, so each level's line can be read while the game runs.
        execlp("stdbuf", "stdbuf", "-oL", OSTREL_EXECUTABLE, static_cast<char*>(nullptr));
        _exit(127);
    }

    // Held for the whole test, so the X server never resets between this test's game runs and X tools.
    DisplayHold display;
    std::vector<std::string> environment;
    std::filesystem::path root;
    std::filesystem::path game;
    pid_t parent = -1;
    pid_t pid = -1;
    unsigned long window = 0;
    bool exited = false;
    int exitStatus = -1;
};

/// Expects the run to have ended with status 0 and no engine thread left.
inline void ExpectCleanExit(RunningGame& game)
{
    const std::string output = game.Output();
    EXPECT_EQ(game.ExitStatus(), 0) << output;
    EXPECT_NE(output.find("Threads at exit: "), std::string::npos) << output;
    EXPECT_NE(output.find("Thread: ostrel\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("Thread: ostrel-"), std::string::npos) << output;
}

/// Closes the window as a player does and expects the run to end cleanly with no engine thread left.
inline void CloseAndExpectCleanExit(RunningGame& game)
{
    ASSERT_TRUE(RequestForeignWindowClose(game.Window()));
    ASSERT_TRUE(GameRun::WaitUntil([&] { return game.HasExited(); })) << "the close did not end the run\n"
                                                                      << game.Output();
    ExpectCleanExit(game);
}
