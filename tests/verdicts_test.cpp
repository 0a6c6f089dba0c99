// The quit procedure, the formatting buffer and the verdict helpers. Everything
// that ends the process runs as a death test: the child sets the run state the
// way a registration would, ends with a verdict, and the parent compares the exit
// code, the exact stderr bytes and the exact result-file bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/support.h"
#include "zelkor/zelkor.h"

using std::string;

namespace {

// The child of a death test inherits the test's standard input; the quit
// procedure may look at the contestant's output, which must never be a terminal.
void childStart(const string& resultPath) {
    // A child that cannot replace its input leaves with 99, a code no test here expects, so a
    // failed set-up shows up as a mismatch. _exit leaves without running exit handlers or static
    // destructors.
    if (freopen("/dev/null", "rb", stdin) == nullptr)
        _exit(99);
    // These are defaults that the case body may override, since it runs afterwards: the validator,
    // scorer and interactor cases set zelkorMode again themselves.
    zelkorMode = _checker;
    // An empty path means there is no result file, and the verdict is then expected on stderr.
    resultName = resultPath;
    // As registration leaves it, but unopened: a stream without a source has no
    // output left, so only the cases that open it see the extra-output check.
    ouf.mode = _output;
    ouf.name = "stdin";
}

struct Expected {
    int exitCode;
    string err;          // exact stderr bytes
    // When this is false the file must be absent, not merely unchecked, and the `file` field is
    // ignored.
    bool hasFile;        // a result file is expected
    string file;         // its exact bytes
};

// Runs `body` in a child with the result file in a fresh directory (or none when
// `withFile` is false) and checks every observable byte.
void expectOutcome(const std::function<void()>& body, bool withFile, const Expected& e) {
    // A new directory for each call keeps a result file left by an earlier case from satisfying
    // this one. The child's changes to global variables end with the child, so the parent judges
    // only the exit code, stderr and what is on disk.
    zt::TempDir dir;
    string path = withFile ? dir.file("judgemessage.txt") : "";
    // The Eq matcher compares the whole of stderr. A plain string in its place would be taken as a
    // regular expression and could match just a part of it.
    EXPECT_EXIT(
        {
            childStart(path);
            body();
        },
        ::testing::ExitedWithCode(e.exitCode), ::testing::Eq(e.err));
    EXPECT_EQ(dir.exists("judgemessage.txt"), e.hasFile);
    // The existence test is repeated so that a missing file, already reported by the line above,
    // is not also opened for reading.
    if (e.hasFile && dir.exists("judgemessage.txt")) {
        EXPECT_EQ(dir.read("judgemessage.txt"), e.file);
    }
}

// The empty stderr is part of the expectation: a verdict that goes to the result file must print
// nothing on the console.
Expected inFile(int code, const string& file) { return Expected{code, "", true, file}; }
Expected onConsole(int code, const string& err) { return Expected{code, err, false, ""}; }

// One row of a table. The body runs in the child and is expected to end the process itself, either
// with a verdict or by calling exit.
struct Case {
    const char* name;
    std::function<void()> body;
    Expected expected;
};

// One `withFile` value serves the whole table, so cases for the result file and cases for the
// console need separate calls. The trace puts the row's name into a failure message, as the rows
// share the same source line.
void runTable(const std::vector<Case>& cases, bool withFile) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectOutcome(c.body, withFile, c.expected);
    }
}

// The flag and the number belong together, and both are written directly. Call it inside a case
// body: there it affects that child alone, while a call in the parent could reach the children of
// later cases.
void setCurrentTestCase(int n) {
    __zelkor_hasTestCase = true;
    __zelkor_testCase = n;
}

const string LONG_PREFIX = "message length exceeds 32000, the message is truncated: ";

}  // namespace

