// Option parsing, access by index and key, the converters and the unused-key check.
// Failures end the process, so they run as death tests and compare the console
// report ("FAIL " + message on stderr, no result file) byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "zelkor/zelkor.h"

namespace {

using ::testing::Eq;
using ::testing::ExitedWithCode;

// EXPECT_EXIT runs the statement in a child process, so whatever it changes in the option tables
// (a used mark, an armed flag) is gone when the test goes on. Eq compares the whole of standard
// error, so one extra byte before or after the message fails the test.
#define EXPECT_OPTS_FAIL(statement, message) \
    EXPECT_EXIT((void)(statement), ExitedWithCode(3), Eq(std::string("FAIL ") + (message)))

// The option tables and the flags of the unused-key check are globals of the library, so one test
// could leak into the next; the fixture clears them on both sides of each test. Tests load a
// command line with prepare() and then look at the globals directly or through opt().
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    // Both flags go back to false along with the tables: a check left armed or suppressed by one
    // test would change what the next one sees.
    static void reset() {
        __zelkor_opts.clear();
        __zelkor_argv.clear();
        __zelkor_ensureNoUnusedOptsFlag = false;
        __zelkor_ensureNoUnusedOptsSuppressed = false;
    }

    // prepareOpts over a copy of the texts, as a started program would see them.
    void prepare(const std::vector<std::string>& args) {
        // The strings own the bytes and the pointers refer into them, so the pointers are rebuilt
        // after each assignment, which may move or free the old text. Both are members because
        // some tests hand pointers to the library again after prepare() has returned.
        storage = args;
        pointers.clear();
        for (std::string& s : storage)
            pointers.push_back(&s[0]);
        // As in a real argv, a null pointer follows the last argument and is not counted in argc.
        pointers.push_back(nullptr);
        prepareOpts(int(args.size()), pointers.data());
    }

    // The table as "key=value" items in key order, separated by ";".
    static std::string table() {
        // An empty result marks the first item. That works even for an empty key or value, since
        // each item adds at least its "=".
        std::string result;
        for (const auto& item : __zelkor_opts)
            result += (result.empty() ? "" : ";") + item.first + "=" + item.second.value;
        return result;
    }

    // Must stay unchanged for as long as pointers is in use.
    std::vector<std::string> storage;
    std::vector<char*> pointers;
};

