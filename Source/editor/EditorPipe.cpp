#include "editor/EditorPipe.h"

void EditorPipe::Send(const std::string& text) { lastSent = text + "$"; }