// The message is trimmed first and the context is added afterwards, which is why an empty message
// with test case 2 keeps its leading blank in " (test case 2)". A rejection names the current test
// case, while an acceptance gives the number as a count, with the singular for 1. Partially
// correct k exits with k itself, so _pc(0) ends with 0 and not with 42.
TEST(QuitProcedure, MessageShapingInTheResultFile) {
    runTable(
        {
            {"blanks trimmed at both ends", [] { quit(_wa, " \t\r\n Second colour \t\n"); }, inFile(43, "Second colour")},
            {"blanks only become empty", [] { quit(_wa, " \n\t "); }, inFile(43, "")},
            {"null message is empty", [] { quit(_wa, (const char*)nullptr); }, inFile(43, "")},
            {"inner blanks kept", [] { quit(_ok, "a  b\tc"); }, inFile(42, "a  b\tc")},
            {"test case on a rejection", [] { setCurrentTestCase(3); quit(_wa, "bad"); }, inFile(43, "bad (test case 3)")},
            {"test cases on acceptance", [] { setCurrentTestCase(3); quit(_ok, "fine"); }, inFile(42, "fine (3 test cases)")},
            {"one test case on acceptance", [] { setCurrentTestCase(1); quit(_ok, "fine"); }, inFile(42, "fine (1 test case)")},
            {"test case on an empty message", [] { setCurrentTestCase(2); quit(_wa, ""); }, inFile(43, " (test case 2)")},
            {"unexpected eof is a format error", [] { quit(_unexpected_eof, "cut"); }, inFile(43, "cut")},
            {"quitf formats", [] { quitf(_wa, "%d-%s", 7, "x"); }, inFile(43, "7-x")},
            {"string quit", [] { quit(_pe, string("as string")); }, inFile(43, "as string")},
            {"stream quits", [] { ouf.quits(_wa, "via quits"); }, inFile(43, "via quits")},
            {"stream quitf", [] { ouf.quitf(_wa, "n=%d", 4); }, inFile(43, "n=4")},
            {"library failure", [] { __zelkor_fail("internal"); }, inFile(3, "internal")},
            {"partially correct exits with k", [] { quit(_pc(13), "part"); }, inFile(13, "part")},
            {"partially correct zero", [] { quit(_pc(0), "part"); }, inFile(0, "part")},
            {"points", [] { quit(_points, "5"); }, inFile(7, "5")},
            {"dirt", [] { quit(_dirt, "dirty"); }, inFile(43, "dirty")},
        },
        true);
}

// The numbers are TResult values, not exit codes: 7 is no verdict here, although _points exits
// with 7. The caller's message "x" is dropped in favour of the complaint about the code.
TEST(QuitProcedure, CodesWithoutAVerdictFail) {
    // The list passes over 8, which is _unexpected_eof, and ends at 15, because partially correct
    // verdicts start at 16.
    for (int code : {6, 7, 9, 12, 15, -1, -100})
        runTable({{"bad code", [code] { quit(TResult(code), "x"); }, inFile(3, "What is the code ???")}}, true);
}

TEST(QuitProcedure, TruncatesToExactlyTheLimit) {
    // The notice counts towards the limit: 56 characters of notice leave room for 32000 - 56 =
    // 31944 characters of the message.
    string expected = LONG_PREFIX + string(32000 - LONG_PREFIX.size(), 'a');
    ASSERT_EQ(LONG_PREFIX.size(), 56u);
    ASSERT_EQ(expected.size(), 32000u);
    runTable(
        {
            {"one over", [] { quit(_wa, string(32001, 'a')); }, inFile(43, expected)},
            {"far over", [] { quit(_wa, string(100000, 'a')); }, inFile(43, expected)},
            {"exactly the limit is kept", [] { quit(_wa, string(32000, 'a')); }, inFile(43, string(32000, 'a'))},
            // The test case is appended before the cut, so it is cut off with the rest.
            {"test case cut off", [] { setCurrentTestCase(4); quit(_wa, string(40000, 'a')); }, inFile(43, expected)},
            // A limit shorter than the notice keeps the notice alone.
            {"limit below the notice",
             [] {
                 // The free quit function takes its limit from ouf. With a limit of 10 the notice
                 // has 53 characters, already more than allowed, so no character of the message
                 // follows it.
                 ouf.maxMessageLength = 10;
                 quit(_wa, string(20, 'a'));
             },
             inFile(43, "message length exceeds 10, the message is truncated: ")},
        },
        true);
}

