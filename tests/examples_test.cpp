// The example programs a problem setter copies: each does what its comment says.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/support.h"

namespace {

// One run of the token checker: the judge's answer, the contestant's output, and the exit code and
// judge message they must lead to. In the rows below, 42 means accepted and 43 means wrong.
struct Judged {
    const char* what;
    const char* answer;
    const char* output;
    int exitCode;
    const char* message;
};

// GoogleTest finds this function by the type of its argument and prints the case name in reports;
// otherwise it would fall back to dumping the bytes of the struct.
void PrintTo(const Judged& c, std::ostream* os) { *os << c.what; }

class TokensChecker : public ::testing::TestWithParam<Judged> {};

TEST_P(TokensChecker, Judges) {
    const Judged& c = GetParam();
    zt::JudgeResult r = zt::runAsJudge(zt::programPath("example_tokens"), "input\n", c.answer, c.output);
    EXPECT_EQ(r.run.exitCode, c.exitCode) << r.run.describe();
    EXPECT_EQ(r.message, c.message);
}

// A number passes when either error is small: 1000000.9 is off by 0.9 but only by 9e-7 relative to
// the answer. For 1.5001 both errors, 0.0001 and about 6.7e-05, are too large. The answer's token
// decides how the output is read: "two" against 2 is a malformed number, while "yes" against "no"
// is a differing word.
const Judged TOKENS[] = {
    {"same_tokens_other_spacing", "3 1.5 hello\n", "3\n\n  1.5\thello", 42, "3 token(s)"},
    {"within_absolute_tolerance", "0.1\n", "0.1000009\n", 42, "1 token(s)"},
    {"within_relative_tolerance", "1000000\n", "1000000.9\n", 42, "1 token(s)"},
    {"number_too_far", "1 1.5\n", "1 1.5001\n", 43, "token 2: expected 1.5, found 1.5001, absolute error 0.0001, relative error 6.66667e-05"},
    {"word_differs", "yes no\n", "yes yes\n", 43, "token 2: expected 'no', found 'yes'"},
    {"number_expected", "2\n", "two\n", 43, "Expected double, but \"two\" found"},
    {"output_too_short", "1 2\n", "1\n", 43, "Unexpected end of file - token expected"},
    {"output_too_long", "1\n", "1 2\n", 43, "Extra information in the output file"},
    {"nan_is_not_a_number", "1\n", "nan\n", 43, "Expected double, but \"nan\" found"},
};

// The case names become part of the test names, so they may hold only letters, digits and
// underscores and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Cases, TokensChecker, ::testing::ValuesIn(TOKENS),
                         [](const ::testing::TestParamInfo<Judged>& info) { return std::string(info.param.what); });

// One run of the strict validator. The error text is compared as a whole, and the overview field
// counts only for accepted input.
struct Validated {
    const char* what;
    const char* input;
    int exitCode;
    const char* err;
    const char* overview;  // the test overview log, when accepted
};

void PrintTo(const Validated& c, std::ostream* os) { *os << c.what; }

class StrictValidator : public ::testing::TestWithParam<Validated> {};

TEST_P(StrictValidator, Validates) {
    const Validated& c = GetParam();
    zt::TempDir dir;
    zt::Command command;
    command.program = zt::programPath("example_strict");
    // The log name is relative, so the file appears in the temporary working directory of this
    // case and cannot be mixed up with that of another.
    command.args = {"--testOverviewLogFileName", "overview.log"};
    command.input = c.input;
    command.workDir = dir.path();
    zt::RunResult r = zt::run(command);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.describe();
    EXPECT_EQ(r.err, c.err);
    // A rejected input must leave no log behind, which is checked by the file's absence rather
    // than by its content.
    if (c.exitCode == 0)
        EXPECT_EQ(dir.read("overview.log"), c.overview);
    else
        EXPECT_FALSE(dir.exists("overview.log"));
}

