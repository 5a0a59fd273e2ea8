#pragma once

#include <string>

/// Splits editor texts: reads the token from start up to the delimiter and returns the index after the
/// delimiter, or -1 when nothing follows it or there is no delimiter (the token is then empty).
int GetNextToken(int start, std::string& token, const std::string& text, const std::string& delimiter);
