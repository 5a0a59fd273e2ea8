#pragma once

#include <string>

/// Number texts of the data files, independent of the process locale: "%f" and "%d" in the "C" locale.
namespace XMLNumbers
{
/// Six decimals, like "%f": 1.5 gives "1.500000".
std::string FormatFloat(float value);
/// Reads a float from the start of the text (leading blanks and a "+" allowed); false when there is none.
bool ParseFloat(const char* text, float& value);
/// Reads an int from the start of the text; false when there is none.
bool ParseInt(const char* text, int& value);
}
