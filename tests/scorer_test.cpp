// Test-result records: their one-line text form both ways, the results-file
// reader, and scorer programs run as processes on result lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "support/support.h"
#include "zelkor/zelkor.h"

namespace {

// The statement runs in a child process that has to end with exit code 3, so the test program
// itself survives. The message is joined to the neighbouring literals by plain juxtaposition, so
// the argument has to begin and end with a string literal; an expression such as "a" + path + "b"
// still works. The result is a regular expression, anchored at both ends so that extra output on
// standard error fails the match.
#define EXPECT_FAILS_WITH(statement, message) \
    EXPECT_EXIT(statement, ::testing::ExitedWithCode(3), "^FAIL " message "$")

TestResult sample() {
    TestResult r;
    r.number1 = -7;
    r.text1 = "a;b\\c\r\n";
    r.text2 = "";
    r.verdict = WRONG_ANSWER;
    r.points = 1.5;
    r.count1 = std::numeric_limits<long long>::min();
    r.count2 = std::numeric_limits<long long>::max();
    r.text3 = "plain";
    r.text4 = ";;";
    r.text5 = "\\";
    r.number2 = 2147483647;
    r.text6 = "last\n";
    return r;
}

TEST(TestResultText, EscapingOfSeparatorsBackslashesAndLineEnds) {
    const std::string text = "a;b\\c\r\n";
    const std::string escaped = "a\\;b\\\\c\\n";
    EXPECT_EQ(escapeTestResultString(text), escaped);
    // The carriage return is dropped on the way out, so it does not come back.
    EXPECT_EQ(unescapeTestResultString(escaped), "a;b\\c\n");

    // A backslash that escapes nothing is kept, also at the very end.
    EXPECT_EQ(unescapeTestResultString("x\\"), "x\\");
    // Read from left to right: backslash and t form no known escape, so both stay; the next two
    // backslashes become one, and the n after them is then an ordinary letter, not a line end.
    EXPECT_EQ(unescapeTestResultString("\\t\\\\n"), "\\t\\n");
    EXPECT_EQ(unescapeTestResultString("\\\\\\;"), "\\;");
}

TEST(TestResultText, SerializesTheTwelveItemsInFieldOrder) {
    EXPECT_EQ(serializeTestResult(sample()),
              "-7;a\\;b\\\\c\\n;;WRONG_ANSWER;1.500;-9223372036854775808;9223372036854775807;plain;"
              "\\;\\;;\\\\;2147483647;last\\n");
}

TEST(TestResultText, RoundTripKeepsEveryField) {
    TestResult back = deserializeTestResult(serializeTestResult(sample()));
    TestResult want = sample();
    // The only difference a round trip makes to this sample: escaping drops the carriage return.
    want.text1 = "a;b\\c\n";
    EXPECT_EQ(back.number1, want.number1);
    EXPECT_EQ(back.text1, want.text1);
    EXPECT_EQ(back.text2, want.text2);
    EXPECT_EQ(back.verdict, want.verdict);
    EXPECT_EQ(back.points, want.points);
    EXPECT_EQ(back.count1, want.count1);
    EXPECT_EQ(back.count2, want.count2);
    EXPECT_EQ(back.text3, want.text3);
    EXPECT_EQ(back.text4, want.text4);
    EXPECT_EQ(back.text5, want.text5);
    EXPECT_EQ(back.number2, want.number2);
    EXPECT_EQ(back.text6, want.text6);
}

TEST(TestResultText, EveryVerdictNameRoundTrips) {
    // The position of each name is the numeric value of its verdict, so a change in the enum's
    // order has to be made here too.
    const char* names[] = {"SKIPPED", "OK", "WRONG_ANSWER", "RUNTIME_ERROR", "TIME_LIMIT_EXCEEDED",
                           "IDLENESS_LIMIT_EXCEEDED", "MEMORY_LIMIT_EXCEEDED", "COMPILATION_ERROR",
                           "CRASHED", "FAILED"};
    for (int v = 0; v < 10; v++) {
        EXPECT_EQ(serializeVerdict(TestResultVerdict(v)), names[v]);
        EXPECT_EQ(deserializeTestResultVerdict(names[v]), TestResultVerdict(v));
    }
}

TEST(TestResultText, PointsAndTheirAbsence) {
    EXPECT_EQ(serializePoints(2), "2.000");
    // The third decimal is rounded, not cut off, which would give -0.000.
    EXPECT_EQ(serializePoints(-0.0005), "-0.001");
    // NaN stands for "no points" and is written as an empty item. It compares unequal even to
    // itself, so these checks need std::isnan.
    EXPECT_EQ(serializePoints(std::nan("")), "");
    EXPECT_TRUE(std::isnan(deserializePoints("")));
    EXPECT_EQ(deserializePoints("2.5 and more"), 2.5);
    EXPECT_EQ(deserializePoints("  7"), 7.0);

    TestResult none;
    EXPECT_TRUE(std::isnan(none.points));
    // The text form of a default record: zero integers, empty texts, SKIPPED and no points.
    EXPECT_EQ(serializeTestResult(none), "0;;;SKIPPED;;0;0;;;;0;");
    EXPECT_TRUE(std::isnan(deserializeTestResult("0;;;OK;;0;0;;;;0;").points));
}

// Integer items are read as the standard conversions read them: blanks skipped,
// a sign allowed, text after the digits ignored.
TEST(TestResultText, IntegerItemsReadLikeTheStandardConversions) {
    TestResult r = deserializeTestResult("  +12x;;;OK;;-3 apples;\t4;;;;-0;");
    EXPECT_EQ(r.number1, 12);
    EXPECT_EQ(r.count1, -3);
    EXPECT_EQ(r.count2, 4);
    EXPECT_EQ(r.number2, 0);
}

TEST(TestResultTextDeathTest, MalformedLinesFail) {
    // 11 and 13 items; an escaped separator does not count.
    EXPECT_FAILS_WITH(deserializeTestResult("1;;;OK;;0;0;;;;0"),
                      "Invalid TestResult serialization: expected exactly 12 items");
    // Twelve unescaped separators make thirteen items, even though the last one is empty.
    EXPECT_FAILS_WITH(deserializeTestResult("1;;;OK;;0;0;;;;0;;"),
                      "Invalid TestResult serialization: expected exactly 12 items");
    // The final separator is escaped, so it belongs to the eleventh item, which would read "0;",
    // and no twelfth item begins.
    EXPECT_FAILS_WITH(deserializeTestResult("1;;;OK;;0;0;;;;0\\;"),
                      "Invalid TestResult serialization: expected exactly 12 items");
    // Verdict names have to match exactly: the blank after OK is not trimmed, unlike blanks before
    // a number.
    EXPECT_FAILS_WITH(deserializeTestResult("1;;;OK ;;0;0;;;;0;"), "Unexpected serialized TestResultVerdict");
    EXPECT_FAILS_WITH(deserializeTestResult("1;;;OK;many;0;0;;;;0;"), "Invalid serialized points");
    EXPECT_FAILS_WITH(serializeVerdict(TestResultVerdict(10)), "Unexpected verdict");
}

// What a numeric item without a number or out of its field's range reports.
TEST(TestResultTextDeathTest, IntegerItemsWithoutANumberOrOutOfRangeFail) {
    // An empty integer item is an error and does not mean zero, whereas an empty points item is
    // valid.
    EXPECT_FAILS_WITH(deserializeTestResult(";;;OK;;0;0;;;;0;"),
                      "Invalid TestResult serialization: item 1 is not an integer in range");
    // One above the largest 32-bit int. Items are numbered from 1 in the message, so number2 is
    // item 11.
    EXPECT_FAILS_WITH(deserializeTestResult("1;;;OK;;0;0;;;;2147483648;"),
                      "Invalid TestResult serialization: item 11 is not an integer in range");
    // One below the smallest 64-bit value, which the sample record shows to be still accepted.
    EXPECT_FAILS_WITH(deserializeTestResult("1;;;OK;;-9223372036854775809;0;;;;0;"),
                      "Invalid TestResult serialization: item 6 is not an integer in range");
    EXPECT_FAILS_WITH(deserializeTestResult("1;;;OK;;0;seven;;;;0;"),
                      "Invalid TestResult serialization: item 7 is not an integer in range");
}

// GoogleTest builds a new fixture object for each test, so tests do not share a temporary folder.
class ResultsFile : public ::testing::Test {
protected:
    zt::TempDir temp;
    std::string write(const std::string& name, const std::string& content) { return temp.write(name, content); }
};

TEST_F(ResultsFile, ReadsLinesInOrderAndSkipsEmptyOnes) {
    std::string file = write("results.txt", "\n1;a;;OK;2.000;0;0;;;;0;\n\n2;b\\;c;;FAILED;;0;0;;;;0;\n");
    std::vector<TestResult> results = readTestResults(file);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].number1, 1);
    EXPECT_EQ(results[0].points, 2.0);
    EXPECT_EQ(results[1].text1, "b;c");
    EXPECT_EQ(results[1].verdict, FAILED);
    EXPECT_TRUE(std::isnan(results[1].points));
}

