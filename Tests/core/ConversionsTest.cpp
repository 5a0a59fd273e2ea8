/*
 * Checks the number and token helpers. Writers turn numbers into text, while readers fill a
 * variable passed in and leave it as it was when the text does not fit. GetNextToken cuts a text
 * at a delimiter and returns where the next call should start, or -1 at the end.
 */
#include "core/Conversions.h"

#include <gtest/gtest.h>

#include <clocale>

TEST(Conversions, FloatToStringFollowsTheStreamDefaultAndZeroesTinyValues)
{
    struct Case
    {
        float value;
        const char* text;
    };
    // Six significant digits are kept, so 1234567 becomes 1.23457e+06. A size of 0.00005 is
    // written as 0, while 0.0001 survives with its sign.
    const Case cases[] = {{0.00005f, "0"},  {-0.00005f, "0"},        {0.0001f, "0.0001"}, {-0.0001f, "-0.0001"},
                          {1.5f, "1.5"},    {1234567.0f, "1.23457e+06"}, {0.25f, "0.25"},     {-3.0f, "-3"}};
    for (const Case& c : cases)
        EXPECT_EQ(FloatToString(c.value), c.text) << c.value;
}

TEST(Conversions, IntegersAreWrittenAsDecimalDigits)
{
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(UIntToString(4000000000u), "4000000000");
}

TEST(Conversions, ReadersTakeTheNumberAtTheStartAndKeepTheTargetOtherwise)
{
    float f = 7.0f;
    StringToFloat("2.5abc", f);
    EXPECT_FLOAT_EQ(f, 2.5f);
    // No number at the start, so f keeps the 2.5 from the call before.
    StringToFloat("abc", f);
    EXPECT_FLOAT_EQ(f, 2.5f);
    int i = 3;
    StringToInt("-12#", i);
    EXPECT_EQ(i, -12);
    unsigned u = 5;
    StringToUInt("17", u);
    EXPECT_EQ(u, 17u);
    StringToUInt("-1", u);
    EXPECT_EQ(u, 17u);
}

TEST(Conversions, NumbersIgnoreTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text behind the pointer.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(FloatToString(1.5f), "1.5");
    float f = 0.0f;
    StringToFloat("2.25", f);
    EXPECT_FLOAT_EQ(f, 2.25f);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Conversions, GetNextTokenWalksHashSeparatedTexts)
{
    struct Case
    {
        int start;
        const char* text;
        const char* token;
        int next;
    };
    // In the first case the delimiter is at index 3, so the next start is 4. The second token ends
    // at the last delimiter, so -1 follows. A text with no delimiter gives an empty token.
    const Case cases[] = {
        {0, "Box#3.5#", "Box", 4},
        {4, "Box#3.5#", "3.5", -1},
        {0, "NoDelimiter", "", -1},
        {0, "Name#0#1#", "Name", 5},
        {5, "Name#0#1#", "0", 7},  // a short last field is still reached
        {7, "Name#0#1#", "1", -1},
    };
    for (const Case& c : cases)
    {
        std::string token = "untouched";
        EXPECT_EQ(GetNextToken(c.start, token, c.text, "#"), c.next) << c.text << " from " << c.start;
        EXPECT_EQ(token, c.token) << c.text << " from " << c.start;
    }
}

TEST(Conversions, GetNextTokenFromMinusOneLeavesTheTokenAlone)
{
    std::string token = "kept";
    EXPECT_EQ(GetNextToken(-1, token, "a#b#", "#"), -1);
    EXPECT_EQ(token, "kept");
}
