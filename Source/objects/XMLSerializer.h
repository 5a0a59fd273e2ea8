#pragma once

#include "objects/Serializer.h"

#include <tinyxml2.h>

#include <deque>
#include <string>

/// Placeholder of the XML reader: loads a file and starts on the first element inside the root.
class XMLSerializer : public Serializer
{
public:
    explicit XMLSerializer(const std::string& path);

    bool HasError() const { return failed; }
    bool GetElementName(std::string& out) override;
    bool GetNameAttribute(std::string& out) override;
    bool EnterChildren() override;
    void Leave() override;
    bool Next() override;
    bool ReadIntAttribute(const std::string& name, int& value) override;
    bool ReadStringAttribute(const std::string& name, std::string& value) override;
    bool ReadFloatAttribute(const std::string& name, float& value) override;
    std::string GetPath() override { return path; }

private:
    tinyxml2::XMLElement* Current() const { return stack.empty() ? nullptr : stack.back(); }

    tinyxml2::XMLDocument document;
    std::deque<tinyxml2::XMLElement*> stack;
    std::string path;
    bool failed = false;
};
