#include "editor/EditorPipe.h"

void EditorPipe::Send(const std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex);
    sent.push_back(text + "$");
}

std::vector<std::string> EditorPipe::SentMessages() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return sent;
}
