/*
 * Shows a save dialog by running zenity as a child process and reading the path it prints. Dialogs
 * must be allowed and the program found on PATH, else the result is Unavailable. The child's
 * standard output is then collected through a pipe, and its exit status and the trimmed text
 * decide between Cancelled and Chosen.
 */
#include "platform/SaveDialog.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace
{
bool DialogsAllowed()
{
    const char* setting = std::getenv("OSTREL_MESSAGE_BOXES");
    if (setting && std::strcmp(setting, "0") == 0)
        return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size())
    {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        // An empty PATH entry (end equal to start) is skipped: "/a::/b" tries only /a and /b.
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

/// Runs the program with the arguments (no shell) and returns what it wrote; false unless it ended with status 0.
bool RunAndRead(const std::string& program, const std::vector<std::string>& arguments, std::string& output)
{
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0)
    {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (child == 0)
    {
        dup2(ends[1], STDOUT_FILENO);
        close(ends[0]);
        close(ends[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit leaves out the exit handlers and buffered output
        // copied from the parent, and the nonzero status makes RunAndRead return false.
        _exit(127);
    }
    // The parent must drop its write end, or read would never see the end of the output.
    close(ends[1]);
    char buffer[1024];
    ssize_t got = 0;
    while ((got = read(ends[0], buffer, sizeof(buffer))) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    close(ends[0]);
    int status = 0;
    // A signal can interrupt the wait; only then is it tried again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}

SaveDialogResult RunSaveFileDialog(const std::string& title, const std::string& startFolder, std::string& chosenPath)
{
    if (!DialogsAllowed())
        return SaveDialogResult::Unavailable;
    const std::string zenity = FindProgram("zenity");
    if (zenity.empty())
        return SaveDialogResult::Unavailable;
    std::error_code error;
    const std::string folder = std::filesystem::absolute(startFolder, error).lexically_normal().string();
    std::string output;
    if (!RunAndRead(zenity, {"--file-selection", "--save", "--confirm-overwrite", "--title=" + title,
                             "--filename=" + folder + "/"},
                    output))
        return SaveDialogResult::Cancelled;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    if (output.empty())
        return SaveDialogResult::Cancelled;
    // Written only here, so the caller's string is unchanged on every other result.
    chosenPath = output;
    return SaveDialogResult::Chosen;
}
