#include "objects/XMLSerializer.h"

#include "platform/MessageBox.h"

#include <cstdio>

XMLSerializer::XMLSerializer(const std::string& path) : path(path)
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
    tinyxml2::XMLElement* sibling = Current() ? Current()->NextSiblingElement() : nullptr;
    if (!sibling)
        return false;
    stack.back() = sibling;
    return true;
}

bool XMLSerializer::ReadBoolAttribute(const std::string& attribute, bool& value)
{
    const char* text = Current() ? Current()->Attribute(attribute.c_str()) : nullptr;
    value = !text || std::string(text) == "true";
    return text != nullptr;
}

bool XMLSerializer::ReadIntAttribute(const std::string& attribute, int& value)
{
    const char* text = Current() ? Current()->Attribute(attribute.c_str()) : nullptr;
    return text && std::sscanf(text, "%d", &value) == 1;
}

bool XMLSerializer::ReadStringAttribute(const std::string& attribute, std::string& value)
{
    const char* text = Current() ? Current()->Attribute(attribute.c_str()) : nullptr;
    if (text)
        value = text;
    return text != nullptr;
}

float XMLSerializer::FloatAttribute(const char* attribute) const
{
    const char* text = Current() ? Current()->Attribute(attribute) : nullptr;
    float value = 0.0f;
    if (!text || std::sscanf(text, "%f", &value) != 1)
        return 0.0f;
    return value;
}

bool XMLSerializer::ReadVec3(float& x, float& y, float& z)
{
    x = FloatAttribute("X");
    y = FloatAttribute("Y");
    z = FloatAttribute("Z");
    return false;
}

bool XMLSerializer::ReadFloat(float& value)
{
    value = FloatAttribute("float");
    return false;
}

bool XMLSerializer::ReadString(std::string& value)
{
    ReadStringAttribute("string", value);
    return false;
}
