#pragma once

#include <string>
#include <vector>

/// Editor mode is on exactly when the whole command line, the arguments after the program name joined by single
/// spaces, equals "EditorMode" (case included, nothing before or after).
bool IsEditorCommandLine(const std::vector<std::string>& arguments);
