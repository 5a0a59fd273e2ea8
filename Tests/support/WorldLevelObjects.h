#pragma once

// Top-level objects of the shipped world level picked by name, with their children, as XML text a test world
// can load: the sample data exactly as the game reads it.

#include <tinyxml2.h>

#include <functional>
#include <string>

inline std::string WorldLevelObjects(const std::function<bool(const std::string&)>& wanted)
{
    tinyxml2::XMLDocument document;
    const std::string path = std::string(OSTREL_GAME_DIR) + "/Assets/Levels/lvl_World01.xml";
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        return "";
    std::string text;
    for (auto* object = document.RootElement()->FirstChildElement("GameObject"); object;
         object = object->NextSiblingElement("GameObject"))
    {
        const char* name = object->Attribute("name");
        if (!name || !wanted(name))
            continue;
        tinyxml2::XMLPrinter printer;
        object->Accept(&printer);
        text += printer.CStr();
    }
    return text;
}

inline bool StartsWith(const std::string& name, const std::string& prefix) { return name.rfind(prefix, 0) == 0; }
