#pragma once

#include <glm/vec3.hpp>

#include <string>

/// Text of a float; values strictly inside +-0.0001 are written as 0.
std::string FloatToString(float value);
std::string IntToString(int value);
void StringToFloat(const std::string& text, float& value);
void StringToUInt(const std::string& text, unsigned& value);
/// The token from start up to the delimiter; returns where the next token starts, or -1.
int GetNextToken(int start, std::string& token, const std::string& text, const std::string& delimiter);
/// The unit vector, or zero below length 0.0001.
void NormalizeVec3(const glm::vec3& in, glm::vec3& out);
