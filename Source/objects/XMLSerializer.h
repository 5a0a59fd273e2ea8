#pragma once

#include "objects/Serializer.h"

#include <tinyxml2.h>

#include <deque>

/// Reads an XML object file; starts on the first element inside the root.
class XMLSerializer : public Serializer
{
public:
    explicit XMLSerializer(const std::string& path);
    bool HasError() const { return error; }

    bool GetElementName(std::string& name) override;
    bool GetNameAttribute(std::string& name) override;
    bool EnterChildren() override;
    void Leave() override;
    bool Next() override;
    bool ReadVec4(float& x, float& y, float& z, float& w) override;
    bool ReadVec3(float& x, float& y, float& z) override;
    bool ReadBool(bool& value) override;
    bool ReadInt(int& value) override;
    bool ReadFloat(float& value) override;

private:
    float FloatAttribute(const char* name) const;
    tinyxml2::XMLElement* Current() const { return stack.empty() ? nullptr : stack.back(); }

    tinyxml2::XMLDocument document;
    std::deque<tinyxml2::XMLElement*> stack;
    bool error = false;
};
