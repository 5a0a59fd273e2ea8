/*
 * Declares a Deserializer that keeps an XML tree and a cursor in it. Callers position the cursor
 * by entering, stepping, searching or inserting, then write attributes to the element it stands
 * on, and finally save the tree. Navigation that returns a string answers "NULL" when it cannot
 * move, while the searches answer false; in both cases the cursor stays put.
 */
#pragma once

#include "objects/Deserializer.h"

#include <tinyxml2.h>

#include <string>

/// Builds an XML document through the Deserializer cursor and prints it to a file.
class XMLDeserializer : public Deserializer
{
public:
    /// Starts from the file at the path when it exists and can be read, else from an empty document.
    explicit XMLDeserializer(const std::string& path);
    ~XMLDeserializer() override = default;

    tinyxml2::XMLElement* GoToFirst() override;
    std::string EndElement() override;
    std::string EnterChildren() override;
    std::string Next() override;
    std::string GetNameAttribute() override;
    std::string GetElementName() override;
    bool FindSiblingByName(const std::string& text) override;
    bool FindChildByName(const std::string& text) override;
    bool EnterChild(const std::string& elementName) override;
    // True once no element is pending on this level, which is already so while the cursor stands
    // on the last one.
    bool AtEnd() override;
    bool IsOpen() override { return true; }
    bool SaveFile(const std::string& path) override;
    void AddSiblingElement(const std::string& elementName) override;
    void BeginElement(const std::string& elementName) override;
    void WriteVec4Attributes(const std::string& prefix, float x, float y, float z, float w) override;
    void WriteVec3Attributes(const std::string& prefix, float x, float y, float z) override;
    void WriteBoolAttribute(const std::string& attribute, bool value) override;
    void WriteCharAttribute(const std::string& attribute, char value) override;
    void WriteIntAttribute(const std::string& attribute, int value) override;
    void WriteStringAttribute(const std::string& attribute, const std::string& value) override;
    void WriteFloatAttribute(const std::string& attribute, float value) override;
    void WriteVec4(float x, float y, float z, float w) override;
    void WriteVec3(float x, float y, float z) override;
    void WriteVec2(float x, float y) override;
    void WriteBool(bool value) override;
    void WriteChar(char value) override;
    void WriteInt(int value) override;
    void WriteString(const std::string& value) override;
    void WriteFloat(float value) override;

private:
    void MoveTo(tinyxml2::XMLElement* element);
    static bool FindByName(tinyxml2::XMLElement* first, const std::string& text, tinyxml2::XMLElement*& found);

    // Owns every element, so the two pointers below are borrowed and must not outlive a Clear of
    // the document.
    tinyxml2::XMLDocument document;
    // The element that attributes are written to; null while the document is empty.
    tinyxml2::XMLElement* current = nullptr;
    // What Next will visit: current itself right after entering a level, otherwise its following
    // sibling, or null at the end.
    tinyxml2::XMLElement* next = nullptr;
};
