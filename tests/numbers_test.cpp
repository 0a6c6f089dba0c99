/*
 * Checks the conversions between numbers and text in both directions. Formatting tests compare
 * returned strings, and parsing tests compare returned values. A refused word ends the process, so
 * those calls run in a forked child whose exit code and full stderr are compared. A bad word on
 * the contestant stream must exit with 43, while wrong digit bounds or a bad word on the test
 * input must exit with 3. The fixture puts the global stream ouf into output mode before its
 * tests, and the forked children inherit that state.
 */
#include "zelkor/zelkor.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using ::testing::ExitedWithCode;

// Death-test stderr compared byte for byte (a plain string would be taken as a regex).
::testing::Matcher<const std::string&> StrEq(const std::string& text) {
    // Building the matcher from a string gives plain equality, so characters such as '+', '(' or
    // '.' in a message stand for themselves.
    return ::testing::Matcher<const std::string&>(text);
}

// Without a result file the quit procedure writes the label and the message to
// stderr, nothing else: the whole of stderr must be exactly these bytes.
const std::string PE = "wrong output format ";
// Pairs with exit code 3 in the tests below, as PE pairs with 43; a case that changes its code has
// to change its prefix too.
const std::string FAIL = "FAIL ";

std::string withNul(const std::string& before, const std::string& after) {
    // The NUL is added as a counted one-character string, because a literal holding \0 would be
    // cut there when converted through const char*.
    return before + std::string(1, '\0') + after;
}

// Builds a power of ten by default: digits(4) is "1000" and digits(301) is 1e300 written out. The
// count must be at least 1, since count - 1 is unsigned and would wrap at zero.
std::string digits(size_t count, char first = '1', char rest = '0') {
    return std::string(1, first) + std::string(count - 1, rest);
}

// Compares the bytes because == treats 0.0 and -0.0 as equal, and the sign of a parsed zero
// matters here.
bool sameDouble(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The conversions report on the contestant-output stream, so a _pe stays _pe.
class NumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::testing::FLAGS_gtest_death_test_style = "fast";
        // The mode decides how a rejection ends: the same bad word exits with 43 on an _output
        // stream and with 3 on an _input one.
        ouf.mode = _output;
        resultName = "";
    }
};

// ---- number to text ----