// The type is the number of leading dashes when an ASCII letter follows them directly, else 0. So
// "-5" and "-.5" are plain values, which lets a negative number follow a key, and "---x" is no
// option at all.
TEST_F(OptionsTest, OptionTypeOfAnArgument) {
    struct Case {
        const char* text;
        int type;
    } cases[] = {
        {nullptr, 0}, {"", 0},    {"-", 0},    {"--", 0},   {"-5", 0},    {"---x", 0}, {"-.5", 0},
        {"x", 0},     {"a-", 0},  {"-=a", 0},  {"-\xc3\xa9", 0}, {"-a", 1}, {"-Z7", 1},  {"-a=1", 1},
        {"--a", 2},   {"--Zz", 2}, {"--a=", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getOptType(c.text), c.type) << (c.text ? c.text : "(null)");
}

// An option without "=" takes the next argument as its value unless that is an option too; "-5"
// and "--" are not, so they are taken. Digits glued to a key depend on what follows: "-n7 x" gives
// key n7 with value x, but "-n7 -m" has no value to take and splits into n=7. "-a-5" does not
// split, since a dash, not a digit, follows the letter. When a key repeats, the last value stays.
TEST_F(OptionsTest, ParsesCommandLines) {
    struct Case {
        std::vector<std::string> args;
        std::string table;
    } cases[] = {
        {{"gen", "-n", "10", "--m=5", "-k7", "-v", "x"}, "k=7;m=5;n=10;v=x"},
        {{"gen", "-v", "-w"}, "v=true;w=true"},
        {{"gen", "-n", "-5"}, "n=-5"},
        {{"gen", "-n", "--"}, "n=--"},
        {{"gen", "-a="}, "a="},
        {{"gen", "-a=b=c"}, "a=b=c"},
        {{"gen", "--=x"}, ""},
        {{"gen", "-n", "1", "-n", "2"}, "n=2"},
        {{"gen", "-n", "1", "--n=", "-n7"}, "n=7"},
        {{"gen", "--", "---x", "-", "x", "-5"}, ""},
        {{"gen", "-n7", "x"}, "n7=x"},
        {{"gen", "-n7", "-m"}, "m=true;n=7"},
        {{"gen", "--n7"}, "n=7"},
        {{"gen", "-a5b"}, "a=5b"},
        {{"gen", "-ab"}, "ab=true"},
        {{"gen", "-a-5"}, "a-5=true"},
        {{"gen", "-n=1", "2", "-Key", "-key"}, "Key=true;key=true;n=1"},
        {{"gen", "pos", "-n", ""}, "n="},
        {{"gen"}, ""},
    };
    // Each prepare() replaces the tables, so the rows do not depend on each other and need no
    // reset between them.
    for (const Case& c : cases) {
        prepare(c.args);
        EXPECT_EQ(table(), c.table) << testing::PrintToString(c.args);
        // Every argument stays available by position, options included.
        ASSERT_EQ(__zelkor_argv, c.args);
        for (const auto& item : __zelkor_opts)
            EXPECT_FALSE(item.second.used);
    }
}

// The return value is the number of arguments used up: 2 for "-n 1", 1 for the positional x, for
// "-v" (an option follows it, so its value is true) and for "-w=2", and 0 at index 6, which is
// past the end. Only n, v and w get a record; x leaves none.
TEST_F(OptionsTest, ParseOptReportsWhatItConsumed) {
    prepare({"gen", "-n", "1", "x", "-v", "-w=2"});
    // A local map, so the records counted below come from these calls and not from prepare().
    std::map<std::string, ZelkorOpt> opts;
    EXPECT_EQ(parseOpt(6, pointers.data(), 1, opts), 2);
    EXPECT_EQ(parseOpt(6, pointers.data(), 3, opts), 1);
    EXPECT_EQ(parseOpt(6, pointers.data(), 4, opts), 1);
    EXPECT_EQ(parseOpt(6, pointers.data(), 5, opts), 1);
    EXPECT_EQ(parseOpt(6, pointers.data(), 6, opts), 0);
    EXPECT_EQ(opts.size(), 3u);
    EXPECT_EQ(opts["v"].value, "true");
}

TEST_F(OptionsTest, PrepareReplacesEarlierTables) {
    prepare({"gen", "-a", "1"});
    // Marks a as used, so that the second prepare() has both a record and a mark to drop.
    opt("a");
    prepare({"other", "-b"});
    EXPECT_EQ(table(), "b=true");
    EXPECT_FALSE(__zelkor_opts["b"].used);
    EXPECT_EQ(opt(0), "other");
}

// Left to us: an empty argument vector is accepted with empty tables.
TEST_F(OptionsTest, EmptyArgumentVectorGivesEmptyTables) {
    // Fills the tables first; otherwise their emptiness below could come from SetUp rather than
    // from prepareOpts.
    prepare({"gen", "-a"});
    char* none[] = {nullptr};
    prepareOpts(0, none);
    EXPECT_TRUE(__zelkor_opts.empty());
    EXPECT_TRUE(__zelkor_argv.empty());
    EXPECT_EQ(opt(0, "d"), "d");
    EXPECT_EQ(opt<int>("n", 4), 4);
    EXPECT_OPTS_FAIL(opt(0), "Opts: index '0' is out of range [0,0)");
}

TEST_F(OptionsTest, NegativeArgumentCountFails) {
    char* none[] = {nullptr};
    EXPECT_OPTS_FAIL(prepareOpts(-1, none), "Opts: expected argc>=0 but found -1");
}

// The valid range is [0,argc), here [0,3), with the program name at 0 and options counted like
// other arguments. A default stands in for an index past the end, but not for a negative one,
// which fails with or without it.
TEST_F(OptionsTest, ByIndex) {
    prepare({"/path/gen", "-n", "10"});
    EXPECT_EQ(opt(0), "/path/gen");
    EXPECT_EQ(opt(1), "-n");
    EXPECT_EQ(opt<int>(2), 10);
    EXPECT_EQ(opt(5, "d"), "d");
    EXPECT_EQ(opt(3, std::string("d")), "d");
    // An argument that exists wins over the default.
    EXPECT_EQ(opt(2, "d"), "10");
    EXPECT_EQ(opt(7, 1.5), 1.5);
    EXPECT_EQ(opt<long long>(2, 5), 10);
    EXPECT_OPTS_FAIL(opt(3), "Opts: index '3' is out of range [0,3)");
    EXPECT_OPTS_FAIL(opt(-1), "Opts: index '-1' is out of range [0,3)");
    EXPECT_OPTS_FAIL(opt(-1, "d"), "Opts: index '-1' is out of range [0,3)");
    // Access by index gives the raw argument, so index 1 is the text "-n" and not the value of n.
    EXPECT_OPTS_FAIL(opt<int>(1), "Opts: expected integer but '-n' found");
}

// Reads by key mark the record as used and convert its text to the requested type. An absent key
// fails unless a default is given.
TEST_F(OptionsTest, ByKey) {
    prepare({"gen", "-n", "10", "-s", "text", "-x=2.5", "-big=1e2"});
    EXPECT_EQ(opt("s"), "text");
    EXPECT_TRUE(__zelkor_opts["s"].used);
    EXPECT_FALSE(__zelkor_ensureNoUnusedOptsFlag);  // plain reads do not arm the check
    EXPECT_EQ(opt<int>("n"), 10);
    // The exponent is expanded before the integer conversion, so "1e2" is read as 100 even for an
    // integral type.
    EXPECT_EQ(opt<unsigned long long>("big"), 100u);
    EXPECT_EQ(opt<double>("x"), 2.5);

    EXPECT_EQ(opt("n", 7), 10);  // the default's type is the result type
    EXPECT_EQ(opt("m", 7), 7);
    EXPECT_EQ(opt("m", "dflt"), "dflt");
    EXPECT_EQ(opt<long long>("m", 5), 5);
    // count() is used because operator[] would itself create the record whose absence is tested.
    EXPECT_EQ(__zelkor_opts.count("m"), 0u);  // a default read creates no record
    // Reads with a default have run by now, and they arm the check as has_opt does.
    EXPECT_TRUE(__zelkor_ensureNoUnusedOptsFlag);

    EXPECT_OPTS_FAIL(opt("missing"), "Opts: unknown key 'missing'");
    // Long keys are shortened in messages: of the 70 characters the first 30 and the last 31 stay,
    // with "..." between them, 64 in all.
    EXPECT_OPTS_FAIL(opt<int>(std::string(70, 'k')),
                     "Opts: unknown key '" + std::string(30, 'k') + "..." + std::string(31, 'k') + "'");
    EXPECT_OPTS_FAIL(opt<unsigned>("big2"), "Opts: unknown key 'big2'");
}

TEST_F(OptionsTest, HasOptArmsTheCheckWithoutReading) {
    prepare({"gen", "-n", "1"});
    EXPECT_FALSE(has_opt("m"));
    // Checked after a miss, before the key that exists is asked for: looking for an absent key is
    // enough to arm the check.
    EXPECT_TRUE(__zelkor_ensureNoUnusedOptsFlag);
    EXPECT_TRUE(has_opt("n"));
    EXPECT_FALSE(__zelkor_opts["n"].used);
    EXPECT_EQ(__zelkor_opts.count("m"), 0u);
}

TEST_F(OptionsTest, Booleans) {
    // Positions matter for the reads by index below: "1" is argument 8, "x" is argument 10, and
    // argc is 11. The "1" stays positional because -g already has its value after "=".
    prepare({"gen", "-a", "-b=0", "-c=false", "-d=1", "-e=true", "-f=yes", "-g=True", "1", "-h", "x"});
    EXPECT_TRUE(opt<bool>("a"));  // a bare flag
    EXPECT_FALSE(opt<bool>("b"));
    EXPECT_FALSE(opt<bool>("c"));
    EXPECT_TRUE(opt<bool>("d"));
    EXPECT_TRUE(opt<bool>("e"));
    // An absent key reads as false for bool, where the other types fail with an unknown key. By
    // index there is no such rule: index 11 below still fails.
    EXPECT_FALSE(opt<bool>("absent"));
    EXPECT_TRUE(opt<bool>("absent", true));
    EXPECT_TRUE(opt<bool>(8));
    EXPECT_TRUE(__zelkor_opts["a"].used);
    EXPECT_EQ(__zelkor_opts.count("absent"), 0u);

    EXPECT_OPTS_FAIL(opt<bool>("f"), "Opts: key 'f': expected bool true/false or 0/1 but 'yes' found");
    // A default covers an absent key, not a bad value. The words are case-sensitive, so "True" is
    // refused.
    EXPECT_OPTS_FAIL(opt<bool>("g", false), "Opts: key 'g': expected bool true/false or 0/1 but 'True' found");
    EXPECT_OPTS_FAIL(opt<bool>(10), "Opts: opt by index '10': expected bool true/false or 0/1 but 'x' found");
    EXPECT_OPTS_FAIL(opt<bool>(11), "Opts: index '11' is out of range [0,11)");
}

// Reads in this process persist while the failing checks end only their child, so the set of
// unused keys shrinks from step to step. After a is read, b is named although z came first on the
// command line.
TEST_F(OptionsTest, EnsureNoUnusedOptsNamesTheFirstUnusedKeyInKeyOrder) {
    prepare({"gen", "-z", "-b", "-a", "-c"});
    opt("a");
    EXPECT_OPTS_FAIL(ensureNoUnusedOpts(), "Opts: unused key 'b'");
    opt("b");
    opt("c");
    EXPECT_OPTS_FAIL(ensureNoUnusedOpts(), "Opts: unused key 'z'");
    opt("z");
    ensureNoUnusedOpts();  // returns
    // The key has 82 characters, so the message keeps 30 at the front and 31 at the back, the last
    // two being "%s". They must come out unchanged, which shows that the key is not used as a
    // format string.
    prepare({"gen", "--" + std::string(80, 'q') + "%s"});
    EXPECT_OPTS_FAIL(ensureNoUnusedOpts(),
                     "Opts: unused key '" + std::string(30, 'q') + "..." + std::string(29, 'q') + "%s'");
}

// Key b stays unread throughout, so only the two flags decide whether the check at the end of the
// run returns or fails.
TEST_F(OptionsTest, RunEndCheckNeedsHasOptAndNoSuppression) {
    prepare({"gen", "-a", "-b"});
    opt("a");
    zelkorFinalizeGuard.autoEnsureNoUnusedOpts();  // not armed: returns
    has_opt("a");
    suppressEnsureNoUnusedOpts();
    zelkorFinalizeGuard.autoEnsureNoUnusedOpts();  // suppressed: returns
    // Only the suppression is lifted; has_opt armed the check earlier and it is still armed.
    __zelkor_ensureNoUnusedOptsSuppressed = false;
    EXPECT_EXIT(
        zelkorFinalizeGuard.autoEnsureNoUnusedOpts(),
        ExitedWithCode(3), Eq("FAIL Opts: unused key 'b'"));
}

// The point moved one digit per exponent step, exactly as the notation is defined;
// the library builds the same text in one pass.
std::string stepwiseExponential(std::string mantissa, long long exponent) {
    // The sign is set aside so that the steps below see only digits and the point. A leading '+'
    // is not handled here, though the library drops it, so the mantissas of the grid must not
    // start with one.
    bool negative = !mantissa.empty() && mantissa[0] == '-';
    if (negative)
        mantissa.erase(0, 1);
    std::string& t = mantissa;
    // Each step multiplies by ten. For "1.5" and exponent 2, the first step swaps the point to the
    // end, "15.", and the second turns that last point into a digit, "150".
    for (long long k = 0; k < exponent; k++) {
        std::string::size_type dot = t.find('.');
        if (dot == std::string::npos)
            t += '0';
        else if (dot + 1 == t.size())
            t[dot] = '0';
        else
            std::swap(t[dot], t[dot + 1]);
    }
    // Each step divides by ten. "1" with exponent -3 becomes ".1", ".01", ".001", and gets its
    // leading zero further down. An empty mantissa, as left by "-", becomes a lone point.
    for (long long k = 0; k < -exponent; k++) {
        std::string::size_type dot = t.find('.');
        if (dot == std::string::npos)
            t.insert(t.empty() ? 0 : t.size() - 1, 1, '.');
        else if (dot == 0)
            t.insert(1, 1, '0');
        else
            std::swap(t[dot], t[dot - 1]);
    }
    // The order of the clean-up matters. Trailing zeros may go only while a point shows that they
    // are fractional: "100" keeps its zeros, "5.0" becomes "5." and then "5". Removing the point
    // first would make the two look alike. For "0.0" nothing is left, and the final step restores
    // a single "0".
    while (!t.empty() && t[0] == '0')
        t.erase(0, 1);
    while (t.find('.') != std::string::npos && !t.empty() && t.back() == '0')
        t.pop_back();
    if (!t.empty() && t.back() == '.')
        t.pop_back();
    if (t.empty() || t[0] == '.')
        t = "0" + t;
    // The sign comes back even on zero, so "-" gives "-0".
    return negative ? "-" + t : t;
}

// Text without an exponent comes back untouched, while any exponent, even e0, also normalises the
// mantissa: "007e0" gives "7". A lone "-" as the exponent counts as zero. A zero mantissa is never
// stretched, so it takes exponents far beyond the length bound.
TEST_F(OptionsTest, ExponentialNotation) {
    struct Case {
        const char* text;
        const char* plain;
    } cases[] = {
        {"1e-3", "0.001"}, {"1.5e2", "150"}, {"12e-1", "1.2"},  {"-0.5e1", "-5"},     {"2E+3", "2000"},
        {"100e-2", "1"},   {"15", "15"},     {"abc", "abc"},    {"", ""},             {"007e0", "7"},
        {"1.50e0", "1.5"}, {"0e5", "0"},     {"-0e-5", "-0"},   {".5e1", "5"},        {"5.e-1", "0.5"},
        {".e3", "0"},      {"-e-2", "-0"},   {"-e3", "-0"},     {"+-5e1", "-50"},     {"+1e+1", "10"},
        {"1e-", "1"},      {"0.0012e2", "0.12"}, {"123.456e-5", "0.00123456"}, {"123.456e5", "12345600"},
        {"1e00000000000000000002", "100"},
        {"0e2000000000", "0"}, {"-0.000e-2147483648", "-0"},
        {"1234567890.123456789e1", "12345678901.23456789"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseExponentialOptValue(c.text), c.plain) << c.text;

    // One-pass construction against the stepwise definition, over a grid of shapes.
    const char* mantissas[] = {"0", "1", "10", "100", "007", "0.0", "1.", ".1", ".", "-", "-1.5",
                               "12.34", "0.050", "100.001", "9876543210", "-000.0100", "5.0"};
    // 17 mantissas with 51 exponents each. An exponent of 25 exceeds the length of each mantissa,
    // so the point passes both ends of the digits and the zero filling is covered on either side.
    for (const char* m : mantissas)
        for (int e = -25; e <= 25; e++) {
            std::string text = std::string(m) + "e" + std::to_string(e);
            EXPECT_EQ(parseExponentialOptValue(text), stepwiseExponential(m, e)) << text;
        }
}

TEST_F(OptionsTest, ExponentialNotationBoundsItsResult) {
    // 1 and 1048575 zeros is the longest plain text produced; one digit more fails.
    EXPECT_EQ(parseExponentialOptValue("1e1048575").size(), 1048576u);
    // A negative exponent -k of 1 gives k+2 characters: "0.", k-1 zeros and the 1. For 1048574
    // that is again 1048576.
    EXPECT_EQ(parseExponentialOptValue("1e-1048574").size(), 1048576u);
    EXPECT_OPTS_FAIL(parseExponentialOptValue("1e1048576"),
                     "Opts: expected typical exponential notation but '1e1048576' found");
    EXPECT_OPTS_FAIL(parseExponentialOptValue("1.5e-2000000000"),
                     "Opts: expected typical exponential notation but '1.5e-2000000000' found");
}

// The converters read a number whose plain form is too long to build as they read
// any other: just below the bound (built) and far beyond it (not built) alike.
TEST_F(OptionsTest, ConvertersReadNumbersBeyondThePlainFormBound) {
    // A value too large for long double becomes infinity with its sign, one too small becomes zero
    // with its sign. For integers the first is an overflow, but the second is a fraction, hence a
    // different message.
    const long double inf = std::numeric_limits<long double>::infinity();
    struct Case {
        const char* text;
        long double real;
        const char* integerFailure;  // optValueToIntegral<int>, signed
        bool nonNegativeRefused;     // the sign is refused before anything else
    } cases[] = {
        {"1e1048575", inf, "Opts: integer overflow: expected integer but '%s' found", false},
        {"1e2000000000", inf, "Opts: integer overflow: expected integer but '%s' found", false},
        {"-1e2147483647", -inf, "Opts: integer overflow: expected integer but '%s' found", true},
        {"1.5e-1048574", 0.0L, "Opts: expected integer but '%s' found", false},
        {"25e-2000000000", 0.0L, "Opts: expected integer but '%s' found", false},
        {"-1e-2147483648", -0.0L, "Opts: expected integer but '%s' found", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        long double real = optValueToLongDouble(c.text);
        EXPECT_EQ(real, c.real);
        // Needed besides the comparison above, because -0.0 and 0.0 compare equal.
        EXPECT_EQ(std::signbit(real), std::signbit(c.real));
        EXPECT_OPTS_FAIL(optValueToIntegral<int>(c.text, false), format(c.integerFailure, c.text));
        // With non-negative numbers required, a minus is refused before the size is looked at, so
        // "-1e2147483647" no longer reports an overflow.
        EXPECT_OPTS_FAIL(optValueToIntegral<unsigned long long>(c.text, true),
                         format(c.nonNegativeRefused ? "Opts: expected non-negative integer but '%s' found"
                                                     : c.integerFailure,
                                c.text));
    }
    prepare({"gen", "-n", "1e2000000000"});
    EXPECT_EQ(opt<double>("n"), std::numeric_limits<double>::infinity());
}

// The message quotes the part that failed: the whole text for its general form, else only the
// mantissa or the exponent. "hello" splits at its e, and the exponent "llo" is reported before the
// mantissa "h". Length is limited as well as value, so an exponent of 1 with too many leading
// zeros fails. The exponent must also fit an int: 3000000000 does not.
TEST_F(OptionsTest, ExponentialNotationFailures) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"1e2e3", "Opts: expected typical exponential notation but '1e2e3' found"},
        {"1E2e3", "Opts: expected typical exponential notation but '1E2e3' found"},
        {"1e", "Opts: expected typical exponential notation but '1e' found"},
        {"1e+", "Opts: expected typical exponential notation but '1e+' found"},
        {"1e000000000000000000001", "Opts: expected typical exponential notation but '1e000000000000000000001' found"},
        {"000000000000000000001e1", "Opts: expected typical exponential notation but '000000000000000000001e1' found"},
        {"+00000000000000000001e1", "Opts: expected typical exponential notation but '+00000000000000000001e1' found"},
        {"e5", "Opts: expected float number but '' found"},
        {"+e5", "Opts: expected float number but '' found"},
        {"1.2.3e5", "Opts: expected float number but '1.2.3' found"},
        {"--1e5", "Opts: expected float number but '--1' found"},
        {"1e1.5", "Opts: expected integer but '1.5' found"},
        {"1e++5", "Opts: expected integer but '+5' found"},
        {"1e3000000000", "Opts: integer overflow: expected integer but '3000000000' found"},
        {"hello", "Opts: expected integer but 'llo' found"},
    };
    for (const Case& c : cases)
        EXPECT_OPTS_FAIL(parseExponentialOptValue(c.text), c.message) << c.text;
}

