#include "objects/XMLDeserializer.h"

#include <cstdio>

XMLDeserializer::XMLDeserializer(const std::string& path)
{
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        document.Clear();
    current = document.FirstChildElement();
}

void XMLDeserializer::AddSiblingElement(const std::string& name)
{
    tinyxml2::XMLElement* element = document.NewElement(name.c_str());
    if (current)
        current->Parent()->InsertAfterChild(current, element);
    else
        document.InsertFirstChild(element);
    current = element;
}

void XMLDeserializer::SaveFile(const std::string& path)
{
    document.SaveFile(path.c_str());
}

void XMLDeserializer::BeginElement(const std::string& name)
{
    tinyxml2::XMLElement* element = document.NewElement(name.c_str());
    current->InsertFirstChild(element);
    current = element;
}

std::string XMLDeserializer::EndElement()
{
    tinyxml2::XMLElement* parent = current ? current->Parent()->ToElement() : nullptr;
    if (!parent)
        return "NULL";
    current = parent;
    return parent->Name();
}

void XMLDeserializer::WriteFloatAttribute(const char* name, float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    current->SetAttribute(name, text);
}

void XMLDeserializer::WriteVec4(float x, float y, float z, float w)
{
    WriteFloatAttribute("X", x);
    WriteFloatAttribute("Y", y);
    WriteFloatAttribute("Z", z);
    WriteFloatAttribute("W", w);
}

void XMLDeserializer::WriteVec3(float x, float y, float z)
{
    WriteFloatAttribute("X", x);
    WriteFloatAttribute("Y", y);
    WriteFloatAttribute("Z", z);
}

void XMLDeserializer::WriteBool(bool value)
{
    current->SetAttribute("bool", value ? "1" : "0");
}

void XMLDeserializer::WriteFloat(float value)
{
    WriteFloatAttribute("float", value);
}
