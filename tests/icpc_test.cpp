// The ICPC convention, opt-in: each program of tests/programs/icpc_*.cpp is built
// twice, with the opt-in and without it (prog_*_plain), and every row of the tables
// below runs both on the same arguments and input. The plain build must behave as
// designed; the opted-in one as the convention says, with the same message bytes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/support.h"
#include "zelkor/zelkor.h"

namespace {

// Everything one program run leaves behind: the process result and the three files the tests look
// at. Each file has a flag beside its text, so a file that was never written can be told from one
// written with nothing in it; when the flag is false, the text stays empty. runIn fills it, and
// the table tests compare one Outcome from the opted-in build with one from the plain build.
struct Outcome {
    zt::RunResult result;
    bool hasMessage = false;
    std::string message;
    bool hasTeamMessage = false;
    std::string teamMessage;
    bool hasLog = false;
    std::string log;
};

// Each call works in a directory of its own, so the two builds of a program cannot see each
// other's logs or messages. The feedback directory is made beforehand, and the relative names in
// the arguments ("input.txt", "fb", "log.txt") resolve because the program runs with that
// directory as its working directory. The files are copied into strings while the local directory
// object still exists.
Outcome runIn(const std::string& program, const std::vector<std::string>& args, const std::string& input,
          const std::vector<std::pair<std::string, std::string>>& files) {
    zt::TempDir dir;
    dir.mkdir("fb");
    for (const auto& file : files)
        dir.write(file.first, file.second);
    zt::Command command;
    command.program = zt::programPath(program);
    command.args = args;
    command.input = input;
    command.workDir = dir.path();
    Outcome run;
    run.result = zt::run(command);
    // The assignment inside the condition is intended: it records whether the file exists and
    // guards the read, so an absent file is never opened.
    if ((run.hasMessage = dir.exists("fb/judgemessage.txt")))
        run.message = dir.read("fb/judgemessage.txt");
    if ((run.hasTeamMessage = dir.exists("fb/teammessage.txt")))
        run.teamMessage = dir.read("fb/teammessage.txt");
    if ((run.hasLog = dir.exists("log.txt")))
        run.log = dir.read("log.txt");
    return run;
}

// ---------------------------------------------------------------- validator

struct ValidatorRow {
    const char* name;
    std::string input;
    std::vector<std::string> extraArgs;  // after "--testOverviewLogFileName log.txt"
    // The two exit codes differ only where the input itself is judged: "5\n" gives 42 against 0,
    // and "11\n" gives 43 against 3. A fault of the program, such as "8\n", is 3 in both builds,
    // and a code the program returns by itself, such as 5 for "2\n", passes through unchanged.
    int icpcExit;
    int plainExit;
    bool icpcReports;   // the overview log is written
    bool plainReports;
    std::string icpcOut;    // what the program prints of its judge flags (none when registration fails)
};

// The number in the input selects the path taken in the validator program, so changing an input
// changes what its row tests.
const std::vector<ValidatorRow> validatorRows = {
    {"valid", "5\n", {}, 42, 0, true, true, "flags  max=none\n"},
    {"valid_with_judge_flags", "5\n", {"max", "7", "strict"}, 42, 0, true, true, "flags [max][7][strict] max=7\n"},
    {"value_out_of_range", "11\n", {}, 43, 3, false, false, "flags  max=none\n"},
    {"no_line_end", "5", {}, 43, 3, false, false, "flags  max=none\n"},
    {"empty_input", "", {}, 43, 3, false, false, "flags  max=none\n"},
    {"rejected_by_own_check", "4\n", {}, 43, 3, false, false, "flags  max=none\n"},
    {"ok_verdict_is_a_designed_failure", "6\n", {}, 43, 3, false, false, "flags  max=none\n"},
    {"returns_without_readEof", "8\n", {}, 3, 3, false, false, "flags  max=none\n"},
    {"library_fault_undeclared_feature", "9\n", {}, 3, 3, false, false, "flags  max=none\n"},
    {"returns_its_own_code", "2\n", {}, 5, 5, true, true, "flags  max=none\n"},
    {"command_line_fault", "5\n", {"--testCase"}, 3, 3, false, false, ""},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type. Failures then show the row's name instead of a dump of its bytes.
void PrintTo(const ValidatorRow& row, std::ostream* os) { *os << row.name; }

class IcpcValidator : public ::testing::TestWithParam<ValidatorRow> {};

TEST_P(IcpcValidator, ExitCodesAndReportsWithAndWithoutTheOptIn) {
    const ValidatorRow& row = GetParam();
    std::vector<std::string> args = {"--testOverviewLogFileName", "log.txt"};
    // The extra arguments go last. In the command_line_fault row this leaves "--testCase" at the
    // end of the line with no value after it.
    args.insert(args.end(), row.extraArgs.begin(), row.extraArgs.end());
    Outcome icpc = runIn("icpc_validator", args, row.input, {});
    Outcome plain = runIn("icpc_validator_plain", args, row.input, {});

    EXPECT_EQ(icpc.result.exitCode, row.icpcExit) << icpc.result.describe();
    EXPECT_EQ(plain.result.exitCode, row.plainExit) << plain.result.describe();
    // The message is the designed one, on standard error, either way.
    EXPECT_EQ(icpc.result.err, plain.result.err);
    EXPECT_EQ(icpc.hasLog, row.icpcReports);
    EXPECT_EQ(plain.hasLog, row.plainReports);
    // The logs are compared only when both exist; a missing one has already been reported by the
    // two checks above.
    if (icpc.hasLog && plain.hasLog) {
        EXPECT_EQ(icpc.log, plain.log);
    }
    // One literal serves every accepted row because they all feed the odd number 5. An accepted
    // row with another input may need its own expected log.
    if (row.icpcExit == 42) {
        EXPECT_EQ(icpc.log, "\"n\":\nfeature \"odd\": hit\n");
    }
    EXPECT_EQ(icpc.result.out, row.icpcOut);
    // The plain build does not pick up judge flags: given "max 7 strict" it still prints
    // "max=none" where the opted-in build prints "max=7". An empty icpcOut marks a run that fails
    // before printing, and then the plain build must print nothing either.
    EXPECT_EQ(plain.result.out, row.icpcOut.empty() ? "" : "flags  max=none\n");
}

// The row name becomes part of the test name, so names must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, IcpcValidator, ::testing::ValuesIn(validatorRows),
                         [](const ::testing::TestParamInfo<ValidatorRow>& info) { return info.param.name; });

TEST(IcpcValidatorMessages, RejectionAndProgramFaultAreTellableApart) {
    Outcome rejected = runIn("icpc_validator", {}, "11\n", {});
    EXPECT_EQ(rejected.result.exitCode, 43);
    EXPECT_EQ(rejected.result.err, "FAIL Integer parameter [name=n] equals to 11, violates the range [1, 10] (stdin, line 1)");
    Outcome fault = runIn("icpc_validator", {}, "8\n", {});
    EXPECT_EQ(fault.result.exitCode, 3);
    EXPECT_EQ(fault.result.err, "FAIL Validator must end with readEof call.");
    // The input is valid here, so the exit code 3 comes from the flag alone: "max" is the last
    // argument and has no value.
    Outcome badFlag = runIn("icpc_validator", {"max"}, "5\n", {});
    EXPECT_EQ(badFlag.result.exitCode, 3);
    EXPECT_EQ(badFlag.result.err, "FAIL Judge flag 'max' must be followed by a value");
}

// ---------------------------------------------------------------- checker

struct CheckerRow {
    const char* name;
    std::vector<std::string> flags;  // after "input.txt answer.txt fb"
    std::string output;
    int exitCode;                    // the same with and without the opt-in
    std::string icpcMessage;         // fb/judgemessage.txt with the opt-in
    std::string icpcTeamMessage;     // fb/teammessage.txt with the opt-in, empty: none
    std::string plainMessage;        // without it; empty: no file, the verdict on stderr
    // Each row fills either this or plainMessage. With three arguments the plain build writes the
    // bare message to the file; with flags after them it writes to stderr, with the verdict in
    // front, as in "ok 3; ...".
    std::string plainStderr;
};

// The expected answer is 3 in every row, so the output alone decides the verdict and the flags
// only change the text. In the_last_pair_wins, float_tolerance is given as 1 and then 2, and the
// tolerance reported is 2.
const std::vector<CheckerRow> checkerRows = {
    {"zero_flags", {}, "3\n", 42, "3; flags  tolerance -", "", "3; flags  tolerance -", ""},
    {"two_flags",
     {"case_sensitive", "space_change_sensitive"},
     "3\n",
     42,
     "3; flags [case_sensitive][space_change_sensitive] tolerance -",
     "",
     "",
     "ok 3; flags  tolerance -"},
    {"four_flags",
     {"float_tolerance", "1e-6", "case_sensitive", "x"},
     "3",
     42,
     "3; flags [float_tolerance][1e-6][case_sensitive][x] tolerance 1e-6",
     "",
     "",
     "ok 3; flags  tolerance -"},
    {"the_last_pair_wins",
     {"float_tolerance", "1", "float_tolerance", "2"},
     "3",
     42,
     "3; flags [float_tolerance][1][float_tolerance][2] tolerance 2",
     "",
     "",
     "ok 3; flags  tolerance -"},
    {"wrong_answer_zero_flags",
     {},
     "4\n",
     43,
     "expected 3, found 4; flags  tolerance -",
     "Your answer is not the expected one.\nYou wrote 4.\n",
     "expected 3, found 4; flags  tolerance -",
     ""},
    {"wrong_answer_two_flags",
     {"case_sensitive", "space_change_sensitive"},
     "4\n",
     43,
     "expected 3, found 4; flags [case_sensitive][space_change_sensitive] tolerance -",
     "Your answer is not the expected one.\nYou wrote 4.\n",
     "",
     "wrong answer expected 3, found 4; flags  tolerance -"},
    {"extra_output_still_checked", {"case_sensitive", "x"}, "3 4\n", 43, "Extra information in the output file", "",
     "", "wrong output format Extra information in the output file"},
};

void PrintTo(const CheckerRow& row, std::ostream* os) { *os << row.name; }

class IcpcChecker : public ::testing::TestWithParam<CheckerRow> {};

TEST_P(IcpcChecker, FlagsAfterTheFeedbackDirectoryKeepTheMessageFile) {
    const CheckerRow& row = GetParam();
    std::vector<std::string> args = {"input.txt", "answer.txt", "fb"};
    args.insert(args.end(), row.flags.begin(), row.flags.end());
    const std::vector<std::pair<std::string, std::string>> files = {{"input.txt", "1\n"}, {"answer.txt", "3\n"}};
    Outcome icpc = runIn("icpc_checker", args, row.output, files);
    Outcome plain = runIn("icpc_checker_plain", args, row.output, files);

    EXPECT_EQ(icpc.result.exitCode, row.exitCode) << icpc.result.describe();
    EXPECT_TRUE(icpc.hasMessage);
    EXPECT_EQ(icpc.message, row.icpcMessage);
    EXPECT_EQ(icpc.result.err, "");
    // Presence is derived from the expected text, so a row cannot ask for a team message file that
    // exists but is empty.
    EXPECT_EQ(icpc.hasTeamMessage, !row.icpcTeamMessage.empty());
    EXPECT_EQ(icpc.teamMessage, row.icpcTeamMessage);

    EXPECT_EQ(plain.result.exitCode, row.exitCode) << plain.result.describe();
    EXPECT_EQ(plain.hasMessage, !row.plainMessage.empty());
    EXPECT_EQ(plain.message, row.plainMessage);
    EXPECT_EQ(plain.result.err, row.plainStderr);
    EXPECT_FALSE(plain.hasTeamMessage);
}

INSTANTIATE_TEST_SUITE_P(Rows, IcpcChecker, ::testing::ValuesIn(checkerRows),
                         [](const ::testing::TestParamInfo<CheckerRow>& info) { return info.param.name; });

// The output "3" is the right answer, so the failure can only come from the flag list, which ends
// at a name that needs a value. The result is 3, not the 43 of a wrong answer.
TEST(IcpcCheckerFlags, AFlagWithoutItsValueFailsTheCheckerInTheMessageFile) {
    const std::vector<std::pair<std::string, std::string>> files = {{"input.txt", "1\n"}, {"answer.txt", "3\n"}};
    Outcome icpc = runIn("icpc_checker", {"input.txt", "answer.txt", "fb", "case_sensitive", "float_tolerance"}, "3",
                     files);
    EXPECT_EQ(icpc.result.exitCode, 3);
    EXPECT_EQ(icpc.message, "Judge flag 'float_tolerance' must be followed by a value");
}

// One option stands before the positional arguments and one among the flags. With "--group g" and
// "--testset t" taken out, input, answer and fb are again the first three, and "a" and "b" remain
// as flags.
TEST(IcpcCheckerFlags, TheDesignedOptionsAreStillTakenOutOfTheArguments) {
    const std::vector<std::pair<std::string, std::string>> files = {{"input.txt", "1\n"}, {"answer.txt", "3\n"}};
    Outcome icpc = runIn("icpc_checker", {"--group", "g", "input.txt", "answer.txt", "fb", "a", "--testset", "t", "b"},
                     "3", files);
    EXPECT_EQ(icpc.result.exitCode, 42);
    EXPECT_EQ(icpc.message, "3; flags [a][b] tolerance -");
}

// ---------------------------------------------------------------- interactor

TEST(IcpcInteractor, FlagsAfterTheFeedbackDirectoryKeepTheMessageAndTheNextPassFile) {
    // The contestant's side is canned: its reply is passed as standard input, and what the
    // interactor sends is read from its standard output. The input file holds the 7 that must come
    // back.
    const std::vector<std::pair<std::string, std::string>> files = {{"input.txt", "7\n"}, {"answer.txt", ""}};
    const std::vector<std::string> twoFlags = {"input.txt", "answer.txt", "fb", "x", "y"};
    Outcome icpc = runIn("icpc_interactor", twoFlags, "7\n", files);
    EXPECT_EQ(icpc.result.exitCode, 42) << icpc.result.describe();
    EXPECT_EQ(icpc.message, "echoed 7; flags [x][y]");
    EXPECT_EQ(icpc.result.out, "7\n");

    Outcome plain = runIn("icpc_interactor_plain", twoFlags, "7\n", files);
    EXPECT_EQ(plain.result.exitCode, 42);
    EXPECT_FALSE(plain.hasMessage);
    EXPECT_EQ(plain.result.err, "ok echoed 7; flags");

    // With exactly three arguments both builds must agree, message file included. The reply 8 does
    // not match the 7 sent, hence 43.
    for (const char* program : {"icpc_interactor", "icpc_interactor_plain"}) {
        Outcome zero = runIn(program, {"input.txt", "answer.txt", "fb"}, "8\n", files);
        EXPECT_EQ(zero.result.exitCode, 43) << program;
        EXPECT_EQ(zero.message, "sent 7, got 8 back; flags") << program;
    }
}

// ---------------------------------------------------------------- in process

TEST(IcpcOptIn, TooLateOrMissingIsAFaultOfTheProgram) {
    // The statement runs in a child process, so neither the registration nor the exit touches the
    // test program itself. The expected text is a regular expression, which is why the parentheses
    // are escaped.
    EXPECT_EXIT(
        {
            registerValidation();
            useIcpcConvention();
        },
        ::testing::ExitedWithCode(3), "FAIL useIcpcConvention\\(\\) must be called before the register-function");
    EXPECT_EXIT(teamMessage("x"), ::testing::ExitedWithCode(3),
                "FAIL teamMessage needs useIcpcConvention\\(\\) before the register-function");
}

TEST(IcpcJudgeFlags, NumbersAreWholeFiniteValues) {
    // The global list is filled directly, without any registration, as alternating names and
    // values.
    __zelkor_judgeFlags = {"float_tolerance", "1e-6", "a", "0.5", "b", "-2", "c", "abc", "d", "1e-6x", "e", " 1",
                           "f", "1e999", "g", "nan", "h", ""};
    // The defaults differ from the values expected, so a lookup that fell back to the default
    // would be noticed. Only the absent name returns its default, 0.25.
    EXPECT_EQ(judgeFlagDouble("float_tolerance", 0), 1e-6);
    EXPECT_EQ(judgeFlagDouble("a", 0), 0.5);
    EXPECT_EQ(judgeFlagDouble("b", 0), -2);
    EXPECT_EQ(judgeFlagDouble("absent", 0.25), 0.25);
    // A value must be a number from its first character to its last: "1e-6x" fails on its tail and
    // " 1" on its leading space. "1e999" overflows a double and "nan" is not finite. Each ends the
    // process instead of giving the default, so each needs its own death test.
    for (const char* name : {"c", "d", "e", "f", "g", "h"})
        EXPECT_EXIT(judgeFlagDouble(name, 0), ::testing::ExitedWithCode(3),
                    std::string("FAIL Judge flag '") + name + "' expects a number, found '")
            << name;
    // The list is shared by the whole test process, so it is emptied to keep these flags out of
    // later tests.
    __zelkor_judgeFlags.clear();
}

}  // namespace
