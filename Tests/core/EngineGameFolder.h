#pragma once

#include "support/LevelTestFolder.h"

#include <string>

/// The game folder a whole Engine runs in: a level list with the start level "lvl_Start" and a second level
/// "lvl_Zwei", each holding one plain object, for the game's list and the editor's alike.
class EngineGameFolder : public LevelTestFolder
{
public:
    explicit EngineGameFolder(bool editorMode = false) : LevelTestFolder(editorMode)
    {
        const std::string levels = "<Level name=\"lvl_Start\"><file name=\"lvl_Start.xml\"/><type value=\"2\"/>"
                                   "<initLevel value=\"true\"/></Level>"
                                   "<Level name=\"lvl_Zwei\"><file name=\"lvl_Zwei.xml\"/><type value=\"2\"/>"
                                   "<initLevel value=\"false\"/></Level>";
        Write("ListLevels.xml", levels);
        Write("ListLevelsEditor.xml", levels);
        Write("ListLevelRelatives.xml", "<NoScenes/>");
        Write("lvl_Start.xml", "<Level><GameObject name=\"StartMarker\"/></Level>");
        Write("lvl_Zwei.xml", "<Level><GameObject name=\"ZweiMarker\"/></Level>");
    }
};
