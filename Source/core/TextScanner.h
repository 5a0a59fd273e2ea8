#pragma once

#include <string_view>

/// Reads numbers off a line the way "%d" and "%f" do (leading blanks skipped, optional sign),
/// but always in the "C" locale and refusing values that do not fit.
class TextScanner
{
public:
    explicit TextScanner(std::string_view text) : text(text) {}

    /// Reads one integer; false when there is none or it does not fit in an int.
    bool ReadInt(int& value);
    /// Reads one float; false when there is none or it is out of range.
    bool ReadFloat(float& value);
    /// Consumes the character c when it comes next.
    bool Expect(char c);

private:
    void SkipBlanks();
    /// Drops a '+' that from_chars would refuse but scanf accepts.
    void SkipPlus();

    std::string_view text;
    std::size_t position = 0;
};
