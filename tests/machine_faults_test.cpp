// Faults of the machine and of the judge's set-up, run as a judge would meet them:
// each row is a set-up (files, limits, closed or full standard handles), the exit
// code, the exact bytes of the message and what is left on disk. None of them may
// end the program by a signal, blame the contestant, or pass for a success.
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/support.h"

namespace {

const std::string checkerBin = zt::checkerPath();
const std::string lineCheckerBin = zt::programPath("first_output_line");
const std::string interactorBin = zt::programPath("interactor_streams");
const std::string validatorBin = zt::programPath("validator_script");

#if defined(__SANITIZE_ADDRESS__)
const bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
const bool addressSanitizer = true;
#else
const bool addressSanitizer = false;
#endif
#else
const bool addressSanitizer = false;
#endif

const char* const COLOURS = "RED\nBLUE\n";
const char* const WRONG_PICTURE = "picture\n";
const char* const WRONG_PICTURE_MESSAGE = "Line 1 contains an illegal character ('p', code 112)";

// A fresh working directory as the judge prepares it: input.txt, answer.txt and an
// empty feedback directory fb/, the checker's arguments, no standard input.
struct JudgeSetUp {
    zt::TempDir dir;
    zt::Command command;
    JudgeSetUp() {
        dir.write("input.txt", COLOURS);
        dir.write("answer.txt", "");
        dir.mkdir("fb");
        command.args = {"input.txt", "answer.txt", "fb"};
        command.workDir = dir.path();
    }
    void link(const std::string& name, const std::string& target) const {
        ASSERT_EQ(symlink(target.c_str(), dir.file(name).c_str()), 0) << name;
    }
};

struct Row {
    const char* name;
    std::string program;
    std::function<void(JudgeSetUp&)> arrange;
    int exitCode;
    std::string err;                    // the exact bytes on standard error
    std::string message;                // the exact bytes of fb/judgemessage.txt ...
    bool hasMessage;                    // ... when it is to exist
    std::vector<std::string> fbLeft;    // what fb/ holds afterwards, by name
    std::function<void(const JudgeSetUp&)> check = nullptr;  // anything else left on disk
    std::function<std::string()> skip = nullptr;        // a reason to skip the row here
};

std::string skipUnderAddressSanitizer() {
    return addressSanitizer ? "the address sanitizer cannot run under an address-space limit" : "";
}

mode_t currentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

mode_t permissionsOf(const std::string& path) {
    struct stat st;
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

bool isLink(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

const std::string OVERVIEW_TO_STDOUT_FAILS =
    "FAIL Validator::writeTestOverviewLog: can't write test overview log to (stdout)";

std::vector<Row> rows() {
    return {
        {"checker_line_beyond_the_memory_limit", lineCheckerBin,
         [](JudgeSetUp& s) {
             // A line of 1 GiB (a sparse file: nothing is written to disk) under a
             // 256 MiB limit of the address space.
             s.dir.write("output", "");
             ASSERT_EQ(truncate(s.dir.file("output").c_str(), 1LL << 30), 0);
             s.command.inputFile = s.dir.file("output");
             s.command.memoryLimit = 256LL << 20;
         },
         3, "", "Out of memory: an allocation failed and std::bad_alloc was not caught", true, {"judgemessage.txt"},
         nullptr, skipUnderAddressSanitizer},

        // 128 MiB of zeros is one line to the checker; nothing of it may reach memory
        // past the file-size limit, which no size measured at opening could enforce.
        {"checker_input_file_that_never_ends", checkerBin,
         [](JudgeSetUp& s) { s.command.args = {"/dev/zero", "answer.txt", "fb"}; }, 3, "",
         "File size exceeds 134217728 bytes, size is 134217729 (/dev/zero)", true, {"judgemessage.txt"}},

        // A read error is the machine's fault, not an empty output of the contestant.
        {"checker_standard_input_is_a_directory", checkerBin,
         [](JudgeSetUp& s) { s.command.inputFile = s.dir.mkdir("somedir"); }, 3, "",
         "FileInputStreamReader: unable to read (stdin)", true, {"judgemessage.txt"}},

        {"checker_standard_input_closed", checkerBin, [](JudgeSetUp& s) { s.command.closedDescriptors = {0}; }, 3, "",
         "Standard input was closed when the program started", true, {"judgemessage.txt"}},

        // Standard output is not the checker's: it is opened on the null device, and
        // the verdict is the one the output deserves.
        {"checker_standard_output_closed", checkerBin,
         [](JudgeSetUp& s) {
             s.command.closedDescriptors = {1};
             s.command.input = WRONG_PICTURE;
         },
         43, "", WRONG_PICTURE_MESSAGE, true, {"judgemessage.txt"}},

        // Without a feedback directory the verdict goes to standard error; a judge that
        // no longer reads it must still get the verdict's exit code, not a signal.
        {"checker_console_verdict_to_a_standard_error_nobody_reads", checkerBin,
         [](JudgeSetUp& s) {
             s.command.args = {"input.txt", "answer.txt"};
             s.command.input = WRONG_PICTURE;
             s.command.stderrReaderGone = true;
         },
         43, "", "", false, {}},

        {"checker_help_to_a_standard_error_nobody_reads", checkerBin,
         [](JudgeSetUp& s) {
             s.command.args = {"--help"};
             s.command.stderrReaderGone = true;
         },
         3, "", "", false, {}},

        {"checker_result_file_under_a_zero_file_size_limit", checkerBin,
         [](JudgeSetUp& s) {
             s.command.input = WRONG_PICTURE;
             s.command.fileSizeLimit = 0;
         },
         3, "FAIL Can not write to the result file", "", false, {}},

        // The earlier message stays whole instead of being cut to nothing.
        {"checker_result_file_kept_when_it_cannot_be_replaced", checkerBin,
         [](JudgeSetUp& s) {
             s.dir.write("fb/judgemessage.txt", "an earlier message");
             s.command.input = WRONG_PICTURE;
             s.command.fileSizeLimit = 0;
         },
         3, "FAIL Can not write to the result file", "an earlier message", true, {"judgemessage.txt"}},

        {"checker_result_file_links_to_a_full_device", checkerBin,
         [](JudgeSetUp& s) {
             s.link("fb/judgemessage.txt", "/dev/full");
             s.command.input = WRONG_PICTURE;
         },
         3, "FAIL Can not write to the result file", "", false, {"judgemessage.txt"},
         [](const JudgeSetUp& s) { EXPECT_TRUE(isLink(s.dir.file("fb/judgemessage.txt"))); }},

        {"checker_result_file_new_gets_the_mode_of_a_plain_create", checkerBin,
         [](JudgeSetUp& s) { s.command.input = WRONG_PICTURE; }, 43, "", WRONG_PICTURE_MESSAGE, true, {"judgemessage.txt"},
         [](const JudgeSetUp& s) {
             EXPECT_EQ(permissionsOf(s.dir.file("fb/judgemessage.txt")), 0666 & ~currentUmask());
         }},

        {"checker_result_file_rewritten_keeps_its_mode", checkerBin,
         [](JudgeSetUp& s) {
             s.dir.write("fb/judgemessage.txt", "an earlier message");
             ASSERT_EQ(chmod(s.dir.file("fb/judgemessage.txt").c_str(), 0640), 0);
             s.command.input = WRONG_PICTURE;
         },
         43, "", WRONG_PICTURE_MESSAGE, true, {"judgemessage.txt"},
         [](const JudgeSetUp& s) { EXPECT_EQ(permissionsOf(s.dir.file("fb/judgemessage.txt")), mode_t(0640)); }},

        // The file may be written but no file may be made beside it: written in place.
        // Root may write every directory, so there the program runs as another user.
        {"checker_result_file_in_a_directory_that_may_not_be_written", checkerBin,
         [](JudgeSetUp& s) {
             s.dir.write("fb/judgemessage.txt", "an earlier message");
             if (geteuid() == 0) {
                 const struct passwd* user = getpwnam("nobody");
                 ASSERT_NE(user, nullptr);
                 ASSERT_EQ(chown(s.dir.file("fb/judgemessage.txt").c_str(), user->pw_uid, user->pw_gid), 0);
                 ASSERT_EQ(chmod(s.dir.path().c_str(), 0755), 0);
                 // The build tree may sit in a folder that only root can enter (a clone
                 // in a mktemp -d folder): the other user runs a copy of the checker.
                 std::ifstream from(s.command.program, std::ios::binary);
                 std::ofstream to(s.dir.file("checker-copy"), std::ios::binary);
                 to << from.rdbuf();
                 to.close();
                 ASSERT_TRUE(from && to) << "cannot copy " << s.command.program;
                 ASSERT_EQ(chmod(s.dir.file("checker-copy").c_str(), 0755), 0);
                 s.command.program = s.dir.file("checker-copy");
                 s.command.userId = int(user->pw_uid);
             }
             ASSERT_EQ(chmod(s.dir.file("fb").c_str(), 0555), 0);
             s.command.input = WRONG_PICTURE;
         },
         43, "", WRONG_PICTURE_MESSAGE, true, {"judgemessage.txt"},
         [](const JudgeSetUp& s) { chmod(s.dir.file("fb").c_str(), 0755); },
         [] {
             return std::string(geteuid() == 0 && getpwnam("nobody") == nullptr
                                    ? "no other user to run as: every directory may be written by root"
                                    : "");
         }},

        // Neither the solution's output nor the replies to it have anywhere to go, and
        // nextpass.in is not even created.
        {"interactor_standard_output_closed", interactorBin, [](JudgeSetUp& s) { s.command.closedDescriptors = {1}; }, 3,
         "", "Standard output was closed when the program started", true, {"judgemessage.txt"}},

        {"interactor_standard_input_closed", interactorBin, [](JudgeSetUp& s) { s.command.closedDescriptors = {0}; }, 3,
         "", "Standard input was closed when the program started", true, {"judgemessage.txt"}},

        {"interactor_test_output_file_on_a_full_device", interactorBin,
         [](JudgeSetUp& s) { s.link("fb/nextpass.in", "/dev/full"); }, 3, "",
         "Can not write to the test-output-file 'fb/nextpass.in'", true, {"judgemessage.txt", "nextpass.in"}},

        {"validator_overview_log_to_a_full_standard_output", validatorBin,
         [](JudgeSetUp& s) {
             s.command.args = {"--testOverviewLogFileName", "stdout", "+bound=n:min", "+eof"};
             s.command.outputFile = "/dev/full";
         },
         3, OVERVIEW_TO_STDOUT_FAILS, "", false, {}},

        {"validator_overview_log_to_a_standard_output_nobody_reads", validatorBin,
         [](JudgeSetUp& s) {
             s.command.args = {"--testOverviewLogFileName", "stdout", "+bound=n:min", "+eof"};
             s.command.stdoutReaderGone = true;
         },
         3, OVERVIEW_TO_STDOUT_FAILS, "", false, {}},

        {"validator_overview_log_to_a_closed_standard_output", validatorBin,
         [](JudgeSetUp& s) {
             s.command.args = {"--testOverviewLogFileName", "stdout", "+bound=n:min", "+eof"};
             s.command.closedDescriptors = {1};
         },
         3, OVERVIEW_TO_STDOUT_FAILS, "", false, {}},

        // A 0xFF byte reads as the end of the input, but a test with bytes after it is
        // not well formed; as the very last byte it is the end it always was.
        {"validator_bytes_after_an_end_mark", validatorBin,
         [](JudgeSetUp& s) {
             s.command.args = {"+line", "+eof"};
             s.command.input = "5\n\xFF" "junk\n";
         },
         3, "FAIL Expected EOF (stdin, line 2)", "", false, {}},

        {"validator_end_mark_as_the_last_byte", validatorBin,
         [](JudgeSetUp& s) {
             s.command.args = {"+line", "+eof"};
             s.command.input = "5\n\xFF";
         },
         0, "", "", false, {}},

        // From a pipe, the record of what was read is kept in a temporary file past a
        // few MiB: 128 MiB read under a limit of 96 MiB of address space, and the test
        // case cut from it whole.
        {"validator_long_piped_input_under_a_memory_limit", validatorBin,
         [](JudgeSetUp& s) {
             s.command.args = {"--testCase", "1", "--testCaseFileName", "case.txt", "+case=1", "+drain"};
             std::string line(127, 'x');
             line += '\n';
             for (int i = 0; i < (1 << 20); i++)
                 s.command.input += line;
             s.command.memoryLimit = 96LL << 20;
         },
         0, "", "", false, {},
         [](const JudgeSetUp& s) {
             std::string bytes = s.dir.read("case.txt");
             EXPECT_EQ(bytes.size(), s.command.input.size());
             EXPECT_TRUE(bytes == s.command.input);
         },
         skipUnderAddressSanitizer},

        {"validator_standard_input_closed", validatorBin,
         [](JudgeSetUp& s) {
             s.command.args = {"+eof"};
             s.command.closedDescriptors = {0};
         },
         3, "FAIL Standard input was closed when the program started", "", false, {}},

        // The report that cannot be written leaves the earlier one whole, and no
        // temporary file behind.
        {"validator_report_file_under_a_zero_file_size_limit", validatorBin,
         [](JudgeSetUp& s) {
             s.dir.write("log.txt", "an earlier log");
             s.command.args = {"--testOverviewLogFileName", "log.txt", "+bound=n:min", "+eof"};
             s.command.fileSizeLimit = 0;
         },
         3, "FAIL Validator::writeTestOverviewLog: can't close test overview log file (log.txt)", "", false, {},
         [](const JudgeSetUp& s) {
             EXPECT_EQ(s.dir.read("log.txt"), "an earlier log");
             EXPECT_EQ(zt::listDirectory(s.dir.path()),
                       (std::vector<std::string>{"answer.txt", "fb", "input.txt", "log.txt"}));
         }},
    };
}

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class MachineFaults : public testing::TestWithParam<Row> {};

TEST_P(MachineFaults, EndAsDesignedFailures) {
    const Row& row = GetParam();
    if (row.skip) {
        std::string reason = row.skip();
        if (!reason.empty())
            GTEST_SKIP() << reason;
    }
    JudgeSetUp setup;
    setup.command.program = row.program;
    row.arrange(setup);
    if (testing::Test::HasFatalFailure())
        return;
    zt::RunResult r = zt::run(setup.command);
    if (row.check)
        row.check(setup);
    EXPECT_EQ(r.exitCode, row.exitCode) << r.describe();
    EXPECT_EQ(r.err, row.err);
    ASSERT_EQ(zt::fileExists(setup.dir.file("fb/judgemessage.txt")) && !isLink(setup.dir.file("fb/judgemessage.txt")),
              row.hasMessage);
    if (row.hasMessage) {
        EXPECT_EQ(setup.dir.read("fb/judgemessage.txt"), row.message);
    }
    EXPECT_EQ(zt::listDirectory(setup.dir.file("fb")), row.fbLeft);
}

INSTANTIATE_TEST_SUITE_P(Table, MachineFaults, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
