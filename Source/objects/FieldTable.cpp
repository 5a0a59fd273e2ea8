/*
 * Moves component values between memory, the object files and the editor's "#"-separated text, as
 * directed by a table of declared fields. A field's kind selects the C++ type behind its untyped
 * address, so one switch per direction serves all component classes. Reading goes from Read
 * through ReadChild to ReadField, and writing from Write to WriteField. EditorText builds its text
 * from EditorFields and EditorValue, while ApplyEditorText finds each key and hands the text
 * position to ApplyEditorValue, which returns where to go on. These operations leave the table
 * unchanged, so one table can serve every component of its class.
 */
#include "objects/FieldTable.h"

#include "core/Conversions.h"
#include "objects/ComponentFields.h"
#include "objects/ComponentWriter.h"
#include "objects/Component.h"
#include "objects/Serializer.h"

#include <algorithm>

namespace
{
// V must be the exact type of the declared member, as the void pointer carries no check; the cases
// below pair each kind with its type. Text, Elements and EditorPart fields have no address, and
// calling the empty function would throw.
template <class V>
V& At(const FieldTable::Field& field, Component& component)
{
    return *static_cast<V*>(field.address(component));
}

template <class V>
const V& At(const FieldTable::Field& field, const Component& component)
{
    // The stored address function takes a non-const component, hence the cast; the result is const
    // again, so nothing is written through it.
    return *static_cast<const V*>(field.address(const_cast<Component&>(component)));
}

void ReadUInt(Serializer& reader, unsigned& value)
{
    std::string text;
    // Without the attribute the member keeps its value.
    if (reader.ReadStringAttribute("int", text))
        StringToUInt(text, value);
}

// The vectors' attributes "X", "Y", "Z" and "W" are read in one walk over the element's attributes.
void ReadVec2(Serializer& reader, glm::vec2& value) { reader.ReadVec2(value.x, value.y); }

void ReadVec3(Serializer& reader, glm::vec3& value) { reader.ReadVec3(value.x, value.y, value.z); }

void ReadVec4(Serializer& reader, glm::vec4& value) { reader.ReadVec4(value.x, value.y, value.z, value.w); }

void ReadQuat(Serializer& reader, glm::quat& value)
{
    // Starts from the present value, so a part the reader does not set stays as it was.
    glm::vec4 xyzw(value.x, value.y, value.z, value.w);
    ReadVec4(reader, xyzw);
    // The glm::quat constructor takes w first, while the files and the editor text put it last.
    value = glm::quat(xyzw.w, xyzw.x, xyzw.y, xyzw.z);
}

void ReadField(const FieldTable::Field& field, Component& c, Serializer& reader)
{
    using Kind = FieldTable::Kind;
    switch (field.kind)
    {
    case Kind::Float: ComponentFields::ReadFloat(reader, At<float>(field, c)); break;
    case Kind::Int: ComponentFields::ReadInt(reader, At<int>(field, c)); break;
    case Kind::UInt: ReadUInt(reader, At<unsigned>(field, c)); break;
    case Kind::Bool: ComponentFields::ReadBool(reader, At<bool>(field, c)); break;
    case Kind::String: ComponentFields::ReadString(reader, At<std::string>(field, c)); break;
    case Kind::Vec2: ReadVec2(reader, At<glm::vec2>(field, c)); break;
    case Kind::Vec3: ReadVec3(reader, At<glm::vec3>(field, c)); break;
    case Kind::Vec4: ReadVec4(reader, At<glm::vec4>(field, c)); break;
    case Kind::Quat: ReadQuat(reader, At<glm::quat>(field, c)); break;
    case Kind::Text:
    {
        // Starts empty, so the class's reader is called with an empty text when the attribute is
        // missing.
        std::string value;
        ComponentFields::ReadString(reader, value);
        if (field.readText)
            field.readText(c, value);
        break;
    }
    // Elements fields are read in ReadChild through readElement and never come here, so an OnRead
    // callback on them does not run.
    case Kind::Elements:
    case Kind::EditorPart: break;
    }
    // Runs once the element has been met, even if it lacked the value attribute and the member did
    // not change.
    if (field.fileRead)
        field.fileRead(c);
}

void WriteField(const FieldTable::Field& field, const Component& c, ComponentWriter& w)
{
    using Kind = FieldTable::Kind;
    const std::string& name = field.element;
    switch (field.kind)
    {
    case Kind::Float: w.Float(name, At<float>(field, c)); break;
    case Kind::Int: w.Int(name, At<int>(field, c)); break;
    case Kind::UInt: w.Int(name, static_cast<int>(At<unsigned>(field, c))); break;
    case Kind::Bool: w.Bool(name, At<bool>(field, c)); break;
    case Kind::String: w.String(name, At<std::string>(field, c)); break;
    case Kind::Vec2: w.Vec2(name, At<glm::vec2>(field, c)); break;
    case Kind::Vec3: w.Vec3(name, At<glm::vec3>(field, c)); break;
    case Kind::Vec4: w.Vec4(name, At<glm::vec4>(field, c)); break;
    case Kind::Quat:
    {
        const glm::quat& q = At<glm::quat>(field, c);
        w.Vec4(name, glm::vec4(q.x, q.y, q.z, q.w));
        break;
    }
    case Kind::Text: w.String(name, field.getText(c)); break;
    case Kind::Elements:
        // Such a field writes any number of elements itself, including none; its own element name
        // is not used here.
        if (field.writeElements)
            field.writeElements(c, w);
        break;
    case Kind::EditorPart: break;
    }
}

/// The value's components as floats, in editor order (x, y, z, w).
std::vector<float> Components(const FieldTable::Field& field, const Component& c)
{
    using Kind = FieldTable::Kind;
    switch (field.kind)
    {
    case Kind::Vec2: { const auto& v = At<glm::vec2>(field, c); return {v.x, v.y}; }
    case Kind::Vec3: { const auto& v = At<glm::vec3>(field, c); return {v.x, v.y, v.z}; }
    case Kind::Vec4: { const auto& v = At<glm::vec4>(field, c); return {v.x, v.y, v.z, v.w}; }
    case Kind::Quat: { const auto& q = At<glm::quat>(field, c); return {q.x, q.y, q.z, q.w}; }
    // The other kinds have no parts, and the empty list ends the loop in EditorValue at once.
    default: return {};
    }
}

// The index must lie below the number of parts of the kind, since it is not checked here.
// EditorValues keeps the count within that range.
float* ComponentAddress(const FieldTable::Field& field, Component& c, int index)
{
    using Kind = FieldTable::Kind;
    switch (field.kind)
    {
    case Kind::Vec2: return &At<glm::vec2>(field, c)[index];
    case Kind::Vec3: return &At<glm::vec3>(field, c)[index];
    case Kind::Vec4: return &At<glm::vec4>(field, c)[index];
    case Kind::Quat:
    {
        glm::quat& q = At<glm::quat>(field, c);
        // The parts are picked by member name because the order in which glm stores a quaternion
        // depends on its configuration, so indexing could mix up w and x.
        float* parts[] = {&q.x, &q.y, &q.z, &q.w};
        return parts[index];
    }
    default: return nullptr;
    }
}

std::string EditorValue(const FieldTable::Field& field, const Component& c)
{
    using Kind = FieldTable::Kind;
    switch (field.kind)
    {
    case Kind::Float: return FloatToString(At<float>(field, c)) + "#";
    case Kind::Int: return IntToString(At<int>(field, c)) + "#";
    case Kind::UInt: return UIntToString(At<unsigned>(field, c)) + "#";
    case Kind::Bool: return std::string(At<bool>(field, c) ? "1" : "0") + "#";
    case Kind::String: return At<std::string>(field, c) + "#";
    case Kind::Text: return field.getText(c) + "#";
    case Kind::Elements:
    case Kind::EditorPart: return "";
    default:
    {
        // A vec4 limited by EditorValues(3) sends x, y and z as three tokens and leaves w out.
        const std::vector<float> parts = Components(field, c);
        std::string text;
        for (int i = 0; i < field.editorValues && i < static_cast<int>(parts.size()); ++i)
            text += FloatToString(parts[i]) + "#";
        return text;
    }
    }
}

/// Reads the field's values from the text; returns the position after them (-1 at the end).
int ApplyEditorValue(const FieldTable::Field& field, Component& c, const std::string& text, int at)
{
    using Kind = FieldTable::Kind;
    std::string token;
    // Each call moves the captured position past one token, so a field consumes exactly as many
    // tokens as it calls next().
    auto next = [&] {
        at = GetNextToken(at, token, text, "#");
        return token;
    };
    switch (field.kind)
    {
    case Kind::Float: StringToFloat(next(), At<float>(field, c)); break;
    case Kind::Int: StringToInt(next(), At<int>(field, c)); break;
    case Kind::UInt: StringToUInt(next(), At<unsigned>(field, c)); break;
    // Everything but "0" counts as true, an empty token and the word "false" included.
    case Kind::Bool: At<bool>(field, c) = next() != "0"; break;
    case Kind::String: At<std::string>(field, c) = next(); break;
    case Kind::Text:
    {
        const std::string value = next();
        if (field.applyText)
            field.applyText(c, value);
        break;
    }
    case Kind::EditorPart:
        // The class's own function decides how much text it consumes. Without one the position
        // stays put, and ApplyEditorText goes on to try the part's tokens as keys.
        if (field.applyEditorPart)
            at = field.applyEditorPart(c, text, at);
        break;
    case Kind::Elements: break;
    default:
        // Stops when the text runs out, so the parts not reached keep their values; this also
        // leaves w alone in a vec4 limited to three.
        for (int i = 0; i < field.editorValues && at >= 0; ++i)
            StringToFloat(next(), *ComponentAddress(field, c, i));
        break;
    }
    return at;
}
}

