#include "core/Conversions.h"

#include <cmath>
#include <sstream>

std::string FloatToString(float value)
{
    if (value > -0.0001f && value < 0.0001f)
        value = 0.0f;
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

std::string IntToString(int value)
{
    return std::to_string(value);
}

void StringToFloat(const std::string& text, float& value)
{
    std::istringstream stream(text);
    stream >> value;
}

void StringToUInt(const std::string& text, unsigned& value)
{
    std::istringstream stream(text);
    stream >> value;
}

int GetNextToken(int start, std::string& token, const std::string& text, const std::string& delimiter)
{
    if (start == -1)
        return -1;
    token.clear();
    size_t p = text.find(delimiter, static_cast<size_t>(start));
    if (p == std::string::npos)
        return -1;
    token = text.substr(static_cast<size_t>(start), p - static_cast<size_t>(start));
    return p + 3 < text.size() ? static_cast<int>(p + delimiter.size()) : -1;
}

void NormalizeVec3(const glm::vec3& in, glm::vec3& out)
{
    float length = std::sqrt(in.x * in.x + in.y * in.y + in.z * in.z);
    out = length < 0.0001f ? glm::vec3(0.0f) : in / length;
}
