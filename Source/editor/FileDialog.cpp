/*
 * Asks the user for a level file name, starting in the level manager's folder, and reduces every
 * outcome except a chosen file to an empty string.
 */
#include "editor/FileDialog.h"

#include "objects/LevelManager.h"
#include "platform/Paths.h"
#include "platform/SaveDialog.h"

#include <cstdio>

std::string FileDialog::Show()
{
    const LevelManager* levels = LevelManager::Get();
    // Without a level manager the dialog starts in the working directory.
    const std::string folder = NativePath(levels ? levels->LevelsFolder() : std::string("."));
    std::string path;
    const SaveDialogResult result = RunSaveFileDialog("Save level as", folder, path);
    if (result == SaveDialogResult::Chosen)
        return path;
    if (result == SaveDialogResult::Unavailable)
        std::printf("No level saved: no save dialog here (send SAVEAS#<level file>#$ on the editor link instead)\n");
    return {};
}
