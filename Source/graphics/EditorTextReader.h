#pragma once

#include <glm/vec3.hpp>

#include <cstddef>
#include <string>

/// Walks an editor text of "#"-separated tokens from a position: keys, names and numbers.
class EditorTextReader
{
public:
    EditorTextReader(const std::string& text, std::size_t position);

    /// True while the position is before the end of the text.
    bool More() const;
    /// The next token (empty at the end).
    std::string Next();
    /// The next token as a float; the value is unchanged when it is no number.
    void Float(float& value);
    /// The next three tokens as red, green and blue.
    void Triple(glm::vec3& value);

private:
    const std::string& text;
    int position;
};
