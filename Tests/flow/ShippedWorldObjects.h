#pragma once

// The shipped world level's objects by name, read for the tests on the real managers.

#include <tinyxml2.h>

#include <set>
#include <string>
#include <vector>

/// The named objects of the shipped world level without their pictures and sounds (which need a GL context and
/// the loaders).
inline std::string ShippedWorldObjects(const std::set<std::string>& names)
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
        if (!name || !names.count(name))
            continue;
        std::vector<tinyxml2::XMLElement*> stripped;
        for (auto* child = object->FirstChildElement(); child; child = child->NextSiblingElement())
        {
            const std::string element = child->Name();
            if (element.rfind("Renderable", 0) == 0 || element == "AudioCmp")
                stripped.push_back(child);
        }
        for (tinyxml2::XMLElement* child : stripped)
            object->DeleteChild(child);
        tinyxml2::XMLPrinter printer;
        object->Accept(&printer);
        text += printer.CStr();
    }
    return text;
}
