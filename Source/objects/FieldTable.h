#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class Component;
class ComponentWriter;
class Deserializer;
class Serializer;

/// The one declaration of a component class's fields: element name, editor key and member. It drives
/// the file reading, the file writing and both editor texts, so the four never spell a key apart.
/// Filled once per class by its static `DeclareFields(FieldTable&)`.
class FieldTable
{
public:
    enum class Kind { Float, Int, UInt, Bool, String, Vec2, Vec3, Vec4, Quat, Text, Elements, EditorPart };

    /// One declared field; the setters refine how it appears in the editor text.
    struct Field
    {
        std::string element;            // the XML element that holds the value
        std::string editorKey;          // the key in the editor text (the element name unless set)
        Kind kind = Kind::Float;
        int editorValues = 0;           // how many "#" tokens the editor text gives the value
        bool inFile = true;
        bool inEditor = true;
        std::function<void*(Component&)> address;
        std::function<void(Component&)> applyDefault;  // empty when the member keeps its own initialiser
        // Text fields only: the class's own accessors.
        std::function<std::string(const Component&)> getText;
        std::function<void(Component&, const std::string&)> readText;
        std::function<void(Component&, const std::string&)> applyText;
        std::function<void(Component&)> editorChanged;  // after the editor text set this field
        std::function<void(Component&)> fileRead;       // after the file set this field
        // Elements fields only: the element names read (every otherwise unknown element when empty).
        std::vector<std::string> elementNames;
        std::function<void(Component&, Serializer&, const std::string&)> readElement;
        std::function<void(const Component&, ComponentWriter&)> writeElements;
        // Editor parts only: a text of the class's own form, and its reading from just after the key.
        std::function<std::string(const Component&)> editorPart;
        std::function<int(Component&, const std::string&, int)> applyEditorPart;

        /// Names the field apart in the editor text (older editor keys were spelled in lower case).
        Field& EditorKey(const std::string& key);
        /// Sends only the first n components of a vector to the editor (a position kept as a vec4, say).
        Field& EditorValues(int n);
        /// Kept out of the editor text.
        Field& NotInEditor();
        /// Kept out of the files.
        Field& NotInFile();
        /// Runs after an editor text has set this field (to recompute what depends on it).
        Field& OnEditorChange(std::function<void(Component&)> changed);
        /// Runs after the file has set this field (to keep what follows from it).
        Field& OnRead(std::function<void(Component&)> read);
    };

    /// The editor text's first token ("LightCmp"); without one the class has no editor text.
    void EditorKind(const std::string& kind) { editorKind = kind; }
    const std::string& GetEditorKind() const { return editorKind; }
    /// The editor text lists its keys in this order where it differs from the files' (older texts did);
    /// editor fields left out of the list follow in declaration order.
    void EditorOrder(std::vector<std::string> keys) { editorOrder = std::move(keys); }

    template <class C> Field& Float(const char* name, float C::*member) { return Add<C>(name, Kind::Float, member); }
    template <class C> Field& Float(const char* name, float C::*member, float fallback) { return Add<C>(name, Kind::Float, member, fallback); }
    template <class C> Field& Int(const char* name, int C::*member) { return Add<C>(name, Kind::Int, member); }
    template <class C> Field& Int(const char* name, int C::*member, int fallback) { return Add<C>(name, Kind::Int, member, fallback); }
    template <class C> Field& UInt(const char* name, unsigned C::*member) { return Add<C>(name, Kind::UInt, member); }
    template <class C> Field& UInt(const char* name, unsigned C::*member, unsigned fallback) { return Add<C>(name, Kind::UInt, member, fallback); }
    template <class C> Field& Bool(const char* name, bool C::*member) { return Add<C>(name, Kind::Bool, member); }
    template <class C> Field& Bool(const char* name, bool C::*member, bool fallback) { return Add<C>(name, Kind::Bool, member, fallback); }
    template <class C> Field& String(const char* name, std::string C::*member) { return Add<C>(name, Kind::String, member); }
    template <class C> Field& String(const char* name, std::string C::*member, const std::string& fallback) { return Add<C>(name, Kind::String, member, fallback); }
    template <class C> Field& Vec2(const char* name, glm::vec2 C::*member) { return Add<C>(name, Kind::Vec2, member); }
    template <class C> Field& Vec2(const char* name, glm::vec2 C::*member, const glm::vec2& fallback) { return Add<C>(name, Kind::Vec2, member, fallback); }
    template <class C> Field& Vec3(const char* name, glm::vec3 C::*member) { return Add<C>(name, Kind::Vec3, member); }
    template <class C> Field& Vec3(const char* name, glm::vec3 C::*member, const glm::vec3& fallback) { return Add<C>(name, Kind::Vec3, member, fallback); }
    template <class C> Field& Vec4(const char* name, glm::vec4 C::*member) { return Add<C>(name, Kind::Vec4, member); }
    template <class C> Field& Vec4(const char* name, glm::vec4 C::*member, const glm::vec4& fallback) { return Add<C>(name, Kind::Vec4, member, fallback); }
    /// Attributes "X", "Y", "Z", "W" in the files; x, y, z, w in the editor text.
    template <class C> Field& Quat(const char* name, glm::quat C::*member) { return Add<C>(name, Kind::Quat, member); }
    template <class C> Field& Quat(const char* name, glm::quat C::*member, const glm::quat& fallback) { return Add<C>(name, Kind::Quat, member, fallback); }

