/*
 * Compares the string helpers with literal expected results, byte for byte. The splitting cases
 * live in one table that feeds both split and tokenize, so each row shows how the two differ on
 * the same text. A row with a one-byte separator string goes through the char overloads as well as
 * the set overloads, which must agree. The other tests probe the limits of a single helper: the
 * ends of a range, empty text, NUL bytes and bytes above 0x7F.
 */
#include "zelkor/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

// With at least one separator, split keeps the empty pieces and tokenize drops them: ",a," gives
// "", "a", "" and just "a".
struct CutCase {
    std::string text;
    std::string separators;  // one byte: the char form; otherwise the set form
    Pieces split;
    Pieces tokenize;
};

// Takes the length from the list, so a NUL inside is kept; a string built from a plain literal
// would end at the first NUL.
std::string bytes(std::initializer_list<char> list) { return std::string(list.begin(), list.end()); }

TEST(StringsTest, SplitAndTokenize) {
    const std::vector<CutCase> cases = {
        {"a,,b", ",", {"a", "", "b"}, {"a", "b"}},
        {",a,", ",", {"", "a", ""}, {"a"}},
        {",,", ",", {"", "", ""}, {}},
        {"", ",", {""}, {}},
        {"abc", ",", {"abc"}, {"abc"}},
        {"a b;c", " ;", {"a", "b", "c"}, {"a", "b", "c"}},
        {"; a;;b ", " ;", {"", "", "a", "", "b", ""}, {"a", "b"}},
        // With no separators the text comes back whole, even when it is empty.
        {"abc", "", {"abc"}, {"abc"}},
        {"", "", {""}, {""}},
        {"a b", "", {"a b"}, {"a b"}},
        // Bytes above 0x7F and NUL are ordinary separator bytes.
        {bytes({'x', '\xff', 'y'}), "\xff", {"x", "y"}, {"x", "y"}},
        {bytes({'x', '\0', 'y', '\0'}), bytes({'\0'}), {"x", "y", ""}, {"x", "y"}},
        {bytes({'x', '\0', 'y', '\xe9', 'z'}), bytes({'\0', '\xe9'}), {"x", "y", "z"}, {"x", "y", "z"}},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE("text '" + c.text + "', separators '" + c.separators + "'");
        if (c.separators.size() == 1) {
            EXPECT_EQ(split(c.text, c.separators[0]), c.split);
            EXPECT_EQ(tokenize(c.text, c.separators[0]), c.tokenize);
        }
        EXPECT_EQ(split(c.text, c.separators), c.split);
        EXPECT_EQ(tokenize(c.text, c.separators), c.tokenize);
    }
}

TEST(StringsTest, SplitGivesOnePieceMoreThanSeparators) {
    // 1 + 2 + 3 + 1 commas; the leading and the trailing one each add an empty piece.
    std::string text = ",x,,yy,,,z,";  // 7 separators
    EXPECT_EQ(split(text, ',').size(), 8u);
    EXPECT_EQ(split(text, std::string(",;")).size(), 8u);
}

TEST(StringsTest, LowerCaseTouchesOnlyAsciiCapitals) {
    EXPECT_EQ(lowerCase(bytes({'\xc3', '\x84', 'B', 'c'})), bytes({'\xc3', '\x84', 'b', 'c'}));
    // '@' and '[' are the neighbours of 'A' and 'Z', '`' and '{' those of 'a' and 'z', so a range
    // that is off by one shows here.
    EXPECT_EQ(lowerCase("AZ@[`{az09-UTF-8"), "az@[`{az09-utf-8");
    std::string high;
    // The counter is an int because an 8-bit char could not go past 0xff to end the loop.
    for (int c = 0x80; c <= 0xff; c++)
        high += char(c);
    EXPECT_EQ(lowerCase(high), high);
    EXPECT_EQ(lowerCase(""), "");
}

TEST(StringsTest, Trim) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" \tx y\r\n", "x y"},
        {" \t ", ""},
        {"", ""},
        {"x", "x"},
        {"\n\nx", "x"},
        {"x\r", "x"},
        {" a  b ", "a  b"},
        // Only space, tab, LF and CR are blanks.
        {"\vx\f", "\vx\f"},
        {" \v ", "\v"},
        {bytes({' ', '\0', ' '}), bytes({'\0'})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trim(c.first), c.second) << "text '" << c.first << "'";
}

TEST(StringsTest, Compress) {
    // 64 bytes is the longest text that comes back uncut.
    std::string s64(64, 'a');
    EXPECT_EQ(compress(s64), s64);
    std::string s65;
    for (int i = 0; i < 65; i++)
        s65 += char('A' + i % 26);
    // 30 bytes, three dots and the last 65 - 34 = 31 bytes make 64 again.
    EXPECT_EQ(compress(s65), s65.substr(0, 30) + "..." + s65.substr(34));
    EXPECT_EQ(compress(s65).size(), 64u);
    EXPECT_EQ(compress(bytes({'a', '\0', 'b'})), "a~b");
    EXPECT_EQ(compress(""), "");
    // NUL bytes are replaced before cutting, on both kept ends.
    std::string withNul = std::string(1, '\0') + std::string(100, 'x') + std::string(1, '\0');
    // Of the 102 bytes, the first 30 are "~" and 29 x, the last 31 are 30 x and "~".
    EXPECT_EQ(compress(withNul), "~" + std::string(29, 'x') + "..." + std::string(30, 'x') + "~");
}

}  // namespace
