/*
 * Steps through the text by handing GetNextToken the position and storing the one it returns. The
 * text is kept by reference, so the caller's string must outlive the reader.
 */
#include "graphics/EditorTextReader.h"

#include "core/Conversions.h"

EditorTextReader::EditorTextReader(const std::string& t, std::size_t p)
    : text(t),
      position(static_cast<int>(p))
{
}

// A negative position also counts as the end.
bool EditorTextReader::More() const { return position >= 0 && static_cast<std::size_t>(position) < text.size(); }

std::string EditorTextReader::Next()
{
    std::string token;
    position = GetNextToken(position, token, text, "#");
    return token;
}

void EditorTextReader::Float(float& value) { StringToFloat(Next(), value); }

void EditorTextReader::Triple(glm::vec3& value)
{
    Float(value.x);
    Float(value.y);
    Float(value.z);
}