    /// A text the class keeps behind its own accessors (a texture slot, say): written and sent from get,
    /// read from the file's "string" attribute (empty when absent) through read, set from the editor
    /// text through apply. An empty read or apply leaves the class as it is.
    template <class C>
    Field& Text(const char* name, std::function<std::string(const C&)> get, std::function<void(C&, const std::string&)> read,
                std::function<void(C&, const std::string&)> apply)
    {
        Field field;
        field.element = name;
        field.editorKey = name;
        field.kind = Kind::Text;
        field.editorValues = 1;
        field.getText = [get](const Component& c) { return get(static_cast<const C&>(c)); };
        if (read)
            field.readText = [read](Component& c, const std::string& value) { read(static_cast<C&>(c), value); };
        if (apply)
            field.applyText = [apply](Component& c, const std::string& value) { apply(static_cast<C&>(c), value); };
        fields.push_back(std::move(field));
        return fields.back();
    }

    /// Elements the class reads and writes in its own form (lists of shapes or forces, say): read is called
    /// on each child element of one of the names (on every element no other field names, when the list is
    /// empty); write adds the elements, in the place of the declaration. Either may be empty.
    template <class C>
    Field& Elements(std::vector<std::string> names, std::function<void(C&, Serializer&, const std::string&)> read,
                    std::function<void(const C&, ComponentWriter&)> write)
    {
        Field field;
        field.element = names.empty() ? std::string() : names.front();
        field.kind = Kind::Elements;
        field.inEditor = false;
        field.elementNames = std::move(names);
        if (read)
            field.readElement = [read](Component& c, Serializer& reader, const std::string& tag) {
                read(static_cast<C&>(c), reader, tag);
            };
        if (write)
            field.writeElements = [write](const Component& c, ComponentWriter& w) { write(static_cast<const C&>(c), w); };
        fields.push_back(std::move(field));
        return fields.back();
    }

    /// A part of the editor text in the class's own form (each force with its own keys, say): text gives
    /// it whole; apply, when given, reads it from just after the key and returns the position after it.
    template <class C>
    Field& EditorPart(const char* key, std::function<std::string(const C&)> text,
                      std::function<int(C&, const std::string&, int)> apply)
    {
        Field field;
        field.editorKey = key;
        field.kind = Kind::EditorPart;
        field.inFile = false;
        field.editorPart = [text](const Component& c) { return text(static_cast<const C&>(c)); };
        if (apply)
            field.applyEditorPart = [apply](Component& c, const std::string& t, int at) {
                return apply(static_cast<C&>(c), t, at);
            };
        fields.push_back(std::move(field));
        return fields.back();
    }

    /// Writes the component only while the test holds (a system built in code is never saved, say).
    template <class C>
    void WrittenWhen(std::function<bool(const C&)> test)
    {
        writtenWhen = [test](const Component& c) { return test(static_cast<const C&>(c)); };
    }
    /// Runs once the file's elements are read (to load what they name).
    template <class C>
    void AfterRead(std::function<void(C&)> done)
    {
        afterRead = [done](Component& c) { done(static_cast<C&>(c)); };
    }

    /// Gives every field that declares a default its value.
    void ApplyDefaults(Component& component) const;
    /// Reads the component element the reader stands on: each child named after a field sets it; the
    /// others are skipped and a field the file leaves out keeps its value. Values read as the object
    /// files always did ("float", "int", "bool", "string" attributes; "X", "Y", "Z", "W").
    void Read(Component& component, Serializer& reader) const;
    /// Writes the component element, named elementName, inside the current object element, with one
    /// child per file field in declaration order.
    void Write(const Component& component, Deserializer& writer, const std::string& elementName) const;
    /// "Kind#key#value#...#" in declaration order; empty when the class names no editor kind.
    std::string EditorText(const Component& component) const;
    /// Applies an editor text from the position of its first key: each known key takes its values,
    /// an unknown token is skipped.
    void ApplyEditorText(Component& component, const std::string& text, std::size_t position) const;

    const std::vector<Field>& Fields() const { return fields; }

private:
    void ReadChild(Component& component, Serializer& reader, const std::string& tag) const;
    template <class C, class V>
    Field& Add(const char* name, Kind kind, V C::*member)
    {
        Field field;
        field.element = name;
        field.editorKey = name;
        field.kind = kind;
        field.editorValues = DefaultEditorValues(kind);
        field.address = [member](Component& c) -> void* { return &(static_cast<C&>(c).*member); };
        fields.push_back(std::move(field));
        return fields.back();
    }

    template <class C, class V>
    Field& Add(const char* name, Kind kind, V C::*member, const V& fallback)
    {
        Field& field = Add<C>(name, kind, member);
        field.applyDefault = [member, fallback](Component& c) { static_cast<C&>(c).*member = fallback; };
        return field;
    }

    static int DefaultEditorValues(Kind kind);
    const Field* FindByEditorKey(const std::string& key) const;

    std::vector<const Field*> EditorFields() const;

    std::vector<Field> fields;
    std::string editorKind;
    std::vector<std::string> editorOrder;
    std::function<bool(const Component&)> writtenWhen;
    std::function<void(Component&)> afterRead;
};

/// True for a class that declares its fields with `static void DeclareFields(FieldTable&)`.
template <class T>
concept DeclaresFields = requires(FieldTable& table) { T::DeclareFields(table); };

/// The field table of class T, built once on first use (thread-safe).
template <class T>
const FieldTable& FieldsOf()
{
    static const FieldTable table = [] {
        FieldTable built;
        T::DeclareFields(built);
        return built;
    }();
    return table;
}
