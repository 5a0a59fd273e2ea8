#pragma once

#include <functional>
#include <string>

enum class MessageBoxIcon { None, Information, Warning, Error };

/// Shows one message box, or writes "caption: text" to standard error when boxes are off
/// (OSTREL_MESSAGE_BOXES=0, no display, or off the main thread) and returns at once.
void ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon = MessageBoxIcon::Error);

/// Tests install a hook that sees every message; it runs in place of the box. Pass nullptr to remove it.
using MessageBoxHook = std::function<void(const std::string& caption, const std::string& text)>;
void SetMessageBoxHook(MessageBoxHook hook);

/// Marks the calling thread as the one that may show real boxes (the main thread).
void SetMessageBoxThread();
