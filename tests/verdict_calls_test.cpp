// Conditional quits, checks, points, expected/found messages, the output helpers and
// the result-file encoding.
#include "zelkor/zelkor.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ::testing::ExitedWithCode;

// Death-test stderr compared byte for byte (a plain string would be taken as a regex).
::testing::Matcher<const std::string&> StrEq(const std::string& text) {
    return ::testing::Matcher<const std::string&>(text);
}

// Binary mode keeps newline and NUL bytes as written. A path that can't be opened gives an empty
// string, so a missing file and an empty one look the same to the caller.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives every test a fresh directory and puts the library's globals into a known state.
// EXPECT_EXIT forks a child from that state, so whatever a body sets before it quits is gone when
// the parent goes on.
class VerdictCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::testing::FLAGS_gtest_death_test_style = "fast";
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array; dir
        // takes its copy only after the call has succeeded.
        char pattern[] = "/tmp/zelkor_verdict_calls_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        resultFile = dir + "/judgemessage.txt";
        // With no result file the verdict goes to stderr, where EXPECT_EXIT can compare it
        // together with its label.
        resultName = "";
        appesMode = false;
        // The mode decides how a stream's fault is reported: on _output the verdict stands, on
        // _input and _answer it becomes _fail with the stream's name added. That is why the last
        // two also get names here.
        ouf.mode = _output;
        inf.mode = _input;
        inf.name = "input.txt";
        ans.mode = _answer;
        ans.name = "answer.txt";
    }
    void TearDown() override {
        // rmdir removes empty directories only, so the result file has to go first. When no file
        // was written, remove fails and its result is ignored.
        std::remove(resultFile.c_str());
        rmdir(dir.c_str());
    }

    // Runs body in a child that reports into judgemessage.txt; checks the exit code
    // and the exact bytes the judge would read.
    void expectJudgeMessage(const std::function<void()>& body, int exitCode, const std::string& message) {
        std::string path = resultFile;
        // The statement runs in the child, so the parent's resultName stays empty. Stderr must be
        // empty too, because a verdict written to the file isn't repeated on the console.
        EXPECT_EXIT(
            {
                resultName = path;
                body();
            },
            ExitedWithCode(exitCode), StrEq(""));
        EXPECT_EQ(readFile(resultFile), message);
        // Table tests call this once per row with the same path. Without the removal, a child that
        // wrote nothing would be compared with the bytes of the row before it.
        std::remove(resultFile.c_str());
    }

    std::string dir;
    std::string resultFile;
};

// ---- conditional quits and checks ----

TEST_F(VerdictCallsTest, PassingConditionsReturnWithoutFormatting) {
    // With the buffer marked busy, any formatting would fail the run.
    __zelkor_format_buffer_usage_count = 1;
    // These calls run in the test process itself, not in a child, so a condition taken the wrong
    // way round would end the whole test program.
    quitif(false, _wa, "%s", "never");
    ouf.quitif(false, _wa, "%s", "never");
    inf.quitif(false, _fail, "%d", 1);
    ensuref(true, "%s", "never");
    ouf.ensuref(true, "%s", "never");
    ans.ensuref(true, "%s", "never");
    __zelkor_ensure(true, "never");
    ouf.__zelkor_ensure(true, "never");
    // The count is global to the process. Left at 1, it would make the next formatting call of a
    // later test end with a _fail verdict.
    __zelkor_format_buffer_usage_count = 0;
    SUCCEED();
}

TEST_F(VerdictCallsTest, ConditionalQuitFormatsAndQuits) {
    EXPECT_EXIT(quitif(true, _wa, "n=%d, s=%s", 5, "x"), ExitedWithCode(43), StrEq("wrong answer n=5, s=x"));
    EXPECT_EXIT(ouf.quitif(true, _pe, "bad %c", 'q'), ExitedWithCode(43), StrEq("wrong output format bad q"));
    // On the test input a fault is the checker's: _fail, with the file named.
    EXPECT_EXIT(inf.quitif(true, _pe, "bad %d", 7), ExitedWithCode(3), StrEq("FAIL bad 7 (input.txt)"));
    // The exit code is the argument of _pc, 13, and the file holds the bare message without a
    // verdict label.
    expectJudgeMessage([] { quitif(true, _pc(13), "%s", "partly"); }, 13, "partly");
}

