#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <string>

class Deserializer;

/// Writes one component element inside the current (object) element, with its children in call order:
/// the first child inside it, each further child after the previous; the destructor steps back out to
/// the object's element.
class ComponentWriter
{
public:
    ComponentWriter(Deserializer& writer, const std::string& elementName);
    /// A writer of children inside the element the writer stands on (an element with elements of its own).
    explicit ComponentWriter(Deserializer& writer);
    ~ComponentWriter();
    ComponentWriter(const ComponentWriter&) = delete;
    ComponentWriter& operator=(const ComponentWriter&) = delete;

    void String(const std::string& name, const std::string& value);
    void Float(const std::string& name, float value);
    void Int(const std::string& name, int value);
    /// The "bool" attribute as "1" or "0".
    void Bool(const std::string& name, bool value);
    /// Attributes "X", "Y".
    void Vec2(const std::string& name, const glm::vec2& value);
    /// Attributes "X", "Y", "Z".
    void Vec3(const std::string& name, const glm::vec3& value);
    /// Attributes "X", "Y", "Z", "W".
    void Vec4(const std::string& name, const glm::vec4& value);
    /// A child without attributes.
    void Empty(const std::string& name);
    /// A child whose own children the body writes, in call order.
    void Nested(const std::string& name, const std::function<void(ComponentWriter&)>& body);
    /// Elements written straight through the writer, each as a sibling of the last child (after one exists).
    void Siblings(const std::function<void(Deserializer&)>& body);

private:
    void Child(const std::string& name);

    Deserializer& writer;
    bool hasChild = false;
    bool ownsElement = true;
};
