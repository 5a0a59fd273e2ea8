#pragma once

#include <string>

/// Number-to-text conversions through string streams in the "C" locale.
/// Floats strictly between -0.0001 and 0.0001 are written as 0.
std::string FloatToString(float value);
std::string IntToString(int value);
std::string UIntToString(unsigned value);

/// Text-to-number conversions; each reads a number from the start of the text and leaves the target
/// unchanged when none is there.
void StringToFloat(const std::string& text, float& value);
void StringToInt(const std::string& text, int& value);
void StringToUInt(const std::string& text, unsigned& value);

/// Splits editor texts: reads the token from start up to the delimiter and returns the index after the
/// delimiter, or -1 when nothing follows it or there is no delimiter (the token is then empty).
int GetNextToken(int start, std::string& token, const std::string& text, const std::string& delimiter);
