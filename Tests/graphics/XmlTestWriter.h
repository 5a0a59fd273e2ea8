#pragma once

// The object-file writer under a "dummy" root, for round-trip tests: what a component wrote can be
// saved, read back and its element order inspected.

#include "objects/XMLDeserializer.h"

#include <tinyxml2.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

class XmlTestWriter : public XMLDeserializer
{
public:
    XmlTestWriter() : XMLDeserializer("") { BeginElement("dummy"); }

    bool Save(const std::string& path) { return SaveFile(path); }

    /// The child element names of the first component element, in order.
    std::vector<std::string> ChildNames()
    {
        std::vector<std::string> names;
        tinyxml2::XMLDocument document;
        const tinyxml2::XMLElement* component = Component(document);
        for (const tinyxml2::XMLElement* e = component ? component->FirstChildElement() : nullptr; e;
             e = e->NextSiblingElement())
            names.push_back(e->Name());
        return names;
    }
    std::string ComponentName()
    {
        tinyxml2::XMLDocument document;
        const tinyxml2::XMLElement* component = Component(document);
        return component ? component->Name() : "";
    }

private:
    const tinyxml2::XMLElement* Component(tinyxml2::XMLDocument& document)
    {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("ostrel_writer_" + std::to_string(::getpid()) + ".xml")).string();
        Save(path);
        document.LoadFile(path.c_str());
        std::filesystem::remove(path);
        const tinyxml2::XMLElement* root = document.FirstChildElement();
        return root ? root->FirstChildElement() : nullptr;
    }
};