// A verdict given through the input or answer stream becomes a failure with exit code 3, even when
// it was _ok, and the stream's name is added to the message. A verdict that is _fail from the
// start keeps its text as it is.
TEST(QuitProcedure, JuryFilesFaultsBecomeFailuresNamingTheFile) {
    auto onInput = [] {
        inf.name = "input.txt";
        inf.mode = _input;
    };
    runTable(
        {
            {"input fault", [=] { onInput(); inf.quit(_pe, "Expected EOLN"); }, inFile(3, "Expected EOLN (input.txt)")},
            {"input fault with test case",
             [=] {
                 // Both pieces of context share one pair of parentheses, with the test case ahead
                 // of the file name.
                 onInput();
                 setCurrentTestCase(2);
                 inf.quit(_pe, "Expected EOLN");
             },
             inFile(3, "Expected EOLN (test case 2, input.txt)")},
            {"input accepting verdict", [=] { onInput(); inf.quit(_ok, "odd"); }, inFile(3, "odd (input.txt)")},
            {"input fail keeps its message", [=] { onInput(); inf.quit(_fail, "boom"); }, inFile(3, "boom")},
            {"answer fault",
             [] {
                 ans.name = "answer.txt";
                 ans.mode = _answer;
                 ans.quitf(_wa, "Expected %s", "int");
             },
             inFile(3, "Expected int (answer.txt)")},
            // A checker reports no line, even when one was recorded.
            {"line only for validators",
             [=] {
                 onInput();
                 inf.lastReadLine = 5;
                 inf.quit(_pe, "x");
             },
             inFile(3, "x (input.txt)")},
            {"validator line form",
             [] {
                 zelkorMode = _validator;
                 inf.name = "stdin";
                 inf.lastReadLine = 5;
                 inf.quit(_pe, "Expected EOF");
             },
             inFile(3, "Expected EOF (stdin, line 5)")},
            {"validator without a line",
             [] {
                 zelkorMode = _validator;
                 inf.name = "stdin";
                 inf.quit(_pe, "Expected EOF");
             },
             inFile(3, "Expected EOF (stdin)")},
            {"scorer may not quit",
             [] {
                 // In scorer mode an accepting quit turns into a failure with a fixed text, and
                 // "fine" is lost. The case after this one shows that _fail still passes with its
                 // own message.
                 zelkorMode = _scorer;
                 quit(_ok, "fine");
             },
             inFile(3, "Scorer should return points only. Don't use a quit function.")},
            {"scorer may fail", [] { zelkorMode = _scorer; quit(_fail, "broken"); }, inFile(3, "broken")},
        },
        true);
}

// Leftover output that is not blank turns _ok, _points and partially correct verdicts into 43 with
// a fixed message, in place of 42, 7 or k. A rejection keeps its own message, since the check is
// not made for it.
TEST(QuitProcedure, ExtraOutputAfterAnAcceptingVerdict) {
    // The parent writes the two files once and the children open them by path, so this directory
    // has to outlive the runTable call.
    zt::TempDir out;
    string dirty = out.write("dirty", "answer\n  x \n");
    string clean = out.write("clean", "  \r\n\t\n");
    // Gives ouf a real source in place of the unopened stream that childStart leaves. It has to
    // run before quit, which does not return.
    auto withOutput = [](const string& path) { ouf.init(path, _output); };
    runTable(
        {
            {"ok with more output", [=] { withOutput(dirty); quit(_ok, "fine"); },
             inFile(43, "Extra information in the output file")},
            {"points with more output", [=] { withOutput(dirty); quit(_points, "1"); },
             inFile(43, "Extra information in the output file")},
            {"partially correct with more output", [=] { withOutput(dirty); quit(_pc(2), "p"); },
             inFile(43, "Extra information in the output file")},
            {"rejection is not checked", [=] { withOutput(dirty); quit(_wa, "bad"); }, inFile(43, "bad")},
            {"blanks only are fine", [=] { withOutput(clean); quit(_ok, "fine"); }, inFile(42, "fine")},
            {"interactors are not checked",
             [=] {
                 withOutput(dirty);
                 zelkorMode = _interactor;
                 quit(_ok, "fine");
             },
             inFile(42, "fine")},
        },
        true);
}

