#pragma once

#include <cstddef>
#include <string>

/// Reads "#"-separated editor texts one token at a time, never past the end of the text.
class EditorTokens
{
public:
    EditorTokens(const std::string& text, std::size_t position)
        : text(text), position(position)
    {
    }

    /// True when no character is left.
    bool AtEnd() const { return position >= text.size(); }
    /// The token at the cursor without moving.
    std::string Peek() const;
    /// The token at the cursor; the cursor moves past its "#" (or to the end).
    std::string Next();
    std::size_t Position() const { return position; }
    /// Moves the cursor (to the end at most).
    void Seek(std::size_t to) { position = to < text.size() ? to : text.size(); }

private:
    const std::string& text;
    std::size_t position;
};
