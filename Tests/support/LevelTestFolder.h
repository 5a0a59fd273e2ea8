#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

/// A throw-away game folder with Assets/Levels/, made the working directory for one test; in editor mode the
/// working directory is its Editor/ folder, so the editor's ".." paths reach the same data.
class LevelTestFolder
{
public:
    explicit LevelTestFolder(bool editorMode = false)
    {
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("ostrel_levels_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(root / "Assets" / "Levels");
        std::filesystem::create_directories(root / "Editor");
        previous = std::filesystem::current_path();
        std::filesystem::current_path(editorMode ? root / "Editor" : root);
    }
    ~LevelTestFolder()
    {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(root);
    }
    LevelTestFolder(const LevelTestFolder&) = delete;
    LevelTestFolder& operator=(const LevelTestFolder&) = delete;

    /// Writes a file under Assets/Levels/.
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(root / "Assets" / "Levels" / name) << text;
    }

    /// An object file holding one object per name.
    void WriteObjects(const std::string& file, std::initializer_list<std::string> names) const
    {
        std::string text = "<dummy>\n";
        for (const std::string& name : names)
            text += "  <GameObject name=\"" + name + "\"><Transform><Pos X=\"0\" Y=\"0\" Z=\"0\"/></Transform></GameObject>\n";
        Write(file, text + "</dummy>\n");
    }

    /// Three levels (intro, menu, a streaming world) and three scenes A, B, C in a row along x,
    /// 100 units wide each: A holds x in [-50, 50], B [50, 150], C [150, 250]; each is related to its neighbours.
    void WriteWorld() const
    {
        Write("ListLevels.xml", R"(
  <Level name="lvl_World"><file name="lvl_World.xml"/><type value="1"/><initLevel value="false"/></Level>
  <Level name="lvl_Intro"><file name="lvl_Intro.xml"/><type value="2"/><initLevel value="true"/></Level>
  <Level name="lvl_MainMenu"><file name="lvl_MainMenu.xml"/><type value="2"/><initLevel value="false"/></Level>

)");
        Write("ListLevelRelatives.xml", R"(
  <Scene><Name string="scene_A.xml"/><Pos X="0" Y="0" Z="0"/><Width float="100"/><Height float="100"/><Depth float="100"/>
    <Relatives><Name string="scene_B.xml"/></Relatives></Scene>
  <Scene><Name string="scene_B.xml"/><Pos X="100" Y="0" Z="0"/><Width float="100"/><Height float="100"/><Depth float="100"/>
    <Relatives><Name string="scene_A.xml"/><Name string="scene_C.xml"/></Relatives></Scene>
  <Scene><Name string="scene_C.xml"/><Pos X="200" Y="0" Z="0"/><Width float="100"/><Height float="100"/><Depth float="100"/>
    <Relatives><Name string="scene_B.xml"/></Relatives></Scene>

)");
        WriteObjects("lvl_Intro.xml", {"Intro_Root"});
        WriteObjects("lvl_MainMenu.xml", {"Menu_Root"});
        WriteObjects("lvl_World.xml", {"World_Root"});
        WriteObjects("scene_A.xml", {"A_Floor", "A_Lamp"});
        WriteObjects("scene_B.xml", {"B_Floor", "B_Lamp"});
        WriteObjects("scene_C.xml", {"C_Floor", "C_Lamp"});
    }

private:
    std::filesystem::path root;
    std::filesystem::path previous;
};