TEST_F(OptionsTest, RealConversion) {
    struct Case {
        const char* text;
        long double value;
    } cases[] = {
        {"1.", 1.0L},   {".5", 0.5L},     {"0", 0.0L},       {"-2.25", -2.25L}, {"1e-3", 1.0L / 1000},
        {"1.5e2", 150}, {"12345678901234567890", 12345678901234567890.0L}, {"-.125", -0.125L},
    };
    // Exact equality, with no tolerance: the conversion must give the same long double as the
    // expression in the table.
    for (const Case& c : cases)
        EXPECT_EQ(optValueToLongDouble(c.text), c.value) << c.text;
    long double negativeZero = optValueToLongDouble("-");
    EXPECT_EQ(negativeZero, 0.0L);
    EXPECT_TRUE(std::signbit(negativeZero));

    // "+1" is refused here although "+1e+1" is accepted: a leading plus is dropped only from text
    // that has an exponent. "1e1.5" alone fails in its exponent and so has a message of its own.
    const char* bad[] = {"", "1.2.3", "abc", "1,5", " 1", "+1", "--1", "1-", "0x10", "1e1.5"};
    for (const char* text : bad) {
        std::string message = std::string(text) == "1e1.5" ? "Opts: expected integer but '1.5' found"
                                                          : "Opts: expected float number but '" + std::string(text) + "' found";
        EXPECT_OPTS_FAIL(optValueToLongDouble(text), message) << text;
    }
}