using ResultsFileDeathTest = ResultsFile;

TEST_F(ResultsFileDeathTest, MissingFileAndBadLineFail) {
    std::string missing = temp.file("absent.txt");
    EXPECT_FAILS_WITH(readTestResults(missing), "Can't read test results file '" + missing + "'");
    // The first line is valid and the second has eleven items: one bad line fails the whole read.
    std::string bad = write("bad.txt", "1;;;OK;;0;0;;;;0;\n1;;;OK;;0;0;;;;0\n");
    EXPECT_FAILS_WITH(readTestResults(bad), "Invalid TestResult serialization: expected exactly 12 items");
}

// ---- scorer programs: result lines on standard input, the score on standard output ----

zt::RunResult runScorer(const std::string& program, const std::vector<std::string>& args,
                        const std::string& input) {
    zt::Command command;
    command.program = zt::programPath(program);
    command.args = args;
    command.input = input;
    return zt::run(command);
}

TEST(ScorerProgram, SumsThePointsOfAcceptedTests) {
    struct Case {
        std::string input;
        std::string score;
    };
    const Case cases[] = {
        // accepted with points, accepted without points (one point), rejected
        {"1;;;OK;2.500;0;0;;;;0;\n2;;;OK;;0;0;;;;0;\n3;;;WRONG_ANSWER;9.000;0;0;;;;0;\n", "3.500\n"},
        // CR LF line ends, empty lines, and a last line without its line end
        {"\r\n1;;;OK;0.25;0;0;;;;0;\r\n\r\n2;;;OK;0.25;0;0;;;;0;", "0.500\n"},
        {"", "0.000\n"},
    };
    for (const Case& c : cases) {
        // Adds the input to any failure message, since all cases share the same checks.
        SCOPED_TRACE(c.input);
        zt::RunResult r = runScorer("scorer_sum", {}, c.input);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, c.score);
        EXPECT_EQ(r.err, "");
    }
}

