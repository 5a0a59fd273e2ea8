/*
 * Writes named floats as nested elements, closing each value before the next and the group last;
 * an empty list leaves an empty group.
 */
#include "particles/EmitterWriting.h"

#include "objects/Deserializer.h"

void WriteFloatGroup(Deserializer& writer, const std::string& group,
                     std::initializer_list<std::pair<const char*, float>> values)
{
    writer.BeginElement(group);
    for (const auto& value : values)
    {
        writer.BeginElement(value.first);
        writer.WriteFloatAttribute("float", value.second);
        writer.EndElement();
    }
    writer.EndElement();
}
