/*
 * Decides editor mode by exact comparison, so no arguments or an extra one gives false.
 */
#include "core/CommandLine.h"

bool IsEditorCommandLine(const std::vector<std::string>& arguments)
{
    std::string commandLine;
    for (std::size_t i = 0; i < arguments.size(); ++i)
        commandLine += (i > 0 ? " " : "") + arguments[i];
    return commandLine == "EditorMode";
}
