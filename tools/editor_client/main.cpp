// ostrel_editor: a command-line editor for an engine running in editor mode ("ostrel EditorMode").
// Each argument (or, without arguments, each line of standard input) is one command; everything the engine
// sends back is printed, one message per line.
#include "EditorClient.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace
{
void PrintUsage()
{
    std::printf("usage: ostrel_editor [--wait MS] [--connect-timeout MS] [COMMAND ...]\n"
                "  COMMAND is a message of the editor link, written either with its '#' fields\n"
                "  (\"COMP#TransformCmp#pos#1#0#2#\") or as words (\"SELECTED 12\", \"CREATE Lamp.xml\").\n"
                "  Without commands, one command is read from each line of standard input.\n"
                "  --wait MS: how long to wait for the engine's replies after each command (default 300).\n");
}

void PrintReplies(EditorClient& client, int waitMs)
{
    for (const std::string& message : client.ReceiveUntilQuiet(waitMs))
        std::printf("%s\n", message.c_str());
    // Flushes so that a program reading this output through a pipe gets the replies before the
    // next command runs.
    std::fflush(stdout);
}

// Returns false only when the send fails, which makes main stop with exit code 1; a command that
// brings no reply just costs the quiet time.
bool RunCommand(EditorClient& client, const std::string& line, int waitMs)
{
    // A blank line would otherwise go out as a lone "$"; returning true lets the input go on.
    if (line.find_first_not_of(" \t\r") == std::string::npos)
        return true;
    if (!client.SendCommand(line))
    {
        std::fprintf(stderr, "ostrel_editor: the engine has closed the link\n");
        return false;
    }
    PrintReplies(client, waitMs);
    return true;
}
}

int main(int argc, char** argv)
{
    int waitMs = 300;
    int connectTimeoutMs = 10000;
    std::vector<std::string> commands;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        // An option needs a value after it: as the last argument it is taken as a command instead.
        // atoi turns text that is no number into 0.
        if ((argument == "--wait" || argument == "--connect-timeout") && i + 1 < argc)
            (argument == "--wait" ? waitMs : connectTimeoutMs) = std::atoi(argv[++i]);
        else if (argument == "--help" || argument == "-h")
        {
            PrintUsage();
            return 0;
        }
        else
            commands.push_back(argument);
    }
    EditorClient client;
    std::string error;
    if (!client.Connect(connectTimeoutMs, error))
    {
        std::fprintf(stderr, "ostrel_editor: cannot reach the engine (is \"ostrel EditorMode\" running?): %s\n",
                     error.c_str());
        return 1;
    }
    // Prints what the engine sends on connecting, so that it is not mixed with the replies to the
    // first command.
    PrintReplies(client, waitMs);
    if (commands.empty())
    {
        std::string line;
        while (std::getline(std::cin, line))
            if (!RunCommand(client, line, waitMs))
                return 1;
    }
    // Does nothing after the standard input loop, since commands is empty then.
    for (const std::string& command : commands)
        if (!RunCommand(client, command, waitMs))
            return 1;
    client.Close();
    return 0;
}
