#pragma once

#include "objects/Serializer.h"

#include <tinyxml2.h>

#include <deque>
#include <string>

/// Reads an XML file through the Serializer interface.
class XMLSerializer : public Serializer
{
public:
    explicit XMLSerializer(const std::string& path);
    /// True when the file was loaded and parsed.
    bool IsLoaded() const { return loaded; }
    bool GetElementName(std::string& name) override;
    bool GetNameAttribute(std::string& name) override;
    bool EnterChildren() override;
    void Leave() override;
    bool Next() override;
    bool ReadIntAttribute(const std::string& attribute, int& value) override;
    bool ReadStringAttribute(const std::string& attribute, std::string& value) override;
    bool ReadFloatAttribute(const std::string& attribute, float& value) override;
    bool ReadVec3(float& x, float& y, float& z) override;
    bool ReadVec2(float& x, float& y) override;
    bool ReadString(std::string& value) override;
    std::string GetPath() override { return path; }

private:
    tinyxml2::XMLElement* Current() const { return stack.empty() ? nullptr : stack.back(); }

    tinyxml2::XMLDocument document;
    std::deque<tinyxml2::XMLElement*> stack;
    std::string path;
    bool loaded = false;
};