// Like the other setters it returns the field itself for chaining. The reference points into the
// table's vector and may dangle once another field is declared, so chain at once and don't store
// it.
FieldTable::Field& FieldTable::Field::EditorKey(const std::string& key)
{
    editorKey = key;
    return *this;
}

FieldTable::Field& FieldTable::Field::EditorValues(int n)
{
    // A count outside the kind's range is ignored rather than clamped: 5 on a vec4 leaves 4.
    if (n >= 1 && n <= DefaultEditorValues(kind))
        editorValues = n;
    return *this;
}

FieldTable::Field& FieldTable::Field::NotInEditor()
{
    inEditor = false;
    return *this;
}

FieldTable::Field& FieldTable::Field::NotInFile()
{
    inFile = false;
    return *this;
}

FieldTable::Field& FieldTable::Field::OnEditorChange(std::function<void(Component&)> changed)
{
    editorChanged = std::move(changed);
    return *this;
}

FieldTable::Field& FieldTable::Field::OnRead(std::function<void(Component&)> read)
{
    fileRead = std::move(read);
    return *this;
}

int FieldTable::DefaultEditorValues(Kind kind)
{
    switch (kind)
    {
    case Kind::Vec2: return 2;
    case Kind::Vec3: return 3;
    case Kind::Vec4:
    case Kind::Quat: return 4;
    default: return 1;
    }
}

