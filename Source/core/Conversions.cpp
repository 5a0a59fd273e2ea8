#include "core/Conversions.h"

#include <locale>
#include <sstream>

namespace
{
template <typename T>
std::string WriteNumber(T value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

template <typename T>
void ReadNumber(const std::string& text, T& value)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    T read{};
    if (in >> read)
        value = read;
}
}

std::string FloatToString(float value)
{
    if (value < 0.0001f && value > -0.0001f)
        value = 0.0f;
    return WriteNumber(value);
}

std::string IntToString(int value) { return WriteNumber(value); }

void StringToFloat(const std::string& text, float& value) { ReadNumber(text, value); }

void StringToInt(const std::string& text, int& value) { ReadNumber(text, value); }

int GetNextToken(int start, std::string& token, const std::string& text, const std::string& delimiter)
{
    token.clear();
    if (start < 0 || static_cast<std::size_t>(start) > text.size())
        return -1;
    const std::size_t found = text.find(delimiter, static_cast<std::size_t>(start));
    if (found == std::string::npos)
        return -1;
    token = text.substr(static_cast<std::size_t>(start), found - static_cast<std::size_t>(start));
    if (found + delimiter.size() < text.size())
        return static_cast<int>(found + delimiter.size());
    return -1;
}
