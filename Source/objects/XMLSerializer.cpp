#include "objects/XMLSerializer.h"

#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <cstdio>

XMLSerializer::XMLSerializer(const std::string& path) : path(path)
{
    if (document.LoadFile(NativePath(path).c_str()) != tinyxml2::XML_SUCCESS)
    {
        failed = true;
        ShowMessageBox("TinyXML2 ERROR", "TinyXML2 found an error reading the file " + path);
        return;
    }
    tinyxml2::XMLElement* root = document.FirstChildElement();
    if (!root)
        return;
    stack.push_back(root);
    if (tinyxml2::XMLElement* first = root->FirstChildElement())
        stack.push_back(first);
}

bool XMLSerializer::GetElementName(std::string& out)
{
    out = Current() ? Current()->Name() : "";
    return false;
}

bool XMLSerializer::GetNameAttribute(std::string& out)
{
    const char* text = Current() ? Current()->Attribute("name") : nullptr;
    out = text ? text : "";
    return false;
}

bool XMLSerializer::EnterChildren()
{
    tinyxml2::XMLElement* child = Current() ? Current()->FirstChildElement() : nullptr;
    if (!child)
        return false;
    stack.push_back(child);
    return true;
}

void XMLSerializer::Leave()
{
    if (!stack.empty())
        stack.pop_back();
}

bool XMLSerializer::Next()
{
    tinyxml2::XMLElement* sibling = Current() ? Current()->NextSiblingElement() : nullptr;
    if (!sibling)
        return false;
    stack.back() = sibling;
    return true;
}

bool XMLSerializer::ReadIntAttribute(const std::string& name, int& value)
{
    const char* text = Current() ? Current()->Attribute(name.c_str()) : nullptr;
    return text && std::sscanf(text, "%d", &value) == 1;
}

bool XMLSerializer::ReadStringAttribute(const std::string& name, std::string& value)
{
    const char* text = Current() ? Current()->Attribute(name.c_str()) : nullptr;
    if (text)
        value = text;
    return text != nullptr;
}

bool XMLSerializer::ReadFloatAttribute(const std::string& name, float& value)
{
    const char* text = Current() ? Current()->Attribute(name.c_str()) : nullptr;
    value = 0.0f;
    if (text)
        std::sscanf(text, "%f", &value);
    return false;
}
