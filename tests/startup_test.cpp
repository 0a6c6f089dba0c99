// Checker start-up: the precondition check, registration under the judge's
// convention, the help, and the run-end guard as a judge meets it. The judge-style
// runs of the checker are golden cases under tests/cases/checker/ (one folder per
// case, see tests/cases/README.md).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unistd.h>
#include <limits>
#include <string>
#include <vector>

#include "support/support.h"
#include "zelkor/zelkor.h"

using std::string;

namespace {

double fromBits(uint64_t bits) {
    double r;
    std::memcpy(&r, &bits, sizeof r);
    return r;
}

uint64_t bitsOf(double r) {
    uint64_t bits;
    std::memcpy(&bits, &r, sizeof bits);
    return bits;
}

const string REGISTER_MESSAGE =
    "Call register-function in the first line of the main (registerZelkorCmd or other similar)";

}  // namespace

TEST(NaNHelpers, ClassifyAtRunTime) {
    EXPECT_EQ(bitsOf(__zelkor_nan()), 0x7FF8000000000000ULL);
    struct Row {
        double value;
        bool nan, prelim, infinite;
    };
    const std::vector<Row> rows = {
        {__zelkor_nan(), true, true, false},
        {fromBits(0xFFF8000000000000ULL), true, true, false},
        {fromBits(0x7FF8000000000123ULL), true, true, false},  // a payload NaN
        {fromBits(0x7FF0000000000001ULL), true, true, false},  // a signalling NaN
        {0.0, false, false, false},
        {1.0, false, false, false},
        {-1.0, false, false, false},
        {1e300, false, false, false},
        {-1e300, false, false, false},
        {1e301, false, false, true},
        {-1e301, false, false, true},
        {std::numeric_limits<double>::infinity(), false, false, true},
        {-std::numeric_limits<double>::infinity(), false, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(bitsOf(r.value));
        EXPECT_EQ(__zelkor_isNaN(r.value), r.nan);
        EXPECT_EQ(__zelkor_prelimIsNaN(r.value), r.prelim);
        EXPECT_EQ(__zelkor_isInfinite(r.value), r.infinite);
    }
}

TEST(Preconditions, PassInANormalBuild) {
    EXPECT_EXIT(
        {
            __zelkor_ensuresPreconditions();
            exit(0);
        },
        ::testing::ExitedWithCode(0), ::testing::Eq(""));
}

TEST(Names, SetNameFormatsThroughTheSharedBuffer) {
    setName("Checker for '%s' #%d", "Florrim", 2);
    EXPECT_EQ(checkerName, "Checker for 'Florrim' #2");
    EXPECT_EQ(__zelkor_format_buffer_usage_count, 0);
    setName("untitled checker");
}

TEST(Names, FileInADirectory) {
    const std::vector<std::pair<string, string>> rows = {
        {"fb", "fb/judgemessage.txt"},
        {"fb/", "fb/judgemessage.txt"},
        {"/", "/judgemessage.txt"},
        {"a//", "a//judgemessage.txt"},
        // An empty directory means the current one; it never becomes the root.
        {"", "judgemessage.txt"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(make_new_file_in_a_dir(r.first, "judgemessage.txt"), r.second) << r.first;
}

TEST(Registration, TestsetAndGroupAnywhere) {
    std::vector<string> args = {"prog", "--group", "", "in", "--testset", "pre", "ans", "fb", "--testset", "main"};
    std::vector<char*> argv;
    for (string& a : args)
        argv.push_back(&a[0]);
    __zelkor_set_testset_and_group((int)argv.size(), argv.data());
    EXPECT_EQ(getTestset(), "main");  // the last one wins
    EXPECT_EQ(getGroup(), "");
    __zelkor_testset.clear();
}

TEST(Registration, VariadicForm) {
    zt::TempDir dir;
    string input = dir.write("input.txt", "RED\nBLUE\n");
    string answer = dir.write("answer.txt", "");
    string fb = dir.mkdir("fb");
    EXPECT_EXIT(
        {
            if (freopen("/dev/null", "rb", stdin) == nullptr)
                _exit(99);
            registerZelkor(3, input.c_str(), answer.c_str(), fb.c_str());
            quitf(_ok, "%s", inf.readLine().c_str());
        },
        ::testing::ExitedWithCode(42), ::testing::Eq(""));
    EXPECT_EQ(dir.read("fb/judgemessage.txt"), "RED");
    const string usage =
        "FAIL Program must be run with the following arguments: <input-file> <output-file> <answer-file> "
        "[<report-file> [<-appes>]]";
    EXPECT_EXIT(registerZelkor(2, "a", "b"), ::testing::ExitedWithCode(3), ::testing::Eq(usage));
    EXPECT_EXIT(registerZelkor(6, "a", "b", "c", "d", "e", "f"), ::testing::ExitedWithCode(3), ::testing::Eq(usage));
}

// ---------------------------------------------------------------- the checker as a judge runs it

class JudgeCases : public ::testing::TestWithParam<string> {};

TEST_P(JudgeCases, MatchesTheGoldenOutcome) {
    for (const string& problem : zt::runGoldenCase(zt::checkerPath(), zt::sourcePath("tests/cases/checker/" + GetParam())))
        ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Checker, JudgeCases, ::testing::ValuesIn(zt::goldenCases(zt::sourcePath("tests/cases/checker"))),
                         [](const ::testing::TestParamInfo<string>& info) { return info.param; });

TEST(JudgeRuns, EmptyArgumentVector) {
    zt::Command command;
    command.program = zt::checkerPath();
    command.emptyArgv = true;
    zt::RunResult r = zt::run(command);
    EXPECT_EQ(r.exitCode, 3) << r.describe();
    EXPECT_EQ(r.err.rfind("FAIL Program must be run with the following arguments: ", 0), 0u) << r.err;
}

TEST(JudgeRuns, OversizedInputFileIsTheJurysFault) {
    zt::TempDir dir;
    dir.write("input.txt", "");
    // A sparse file: its size is what counts, not its bytes.
    ASSERT_EQ(truncate(dir.file("input.txt").c_str(), 134217729), 0);
    dir.write("answer.txt", "");
    dir.mkdir("fb");
    zt::Command command;
    command.program = zt::checkerPath();
    command.args = {"input.txt", "answer.txt", "fb"};
    command.workDir = dir.path();
    zt::RunResult r = zt::run(command);
    EXPECT_EQ(r.exitCode, 3) << r.describe();
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.read("fb/judgemessage.txt"), "File size exceeds 134217728 bytes, size is 134217729 (input.txt)");
}

TEST(JudgeRuns, ByteOrderMarkOfTheOutputIsSkipped) {
    const std::vector<std::pair<string, string>> rows = {
        {"\xEF\xBB\xBF" "abc\n", "abc"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "abc\n", "\xEF\xBB\xBF" "abc"},  // only one mark
        {"\xEF\xBBx\n", "\xEF\xBBx"},                               // not a whole mark
        {"abc\xEF\xBB\xBF\n", "abc\xEF\xBB\xBF"},                      // only at the start
    };
    for (const auto& r : rows) {
        zt::JudgeResult j = zt::runAsJudge(zt::programPath("first_output_line"), "", "", r.first);
        EXPECT_EQ(j.run.exitCode, 43) << j.run.describe();
        EXPECT_EQ(j.message, r.second);
    }
}

// ---------------------------------------------------------------- the run-end guard

TEST(RunEndGuard, CheckerWithoutAVerdict) {
    // Output written before the guard's report still reaches its file.
    zt::JudgeResult j = zt::runAsJudge(zt::programPath("guard_no_verdict"), "in", "ans", "out");
    EXPECT_EQ(j.run.exitCode, 3) << j.run.describe();
    EXPECT_EQ(j.message, "Checker must end with quit or quitf call.");
    EXPECT_EQ(j.run.out, "partial output");
    EXPECT_EQ(j.run.err, "");
}

TEST(RunEndGuard, DisabledGuardKeepsMainsExitCode) {
    zt::JudgeResult j = zt::runAsJudge(zt::programPath("guard_disabled"), "in", "ans", "out");
    EXPECT_EQ(j.run.exitCode, 5) << j.run.describe();
    EXPECT_FALSE(j.hasMessage);
    EXPECT_EQ(j.run.err, "");
}

TEST(RunEndGuard, UnregisteredProgram) {
    zt::Command command;
    command.program = zt::programPath("guard_unregistered");
    zt::RunResult r = zt::run(command);
    EXPECT_EQ(r.exitCode, 3) << r.describe();
    EXPECT_EQ(r.err, "FAIL " + REGISTER_MESSAGE);
}

// ---------------------------------------------------------------- the one-command build

// The library is built whole for each of these, so they use -O0: the point is the
// command's form and the program's behaviour, not the optimiser, and -O2 of every
// source three times over would dominate the test time.
TEST(OneCommandBuild, AnyFileOrderGivesTheSameProgram) {
    zt::TempDir dir;
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "library sources in reverse order" : "library sources in order");
        zt::BuildOptions options;
        options.optimisation = "-O0";
        options.reverseLibraryOrder = reverse;
        string binary = dir.file(reverse ? "reversed" : "ordered");
        zt::RunResult build =
            zt::buildWithOneCommand({zt::sourcePath("tests/programs/guard_no_verdict.cpp")}, binary, options);
        ASSERT_EQ(build.exitCode, 0) << build.describe();
        // The guard is in the program although nothing in main refers to it.
        zt::JudgeResult j = zt::runAsJudge(binary, "in", "ans", "out");
        EXPECT_EQ(j.run.exitCode, 3) << j.run.describe();
        EXPECT_EQ(j.message, "Checker must end with quit or quitf call.");
        EXPECT_EQ(j.run.out, "partial output");
        j = zt::runAsJudge(binary, "in", "ans", "out", {"--help"});
        EXPECT_EQ(j.run.exitCode, 3) << j.run.describe();
        EXPECT_NE(j.run.err.find("Checker name: \"checker without a verdict\"\n"), string::npos) << j.run.err;
    }
}