TEST_F(VerdictCallsTest, ChecksGiveTheirOwnVerdicts) {
    // The global checks blame the program (_fail), the stream forms the stream.
    EXPECT_EXIT(ensuref(false, "k=%d", 3), ExitedWithCode(3), StrEq("FAIL k=3"));
    EXPECT_EXIT(__zelkor_ensure(false, "plain"), ExitedWithCode(3), StrEq("FAIL plain"));
    // The same failed check gives 43 on ouf but 3 on ans and inf, where the file name also joins
    // the message.
    EXPECT_EXIT(ouf.ensuref(false, "k=%d", 3), ExitedWithCode(43), StrEq("wrong answer k=3"));
    EXPECT_EXIT(ouf.__zelkor_ensure(false, "plain"), ExitedWithCode(43), StrEq("wrong answer plain"));
    EXPECT_EXIT(ans.ensuref(false, "k=%d", 3), ExitedWithCode(3), StrEq("FAIL k=3 (answer.txt)"));
    EXPECT_EXIT(inf.__zelkor_ensure(false, "plain"), ExitedWithCode(3), StrEq("FAIL plain (input.txt)"));
}

// ---- points ----

TEST_F(VerdictCallsTest, PointsMessages) {
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // Integers print as given, while floating values lose trailing zeros but keep one decimal: 3
    // gives "3", 2.0 gives "2.0" and 1.0 / 3 stops after ten decimals. An empty, null or omitted
    // message adds no blank after the number.
    const std::vector<Case> cases = {
        {[] { quitp(0.25, ""); }, "0.25"},
        {[] { quitp(0.25); }, "0.25"},
        {[] { quitp(3, "ok"); }, "3 ok"},
        {[] { quitp(-7); }, "-7"},
        {[] { quitp(2.0, "full"); }, "2.0 full"},
        {[] { quitp(0.5f, "half"); }, "0.5 half"},
        {[] { quitp(1.25L); }, "1.25"},
        {[] { quitp(1.0 / 3); }, "0.3333333333"},
        {[] { quitp(100.0); }, "100.0"},
        {[] { __zelkor_quitp(1.5, nullptr); }, "1.5"},
        {[] { __zelkor_quitp(4, nullptr); }, "4"},
        {[] { __zelkor_quitp(4, ""); }, "4"},
        {[] { quitpi("x=1"); }, "points_info=x=1"},
        {[] { quitpi("x=1", ""); }, "points_info=x=1"},
        {[] { quitpi("x=1;y=2", "good"); }, "points_info=x=1;y=2 good"},
    };
    for (size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE(cases[i].message);
        expectJudgeMessage(cases[i].call, 7, cases[i].message);
    }
    // A blank parts the info from the message, as in "points_info=x=1;y=2 good", so an info that
    // itself holds a blank is refused with code 3 instead of 7.
    expectJudgeMessage([] { quitpi("x =1", "m"); }, 3, "Parameter 'points_info' can't contain spaces");
}

TEST_F(VerdictCallsTest, PointsAreRecordedForTheXmlForm) {
    expectJudgeMessage(
        [] {
            // Set in the child only, so the parent and the second case below start again from the
            // plain form.
            appesMode = true;
            quitp(0.25, "quarter");
        },
        7, "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"points\" points = \"0.25\">"
           "0.25 quarter</result>\n");
    // The attribute and the text are formatted apart: the integer 5 stays "5" in the text, but the
    // attribute writes it with one decimal as "5.0".
    expectJudgeMessage(
        [] {
            appesMode = true;
            quitp(5);
        },
        7, "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"points\" points = \"5.0\">"
           "5</result>\n");
}

// ---- expected / found ----

