#pragma once

#include <string>

/// Number-to-text conversions in the "C" locale; floats strictly between -0.0001 and 0.0001 are written as 0.
std::string FloatToString(float value);
std::string IntToString(int value);

/// Text-to-number conversions; the target is unchanged when no number starts the text.
void StringToFloat(const std::string& text, float& value);
void StringToInt(const std::string& text, int& value);

/// Reads the token from start up to the delimiter and returns the index after the delimiter, or -1 when
/// nothing follows it or there is no delimiter (the token is then empty).
int GetNextToken(int start, std::string& token, const std::string& text, const std::string& delimiter);
