#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

/// A throw-away game folder made the working directory while a whole Engine runs: a level list with the start
/// level "lvl_Start" and a second level "lvl_Zwei", each holding one plain object. In editor mode the working
/// directory is its Editor/ folder, so the editor's ".." paths reach the same data.
class EngineGameFolder
{
public:
    explicit EngineGameFolder(bool editorMode = false)
    {
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("ostrel_engine_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(root / "Assets" / "Levels");
        previous = std::filesystem::current_path();
        std::filesystem::create_directories(root / "Editor");
        std::filesystem::current_path(editorMode ? root / "Editor" : root);
        const std::string levels = "<Levels>"
                                "<Level name=\"lvl_Start\"><file name=\"lvl_Start.xml\"/><type value=\"2\"/>"
                                "<initLevel value=\"true\"/></Level>"
                                "<Level name=\"lvl_Zwei\"><file name=\"lvl_Zwei.xml\"/><type value=\"2\"/>"
                                "<initLevel value=\"false\"/></Level></Levels>";
        Write("ListLevels.xml", levels);
        Write("ListLevelsEditor.xml", levels);
        Write("ListLevelRelatives.xml", "<SceneList></SceneList>");
        Write("lvl_Start.xml", "<Level><GameObject name=\"StartMarker\"/></Level>");
        Write("lvl_Zwei.xml", "<Level><GameObject name=\"ZweiMarker\"/></Level>");
    }
    ~EngineGameFolder()
    {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(root);
    }
    EngineGameFolder(const EngineGameFolder&) = delete;
    EngineGameFolder& operator=(const EngineGameFolder&) = delete;

private:
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(root / "Assets" / "Levels" / name) << text;
    }

    std::filesystem::path root;
    std::filesystem::path previous;
};