TEST_F(NumbersTest, VtosIntegers) {
    // The smallest values are the risky ones: INT_MIN and LLONG_MIN have no positive counterpart
    // in their own type, so negating them first would overflow. The signed char case must print a
    // number and not a character, and -100 must keep its trailing zeros.
    EXPECT_EQ(vtos(0), "0");
    EXPECT_EQ(vtos(7), "7");
    EXPECT_EQ(vtos(-45), "-45");
    EXPECT_EQ(vtos(INT_MIN), "-2147483648");
    EXPECT_EQ(vtos(INT_MAX), "2147483647");
    EXPECT_EQ(vtos(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(vtos(LLONG_MAX), "9223372036854775807");
    EXPECT_EQ(vtos(ULLONG_MAX), "18446744073709551615");
    EXPECT_EQ(vtos(0UL), "0");
    EXPECT_EQ(vtos(4000000000UL), "4000000000");
    EXPECT_EQ(vtos(-100), "-100");
    EXPECT_EQ(vtos((short)SHRT_MIN), "-32768");
    EXPECT_EQ(vtos((signed char)-128), "-128");
    EXPECT_EQ(toString(-9), "-9");
    EXPECT_EQ(toString(123456789012LL), "123456789012");
    EXPECT_EQ(toString(10UL), "10");
}

TEST_F(NumbersTest, VtosDoublesLikeShortestG6) {
    // The expected texts follow %g with six significant digits: 1234567 rounds to 1.23457e+06.
    // Exponent form starts when the decimal exponent is below -4 or at least 6, so 0.0001 and
    // 100000 stay plain while 0.00001 and 1000000 do not. The sign of a negative zero is kept.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.1, "0.1"},
        {2.5, "2.5"},
        {1e-12, "1e-12"},
        {1.5e8, "1.5e+08"},
        {0.00001, "1e-05"},
        {0.0001, "0.0001"},
        {1e5, "100000"},
        {1e6, "1e+06"},
        {1.234567e6, "1.23457e+06"},
        {-0.0, "-0"},
        {0.0, "0"},
        {-2.75, "-2.75"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {1.0 / 3, "0.333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vtos(c.first), c.second) << "value " << c.first;
    EXPECT_EQ(toString(0.5), "0.5");
    // 0.25 and 0.125 are exact in binary, so float and long double arguments show no extra digits
    // from a change of precision.
    EXPECT_EQ(vtos(0.25f), "0.25");
    EXPECT_EQ(vtos(0.125L), "0.125");
}

TEST_F(NumbersTest, VtosDoubleStreamIsReusedCleanly) {
    // A NaN sets no failure, but reading it back must not leave the stream stuck,
    // and a long text must not leave a tail for the next, shorter one.
    EXPECT_EQ(vtos(123456.0), "123456");
    EXPECT_EQ(vtos(1.0), "1");
    EXPECT_EQ(vtos(std::nan("")), "nan");
    EXPECT_EQ(vtos(3.5), "3.5");
    // A failed state left by someone else on the shared stream is cleared, too.
    __zelkor_vtos_stream().setstate(std::ios::failbit);
    EXPECT_EQ(vtos(4.5), "4.5");
    // The largest value, 999.5, has four significant digits, so six-digit rounding cannot alter
    // any text in this loop.
    for (int i = 0; i < 1000; i++)
        ASSERT_EQ(vtos(i + 0.5), std::to_string(i) + ".5");
}

TEST_F(NumbersTest, ToHumanReadableString) {
    // Seven trailing zeros are shortened and six are not: 1000000 stays as it is, 10000000 becomes
    // 10^7. A coefficient of 1 is left out, any other is kept in front, so -150000000 gives
    // -15*10^7. Values without a long run of zeros, such as INT_MIN, are written in full.
    EXPECT_EQ(toHumanReadableString(0), "0");
    EXPECT_EQ(toHumanReadableString(123), "123");
    EXPECT_EQ(toHumanReadableString(1000000), "1000000");
    EXPECT_EQ(toHumanReadableString(-1000000), "-1000000");
    EXPECT_EQ(toHumanReadableString(10000000), "10^7");
    EXPECT_EQ(toHumanReadableString(-10000000), "-10^7");
    EXPECT_EQ(toHumanReadableString(1000000000), "10^9");
    EXPECT_EQ(toHumanReadableString(20000000), "2*10^7");
    EXPECT_EQ(toHumanReadableString(-150000000), "-15*10^7");
    EXPECT_EQ(toHumanReadableString(INT_MIN), "-2147483648");
    EXPECT_EQ(toHumanReadableString(INT_MAX), "2147483647");
    EXPECT_EQ(toHumanReadableString(1230000000000LL), "123*10^10");
    EXPECT_EQ(toHumanReadableString(1000000000000000000LL), "10^18");
    EXPECT_EQ(toHumanReadableString(-1000000000000000000LL), "-10^18");
    EXPECT_EQ(toHumanReadableString(LLONG_MAX), "9223372036854775807");
    EXPECT_EQ(toHumanReadableString(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(toHumanReadableString(0ULL), "0");
    // 10^19 is above LLONG_MAX, so this value fails if the unsigned overload passes through a
    // signed type.
    EXPECT_EQ(toHumanReadableString(10000000000000000000ULL), "10^19");
    EXPECT_EQ(toHumanReadableString(30000000000000000ULL), "3*10^16");
    EXPECT_EQ(toHumanReadableString(ULLONG_MAX), "18446744073709551615");
    EXPECT_EQ(toHumanReadableString(1000000ULL), "1000000");
}

// Code that runs during exit (a scorer's function, destructors of a program's own
// globals) may format doubles after main has used the stream.
TEST(VtosAtExitTest, StreamOutlivesCodeRunDuringExit) {
    // Work done during exit can't be observed from inside this process, so a separate program is
    // run. Its stderr is merged into the pipe, which makes any stray diagnostic break the
    // comparison of the output.
    std::string command = std::string(ZELKOR_PROGRAM_DIR) + "/prog_vtos_at_exit 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[256];
    size_t got;
    // Reads to end of file before pclose, so the program can't block on a full pipe. The length is
    // passed to append because fread adds no terminator.
    while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, got);
    int status = pclose(pipe);
    EXPECT_EQ(output, "0.5\n2.5 1e-12\n");
    // The exit code has a meaning only after WIFEXITED holds, hence the ASSERT. A crash during
    // exit shows up here or as a nonzero code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// ---- text to number: accepted words ----

TEST_F(NumbersTest, StringToLongLongAccepts) {
    // LLONG_MIN is included because its magnitude is one above LLONG_MAX, so collecting digits as
    // a positive signed value would overflow on it.
    const std::vector<std::pair<std::string, long long>> cases = {
        {"0", 0},
        {"7", 7},
        {"-7", -7},
        {"10", 10},
        {"-100", -100},
        {"9223372036854775807", LLONG_MAX},
        {"-9223372036854775808", LLONG_MIN},
    };
    for (const auto& c : cases) {
        // The C string and std::string overloads are separate entry points and have to agree on
        // every word.
        EXPECT_EQ(stringToLongLong(ouf, c.first.c_str()), c.second) << c.first;
        EXPECT_EQ(stringToLongLong(ouf, c.first), c.second) << c.first;
    }
}

TEST_F(NumbersTest, StringToUnsignedLongLongAccepts) {
    // 9223372036854775808 is LLONG_MAX + 1, the first value that a detour through a signed type
    // would spoil.
    const std::vector<std::pair<std::string, unsigned long long>> cases = {
        {"0", 0},
        {"1", 1},
        {"9223372036854775808", 9223372036854775808ULL},
        {"18446744073709551615", ULLONG_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stringToUnsignedLongLong(ouf, c.first.c_str()), c.second) << c.first;
        EXPECT_EQ(stringToUnsignedLongLong(ouf, c.first), c.second) << c.first;
    }
}

TEST_F(NumbersTest, StringToDoubleAccepts) {
    const double inf = std::numeric_limits<double>::infinity();
    // The lenient form takes a leading plus, leading zeros, a point with digits on one side and an
    // exponent. Range is no reason to refuse: 1e999 and a 1 followed by 399 zeros become infinity,
    // 1e-400 becomes zero, and "-0" keeps its sign.
    const std::vector<std::pair<std::string, double>> cases = {
        {"1e5", 1e5},   {".5", 0.5},        {"5.", 5.0},        {"1.e5", 1e5},       {"+3", 3.0},
        {"007.5", 7.5}, {"+.5e-3", 0.5e-3}, {"-1E-3", -1e-3},   {"-0", -0.0},        {"1e-400", 0.0},
        {"1e999", inf}, {"-1e999", -inf},   {"1e+5", 1e5},      {"0.1", 0.1},
        {digits(400), inf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_TRUE(sameDouble(stringToDouble(ouf, c.first.c_str()), c.second));
        EXPECT_TRUE(sameDouble(stringToDouble(ouf, c.first), c.second));
    }
}

TEST_F(NumbersTest, StringToStrictDoubleAccepts) {
    struct Case {
        std::string word;
        int minDigits, maxDigits;
        double value;
    };
    // The bounds are inclusive and count digits after the point, with no point counting as zero
    // digits, so "123" fits [0,0]. The last two words are exactly 1000 characters long, for
    // example "0." plus 997 zeros plus "1", which is the longest length accepted here.
    const std::vector<Case> cases = {
        {"1.5", 0, 2, 1.5},
        {"1.50", 0, 2, 1.5},
        {"0.25", 0, 2, 0.25},
        {"-3", 0, 2, -3.0},
        {"0", 0, 2, 0.0},
        {"0.5", 1, 1, 0.5},
        {"-0.5", 0, 2, -0.5},
        {"10.01", 2, 2, 10.01},
        {"123", 0, 0, 123.0},
        {digits(301), 0, 0, 1e300},  // exactly 1e300 is still finite here
        {"-" + digits(301), 0, 0, -1e300},
        {"0." + std::string(997, '0') + "1", 0, 998, 0.0},  // underflows to 0; no minus, so fine
        {"1." + std::string(998, '0'), 998, 998, 1.0},          // 1000 characters
    };
    for (const Case& c : cases) {
        // Cuts the trace label so that a 1000-character word does not flood a failure report.
        SCOPED_TRACE(c.word.substr(0, 40));
        EXPECT_EQ(stringToStrictDouble(ouf, c.word.c_str(), c.minDigits, c.maxDigits), c.value);
        EXPECT_EQ(stringToStrictDouble(ouf, c.word, c.minDigits, c.maxDigits), c.value);
    }
}

// ---- text to number: rejected words and their exact messages ----

struct Rejection {
    std::string word;
    std::string stderrText;
};

TEST_F(NumbersTest, StringToLongLongRejects) {
    // The longest valid word has 20 characters, the minus and 19 digits of LLONG_MIN. Twenty nines
    // therefore pass a length limit and must be caught by value, while 21 ones are too long.
    const std::string twentyOne(21, '1');
    const std::vector<std::string> words = {
        "-0", "00", "01", "007", "+5", "-", "", "1 ", " 1", "1a", "--1", "-01",
        "9223372036854775808", "-9223372036854775809", "99999999999999999999", twentyOne,
        "000000000000000000001",  // 21 characters: the length alone rejects it
    };
    for (const std::string& w : words) {
        SCOPED_TRACE(w);
        std::string expected = PE + "Expected integer, but \"" + w + "\" found";
        // The call runs in a child process, so its exit does not end the loop. A call that returns
        // normally fails the expectation as well.
        EXPECT_EXIT(stringToLongLong(ouf, w.c_str()), ExitedWithCode(43), StrEq(expected));
        EXPECT_EXIT(stringToLongLong(ouf, w), ExitedWithCode(43), StrEq(expected));
    }
}

TEST_F(NumbersTest, StringToUnsignedLongLongRejects) {
    // 18446744073709551616 is ULLONG_MAX + 1 and 184467440737095516150 is ten times ULLONG_MAX,
    // both of which wrap in unchecked 64-bit arithmetic. "-1" must be refused and not turned into
    // ULLONG_MAX.
    const std::vector<std::string> words = {
        "18446744073709551616", "99999999999999999999", "-1", "+1", "00", "01", "", "-0",
        "1 ", "1.0", std::string(21, '1'), "184467440737095516150",
    };
    for (const std::string& w : words) {
        SCOPED_TRACE(w);
        std::string expected = PE + "Expected unsigned integer, but \"" + w + "\" found";
        EXPECT_EXIT(stringToUnsignedLongLong(ouf, w.c_str()), ExitedWithCode(43), StrEq(expected));
        EXPECT_EXIT(stringToUnsignedLongLong(ouf, w), ExitedWithCode(43), StrEq(expected));
    }
}

TEST_F(NumbersTest, StringToDoubleRejects) {
    // The C library's own parser takes "inf", "nan" and "0x10", so the allowed characters have to
    // be restricted separately. "5." and ".5" are valid words, but a lone "." has no digit at all.
    const std::vector<std::string> words = {
        // counts pass, the scan converts nothing
        "--1", "-", "+", ".", "-.", "+-1", "-+0",
        // a dangling exponent: rejected whatever the C library's scan makes of it
        "1e", "1e+", "1e-", "1.e", "0E",
        // the scan leaves a remainder word
        "5-", "1-2", "1e+-2", "1+", "1e5-",
        // character counts
        "1e5e", "1..2", "1---2", "+++1", "e", "",
        // characters
        "0x10", "inf", "nan", "1,5", "1 ", " 1", "1d",
    };
    for (const std::string& w : words) {
        SCOPED_TRACE(w);
        std::string expected = PE + "Expected double, but \"" + w + "\" found";
        EXPECT_EXIT(stringToDouble(ouf, w.c_str()), ExitedWithCode(43), StrEq(expected));
        EXPECT_EXIT(stringToDouble(ouf, w), ExitedWithCode(43), StrEq(expected));
    }
}

TEST_F(NumbersTest, StringToStrictDoubleRejects) {
    struct Case {
        std::string word;
        int minDigits, maxDigits;
        std::string message;
    };
    const std::string strict = "Expected strict double, but ";
    const std::string lenient = "Expected double, but ";
    const std::string count02 = "Expected strict double with number of digits after point in range [0,2], but ";
    // 2e300 still fits a double, but it lies beyond the 1e300 limit of the strict form, and the
    // refusal uses the lenient wording.
    const std::string twoZeros = "2" + std::string(300, '0');
    // With 1001 characters this is one longer than the accepted maximum. Its case allows 1000
    // digits after the point, so the digit count is not what rejects it.
    const std::string thousandOne = "1." + std::string(999, '0');
    // Each message shows which rule fired first. "1.500" has three digits where two are allowed,
    // and "3" has none where two are needed. "-0.000" gets bounds [3,3] so that it passes the
    // digit count and reaches the check for a redundant minus.
    const std::vector<Case> cases = {
        {".5", 0, 2, strict},
        {"5.", 0, 2, strict},
        {"-.5", 0, 2, strict},
        {"01.5", 0, 2, strict},
        {"00.5", 0, 2, strict},
        {"-01", 0, 2, strict},
        {"1e5", 0, 2, strict},
        {"+1.5", 0, 2, strict},
        {"1.2.3", 0, 2, strict},
        {"", 0, 2, strict},
        {"-", 0, 2, strict},
        {"1 ", 0, 2, strict},
        {"1.500", 0, 2, count02},
        {"3", 2, 2, "Expected strict double with number of digits after point in range [2,2], but "},
        {"12.5", 2, 10, "Expected strict double with number of digits after point in range [2,10], but "},
        // the digit count is checked before the first-digit rules
        {"-.555", 0, 2, count02},
        {"-0", 0, 2, "Redundant minus in "},
        {"-0.00", 0, 2, "Redundant minus in "},
        {"-0.000", 3, 3, "Redundant minus in "},
        {"-0." + std::string(995, '0') + "1", 0, 1000, "Redundant minus in "},  // rounds to -0
        {twoZeros, 0, 2, lenient},
        {"-" + twoZeros, 0, 2, lenient},
        {thousandOne, 0, 1000, strict},  // 1001 characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word.substr(0, 40));
        // compress leaves short words alone and shortens long ones, so one expression serves both.
        // The shortened shape itself is pinned by literal text in the NUL and long-word tests
        // below.
        std::string expected = PE + c.message + "\"" + compress(c.word) + "\" found";
        EXPECT_EXIT(stringToStrictDouble(ouf, c.word.c_str(), c.minDigits, c.maxDigits), ExitedWithCode(43),
                    StrEq(expected));
        EXPECT_EXIT(stringToStrictDouble(ouf, c.word, c.minDigits, c.maxDigits), ExitedWithCode(43),
                    StrEq(expected));
    }
}

TEST_F(NumbersTest, StringToStrictDoubleBadBoundsFailBeforeLookingAtTheWord) {
    EXPECT_EXIT(stringToStrictDouble(ouf, "1.5", -1, 2), ExitedWithCode(3),
                StrEq(FAIL + "stringToStrictDouble: minAfterPointDigitCount should be non-negative."));
    // "junk" would exit with 43 if it were parsed first, so exit code 3 proves that the bounds are
    // checked earlier. In the next case -5 and -6 break both rules, and the negative minimum is
    // the one reported.
    EXPECT_EXIT(stringToStrictDouble(ouf, "junk", 3, 2), ExitedWithCode(3),
                StrEq(FAIL + "stringToStrictDouble: minAfterPointDigitCount should be less or equal to "
                             "maxAfterPointDigitCount."));
    EXPECT_EXIT(stringToStrictDouble(ouf, std::string("junk"), -5, -6), ExitedWithCode(3),
                StrEq(FAIL + "stringToStrictDouble: minAfterPointDigitCount should be non-negative."));
}

TEST_F(NumbersTest, NulBytesAreRejectedFirst) {
    // Used with the std::string overloads alone: as a C string it would end at the NUL and read as
    // the valid word "5".
    const std::string digitNul = withNul("5", "");
    const std::string tail = "\" found (it contains \\0)";
    EXPECT_EXIT(stringToLongLong(ouf, digitNul), ExitedWithCode(43),
                StrEq(PE + "Expected integer, but \"5~" + tail));
    EXPECT_EXIT(stringToUnsignedLongLong(ouf, digitNul), ExitedWithCode(43),
                StrEq(PE + "Expected unsigned integer, but \"5~" + tail));
    EXPECT_EXIT(stringToDouble(ouf, digitNul), ExitedWithCode(43), StrEq(PE + "Expected double, but \"5~" + tail));
    // The strict form names the plain double here, and the NUL wins over bad bounds.
    EXPECT_EXIT(stringToStrictDouble(ouf, digitNul, 0, 2), ExitedWithCode(43),
                StrEq(PE + "Expected double, but \"5~" + tail));
    EXPECT_EXIT(stringToStrictDouble(ouf, digitNul, -1, 2), ExitedWithCode(43),
                StrEq(PE + "Expected double, but \"5~" + tail));
    // A long word with a NUL is quoted shortened, NUL shown as '~'.
    const std::string longWord = withNul(std::string(60, '1'), std::string(10, '2'));
    EXPECT_EXIT(stringToLongLong(ouf, longWord), ExitedWithCode(43),
                StrEq(PE + "Expected integer, but \"" + std::string(30, '1') + "..." + std::string(20, '1') + "~" +
                      std::string(10, '2') + tail));
}

TEST_F(NumbersTest, LongWordsAreQuotedShortened) {
    // Of 101 characters the first 30 and last 31 are quoted. The 'x' that makes the word invalid
    // falls into the dropped middle, so the message need not show the cause.
    const std::string word = std::string(50, '1') + "x" + std::string(50, '2');
    EXPECT_EXIT(stringToDouble(ouf, word), ExitedWithCode(43),
                StrEq(PE + "Expected double, but \"" + std::string(30, '1') + "..." + std::string(31, '2') +
                      "\" found"));
}

TEST_F(NumbersTest, RejectionOnTheTestInputIsACheckerFailure) {
    // The same kind of bad word now counts as a failure of the test data, and the stream's name is
    // appended in parentheses, which is why a name is set.
    inf.mode = _input;
    inf.name = "input.txt";
    EXPECT_EXIT(stringToLongLong(inf, "x"), ExitedWithCode(3),
                StrEq(FAIL + "Expected integer, but \"x\" found (input.txt)"));
}

}  // namespace
