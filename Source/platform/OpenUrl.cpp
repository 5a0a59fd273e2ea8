#include "platform/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

bool OpenUrl(const std::string& address)
{
    if (address.empty())
        return false;
    std::string program = "xdg-open";
    std::vector<char*> arguments = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        return false;
    // xdg-open hands the address to the browser and returns; reap it so no zombie is left.
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
