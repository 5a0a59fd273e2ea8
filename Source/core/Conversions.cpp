#include "core/Conversions.h"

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
