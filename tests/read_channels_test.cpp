// Integer, space and line-end reads as built programs meet them: the same bytes on
// standard input from a pipe and from a regular file, and in named files, must give
// the same results, messages, exit codes and report files. The reads take the bytes
// a run at a time from whichever buffer holds them, so the cases put words where
// runs end: across the 64 KiB block of standard input and the 1000000-byte block of
// a named file, and right after blanks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/support.h"

namespace {

struct Outcome {
    int exitCode;
    std::string out;  // the program's trace: each read, its result and readBuffer
    std::string err;
};

// Runs read_script with `script` over `input` on standard input, once from a pipe and
// once from a regular file; both must give `expected`. Checkers get input.txt and
// answer.txt (no feedback directory, so the verdict goes to standard error).
void expectOnBothChannels(const std::string& script, const std::string& input, const Outcome& expected,
                          const std::string& answer = "", const std::vector<std::string>& extraArgs = {},
                          const std::vector<std::pair<std::string, std::string>>& files = {}) {
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "standard input from a regular file" : "standard input from a pipe");
        zt::TempDir dir;
        dir.write("script.txt", script);
        zt::Command command;
        command.program = zt::programPath("read_script");
        command.workDir = dir.path();
        if (script.compare(0, 7, "checker") == 0) {
            dir.write("input.txt", "1\n");
            dir.write("answer.txt", answer);
            command.args = {"input.txt", "answer.txt"};
        }
        command.args.insert(command.args.end(), extraArgs.begin(), extraArgs.end());
        if (fromFile)
            command.inputFile = dir.write("stdin.bin", input);
        else
            command.input = input;
        zt::RunResult r = zt::run(command);
        EXPECT_EQ(r.exitCode, expected.exitCode) << r.describe();
        EXPECT_EQ(r.out, expected.out);
        EXPECT_EQ(r.err, expected.err);
        for (const auto& file : files)
            EXPECT_EQ(dir.read(file.first), file.second) << file.first;
    }
}

struct Case {
    const char* title;
    std::string script;
    std::string input;
    Outcome expected;
};

