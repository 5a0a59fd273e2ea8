#include "objects/XMLSerializer.h"

#include "platform/MessageBox.h"

#include <tinyxml2.h>

#include <cstdio>

XMLSerializer::XMLSerializer(const std::string& path) : document(new tinyxml2::XMLDocument)
{
    if (document->LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
    {
        ShowMessageBox("TinyXML2 ERROR", "TinyXML2 found an error reading the file " + path);
        return;
    }
    current = document->FirstChildElement();
    if (current && current->FirstChildElement())
        current = current->FirstChildElement();
}

XMLSerializer::~XMLSerializer()
{
    delete document;
}

bool XMLSerializer::HasError() const
{
    return document->Error();
}

bool XMLSerializer::GetElementName(std::string& name)
{
    if (current)
        name = current->Name();
    return false;
}

bool XMLSerializer::ReadIntAttribute(const std::string& attribute, int& value)
{
    const char* text = current ? current->Attribute(attribute.c_str()) : nullptr;
    int read = 0;
    if (!text || std::sscanf(text, "%d", &read) != 1)
        return false;
    value = read;
    return true;
}