// With no result file, stderr holds the label, one blank and the trimmed message, without a
// newline at the end. A blank message therefore leaves "wrong answer " with its trailing blank.
TEST(QuitProcedure, ConsoleLabels) {
    runTable(
        {
            {"ok", [] { quit(_ok, "Both colours found"); }, onConsole(42, "ok Both colours found")},
            {"wa", [] { quit(_wa, " Second colour is not contained as a word "); },
             onConsole(43, "wrong answer Second colour is not contained as a word")},
            {"pe", [] { quit(_pe, "Output seems empty"); }, onConsole(43, "wrong output format Output seems empty")},
            {"unexpected eof", [] { quit(_unexpected_eof, "cut"); }, onConsole(43, "wrong output format cut")},
            {"fail", [] { quit(_fail, "broken"); }, onConsole(3, "FAIL broken")},
            {"dirt", [] { quit(_dirt, "dirty"); }, onConsole(43, "wrong output format dirty")},
            {"points", [] { quit(_points, "0.25"); }, onConsole(7, "points 0.25")},
            {"partially correct", [] { quit(_pc(13), "p"); }, onConsole(13, "partially correct (13) p")},
            {"blank message after the label", [] { quit(_wa, "  "); }, onConsole(43, "wrong answer ")},
            {"context block printed", [] { inf.name = "in"; inf.quit(_pe, "x"); }, onConsole(3, "FAIL x (in)")},
            {"bad code", [] { quit(TResult(9), "x"); }, onConsole(3, "FAIL What is the code ???")},
        },
        false);
}

// A verdict that cannot be stored must not pass as accepted: quit(_ok) ends with 3 and prints the
// failure on stderr. The loop calls EXPECT_EXIT itself because expectOutcome would choose a
// writable path.
TEST(QuitProcedure, UnwritableResultFileIsReportedOnTheConsole) {
    zt::TempDir dir;
    string missingDir = dir.file("missing/judgemessage.txt");
    string directory = dir.mkdir("adir");
    const Expected console = onConsole(3, "FAIL Can not write to the result file");
    // The three paths fail in different ways: a parent directory that does not exist, a path that
    // is itself a directory, and on Linux a device that opens normally but refuses the written
    // data for lack of space.
    for (const string& path : {missingDir, directory, string("/dev/full")}) {
        SCOPED_TRACE(path);
        EXPECT_EXIT(
            {
                childStart(path);
                quit(_ok, "fine");
            },
            ::testing::ExitedWithCode(console.exitCode), ::testing::Eq(console.err));
    }
    // The attempt must not have created the missing parent directory.
    EXPECT_FALSE(dir.exists("missing"));
}

// Markup characters are escaped and the tab becomes a dot, while the apostrophe and the bytes 0x80
// and 0xff pass unchanged. _pc(3) and _fail both exit with 3, so only the outcome attribute tells
// them apart.
TEST(QuitProcedure, XmlResultFile) {
    const string head = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
    auto xml = [](TResult r, const char* msg) {
        // The mode has to be set before quit, which writes the file and ends the process.
        appesMode = true;
        quit(r, msg);
    };
    runTable(
        {
            {"escaping", [=] { xml(_wa, "a<b&c\"d\te>f'\x80\xff"); },
             inFile(43, head + "<result outcome = \"wrong-answer\">a&lt;b&amp;c&quot;d.e&gt;f'\x80\xff</result>\n")},
            {"accepted", [=] { xml(_ok, "fine"); }, inFile(42, head + "<result outcome = \"accepted\">fine</result>\n")},
            {"dirt is a presentation error", [=] { xml(_dirt, "d"); },
             inFile(43, head + "<result outcome = \"presentation-error\">d</result>\n")},
            {"unexpected eof", [=] { xml(_unexpected_eof, "e"); },
             inFile(43, head + "<result outcome = \"presentation-error\">e</result>\n")},
            {"fail", [=] { xml(_fail, "f"); }, inFile(3, head + "<result outcome = \"fail\">f</result>\n")},
            {"partially correct", [=] { xml(_pc(3), "p"); },
             inFile(3, head + "<result outcome = \"partially-correct\" pctype = \"3\">p</result>\n")},
            {"points",
             [=] {
                 // The points attribute comes from this variable and the element's text from the
                 // message, so the two can differ, as in "2.5" against "2.5 pts".
                 __zelkor_points = 2.5;
                 xml(_points, "2.5 pts");
             },
             inFile(7, head + "<result outcome = \"points\" points = \"2.5\">2.5 pts</result>\n")},
            {"whole points keep one decimal",
             [=] {
                 __zelkor_points = 3;
                 xml(_points, "3");
             },
             inFile(7, head + "<result outcome = \"points\" points = \"3.0\">3</result>\n")},
            // The failure replaces the file whole: nothing of the points verdict is left in it.
            {"points never set", [=] { xml(_points, "no points"); },
             inFile(3, head + "<result outcome = \"fail\">Expected points, but infinity found</result>\n")},
            {"context block",
             [=] {
                 setCurrentTestCase(5);
                 xml(_wa, "w");
             },
             inFile(43, head + "<result outcome = \"wrong-answer\">w (test case 5)</result>\n")},
            {"encoding",
             [=] {
                 appesModeEncoding = "utf-8";
                 xml(_ok, "u");
             },
             inFile(42, "<?xml version=\"1.0\" encoding=\"utf-8\"?><result outcome = \"accepted\">u</result>\n")},
        },
        true);
}

