#pragma once

// A writer of object files for round-trip tests: elements in a tinyxml2 document under a "dummy" root.

#include "objects/Deserializer.h"

#include <tinyxml2.h>

#include <string>
#include <vector>

class XmlTestWriter : public Deserializer
{
public:
    XmlTestWriter() { root = document.NewElement("dummy"), document.InsertFirstChild(root); }

    void AddSiblingElement(const std::string& name) override
    {
        tinyxml2::XMLElement* e = document.NewElement(name.c_str());
        if (current)
            current->Parent()->InsertAfterChild(current, e);
        else
            root->InsertEndChild(e);
        current = e;
    }
    void BeginElement(const std::string& name) override
    {
        tinyxml2::XMLElement* e = document.NewElement(name.c_str());
        (current ? static_cast<tinyxml2::XMLNode*>(current) : root)->InsertFirstChild(e);
        current = e;
    }
    std::string EndElement() override
    {
        tinyxml2::XMLNode* parent = current ? current->Parent() : nullptr;
        current = parent && parent != root ? parent->ToElement() : nullptr;
        return current ? current->Name() : "NULL";
    }
    void WriteIntAttribute(const std::string& name, int value) override { current->SetAttribute(name.c_str(), value); }
    void WriteStringAttribute(const std::string& name, const std::string& value) override
    {
        current->SetAttribute(name.c_str(), value.c_str());
    }
    void WriteFloatAttribute(const std::string& name, float value) override { current->SetAttribute(name.c_str(), value); }

    bool Save(const std::string& path) { return document.SaveFile(path.c_str()) == tinyxml2::XML_SUCCESS; }
    /// The child element names of the first component element, in order.
    std::vector<std::string> ChildNames() const
    {
        std::vector<std::string> names;
        const tinyxml2::XMLElement* component = root->FirstChildElement();
        for (const tinyxml2::XMLElement* e = component ? component->FirstChildElement() : nullptr; e;
             e = e->NextSiblingElement())
            names.push_back(e->Name());
        return names;
    }
    std::string ComponentName() const
    {
        const tinyxml2::XMLElement* component = root->FirstChildElement();
        return component ? component->Name() : "";
    }

private:
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = nullptr;
    tinyxml2::XMLElement* current = nullptr;
};
