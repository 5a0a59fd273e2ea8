/*
 * Each read skips blanks and a lone plus, then lets from_chars parse from position and moves
 * position past the characters used. A failed read leaves the caller's value alone but keeps the
 * blanks and plus skipped.
 */
#include "core/TextScanner.h"

#include <cctype>
#include <charconv>

void TextScanner::SkipBlanks()
{
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
        ++position;
}

void TextScanner::SkipPlus()
{
    // The '+' in "+5" is dropped, while "+-5" keeps it so that from_chars refuses the text.
    if (position + 1 < text.size() && text[position] == '+' && text[position + 1] != '-')
        ++position;
}

bool TextScanner::ReadInt(int& value)
{
    SkipBlanks();
    SkipPlus();
    int read = 0;
    const char* begin = text.data() + position;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), read);
    if (error != std::errc())
        return false;
    position += static_cast<std::size_t>(end - begin);
    value = read;
    return true;
}

bool TextScanner::ReadFloat(float& value)
{
    SkipBlanks();
    SkipPlus();
    float read = 0.0f;
    const char* begin = text.data() + position;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), read);
    if (error != std::errc())
        return false;
    position += static_cast<std::size_t>(end - begin);
    value = read;
    return true;
}

bool TextScanner::Expect(char c)
{
    // Blanks are not skipped here, so " ," does not match ','.
    if (position < text.size() && text[position] == c)
    {
        ++position;
        return true;
    }
    return false;
}