// This runs a separate program because its stderr has to be a terminal, which the captured stderr
// of a death test is not.
TEST(QuitProcedure, TerminalColours) {
    // The label in its colour, the message, and a reset after each piece.
    zt::Command command;
    command.program = zt::programPath("guard_unregistered");
    command.stderrIsTerminal = true;
    zt::RunResult r = zt::run(command);
    EXPECT_EQ(r.exitCode, 3) << r.describe();
    EXPECT_EQ(r.err,
              "\x1b[1;31mFAIL \x1b[0m\x1b[0mCall register-function in the first line of the main "
              "(registerZelkorCmd or other similar)\x1b[0m\x1b[0m");
}

TEST(QuitProcedure, EachLabelInItsColour) {
    // `code` is the raw TResult value handed to the program, and `exitCode` is what the process
    // must return for it.
    struct Row {
        int code;
        int exitCode;
        string colour;
        string label;
    };
    // The sequences are bold green, red, cyan and yellow. _dirt has the same label and exit code
    // as _pe, so the colour is the one visible difference between them.
    const std::vector<Row> rows = {
        {_ok, 42, "\x1b[1;32m", "ok "},
        {_wa, 43, "\x1b[1;31m", "wrong answer "},
        {_pe, 43, "\x1b[1;31m", "wrong output format "},
        {_unexpected_eof, 43, "\x1b[1;31m", "wrong output format "},
        {_fail, 3, "\x1b[1;31m", "FAIL "},
        {_dirt, 43, "\x1b[1;36m", "wrong output format "},
        {_points, 7, "\x1b[1;33m", "points "},
        {_pc(2), 2, "\x1b[1;33m", "partially correct (2) "},
    };
    const string reset = "\x1b[0m";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        zt::Command command;
        command.program = zt::programPath("verdict_on_console");
        // The verdict travels as a decimal number: _pc(2) is passed as 18, that is 16 + 2, and
        // comes back as exit code 2.
        command.args = {std::to_string(row.code), "msg"};
        command.stderrIsTerminal = true;
        zt::RunResult r = zt::run(command);
        EXPECT_EQ(r.exitCode, row.exitCode) << r.describe();
        // Two resets follow the label and two follow the message. The comparison is exact, so
        // dropping a redundant one in the library would fail here.
        EXPECT_EQ(r.err, row.colour + row.label + reset + reset + "msg" + reset + reset);
    }
}

// The framework captures the child's stderr, so the library sees no terminal there and both calls
// must stay silent.
TEST(TextColor, SequencesOnATerminalOnly) {
    // Without a terminal nothing at all is written.
    EXPECT_EXIT(
        {
            InStream::textColor(10);
            InStream::textColor(7);
            exit(0);
        },
        ::testing::ExitedWithCode(0), ::testing::Eq(""));
}

TEST(Format, SharedBuffer) {
    EXPECT_EQ(format("%d %s %.2f", 12, "ab", 0.5), "12 ab 0.50");
    EXPECT_EQ(format(string("%s|%d"), "x", 3), "x|3");
    EXPECT_EQ(format("%s", ""), "");
    // A count of zero after the calls shows that each format released the shared buffer. A count
    // left above zero would make the next call fail, as the ReentryIsAFailure test shows.
    EXPECT_EQ(__zelkor_format_buffer_usage_count, 0);
    // Longer texts are cut at the buffer's last byte.
    string huge(__ZELKOR_FORMAT_BUFFER_SIZE + 100, 'q');
    // One byte of the buffer is kept for the terminating null, so the longest result is one
    // character shorter than the buffer.
    EXPECT_EQ(format("%s", huge.c_str()).size(), size_t(__ZELKOR_FORMAT_BUFFER_SIZE - 1));
    EXPECT_EQ(__zelkor_format_buffer_usage_count, 0);
}