// The integer test applies to the expanded form: "1.5e1" is 15 and "120e-1" is 12, but "1.55e1" is
// 15.5 and fails. Messages quote the text as it was given, not the expanded one.
TEST_F(OptionsTest, IntegerConversion) {
    struct Case {
        const char* text;
        long long value;
    } cases[] = {
        {"15", 15},  {"-15", -15},  {"0", 0},  {"000123", 123},  {"1.5e1", 15},  {"2e9", 2000000000},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647LL - 1}, {"-0", 0}, {"120e-1", 12},
        {"-", 0},  // no digits after the sign: zero, as the real conversion reads '-' as zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(optValueToIntegral<int>(c.text, false), c.value) << c.text;
    EXPECT_EQ(optValueToIntegral<int>("2147483647", true), 2147483647);

    EXPECT_EQ(optValueToIntegral<long long>("9223372036854775807", false), 9223372036854775807LL);
    // The smallest value is written as a subtraction because 9223372036854775808 does not fit long
    // long as a literal.
    EXPECT_EQ(optValueToIntegral<long long>("-9223372036854775808", false), -9223372036854775807LL - 1);
    EXPECT_EQ(optValueToIntegral<unsigned long long>("18446744073709551615", true), 18446744073709551615ULL);
    EXPECT_EQ(optValueToIntegral<short>("-32768", false), -32768);

    // Overflow must be detected, not wrapped: 4294967311 is 2^32 + 15 and would turn into 15 if
    // cut to 32 bits. With non-negative numbers required the sign itself is refused, so even "-0"
    // fails.
    struct Bad {
        const char* text;
        bool nonNegative;
        const char* message;
    } bad[] = {
        {"3e9", false, "Opts: integer overflow: expected integer but '3e9' found"},
        {"2147483648", false, "Opts: integer overflow: expected integer but '2147483648' found"},
        {"-2147483649", false, "Opts: integer overflow: expected integer but '-2147483649' found"},
        {"4294967311", false, "Opts: integer overflow: expected integer but '4294967311' found"},
        {"1.5", false, "Opts: expected integer but '1.5' found"},
        {"+5", false, "Opts: expected integer but '+5' found"},
        {"", false, "Opts: expected integer but '' found"},
        {"12a", false, "Opts: expected integer but '12a' found"},
        {"1.55e1", false, "Opts: expected integer but '1.55e1' found"},
        {"-5", true, "Opts: expected non-negative integer but '-5' found"},
        {"-0", true, "Opts: expected non-negative integer but '-0' found"},
        {"-5e0", true, "Opts: expected non-negative integer but '-5e0' found"},
    };
    for (const Bad& b : bad)
        EXPECT_OPTS_FAIL(optValueToIntegral<int>(b.text, b.nonNegative), b.message) << b.text;

    std::string huge = "1" + std::string(6000, '0');
    // The message carries the shortened text, not all 6001 characters.
    EXPECT_OPTS_FAIL(optValueToIntegral<int>(huge, false),
                     "Opts: integer overflow: expected integer but '" + compress(huge) + "' found");
    EXPECT_OPTS_FAIL(optValueToIntegral<long long>("9223372036854775808", false),
                     "Opts: integer overflow: expected integer but '9223372036854775808' found");
    EXPECT_OPTS_FAIL(optValueToIntegral<unsigned long long>("18446744073709551616", true),
                     "Opts: integer overflow: expected integer but '18446744073709551616' found");
    // Without the non-negative demand the minus is allowed, and -1 then fails for lying outside
    // the range of unsigned. opt<unsigned> below makes the demand itself and so reports the sign.
    EXPECT_OPTS_FAIL(optValueToIntegral<unsigned>("-1", false),
                     "Opts: integer overflow: expected integer but '-1' found");

    prepare({"gen", "-n", "-1", "-m", "3.5"});
    EXPECT_OPTS_FAIL(opt<unsigned>("n"), "Opts: expected non-negative integer but '-1' found");
    EXPECT_OPTS_FAIL(opt<int>("m"), "Opts: expected integer but '3.5' found");
    EXPECT_EQ(opt<float>("m"), 3.5f);

    // Each value is read as long double and then narrowed: 1e400 exceeds double and becomes
    // infinity, -1e39 exceeds float and becomes minus infinity, 1e-400 is below the smallest
    // double and becomes 0.
    prepare({"gen", "-big=1e400", "-small=-1e39", "-tiny=1e-400"});
    EXPECT_EQ(opt<double>("big"), std::numeric_limits<double>::infinity());
    long double big = opt<long double>("big");
    // Holds where long double has a wider exponent range than double, as the 80-bit x87 format
    // has. The bounds leave one percent for rounding.
    EXPECT_TRUE(std::isfinite(big) && big > 0.99e400L && big < 1.01e400L) << big;
    EXPECT_EQ(opt<float>("small"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(opt<double>("tiny"), 0.0);
}

}  // namespace
