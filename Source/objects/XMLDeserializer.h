#pragma once

#include "objects/Deserializer.h"

#include <tinyxml2.h>

/// Builds an XML document and prints it to a file.
class XMLDeserializer : public Deserializer
{
public:
    explicit XMLDeserializer(const std::string& path);
    /// Adds a top-level element and stands on it.
    void AddSiblingElement(const std::string& name);
    void SaveFile(const std::string& path);

    void BeginElement(const std::string& name) override;
    std::string EndElement() override;
    void WriteVec4(float x, float y, float z, float w) override;
    void WriteVec3(float x, float y, float z) override;
    void WriteBool(bool value) override;
    void WriteFloat(float value) override;

private:
    void WriteFloatAttribute(const char* name, float value);

    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* current = nullptr;
};
