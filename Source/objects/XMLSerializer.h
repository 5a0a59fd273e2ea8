#pragma once

#include <string>

namespace tinyxml2
{
class XMLDocument;
class XMLElement;
}

/// Placeholder: reads an XML file and stands on the first element inside the root (or the root when it has none).
class XMLSerializer
{
public:
    explicit XMLSerializer(const std::string& path);
    ~XMLSerializer();

    /// Whether the file could not be loaded.
    bool HasError() const;
    /// The current element's name; returns false.
    bool GetElementName(std::string& name);
    /// Reads one integer attribute with "%d"; true when a number was read, the target unchanged otherwise.
    bool ReadIntAttribute(const std::string& attribute, int& value);

private:
    tinyxml2::XMLDocument* document = nullptr;
    tinyxml2::XMLElement* current = nullptr;
};
