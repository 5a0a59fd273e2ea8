#include "editor/FileDialog.h"

std::string FileDialog::Show() { return ""; }