TEST_F(VerdictCallsTest, ExpectedButFoundMessages) {
    // 80 characters are cut to 64: the first 30, three dots and the last 31. Two different halves
    // show which end each kept part comes from.
    const std::string longText = std::string(40, 'a') + std::string(40, 'b');
    const std::string shortened = std::string(30, 'a') + "..." + std::string(31, 'b');
    struct Case {
        std::function<void()> call;
        int exitCode;
        std::string message;
    };
    // Doubles are written with up to twelve decimals here, against ten in quitp, so 0.1f widened
    // to double shows its error as 0.10000000149. A NUL byte in a string is shown as '~'. The
    // formatted prefix is shortened by the same rule as the values and is followed by a colon only
    // when it isn't empty.
    const std::vector<Case> cases = {
        {[] { expectedButFound(_wa, 1.5, 2.0, ""); }, 43, "expected '1.5', but found '2.0'"},
        {[] { expectedButFound(_wa, 1.5, 2.0); }, 43, "expected '1.5', but found '2.0'"},
        {[] { expectedButFound(_wa, 1.5, 2.0, "line %d", 4); }, 43, "line 4: expected '1.5', but found '2.0'"},
        {[] { expectedButFound(_pe, 1e20, -0.125, "%s", "v"); }, 43,
         "v: expected '100000000000000000000.0', but found '-0.125'"},
        {[] { expectedButFound(_wa, 0.1f, 0.5f); }, 43, "expected '0.10000000149', but found '0.5'"},
        {[] { expectedButFound(_wa, 2.5L, 3.0L, "x"); }, 43, "x: expected '2.5', but found '3.0'"},
        {[] { expectedButFound(_wa, 1.0 / 3, 0.0); }, 43, "expected '0.333333333333', but found '0.0'"},
        {[] { expectedButFound(_wa, "YES", "NO"); }, 43, "expected 'YES', but found 'NO'"},
        {[] { expectedButFound(_wa, "YES", "NO", "query %d of %d", 2, 9); }, 43,
         "query 2 of 9: expected 'YES', but found 'NO'"},
        {[] { expectedButFound(_wa, std::string("a\0b", 3), std::string("ok")); }, 43,
         "expected 'a~b', but found 'ok'"},
        {[&] { expectedButFound(_wa, longText, std::string("x"), "%s", longText.c_str()); }, 43,
         shortened + ": expected '" + shortened + "', but found 'x'"},
        {[] { __zelkor_expectedButFound(_wa, std::string("e"), std::string("f"), ""); }, 43,
         "expected 'e', but found 'f'"},
        {[] { __zelkor_expectedButFound(_wa, 7.0, 8.5, "p"); }, 43, "p: expected '7.0', but found '8.5'"},
        {[] { expectedButFound(_fail, "a", "b"); }, 3, "expected 'a', but found 'b'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        expectJudgeMessage(c.call, c.exitCode, c.message);
    }
}

// ---- output helpers ----

TEST_F(VerdictCallsTest, OutputHelpers) {
    ::testing::internal::CaptureStdout();
    println("a", "b c");
    // The separating blank is written even between empty arguments, so this line consists of one
    // blank and the newline.
    println("", "");
    // Prints a single value with no separator or newline of its own; the newline here is part of
    // the string, and the NUL must not end the output early.
    __zelkor_print_one(std::string("x\0y\n", 4));
    __zelkor_print_one("");
    // The length is given because the text holds a NUL: 6 bytes from the first println, 2 from the
    // second and 4 from the string make 12.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string("a b c\n \nx\0y\n", 12));
}

// ---- result-file encoding ----

TEST_F(VerdictCallsTest, EncodingNamesInAnyCase) {
    // Each pair is the name as passed and the lower-case form that must be stored, which is also
    // the form the XML header shows.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"UTF-8", "utf-8"},         {"ascii", "ascii"},
        {"Windows-1252", "windows-1252"}, {"ISO-8859-11", "iso-8859-11"},
        {"iso-8859-16", "iso-8859-16"},   {"MacCentralEurope", "maccentraleurope"},
        {"HZ-GB-2312", "hz-gb-2312"},     {"Shift-JIS", "shift-jis"},
        {"MULELAO-1", "mulelao-1"},       {"ISO-IR-159", "iso-ir-159"},
        {"KOI8-RU", "koi8-ru"},           {"ptcp154", "ptcp154"},
    };
    for (const auto& c : cases) {
        setAppesModeEncoding(c.first);
        EXPECT_EQ(appesModeEncoding, c.second);
    }
    // The loop changes the global in the test process itself, and other tests expect windows-1251
    // in the header.
    setAppesModeEncoding("windows-1251");
}

TEST_F(VerdictCallsTest, UnknownEncodingFails) {
    // Names are matched whole apart from case: a leading blank, a trailing newline, a missing
    // hyphen or an unlisted number such as 12 is enough for a refusal.
    for (std::string name : {"latin1", "utf8", " utf-8", "", "iso-8859-12", "windows-1259", "utf-8\n"}) {
        SCOPED_TRACE(name);
        EXPECT_EXIT(setAppesModeEncoding(name), ExitedWithCode(3),
                    StrEq("FAIL Unexpected encoding for setAppesModeEncoding(encoding)"));
    }
    EXPECT_EQ(appesModeEncoding, "windows-1251");
}

TEST_F(VerdictCallsTest, EncodingReachesTheXmlHeader) {
    // Covers the way from the setter to the file: "UTF-8" arrives in the header as "utf-8", and
    // the "<" of the message is escaped as "&lt;".
    expectJudgeMessage(
        [] {
            setAppesModeEncoding("UTF-8");
            appesMode = true;
            quitf(_wa, "a<b");
        },
        43, "<?xml version=\"1.0\" encoding=\"utf-8\"?><result outcome = \"wrong-answer\">a&lt;b</result>\n");
}

}  // namespace