// Some compilers evaluate the NaN comparisons exactly without optimisation, in spite
// of the flag; the build is stopped all the same, with either compiler.
TEST(OneCommandBuild, FastMathBuildStopsAtStartUpWithEitherCompiler) {
    for (const char* compiler : {"g++", "clang++"}) {
        SCOPED_TRACE(compiler);
        if (zt::findOnPath(compiler).empty())
            continue;
        zt::TempDir dir;
        zt::BuildOptions options;
        options.compiler = compiler;
        options.optimisation = "-O0";
        options.extraFlags = {"-ffast-math"};
        zt::RunResult build = zt::buildWithOneCommand({zt::sourcePath("tests/programs/guard_no_verdict.cpp")},
                                                      dir.file("fast"), options);
        ASSERT_EQ(build.exitCode, 0) << build.describe();
        zt::JudgeResult j = zt::runAsJudge(dir.file("fast"), "in", "ans", "out");
        EXPECT_EQ(j.run.exitCode, 3) << j.run.describe();
        EXPECT_EQ(j.run.err,
                  "FAIL Function __zelkor_isNaN is not working correctly: possible reason is '-ffast-math'FAIL " +
                      REGISTER_MESSAGE);
    }
}

TEST(OneCommandBuild, FastMathBuildStopsAtStartUp) {
    zt::TempDir dir;
    zt::BuildOptions options;
    options.optimisation = "-O0";
    options.extraFlags = {"-ffast-math"};
    zt::RunResult build =
        zt::buildWithOneCommand({zt::sourcePath("tests/programs/guard_no_verdict.cpp")}, dir.file("fast"), options);
    ASSERT_EQ(build.exitCode, 0) << build.describe();
    zt::JudgeResult j = zt::runAsJudge(dir.file("fast"), "in", "ans", "out");
    EXPECT_EQ(j.run.exitCode, 3) << j.run.describe();
    // The check runs before registration: no result file yet, and the guard adds its own report.
    EXPECT_EQ(j.run.err,
              "FAIL Function __zelkor_isNaN is not working correctly: possible reason is '-ffast-math'FAIL " +
                  REGISTER_MESSAGE);
    EXPECT_FALSE(j.hasMessage);
    EXPECT_EQ(j.run.out, "");
}
