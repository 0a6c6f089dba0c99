// Black-box tests of the default output validator, run as a judge runs it. The cases
// are golden folders under tests/cases/default_validator/ (see tests/cases/README.md);
// the runs whose files are too large to keep as data are built here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/support.h"

namespace {

const std::string PROGRAM = ZELKOR_DEFAULT_VALIDATOR_BIN;

class DefaultValidatorCases : public ::testing::TestWithParam<std::string> {};

TEST_P(DefaultValidatorCases, EndsAsDesigned) {
    for (const std::string& problem :
         zt::runGoldenCase(PROGRAM, zt::sourcePath("tests/cases/default_validator/" + GetParam())))
        ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultValidatorCases,
                         ::testing::ValuesIn(zt::goldenCases(zt::sourcePath("tests/cases/default_validator"))),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Tokens longer than the read blocks (1 MiB) are compared as they stream by.
TEST(DefaultValidatorLarge, TokensLongerThanABlock) {
    const std::string big(3 << 20, 'x');
    zt::JudgeResult same = zt::runAsJudge(PROGRAM, "", "a " + big + " b\n", "A " + big + "\nB");
    EXPECT_EQ(same.run.exitCode, 42) << same.run.describe();
    EXPECT_EQ(same.message, "3 token(s)");

    zt::JudgeResult last = zt::runAsJudge(PROGRAM, "", big + "\n", big.substr(1) + "y\n");
    EXPECT_EQ(last.run.exitCode, 43) << last.run.describe();
    EXPECT_EQ(last.message, "token 1 (line 1 of the output, line 1 of the answer): expected '" +
                                std::string(30, 'x') + "..." + std::string(31, 'x') + "', found '" +
                                std::string(30, 'x') + "..." + std::string(30, 'x') + "y'");

    // One side long, the other short: neither prefix matches as a whole token.
    zt::JudgeResult shorter = zt::runAsJudge(PROGRAM, "", big + "\n", "xx\n");
    EXPECT_EQ(shorter.run.exitCode, 43) << shorter.run.describe();
    EXPECT_EQ(shorter.message, "token 1 (line 1 of the output, line 1 of the answer): expected '" +
                                   std::string(30, 'x') + "..." + std::string(31, 'x') + "', found 'xx'");
}

// Beyond the library's designed file-size limit of 128 MiB, for the answer and for the
// output, given as a file and as a pipe.
TEST(DefaultValidatorLarge, FilesBeyondTheDesignedSizeLimit) {
    std::string content = "1" + std::string((128 << 20) + 10, ' ') + "2\n";
    zt::TempDir dir;
    dir.write("input.txt", "");
    dir.write("answer.txt", content);
    dir.write("output.txt", content);
    dir.mkdir("fb");
    zt::Command command;
    command.program = PROGRAM;
    command.args = {"input.txt", "answer.txt", "fb"};
    command.workDir = dir.path();
    command.inputFile = dir.file("output.txt");
    // 256 MiB of white space: minutes in a sanitizer build on a busy two-core machine.
    command.timeoutSeconds = 600;
    zt::RunResult fromFile = zt::run(command);
    EXPECT_EQ(fromFile.exitCode, 42) << fromFile.describe();
    EXPECT_EQ(dir.read("fb/judgemessage.txt"), "2 token(s)");

    command.inputFile.clear();
    command.input = "1 2";
    zt::RunResult piped = zt::run(command);
    EXPECT_EQ(piped.exitCode, 42) << piped.describe();
    EXPECT_EQ(dir.read("fb/judgemessage.txt"), "2 token(s)");
}

// The first bytes of the output are not taken by the library's look for a byte-order
// mark, whatever they are; one mark at the start of either file is skipped.
TEST(DefaultValidatorLarge, FirstBytesOfTheOutputCount) {
    struct Case {
        std::string answer, output;
        int exitCode;
    };
    const Case cases[] = {
        {"\xef\xbb\n", "\xef\xbb\n", 42},      // a partial mark is a token
        {"\xef\xbb\xbfx\n", "x\n", 42},         // the answer's mark is skipped too
        {"\xef\xbb\xbfx\n", "\xef\xbb\xbfx\n", 42},
        {"x\n", "\xef\xbb\xbf\xef\xbb\xbfx\n", 43},  // but only one
        {"1\n", "1\n", 42},
        {"12\n", "1\n", 43},
    };
    for (const Case& c : cases) {
        zt::JudgeResult r = zt::runAsJudge(PROGRAM, "", c.answer, c.output);
        EXPECT_EQ(r.run.exitCode, c.exitCode) << ::testing::PrintToString(c.output) << " " << r.message;
    }
}

}  // namespace