TEST(ScorerProgram, ScoresWithALambda) {
    // The SKIPPED record counts too and the empty line does not, hence 2.000.
    zt::RunResult r = runScorer("scorer_misuse", {"count"}, "1;;;OK;;0;0;;;;0;\n\n2;;;SKIPPED;;0;0;;;;0;\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "2.000\n");
}

TEST(ScorerProgram, BadResultLineFailsWithoutAScore) {
    // The first line alone would score a point; the thirteen items of the second must keep even
    // that partial sum from being printed.
    zt::RunResult r = runScorer("scorer_sum", {}, "1;;;OK;;0;0;;;;0;\n1;;;OK;;0;0;;;;0;;\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "FAIL Invalid TestResult serialization: expected exactly 12 items");
}

// A verdict is refused in scorer mode. The refusal closes the input; the scorer
// run at exit must then neither read it nor print a score.
TEST(ScorerProgram, QuitCallsAreRefused) {
    for (const char* mode : {"quit-in-main", "quit-in-scorer"}) {
        SCOPED_TRACE(mode);
        // The result line is valid, so a score printed at exit would show up in the output check
        // below.
        zt::RunResult r = runScorer("scorer_misuse", {mode}, "1;;;OK;;0;0;;;;0;\n");
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "FAIL Scorer should return points only. Don't use a quit function.");
    }
}

}  // namespace
