#include "objects/XMLSerializer.h"

#include "platform/MessageBox.h"

#include <cstdio>

XMLSerializer::XMLSerializer(const std::string& filePath) : path(filePath)
{
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
    {
        error = true;
        ShowMessageBox("TinyXML2 ERROR", "TinyXML2 found an error reading the file " + path);
        return;
    }
    tinyxml2::XMLElement* root = document.FirstChildElement();
    stack.push_back(root);
    stack.push_back(root ? root->FirstChildElement() : nullptr);
}

tinyxml2::XMLElement* XMLSerializer::Current() const
{
    return stack.empty() ? nullptr : stack.back();
}

bool XMLSerializer::GetElementName(std::string& name)
{
    name = Current() ? Current()->Name() : "";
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
    // Numbers in data files are always in the "C" locale, which the program never leaves.
    value = 0.0f;
    const char* text = Current() ? Current()->Attribute(name.c_str()) : nullptr;
    if (text && std::sscanf(text, "%f", &value) != 1)
        value = 0.0f;
    return false;
}

bool XMLSerializer::ReadBool(bool& value)
{
    const char* text = Current() ? Current()->Attribute("bool") : nullptr;
    value = !(text && std::string(text) == "0");
    return false;
}

bool XMLSerializer::ReadInt(int& value)
{
    value = 0;
    ReadIntAttribute("int", value);
    return false;
}

bool XMLSerializer::ReadString(std::string& value)
{
    ReadStringAttribute("string", value);
    return false;
}

bool XMLSerializer::ReadFloat(float& value)
{
    return ReadFloatAttribute("float", value);
}
