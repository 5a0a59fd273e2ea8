#pragma once

#include "objects/Serializer.h"

#include <tinyxml2.h>

#include <deque>
#include <string>

/// Reads an XML file through the Serializer interface, starting on the first element inside the root.
class XMLSerializer : public Serializer
{
public:
    explicit XMLSerializer(const std::string& path);

    bool GetElementName(std::string& name) override;
    bool GetNameAttribute(std::string& name) override;
    bool EnterChildren() override;
    void Leave() override;
    bool Next() override;
    bool ReadBoolAttribute(const std::string& attribute, bool& value) override;
    bool ReadIntAttribute(const std::string& attribute, int& value) override;
    bool ReadStringAttribute(const std::string& attribute, std::string& value) override;
    bool ReadVec3(float& x, float& y, float& z) override;
    bool ReadFloat(float& value) override;
    bool ReadString(std::string& value) override;
    /// Whether loading or parsing the file failed.
    bool HasError() const { return error; }

private:
    tinyxml2::XMLElement* Current() const;
    float FloatAttribute(const char* attribute) const;

    tinyxml2::XMLDocument document;
    std::deque<tinyxml2::XMLElement*> stack;
    std::string path;
    bool error = false;
};