void FieldTable::ApplyDefaults(Component& component) const
{
    for (const Field& field : fields)
        if (field.applyDefault)
            field.applyDefault(component);
}

void FieldTable::Read(Component& component, Serializer& reader) const
{
    // A component element without children still reaches afterRead; Leave is called only when the
    // reader did enter.
    if (reader.EnterChildren())
    {
        // One name buffer for all the children: most tags fit in place, longer ones reuse its storage.
        std::string tag;
        do
        {
            reader.GetElementName(tag);
            ReadChild(component, reader, tag);
        } while (reader.Next());
        reader.Leave();
    }
    if (afterRead)
        afterRead(component);
}

// The search goes on after a match, so several fields may share one element name and each reads
// it. A field kept out of the files does not claim its name.
void FieldTable::ReadChild(Component& component, Serializer& reader, const std::string& tag) const
{
    bool named = false;
    for (const Field& field : fields)
    {
        if (!field.inFile)
            continue;
        if (field.kind == Kind::Elements)
        {
            const auto& names = field.elementNames;
            if (std::find(names.begin(), names.end(), tag) == names.end())
                continue;
            if (field.readElement)
                field.readElement(component, reader, tag);
        }
        else if (field.element == tag)
            ReadField(field, component, reader);
        else
            continue;
        // Set even if a listed Elements name has no reader, so that element is not passed on to
        // the catch-all fields below.
        named = true;
    }
    if (named || tag.empty())
        return;
    // Second pass, for elements nothing has claimed: only Elements fields declared without names
    // take them.
    for (const Field& field : fields)
        if (field.kind == Kind::Elements && field.elementNames.empty() && field.readElement)
            field.readElement(component, reader, tag);
}