TEST(ReadChannels, ValidatorNumbersAtTheEdgesOfTheirTypes) {
    const Case cases[] = {
        {"int32 edges", "validator i.I i.sp i.I i.eoln i.eof", "2147483647 -2147483648\n",
         {0, "i.I = 2147483647 [2147483647]\ni.sp =  [2147483647]\ni.I = -2147483648 [-2147483648]\n"
             "i.eoln =  [-2147483648]\ni.eof =  [-2147483648]\n", ""}},
        {"one past int32", "validator i.I i.sp i.I", "5 2147483648\n",
         {3, "i.I = 5 [5]\ni.sp =  [5]\n", "FAIL Expected int32, but \"2147483648\" found (stdin, line 1)"}},
        {"past int32 before the range", "validator i.eoln i.i:1:10", "\n-2147483649 ",
         {3, "i.eoln =  []\n", "FAIL Expected int32, but \"-2147483649\" found (stdin, line 2)"}},
        {"int64 edges and 19 digits", "validator i.L i.sp i.L i.sp i.l:1:1000000000000000000 i.eoln i.eof",
         "9223372036854775807 -9223372036854775808 1000000000000000000\n",
         {0, "i.L = 9223372036854775807 [9223372036854775807]\ni.sp =  [9223372036854775807]\n"
             "i.L = -9223372036854775808 [-9223372036854775808]\ni.sp =  [-9223372036854775808]\n"
             "i.l:1:1000000000000000000 = 1000000000000000000 [1000000000000000000]\n"
             "i.eoln =  [1000000000000000000]\ni.eof =  [1000000000000000000]\n", ""}},
        {"one past int64", "validator i.L", "9223372036854775808\n",
         {3, "", "FAIL Expected integer, but \"9223372036854775808\" found (stdin, line 1)"}},
        {"minus zero", "validator i.I", "-0\n", {3, "", "FAIL Expected integer, but \"-0\" found (stdin, line 1)"}},
        {"plus sign", "validator i.I", "+5\n", {3, "", "FAIL Expected integer, but \"+5\" found (stdin, line 1)"}},
        {"leading zero", "validator i.L", "007 ", {3, "", "FAIL Expected integer, but \"007\" found (stdin, line 1)"}},
        {"the end right after a sign", "validator i.I i.sp i.I", "1 -",
         {3, "i.I = 1 [1]\ni.sp =  [1]\n", "FAIL Expected integer, but \"-\" found (stdin, line 1)"}},
        {"named value below its range", "validator i.i:1:1000000000", "0\n",
         {3, "", "FAIL Integer parameter [name=n] equals to 0, violates the range [1, 10^9] (stdin, line 1)"}},
        {"two spaces between elements", "validator i.loop:2:1:5", "1  2\n",
         {3, "", "FAIL Unexpected white-space - token expected (stdin, line 1)"}},
        {"CR LF is no line end", "validator i.I i.eoln", "5\r\n",
         {3, "i.I = 5 [5]\n", "FAIL Expected EOLN (stdin, line 1)"}},
        {"unsigned at its top", "validator i.U i.eoln i.eof", "18446744073709551615\n",
         {0, "i.U = 18446744073709551615 [18446744073709551615]\ni.eoln =  [18446744073709551615]\n"
             "i.eof =  [18446744073709551615]\n", ""}},
        {"the log with a test case", "validator i.case:1 i.I i.sp i.I i.eoln i.eof i.log", "1 2\n",
         {0, "i.case:1 =  []\ni.I = 1 [1]\ni.sp =  [1]\ni.I = 2 [2]\ni.eoln =  [2]\ni.eof =  [2]\n"
             "i.log = 257 49 32 50 10 -1 [2]\n", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        expectOnBothChannels(c.script, c.input, c.expected);
    }
}

// The read-character log behind the markup and the test-case file, with the integer
// reads taking their words the fast way between the markers.
TEST(ReadChannels, ValidatorReportsCutFromTheLog) {
    expectOnBothChannels(
        "validator i.i:1:3 i.eoln i.case:1 i.I i.eoln i.case:2 i.l:-9:9 i.sp i.i:0:7 i.eoln i.eof", "2\n5\n-9 7\n",
        {0,
         "i.i:1:3 = 2 [2]\ni.eoln =  [2]\ni.case:1 =  [2]\ni.I = 5 [5]\ni.eoln =  [5]\ni.case:2 =  [5]\n"
         "i.l:-9:9 = -9 [-9]\ni.sp =  [-9]\ni.i:0:7 = 7 [7]\ni.eoln =  [7]\ni.eof =  [7]\n",
         ""},
        "",
        {"--testCase", "2", "--testCaseFileName", "case.txt", "--testMarkupFileName", "markup.bin",
         "--testOverviewLogFileName", "overview.txt"},
        {{"case.txt", "-9 7\n"},
         {"markup.bin", std::string("MU\xF3\x01", 4) + "2\n!c1;5\n!c2;-9 7\n"},
         {"overview.txt", "\"n\": min-value-hit max-value-hit\n"}});
}

// A validator's word that begins 4 bytes before the end of standard input's 64 KiB
// block: the count, that many single digits, then the word. The reports are written
// only when the word passes, and the markup holds the input as read.
TEST(ReadChannels, ValidatorWordAcrossTheStandardInputBlock) {
    const size_t at = 65536;
    const int n = 32763;  // "32763\n" and n times "7 ": the word starts at 65532
    std::string head = std::to_string(n) + "\n";
    for (int k = 0; k < n; k++)
        head += "7 ";
    ASSERT_EQ(head.size(), at - 4);
    const std::string script =
        "validator i.i:1:100000 i.eoln i.loop:" + std::to_string(n) + ":0:9 i.sp i.i:1:1000000000 i.eoln i.eof";
    for (bool fromFile : {false, true})
        for (const std::string word : {"123456789", "2147483648", "-0000000001"}) {
            SCOPED_TRACE(word + (fromFile ? " from a regular file" : " from a pipe"));
            std::string input = head + word + "\n";
            zt::TempDir work;
            work.write("script.txt", script);
            zt::Command command;
            command.program = zt::programPath("read_script");
            command.workDir = work.path();
            command.args = {"--testOverviewLogFileName", "overview.txt", "--testMarkupFileName", "markup.bin"};
            if (fromFile)
                command.inputFile = work.write("stdin.bin", input);
            else
                command.input = input;
            zt::RunResult r = zt::run(command);
            if (word == "123456789") {
                EXPECT_EQ(r.exitCode, 0) << r.describe();
                EXPECT_NE(r.out.find("\ni.i:1:1000000000 = 123456789 [123456789]\ni.eoln =  [123456789]\n"),
                          std::string::npos);
                EXPECT_EQ(work.read("overview.txt"), "\"a_i\":\n\"n\":\n");
                EXPECT_EQ(work.read("markup.bin"), std::string("MU\xF3\x01", 4) + input);
            } else {
                EXPECT_EQ(r.exitCode, 3) << r.describe();
                EXPECT_EQ(r.err, (word == "2147483648" ? "FAIL Expected int32, but \"" : "FAIL Expected integer, but \"") +
                                     word + "\" found (stdin, line 2)");
                EXPECT_FALSE(work.exists("markup.bin"));
            }
        }
}

// A checker's words across the block of a named file (the answer, 1000000 bytes) and
// of standard input (the output), each after a run of small numbers, with a tab and
// CR LF around them where blanks are skipped.
TEST(ReadChannels, CheckerWordsAcrossTheBlocksOfBothSources) {
    const int answerCount = 499998;  // 2 bytes each: the word starts at 999996
    const int outputCount = 32766;   // the word starts at 65532
    std::string answer, output;
    for (int k = 0; k < answerCount; k++)
        answer += "3 ";
    for (int k = 0; k < outputCount; k++)
        output += "4 ";
    answer += "-987654321\t\r\n";
    output += "123456789012345\r\n\t";
    const std::string script = "checker a.ai:" + std::to_string(answerCount) + ":0:9 a.L a.seekEof? o.ai:" +
                               std::to_string(outputCount) + ":0:9 o.L o.seekEof?";
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "output from a regular file" : "output from a pipe");
        zt::TempDir work;
        work.write("script.txt", script);
        work.write("input.txt", "1\n");
        work.write("answer.txt", answer);
        zt::Command command;
        command.program = zt::programPath("read_script");
        command.workDir = work.path();
        command.args = {"input.txt", "answer.txt"};
        if (fromFile)
            command.inputFile = work.write("stdin.bin", output);
        else
            command.input = output;
        zt::RunResult r = zt::run(command);
        EXPECT_EQ(r.exitCode, 42) << r.describe();
        EXPECT_EQ(r.err, "ok script done");
        EXPECT_NE(r.out.find("\na.L = -987654321 [-987654321]\na.seekEof? = true [-987654321]\n"), std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("\no.L = 123456789012345 [123456789012345]\no.seekEof? = true [123456789012345]\n"),
                  std::string::npos)
            << r.out;
    }
}

// On standard input a 0xFF byte reads as the end of input. After a blank it is still
// the end: the number and token reads of a checker report the end of the file there,
// whether the blank and the 0xFF arrive together or one after the other.
TEST(ReadChannels, EndByteAfterABlankOnStandardInput) {
    const Case cases[] = {
        {"a number after a space", "checker o.L", " \xFF", {43, "", "wrong output format Unexpected end of file - int64 expected"}},
        {"a number after a line end", "checker o.I", "\n\xFF", {43, "", "wrong output format Unexpected end of file - int32 expected"}},
        {"a second number", "checker o.I o.I", "5 \xFF 7\n",
         {43, "o.I = 5 [5]\n", "wrong output format Unexpected end of file - int32 expected"}},
        {"a token", "checker o.tok", "\t\xFF", {43, "", "wrong output format Unexpected end of file - token expected"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        expectOnBothChannels(c.script, c.input, c.expected, "1\n");
    }
}

}  // namespace
