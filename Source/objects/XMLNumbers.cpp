/*
 * Converts numbers with to_chars and from_chars, which ignore the locale, so a decimal point stays
 * a point everywhere. Both parsers skip what from_chars would reject at the front, and store a
 * value only on success.
 */
#include "objects/XMLNumbers.h"

#include <charconv>
#include <cstring>

namespace
{
const char* SkipToNumber(const char* text)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    if (*text == '+')
        ++text;
    return text;
}
}

namespace XMLNumbers
{
std::string FormatFloat(float value)
{
    // The longest finite float takes 47 characters: a sign, 39 digits, the point and six decimals.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

bool ParseFloat(const char* text, float& value)
{
    if (!text)
        return false;
    const char* start = SkipToNumber(text);
    float read = 0.0f;
    // Text after the number is ignored, so "2.5abc" gives 2.5. A number out of range fails like a
    // missing one and leaves value as it was.
    const auto result = std::from_chars(start, start + std::strlen(start), read, std::chars_format::general);
    if (result.ec != std::errc())
        return false;
    value = read;
    return true;
}

bool ParseInt(const char* text, int& value)
{
    if (!text)
        return false;
    const char* start = SkipToNumber(text);
    int read = 0;
    // Reading stops at the first character that is not a digit, so "3.7" gives 3.
    const auto result = std::from_chars(start, start + std::strlen(start), read);
    if (result.ec != std::errc())
        return false;
    value = read;
    return true;
}
}