void FieldTable::Write(const Component& component, Deserializer& writer, const std::string& elementName) const
{
    // Tested before the ComponentWriter exists, so a refused component does not leave an empty
    // element behind.
    if (writtenWhen && !writtenWhen(component))
        return;
    ComponentWriter w(writer, elementName);
    for (const Field& field : fields)
        if (field.inFile)
            WriteField(field, component, w);
}

std::string FieldTable::EditorText(const Component& component) const
{
    if (editorKind.empty())
        return "";
    std::string text = editorKind + "#";
    // An editor part supplies its whole text, its key included; the others get their key put in
    // front. A kind "LightCmp" with an int field "count" of 5 gives "LightCmp#count#5#".
    for (const Field* field : EditorFields())
        text += field->kind == Kind::EditorPart ? field->editorPart(component)
                                                : field->editorKey + "#" + EditorValue(*field, component);
    return text;
}

// Keys from editorOrder come first and the remaining editor fields follow as declared: fields A,
// B, C with the order C, A give C, A, B. A listed key that matches no field is passed over. The
// pointers hold only while no field is added to the table.
std::vector<const FieldTable::Field*> FieldTable::EditorFields() const
{
    std::vector<const Field*> ordered;
    for (const std::string& key : editorOrder)
        if (const Field* field = FindByEditorKey(key))
            ordered.push_back(field);
    for (const Field& field : fields)
        if (field.inEditor && std::find(ordered.begin(), ordered.end(), &field) == ordered.end())
            ordered.push_back(&field);
    return ordered;
}

const FieldTable::Field* FieldTable::FindByEditorKey(const std::string& key) const
{
    // The first field with the key wins. The empty-key test keeps the empty token between two
    // adjacent "#" from matching a field that has no key.
    for (const Field& field : fields)
        if (field.inEditor && !field.editorKey.empty() && field.editorKey == key)
            return &field;
    return nullptr;
}

// Takes one token as a key and lets its field consume the values after it. In "count#5#foo#7#"
// with only "count" known, 5 is applied, then "foo" and 7 are each tried as a key and skipped. A
// position at or past the end changes nothing.
void FieldTable::ApplyEditorText(Component& component, const std::string& text, std::size_t position) const
{
    int at = static_cast<int>(position);
    while (at >= 0 && static_cast<std::size_t>(at) < text.size())
    {
        std::string key;
        at = GetNextToken(at, key, text, "#");
        // A known key with no text after it is ignored, so its field keeps its value.
        if (const Field* field = FindByEditorKey(key); field && at >= 0)
        {
            at = ApplyEditorValue(*field, component, text, at);
            // Runs after all of this field's values are in, but before later keys are applied, so
            // it still sees the old values of those fields.
            if (field->editorChanged)
                field->editorChanged(component);
        }
    }
}
