#include "objects/XMLSerializer.h"

#include "platform/MessageBox.h"

#include <cstdio>

XMLSerializer::XMLSerializer(const std::string& path)
{
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !document.FirstChildElement())
    {
        error = true;
        ShowMessageBox("TinyXML2 ERROR", "TinyXML2 found an error reading the file " + path);
        return;
    }
    stack.push_back(document.FirstChildElement());
    stack.push_back(stack.back()->FirstChildElement());
}

bool XMLSerializer::GetElementName(std::string& name)
{
    name = Current() ? Current()->Name() : "";
    return false;
}

bool XMLSerializer::GetNameAttribute(std::string& name)
{
    const char* text = Current() ? Current()->Attribute("name") : nullptr;
    name = text ? text : "";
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
    tinyxml2::XMLElement* next = Current() ? Current()->NextSiblingElement() : nullptr;
    if (!next)
        return false;
    stack.back() = next;
    return true;
}

float XMLSerializer::FloatAttribute(const char* name) const
{
    const char* text = Current() ? Current()->Attribute(name) : nullptr;
    float value = 0.0f;
    if (text)
        std::sscanf(text, "%f", &value);
    return value;
}

bool XMLSerializer::ReadVec4(float& x, float& y, float& z, float& w)
{
    x = FloatAttribute("X");
    y = FloatAttribute("Y");
    z = FloatAttribute("Z");
    w = FloatAttribute("W");
    return false;
}

bool XMLSerializer::ReadVec3(float& x, float& y, float& z)
{
    x = FloatAttribute("X");
    y = FloatAttribute("Y");
    z = FloatAttribute("Z");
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
    const char* text = Current() ? Current()->Attribute("int") : nullptr;
    value = 0;
    if (text)
        std::sscanf(text, "%d", &value);
    return false;
}

bool XMLSerializer::ReadFloat(float& value)
{
    value = FloatAttribute("float");
    return false;
}
