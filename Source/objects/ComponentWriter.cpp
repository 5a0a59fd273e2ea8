/*
 * Keeps the document's current element in step with a run of child writes. Each typed write first
 * makes its child current through Child and then sets attributes on it. hasChild records whether
 * the position is one level down, and ownsElement whether the destructor must also leave the
 * component's element.
 */
#include "objects/ComponentWriter.h"

#include "objects/Deserializer.h"

ComponentWriter::ComponentWriter(Deserializer& w, const std::string& elementName)
    : writer(w)
{
    writer.BeginElement(elementName);
}

ComponentWriter::ComponentWriter(Deserializer& w) : writer(w), ownsElement(false)
{
}

ComponentWriter::~ComponentWriter()
{
    // Back from the last child to the component element, then to the object's element.
    if (hasChild)
        writer.EndElement();
    if (ownsElement)
        writer.EndElement();
}

// BeginElement inserts at the front, so using it for every child would reverse their order; later
// children go after the current one instead.
void ComponentWriter::Child(const std::string& name)
{
    if (hasChild)
        writer.AddSiblingElement(name);
    else
        writer.BeginElement(name);
    hasChild = true;
}

void ComponentWriter::String(const std::string& name, const std::string& value)
{
    Child(name);
    writer.WriteStringAttribute("string", value);
}

void ComponentWriter::Float(const std::string& name, float value)
{
    Child(name);
    writer.WriteFloatAttribute("float", value);
}

void ComponentWriter::Int(const std::string& name, int value)
{
    Child(name);
    writer.WriteIntAttribute("int", value);
}

void ComponentWriter::Bool(const std::string& name, bool value)
{
    Child(name);
    writer.WriteStringAttribute("bool", value ? "1" : "0");
}

void ComponentWriter::Vec2(const std::string& name, const glm::vec2& value)
{
    Child(name);
    writer.WriteFloatAttribute("X", value.x);
    writer.WriteFloatAttribute("Y", value.y);
}

void ComponentWriter::Vec3(const std::string& name, const glm::vec3& value)
{
    Child(name);
    writer.WriteFloatAttribute("X", value.x);
    writer.WriteFloatAttribute("Y", value.y);
    writer.WriteFloatAttribute("Z", value.z);
}

void ComponentWriter::Vec4(const std::string& name, const glm::vec4& value)
{
    // Vec3 leaves its child current, so W lands on the same element.
    Vec3(name, glm::vec3(value));
    writer.WriteFloatAttribute("W", value.w);
}

void ComponentWriter::Empty(const std::string& name) { Child(name); }

void ComponentWriter::Nested(const std::string& name, const std::function<void(ComponentWriter&)>& body)
{
    Child(name);
    // Its destructor returns to the named child, so the next Child call adds a sibling at the
    // right level.
    ComponentWriter inner(writer);
    body(inner);
}

void ComponentWriter::Siblings(const std::function<void(Deserializer&)>& body)
{
    // The body must end on this same level, or the destructor steps out of the wrong element.
    if (hasChild)
        body(writer);
}
