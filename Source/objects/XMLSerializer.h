#pragma once

#include "objects/Serializer.h"

#include <tinyxml2.h>

#include <deque>
#include <string>

/// Reads an XML file: starts on the first element inside the root and walks it with the Serializer cursor.
class XMLSerializer : public Serializer
{
public:
    /// Loads the file; a file that cannot be read or parsed is reported and leaves an empty reader.
    explicit XMLSerializer(const std::string& path);

    bool GetElementName(std::string& name) override;
    bool EnterChildren() override;
    void Leave() override;
    bool Next() override;
    bool ReadIntAttribute(const std::string& name, int& value) override;
    bool ReadStringAttribute(const std::string& name, std::string& value) override;
    bool ReadFloatAttribute(const std::string& name, float& value) override;
    bool ReadBool(bool& value) override;
    bool ReadInt(int& value) override;
    bool ReadString(std::string& value) override;
    bool ReadFloat(float& value) override;
    std::string GetPath() override { return path; }
    /// Whether the load failed.
    bool HasError() const { return error; }

private:
    tinyxml2::XMLElement* Current() const;

    tinyxml2::XMLDocument document;
    std::deque<tinyxml2::XMLElement*> stack;   // back is the current element; null is a level without element
    std::string path;
    bool error = false;
};