// Setting the usage count to 1 by hand imitates a call that arrives while another one still holds
// the buffer. The verdict asked for does not matter: quitf(_ok, ...) also ends with 3.
TEST(Format, ReentryIsAFailure) {
    // The report of the fault must not go through the buffer it found busy.
    EXPECT_EXIT(
        {
            childStart("");
            __zelkor_format_buffer_usage_count = 1;
            format("%d", 1);
        },
        ::testing::ExitedWithCode(3), ::testing::Eq("FAIL FMT_TO_RESULT::__zelkor_format_buffer_usage_count != 0"));
    EXPECT_EXIT(
        {
            childStart("");
            __zelkor_format_buffer_usage_count = 1;
            quitf(_ok, "%d", 1);
        },
        ::testing::ExitedWithCode(3), ::testing::Eq("FAIL FMT_TO_RESULT::__zelkor_format_buffer_usage_count != 0"));
    // The XML form of the result file is built without the busy buffer too, for the
    // failure itself and for the verdicts whose own formatting then finds it busy.
    const string failed = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"fail\">"
                          "FMT_TO_RESULT::__zelkor_format_buffer_usage_count != 0</result>\n";
    // Wraps a body so that the buffer is marked busy inside the child, after childStart and just
    // before the body runs. The inner lambda copies `body`, because it is called long after this
    // function has returned.
    auto busyXml = [](const std::function<void()>& body) {
        return [=] {
            appesMode = true;
            __zelkor_format_buffer_usage_count = 1;
            body();
        };
    };
    runTable(
        {
            {"format", busyXml([] { format("%d", 1); }), inFile(3, failed)},
            {"partially correct label", busyXml([] { quit(_pc(2), "p"); }), inFile(3, failed)},
            {"points text",
             busyXml([] {
                 // The points need a value here; without one the run would fail for the missing
                 // points and not for the busy buffer.
                 __zelkor_points = 1.5;
                 quit(_points, "p");
             }),
             inFile(3, failed)},
        },
        true);
}

