#pragma once

#include "objects/Serializer.h"

#include <tinyxml2.h>

#include <deque>
#include <string>

/// Reads an XML file through the Serializer cursor. The reader starts on the first element inside the root,
/// or, for files that are a row of top-level elements (the level and scene lists), on the document's first element.
class XMLSerializer : public Serializer
{
public:
    enum class Start
    {
        InsideRoot,
        TopLevel
    };

    /// Loads the file; on a load or parse error reports "TinyXML2 ERROR" and stays empty.
    explicit XMLSerializer(const std::string& path, Start start = Start::InsideRoot);
    ~XMLSerializer() override = default;

    /// Whether loading or parsing the file failed.
    bool HasError() const { return loadFailed; }

    bool GetElementName(std::string& name) override;
    bool GetNameAttribute(std::string& name) override;
    bool EnterChildren() override;
    void Leave() override;
    bool Next() override;
    void LeaveChild() override;
    bool EnterChild(const std::string& elementName) override;
    bool ReadBoolAttribute(const std::string& attribute, bool& value) override;
    bool ReadCharAttribute(const std::string& attribute, char& value) override;
    bool ReadIntAttribute(const std::string& attribute, int& value) override;
    bool ReadStringAttribute(const std::string& attribute, std::string& value) override;
    bool ReadFloatAttribute(const std::string& attribute, float& value) override;
    bool ReadVec4(float& x, float& y, float& z, float& w) override;
    bool ReadVec3(float& x, float& y, float& z) override;
    bool ReadVec2(float& x, float& y) override;
    bool ReadBool(bool& value) override;
    bool ReadInt(int& value) override;
    bool ReadString(std::string& value) override;
    bool ReadFloat(float& value) override;
    std::string GetPath() override { return path; }

    /// How many levels deep the cursor stands (the root counts as one), for tests of balanced enters and leaves.
    std::size_t Depth() const { return stack.size(); }

private:
    tinyxml2::XMLElement* Current() const;
    const char* Attribute(const std::string& name) const { return Attribute(name.c_str()); }
    const char* Attribute(const char* name) const;

    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = nullptr;
    std::deque<tinyxml2::XMLElement*> stack;
    std::string path;
    bool loadFailed = false;
};
