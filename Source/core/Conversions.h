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

/// Splits editor texts: returns the index at which the token after the one read starts, or -1.
/// A token whose delimiter lies within the last three characters is still returned but ends the walk.
int GetNextToken(int start, std::string& token, const std::string& text, const std::string& delimiter);
