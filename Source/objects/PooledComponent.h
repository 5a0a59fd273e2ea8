#pragma once

#include "core/ObjectAllocatorRegistry.h"
#include "objects/Component.h"
#include "objects/FieldTable.h"

#include <cstddef>
#include <string>

/// The shared base of a pooled component class T (derived from Base, Component by default), whose
/// static `TypeName` is its registered name: pool return, heap copy and type name. When T declares
/// its fields (`static void DeclareFields(FieldTable&)`), the table also reads and writes its files
/// and its editor texts; otherwise those stay Base's (or T's own overrides).
template <class T, class Base = Component>
class PooledComponent : public Base
{
public:
    void Destroy() override { ReturnToPool(static_cast<T*>(this)); }
    Component* NewInstance() override
    {
        T* made = new T();
        if constexpr (DeclaresFields<T>)
            FieldsOf<T>().ApplyDefaults(*made);
        return made;
    }
    const char* GetTypeName() const override { return T::TypeName; }

    void Deserialize(Serializer& reader) override
    {
        if constexpr (DeclaresFields<T>)
            FieldsOf<T>().Read(*this, reader);
        else
            Base::Deserialize(reader);
    }
    void Serialize(Deserializer& writer) override
    {
        if constexpr (DeclaresFields<T>)
            FieldsOf<T>().Write(*this, writer, T::TypeName);
        else
            Base::Serialize(writer);
    }
    std::string GetEditorText() override
    {
        if constexpr (DeclaresFields<T>)
            return FieldsOf<T>().EditorText(*this);
        else
            return Base::GetEditorText();
    }
    /// Applies an editor text whose first key is at the position (the index just after its kind token).
    void ApplyEditorText(const std::string& text, std::size_t position)
    {
        if constexpr (DeclaresFields<T>)
            FieldsOf<T>().ApplyEditorText(*this, text, position);
    }
    void SetEditorText(std::string text) override
    {
        if constexpr (DeclaresFields<T>)
            FieldsOf<T>().ApplyEditorText(*this, text, 0);
        else
            Base::SetEditorText(text);
    }
};
