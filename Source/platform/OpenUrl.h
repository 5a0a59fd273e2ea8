#pragma once

#include <string>

/// Opens the address in the desktop's browser through xdg-open, started with an argument vector (never a shell);
/// an empty address opens nothing. Returns at once without waiting for the browser.
bool OpenUrl(const std::string& address);
