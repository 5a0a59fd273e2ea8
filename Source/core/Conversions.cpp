#include "core/Conversions.h"

#include <locale>
#include <sstream>

namespace
{
template <class T>
std::string WriteNumber(T value)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

template <class T>
void ReadNumber(const std::string& text, T& value)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    T read{};
    if (stream >> read)
        value = read;
}
}

std::string FloatToString(float value)
{
    // Compare in float: the double 0.0001 is larger than 0.0001f, which must still be written.
    if (value < 0.0001f && value > -0.0001f)
        value = 0.0f;
    return WriteNumber(value);
}

std::string IntToString(int value) { return WriteNumber(value); }

std::string UIntToString(unsigned value) { return WriteNumber(value); }

void StringToFloat(const std::string& text, float& value) { ReadNumber(text, value); }

void StringToInt(const std::string& text, int& value) { ReadNumber(text, value); }

void StringToUInt(const std::string& text, unsigned& value)
{
    // Stream extraction of an unsigned wraps "-1" round; refuse a leading minus instead.
    if (text.find_first_not_of(" \t") != std::string::npos && text[text.find_first_not_of(" \t")] == '-')
        return;
    ReadNumber(text, value);
}

int GetNextToken(int start, std::string& token, const std::string& text, const std::string& delimiter)
{
    if (start == -1)
        return -1;
    token.clear();
    if (start < 0 || static_cast<std::size_t>(start) > text.size())
        return -1;
    const std::size_t found = text.find(delimiter, static_cast<std::size_t>(start));
    if (found == std::string::npos)
        return -1;
    token = text.substr(static_cast<std::size_t>(start), found - static_cast<std::size_t>(start));
    // The walk goes on while text follows the delimiter. Stopping when the delimiter lies within the
    // last three characters would drop a short last field ("pos#1#2#3#" would lose its 3).
    if (found + delimiter.size() < text.size())
        return static_cast<int>(found + delimiter.size());
    return -1;
}
