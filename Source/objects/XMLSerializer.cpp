#include "objects/XMLSerializer.h"

#include <cstdio>

XMLSerializer::XMLSerializer(const std::string& p) : path(p)
{
    loaded = document.LoadFile(p.c_str()) == tinyxml2::XML_SUCCESS;
    tinyxml2::XMLElement* root = loaded ? document.FirstChildElement() : nullptr;
    if (!root)
        return;
    stack.push_back(root);
    if (tinyxml2::XMLElement* first = root->FirstChildElement())
        stack.push_back(first);
}

bool XMLSerializer::GetElementName(std::string& name)
{
    name = Current() ? Current()->Name() : "";
    return false;
}

bool XMLSerializer::GetNameAttribute(std::string& name)
{
    const char* a = Current() ? Current()->Attribute("name") : nullptr;
    name = a ? a : "";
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

bool XMLSerializer::ReadIntAttribute(const std::string& attribute, int& value)
{
    const char* a = Current() ? Current()->Attribute(attribute.c_str()) : nullptr;
    return a && std::sscanf(a, "%d", &value) == 1;
}

bool XMLSerializer::ReadStringAttribute(const std::string& attribute, std::string& value)
{
    const char* a = Current() ? Current()->Attribute(attribute.c_str()) : nullptr;
    if (a)
        value = a;
    return a != nullptr;
}

bool XMLSerializer::ReadFloatAttribute(const std::string& attribute, float& value)
{
    const char* a = Current() ? Current()->Attribute(attribute.c_str()) : nullptr;
    value = 0.0f;
    if (a)
        std::sscanf(a, "%f", &value);
    return false;
}

bool XMLSerializer::ReadVec3(float& x, float& y, float& z)
{
    ReadFloatAttribute("X", x);
    ReadFloatAttribute("Y", y);
    ReadFloatAttribute("Z", z);
    return false;
}

bool XMLSerializer::ReadVec2(float& x, float& y)
{
    ReadFloatAttribute("X", x);
    ReadFloatAttribute("Y", y);
    return false;
}

bool XMLSerializer::ReadString(std::string& value)
{
    ReadStringAttribute("string", value);
    return false;
}