// An input is a line with n and k, a line with n values, and a word. The upper bound of k is n
// itself, so "2 3" violates [1, 2] and "2 2" counts as hitting the maximum. The log lists a, k, n
// by name, not in reading order.
const Validated STRICT[] = {
    {"valid", "3 1\n5 1 1000000000\nabc\n", 0, "",
     "\"a\": min-value-hit max-value-hit\n\"k\": min-value-hit\n\"n\":\nfeature \"all-equal\":\nfeature \"sorted\":\n"},
    {"sorted_and_equal", "2 2\n7 7\nz\n", 0, "",
     "\"a\":\n\"k\": max-value-hit\n\"n\":\nfeature \"all-equal\": hit\nfeature \"sorted\": hit\n"},
    {"k_above_n", "2 3\n1 2\nab\n", 3,
     "FAIL Integer parameter [name=k] equals to 3, violates the range [1, 2] (stdin, line 1)", ""},
    {"two_spaces", "2 1\n1  2\nab\n", 3, "FAIL Unexpected white-space - token expected (stdin, line 2)", ""},
    {"crlf", "1 1\r\n1\r\nab\r\n", 3, "FAIL Expected EOLN (stdin, line 1)", ""},
    {"name_with_digit", "1 1\n1\nab1\n", 3,
     "FAIL Token parameter [name=name] equals to \"ab1\", doesn't correspond to pattern \"[a-z]{1,10}\" "
     "(stdin, line 3)",
     ""},
    {"after_the_end", "1 1\n1\nab\n\n", 3, "FAIL Expected EOF (stdin, line 4)", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, StrictValidator, ::testing::ValuesIn(STRICT),
                         [](const ::testing::TestParamInfo<Validated>& info) { return std::string(info.param.what); });

// The graph generator: its whole output pinned (tests/draws_reference.py), and a larger
// network that is connected and simple.
TEST(GraphGenerator, Output) {
    // The arguments also seed the generator, so changing one of them changes the whole pinned
    // output and not only the part it controls.
    zt::Command small;
    small.program = zt::programPath("example_graph");
    small.args = {"-n", "5", "-m", "6", "-maxw", "9"};
    zt::RunResult r = zt::run(small);
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_EQ(r.out, "5 6\n1 4 5\n2 1 6\n1 3 4\n3 2 5\n5 1 1\n4 5 2\n");

    zt::Command large;
    large.program = zt::programPath("example_graph");
    large.args = {"-n", "1000", "-m", "3000", "-maxw", "7"};
    zt::RunResult big = zt::run(large);
    ASSERT_EQ(big.exitCode, 0) << big.describe();
    std::istringstream in(big.out);
    int n = 0, m = 0;
    in >> n >> m;
    EXPECT_EQ(n, 1000);
    EXPECT_EQ(m, 3000);
    // Roads are stored with the smaller end first, so "1 4" and "4 1" count as the same road and a
    // repeat in either direction is caught.
    std::set<std::pair<int, int>> roads;
    std::vector<int> root(1001);
    for (int v = 0; v <= 1000; v++)
        root[v] = v;
    // Finds the representative of a group of connected nodes and shortens the path on the way
    // back. It is a std::function because a lambda cannot call itself by name.
    std::function<int(int)> find = [&](int v) { return root[v] == v ? v : root[v] = find(root[v]); };
    // Starts with every node on its own. A road between two groups merges them and lowers the
    // count by one, so 1 at the end means the network is connected.
    int parts = n;
    for (int i = 0; i < m; i++) {
        // The zeros matter when the output is too short: a failed read leaves them in place, and
        // the range check below then reports the line.
        int u = 0, v = 0;
        long long w = 0;
        in >> u >> v >> w;
        EXPECT_TRUE(u >= 1 && u <= n && v >= 1 && v <= n && u != v && w >= 1 && w <= 7) << u << " " << v << " " << w;
        EXPECT_TRUE(roads.insert(std::minmax(u, v)).second) << "repeated road " << u << " " << v;
        if (find(u) != find(v)) {
            root[find(u)] = find(v);
            parts--;
        }
    }
    EXPECT_EQ(parts, 1);
    EXPECT_EQ(zt::run(large).out, big.out);
}

}  // namespace