// Zeroes are removed only behind a decimal point, and one digit always stays there: "2.0000000000"
// gives "2.0" and "0." gains a zero. Text without a point, such as "100" or "1e10", comes back
// unchanged.
TEST(Format, RemoveDoubleTrailingZeroes) {
    const std::vector<std::pair<string, string>> cases = {
        {"1.5000000000", "1.5"}, {"2.0000000000", "2.0"}, {"100", "100"},   {"0.000000000000", "0.0"},
        {"", ""},                {"10", "10"},            {"1.0500", "1.05"}, {"0.", "0.0"},
        {"100.00", "100.0"},     {"-3.10", "-3.1"},       {"1e10", "1e10"},   {".000", ".0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(removeDoubleTrailingZeroes(c.first), c.second) << c.first;
}

// A message carries at most one context block, enclosed by an opening and a closing mark. A new
// item joins that block after a comma unless the block already lists it. When the marks are
// missing, doubled or in the wrong order, the text is left alone and a new block is added at its
// end.
TEST(Messages, AppendMessage) {
    // The marks are separate strings because a hex escape takes in all hex digits after it:
    // "\x0Ba" would be read as one escape and not as the mark followed by an a.
    const string O = "\x0B", C = "\x11";
    struct Row {
        string message, extra, result;
    };
    const std::vector<Row> rows = {
        {"msg", "x", "msg " + O + "x" + C},
        {"", "x", " " + O + "x" + C},
        {"msg " + O + "x" + C, "y", "msg " + O + "x, y" + C},
        {"msg " + O + "x" + C, "x", "msg " + O + "x" + C},                       // already listed
        {"m " + O + "a" + C + " tail", "b", "m " + O + "a, b" + C + " tail"},     // inserted inside the block
        {"m " + O + "a" + C + " y", "y", "m " + O + "a, y" + C + " y"},           // found only after the block
        {"m " + C + "a" + O, "z", "m " + C + "a" + O + " " + O + "z" + C},         // marks in the wrong order
        {"m " + O + O + C, "z", "m " + O + O + C + " " + O + "z" + C},             // two opening marks
        {"m " + O + "a" + C + C, "z", "m " + O + "a" + C + C + " " + O + "z" + C}, // two closing marks
    };
    for (const Row& r : rows)
        EXPECT_EQ(__zelkor_appendMessage(r.message, r.extra), r.result) << r.message;
}

// The marks become parentheses only when there is one of each and the opening one comes first. In
// the other cases the text is returned with its marks untouched.
TEST(Messages, ToPrintableMessage) {
    const string O = "\x0B", C = "\x11";
    EXPECT_EQ(__zelkor_toPrintableMessage("a " + O + "b, c" + C), "a (b, c)");
    EXPECT_EQ(__zelkor_toPrintableMessage("plain"), "plain");
    EXPECT_EQ(__zelkor_toPrintableMessage("a " + C + "b" + O), "a " + C + "b" + O);
    EXPECT_EQ(__zelkor_toPrintableMessage(O + O + C), O + O + C);
    EXPECT_EQ(__zelkor_toPrintableMessage(O), O);
}

TEST(Verdicts, ExitCodesAndDirtCheck) {
    // Each pair is a raw verdict value and its exit code. From 16 upwards the code is the value
    // minus 16, so 16 gives 0 and 29 gives 13. Negative values down to the smallest int count as
    // unknown and give 3; that smallest value is written as a subtraction because 2147483648 does
    // not fit an int.
    const std::vector<std::pair<int, int>> codes = {
        {0, 42}, {1, 43}, {2, 43}, {3, 3}, {4, 43}, {5, 7}, {6, 3}, {7, 3}, {8, 43},
        {9, 3},  {15, 3}, {16, 0}, {29, 13}, {-1, 3}, {-2147483647 - 1, 3},
    };
    for (const auto& c : codes)
        EXPECT_EQ(resultExitCode(TResult(c.first)), c.second) << c.first;
    EXPECT_EQ(_pc(13), 29);
    // The range runs past both ends of the named verdicts and crosses the step from 15, which is
    // not checked, to 16, the first partially correct value.
    for (int r = -2; r <= 20; r++)
        EXPECT_EQ(__zelkor_shouldCheckDirt(TResult(r)), r == 0 || r == 5 || r > 15) << r;
}

TEST(Halt, EndsWithTheCode) {
    EXPECT_EXIT(halt(17), ::testing::ExitedWithCode(17), ::testing::Eq(""));
}

// The guard acts while the process exits: a checker without a verdict, or a validator that never
// called readEof, has its exit code 0 replaced by 3. The cases use exit and not _exit, since _exit
// would skip the destructors and handlers that run at a normal end.
TEST(FinalizeGuard, ChecksOfTheRunEnd) {
    // The guard is armed again in the child; the run ends the way main's return does.
    auto armed = [](RunMode mode, bool registered) {
        ZelkorFinalizeGuard::alive = true;
        ZelkorFinalizeGuard::registered = registered;
        zelkorMode = mode;
    };
    runTable(
        {
            {"checker without a verdict", [=] { armed(_checker, true); exit(0); },
             inFile(3, "Checker must end with quit or quitf call.")},
            {"checker with a verdict", [=] { armed(_checker, true); quit(_wa, "w"); }, inFile(43, "w")},
            {"validator without readEof", [=] { armed(_validator, true); exit(0); },
             inFile(3, "Validator must end with readEof call.")},
            {"validator after readEof",
             [=] {
                 armed(_validator, true);
                 // Stands in for one readEof call. The run then ends with 0, and although a path
                 // was given no result file may appear.
                 zelkorFinalizeGuard.readEofCount = 1;
                 exit(0);
             },
             Expected{0, "", false, ""}},
            {"not registered", [=] { armed(_none, false); exit(0); },
             inFile(3, "Call register-function in the first line of the main (registerZelkorCmd or other similar)")},
            {"disabled",
             [=] {
                 armed(_checker, false);
                 // The guard was armed with `registered` false, which would otherwise be reported.
                 // Once it is disabled, the program's own exit code 6 must come through and no
                 // file is written.
                 disableFinalizeGuard();
                 exit(6);
             },
             Expected{6, "", false, ""}},
        },
        true);
}
