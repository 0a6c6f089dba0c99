// Black-box tests of the 'Florrim' checker, run as a judge runs it.
//
// The picture rules are golden cases under tests/cases/florrim/ (one folder per
// run, see tests/cases/README.md); the few runs whose output is too large to keep
// as data are built here. The reference solution of the bundled sample must be
// accepted on every pair of colours.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/support.h"

namespace {

const char* const COLOURS[] = {"RED", "ORANGE", "YELLOW", "GREEN", "BLUE", "VIOLET"};

class PictureCases : public ::testing::TestWithParam<std::string> {};

TEST_P(PictureCases, EndsAsDesigned) {
    for (const std::string& problem :
         zt::runGoldenCase(zt::checkerPath(), zt::sourcePath("tests/cases/florrim/" + GetParam())))
        ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Florrim, PictureCases,
                         ::testing::ValuesIn(zt::goldenCases(zt::sourcePath("tests/cases/florrim"))),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The checker keeps at most 101 characters of a line, so a longer line must still be
// reported with its full length, counted past what was kept.
TEST(LargeOutput, LongLineWithoutLineEndIsCountedWhole) {
    zt::JudgeResult r = zt::runAsJudge(zt::checkerPath(), "RED\nBLUE\n", "", std::string(3000000, 'A'));
    EXPECT_EQ(r.run.exitCode, 43) << r.run.describe();
    EXPECT_EQ(r.message, "Output has a too long line (3000000 chars, max 100 allowed)");
}

TEST(LargeOutput, LongLineAfterShortOnesIsCountedWhole) {
    std::string output = "AAA.BLUE.AAA\nA.A......A.A\n" + std::string(2500000, '.') + "\nAAA......AAA\n";
    zt::JudgeResult r = zt::runAsJudge(zt::checkerPath(), "RED\nBLUE\n", "", output);
    EXPECT_EQ(r.run.exitCode, 43) << r.run.describe();
    EXPECT_EQ(r.message, "Output has a too long line (2500000 chars, max 100 allowed)");
}

TEST(LargeOutput, ReadingStopsAtTheHundredAndFirstLine) {
    std::string output;
    for (int i = 0; i < 100; ++i) output += "AAA\n";
    output += std::string(4000000, '\n');
    zt::JudgeResult r = zt::runAsJudge(zt::checkerPath(), "RED\nBLUE\n", "", output);
    EXPECT_EQ(r.run.exitCode, 43) << r.run.describe();
    EXPECT_EQ(r.message, "Output has way too many lines (>100, max 10 allowed)");
}

// Every ordered pair (first colour, second colour).
std::vector<std::pair<std::string, std::string>> colourPairs() {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* first : COLOURS)
        for (const char* second : COLOURS) pairs.emplace_back(first, second);
    return pairs;
}

class ReferenceSolution : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(ReferenceSolution, IsAccepted) {
    const std::string input = GetParam().first + "\n" + GetParam().second + "\n";
    zt::Command solve;
    solve.program = ZELKOR_FLORRIM_REFERENCE;
    solve.input = input;
    zt::RunResult picture = zt::run(solve);
    ASSERT_EQ(picture.exitCode, 0) << picture.describe();

    zt::JudgeResult r = zt::runAsJudge(zt::checkerPath(), input, "", picture.out);
    EXPECT_EQ(r.run.exitCode, 42) << r.run.describe() << "\npicture:\n" << picture.out;
    EXPECT_EQ(r.message, "Both colours found") << "picture:\n" << picture.out;
}

INSTANTIATE_TEST_SUITE_P(AllColourPairs, ReferenceSolution, ::testing::ValuesIn(colourPairs()),
                         [](const ::testing::TestParamInfo<std::pair<std::string, std::string>>& info) {
                             return info.param.first + "_" + info.param.second;
                         });

// Problem setters build the checker with one compiler call, without CMake.
TEST(OneCommandBuild, CheckerBuildsAndJudges) {
    zt::TempDir dir;
    const std::string program = dir.file("checker");
    zt::RunResult build = zt::buildWithOneCommand({zt::sourcePath("checker/main.cpp")}, program);
    ASSERT_EQ(build.exitCode, 0) << build.describe();

    zt::JudgeResult r =
        zt::runAsJudge(program, "RED\nBLUE\n", "", "AAA.BLUE.AAA\nA.A......A.A\nAAA......AAA\n");
    EXPECT_EQ(r.run.exitCode, 42) << r.run.describe();
    EXPECT_EQ(r.message, "Both colours found");
}

}  // namespace
