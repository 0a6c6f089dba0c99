// Validator bookkeeping in process: name rules, bound records and the two logs.
// Registration, the report files and everything that ends the process as a
// validator run are in the black-box part further down.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/support.h"
#include "zelkor/zelkor.h"

namespace {

// A single refused byte anywhere spoils the name: the rows place a digit alone, at the end and
// inside brackets. \x1F is refused and \x7F accepted, and bytes from 0x80 up are refused at either
// end of a name, so what is left is 0x20 to 0x7F without the digits. The empty name passes.
TEST(ValidatorNames, BoundsAnalysableNamesHaveNoDigitsAndNoControlBytes) {
    Validator v;
    // The last row gives its length explicitly, because a plain literal would end at the NUL and
    // turn the row into the valid name "a".
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},        {"n", true},        {"a b", true},      {"~n~", true},     {"\x7F", true},
        {"a1", false},     {"x[2]", false},    {"9", false},       {"\x1F", false},   {"n\t", false},
        {"\x80x", false},  {"x\xFF", false},   {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) EXPECT_EQ(v.isVariableNameBoundsAnalyzable(c.first), c.second) << c.first;
}

// Digits and brackets are fine here, while "a1" and "x[2]" are refused as variable names above.
// The last name ends in a two-byte UTF-8 letter; both bytes lie above 0x7F, so non-ASCII text is
// refused along with control bytes.
TEST(ValidatorNames, FeatureNamesMayHoldDigitsButNoControlBytes) {
    Validator v;
    EXPECT_TRUE(v.isFeatureNameAnalyzable("a1 [2]"));
    EXPECT_TRUE(v.isFeatureNameAnalyzable(""));
    EXPECT_FALSE(v.isFeatureNameAnalyzable("tab\there"));
    EXPECT_FALSE(v.isFeatureNameAnalyzable("caf\xC3\xA9"));
}

// Three methods read the same markers: prepVariableName gives the key of the record, and the two
// ignore methods say which bound the marker exempts. They have to agree on what counts as a
// marker, so each row checks them together.
TEST(ValidatorNames, TildeMarkersAreStrippedAndExemptTheirBound) {
    Validator v;
    struct Case {
        std::string name, key;
        bool ignoreMin, ignoreMax;
    };
    // At most one tilde is taken from each end, and a name must remain: "~~~" loses two and keeps
    // "~", while "~~n" loses one and keeps "~n". "~" and "~~" would be left with nothing, so they
    // stay whole and exempt no bound.
    const std::vector<Case> cases = {
        {"n", "n", false, false},    {"~n", "n", true, false},  {"n~", "n", false, true},
        {"~n~", "n", true, true},    {"~~~", "~", true, true},  {"~", "~", false, false},
        {"~~", "~~", false, false},  {"~~n", "~n", true, false}, {"", "", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(v.prepVariableName(c.name), c.key) << c.name;
        EXPECT_EQ(v.ignoreMinBound(c.name), c.ignoreMin) << c.name;
        EXPECT_EQ(v.ignoreMaxBound(c.name), c.ignoreMax) << c.name;
    }
}

// The two flags given to merge are the exemptions for the minimum and the maximum, in that order.
// An exempt bound comes out as hit although neither side hit it.
TEST(ValidatorBoundsHit, MergeKeepsEveryHitAndCountsExemptionsAsHits) {
    EXPECT_EQ(ValidatorBoundsHit::EPS, 1e-12);
    ValidatorBoundsHit none;
    EXPECT_FALSE(none.minHit);
    EXPECT_FALSE(none.maxHit);

    // One side brings the minimum and the other the maximum, and no exemption is passed, so both
    // hits in the result can come from the merged records alone.
    ValidatorBoundsHit m = ValidatorBoundsHit(true, false).merge(ValidatorBoundsHit(false, true), false, false);
    EXPECT_TRUE(m.minHit);
    EXPECT_TRUE(m.maxHit);

    ValidatorBoundsHit exempt = none.merge(none, false, true);
    EXPECT_FALSE(exempt.minHit);
    EXPECT_TRUE(exempt.maxHit);
    // The same object is merged again with the flags swapped. A merge that changed the object it
    // is called on would have left maxHit set from the call before, and the check on maxHit below
    // would fail.
    exempt = none.merge(none, true, false);
    EXPECT_TRUE(exempt.minHit);
    EXPECT_FALSE(exempt.maxHit);
}

// The log is compared as one string, so the order of the lines, the merging of records and the
// absence of refused names are all checked at once.
TEST(ValidatorLogs, BoundsAccumulateUnderTheUnmarkedNameInByteOrder) {
    Validator v;
    v.addBoundsHit("n", ValidatorBoundsHit(true, false));
    // A record without hits must not clear the minimum hit stored before it; the next call then
    // adds the maximum, and "n" ends up with both.
    v.addBoundsHit("n", ValidatorBoundsHit(false, false));
    v.addBoundsHit("n", ValidatorBoundsHit(false, true));
    // No hit is passed here. The min-value-hit logged for "m" comes from the leading tilde alone,
    // as the max-value-hit of "k" comes from the trailing one below.
    v.addBoundsHit("~m", ValidatorBoundsHit());
    v.addBoundsHit("k~", ValidatorBoundsHit());
    // A name that was recorded without any hit still gets a line, with nothing after the colon.
    v.addBoundsHit("z", ValidatorBoundsHit());
    // Byte order puts upper case first: Z is 0x5A and k is 0x6B, so this line opens the log
    // although it is added after the others.
    v.addBoundsHit("Z", ValidatorBoundsHit(true, true));
    v.addBoundsHit("~n~", ValidatorBoundsHit());  // same record as "n"
    // Never recorded: digits and bytes outside 0x20..0x7F.
    v.addBoundsHit("a1", ValidatorBoundsHit(true, true));
    v.addBoundsHit("x[2]", ValidatorBoundsHit(true, true));
    v.addBoundsHit("\xE9t\xE9", ValidatorBoundsHit(true, true));
    EXPECT_EQ(v.getBoundsHitLog(),
              "\"Z\": min-value-hit max-value-hit\n"
              "\"k\": max-value-hit\n"
              "\"m\": min-value-hit\n"
              "\"n\": min-value-hit max-value-hit\n"
              "\"z\":\n");
}

// The record of the latest name is kept at hand; repeats, unrecorded names and copies
// of the validator must each still reach their own record.
TEST(ValidatorLogs, RepeatedNamesAndCopiesReachTheirOwnRecords) {
    Validator v;
    v.addBoundsHit("~m", ValidatorBoundsHit());
    // The repeat must find the record under the stripped key "m"; comparing the marked name with
    // the stored key would miss it.
    v.addBoundsHit("~m", ValidatorBoundsHit());
    // A refused name has no record to keep at hand. Its repeat must not fall through to the record
    // of "m", which would then gain a maximum hit and show it in the log below.
    v.addBoundsHit("a1", ValidatorBoundsHit(true, true));
    v.addBoundsHit("a1", ValidatorBoundsHit(true, true));
    v.addBoundsHit("a", ValidatorBoundsHit(true, false));
    // The copy is taken while "a" is the latest name. If the copy still referred to the record
    // inside v, the maximum hit added to w next would turn up in the log of v.
    Validator w = v;
    w.addBoundsHit("a", ValidatorBoundsHit(false, true));
    // After the copy has been written to, v records "a" again without hits, which checks that its
    // own record is still the one it reaches.
    v.addBoundsHit("a", ValidatorBoundsHit());
    EXPECT_EQ(v.getBoundsHitLog(), "\"a\": min-value-hit\n\"m\": min-value-hit\n");
    EXPECT_EQ(w.getBoundsHitLog(), "\"a\": min-value-hit max-value-hit\n\"m\": min-value-hit\n");
    // Assignment has the same hazard as copying, with the difference that w already holds records
    // and a latest name of its own, which must be replaced and not kept.
    w = v;
    w.addBoundsHit("a", ValidatorBoundsHit(false, true));
    EXPECT_EQ(v.getBoundsHitLog(), "\"a\": min-value-hit\n\"m\": min-value-hit\n");
}

// Declaring a feature is enough to list it; a hit only adds the word after the colon. The names
// are declared as b, a, "c 1" and come out in byte order.
TEST(ValidatorLogs, FeaturesListEveryDeclaredNameAndMarkTheHitOnes) {
    Validator v;
    EXPECT_EQ(v.getFeaturesLog(), "");
    EXPECT_EQ(v.getBoundsHitLog(), "");
    v.addFeature("b");
    v.addFeature("a");
    v.addFeature("c 1");
    v.feature("b");
    // The second hit of the same feature is allowed and changes nothing in the log, unlike a
    // second addFeature of one name, which ends the run.
    v.feature("b");
    v.feature("c 1");
    EXPECT_EQ(v.getFeaturesLog(),
              "feature \"a\":\n"
              "feature \"b\": hit\n"
              "feature \"c 1\": hit\n");
}

// These are the values of a validator that has seen no command line: the test set is named
// "tests", the group is empty, and it does not count as initialized until initialize is called.
TEST(ValidatorNames, DefaultsAndSetters) {
    Validator v;
    EXPECT_FALSE(v.isInitialized());
    EXPECT_EQ(v.getTestset(), "tests");
    EXPECT_EQ(v.getGroup(), "");
    v.initialize();
    v.setTestset("pretests");
    v.setGroup("g1");
    EXPECT_TRUE(v.isInitialized());
    EXPECT_EQ(v.getTestset(), "pretests");
    EXPECT_EQ(v.getGroup(), "g1");
}

// Feature misuse ends the run as a failure of the validator itself.
TEST(ValidatorFeaturesDeathTest, MisuseFails) {
    // In this style each EXPECT_EXIT body runs in a newly started copy of the test binary, so the
    // exit it provokes does not end the other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected text is a regular expression searched for in standard error, which is why dots
    // and parentheses are escaped. The first addFeature must succeed; the second one of the same
    // name is what exits with code 3.
    EXPECT_EXIT(
        {
            Validator v;
            v.addFeature("x");
            v.addFeature("x");
        },
        ::testing::ExitedWithCode(3), "FAIL Feature x registered twice\\.");
    // The message quotes the name as it was given, with the raw tab inside, so the pattern holds
    // the same byte.
    EXPECT_EXIT({ Validator().addFeature("x\ty"); }, ::testing::ExitedWithCode(3),
                "FAIL Feature name 'x\ty' contains restricted characters\\.");
    EXPECT_EXIT({ Validator().feature("\x90"); }, ::testing::ExitedWithCode(3),
                "FAIL Feature name '\x90' contains restricted characters\\.");
    // The name itself is allowed, so this gets past the character check and fails for want of a
    // declaration.
    EXPECT_EXIT({ Validator().feature("y"); }, ::testing::ExitedWithCode(3),
                "FAIL Feature y didn't registered via addFeature\\(feature\\)\\.");
    // Outside validator mode the global front-ends refuse.
    EXPECT_EXIT(addFeature("x"), ::testing::ExitedWithCode(3), "FAIL Features are supported in validators only\\.");
    EXPECT_EXIT(feature("x"), ::testing::ExitedWithCode(3), "FAIL Features are supported in validators only\\.");
}

// Outside validator mode setTestCase only records the number; its zero-based
// switch is decided by the very first call of the process.
TEST(ValidatorTestCaseDeathTest, FirstCallDecidesZeroBasedNumbering) {
    // The numbering switch is set once per process, so every sequence below needs a process in
    // which setTestCase has not been called yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Replays the calls in the child process and prints the number stored after each one, with a
    // question mark if the flag for a set test case is off. The parent sees the result only
    // through standard error and the exit code.
    auto record = [](std::vector<int> calls, bool unsetAfter) {
        std::string seen;
        for (int c : calls) {
            setTestCase(c);
            seen += std::to_string(__zelkor_testCase) + (__zelkor_hasTestCase ? " " : "? ");
        }
        if (unsetAfter) {
            // Unsetting must give -1 and clear the flag, yet leave the numbering switch alone: in
            // the sequence that began with 0, the later setTestCase(7) still stores 8.
            unsetTestCase();
            seen += std::to_string(__zelkor_testCase) + (__zelkor_hasTestCase ? "" : " unset");
            setTestCase(7);
            seen += " " + std::to_string(__zelkor_testCase);
        }
        std::fprintf(stderr, "[%s]", seen.c_str());
        // _Exit runs no destructors and no exit handlers, so nothing at the end of the process can
        // change the code 0 or add output. It need not flush streams either, hence the flush
        // before it.
        std::fflush(stderr);
        std::_Exit(0);
    };
    // A first call with 0 switches to zero-based numbering, and each number is stored one higher:
    // 0, 1, 2 become 1, 2, 3. The next sequence starts with 5, so its later 0 is stored as 0.
    EXPECT_EXIT(record({0, 1, 2}, false), ::testing::ExitedWithCode(0), "\\[1 2 3 \\]");
    EXPECT_EXIT(record({5, 0, 2}, false), ::testing::ExitedWithCode(0), "\\[5 0 2 \\]");
    EXPECT_EXIT(record({0}, true), ::testing::ExitedWithCode(0), "\\[1 -1 unset 8\\]");
}

}  // namespace

// ---- black-box runs of validators ----
namespace {

using Files = std::map<std::string, std::string>;

// What one run produced. The files are compared as a whole map, so a file that should not be there
// fails a case just as a missing one does.
struct Outcome {
    int exitCode;
    std::string out, err;
    Files files;  // every file the run left in its working directory
};

// How a run's standard input arrives: judges give a validator its test file, tests
// often a pipe. The reports must not depend on which.
enum class Stdin { Pipe, File };

// Runs a built program in a fresh directory with the given standard input.
Outcome runIn(const std::string& program, const std::vector<std::string>& args, const std::string& input,
              Stdin from = Stdin::Pipe) {
    // The input gets a directory of its own. In the working directory it would be listed among the
    // files the run left, and every case run from a file would fail.
    zt::TempDir dir, inputDir;
    zt::Command command;
    command.program = program;
    command.args = args;
    if (from == Stdin::Pipe) {
        command.input = input;
    } else {
        inputDir.write("input.txt", input);
        command.inputFile = inputDir.file("input.txt");
    }
    // Relative report names such as "m" or "log.txt" in the arguments land in this directory,
    // which is listed once the run has ended.
    command.workDir = dir.path();
    zt::RunResult r = zt::run(command);
    Outcome o{r.exitCode, r.out, r.err, {}};
    for (const std::string& name : zt::listDirectory(dir.path())) o.files[name] = dir.read(name);
    return o;
}

// The arguments with a plus sign are the steps of this program, taken in their order among the
// flags. +lines opens a new test case for each line and reads to the end of the input, which is
// why faults and markup below carry case numbers.
const std::string kScript = zt::programPath("validator_script");
const std::string kFlorrim = zt::programPath("validator_florrim");
// A markup report starts with these four bytes even if the end of the input was all that was read.
const std::string kHeader("MU\xF3\x01", 4);
// Expected when one of the four report and test-case flags stands last without a value. --testset
// and --group have messages of their own.
const std::string kUsage =
    "FAIL Validator must be run with the following arguments: [--testset testset] [--group group] "
    "[--testOverviewLogFileName fileName] [--testMarkupFileName fileName] [--testCase testCase] "
    "[--testCaseFileName fileName]";

// One run and all that is expected of it. The rows fill the fields by position, so the order of
// the fields is part of every table below.
struct RunCase {
    const char* title;
    std::vector<std::string> args;
    std::string input;
    int exitCode;
    // Standard error comes before standard output here, the other way round than in Outcome. Both
    // are strings, so swapping them in a row compiles without complaint.
    std::string err;
    std::string out;
    Files files;
};

void expectRunFrom(const std::string& program, const RunCase& c, Stdin from) {
    Outcome o = runIn(program, c.args, c.input, from);
    // The title goes with every check, since a case runs twice and a failure of one source alone
    // is the interesting one.
    std::string title = std::string(c.title) + (from == Stdin::Pipe ? " (pipe)" : " (file)");
    EXPECT_EQ(o.exitCode, c.exitCode) << title;
    EXPECT_EQ(o.err, c.err) << title;
    EXPECT_EQ(o.out, c.out) << title;
    EXPECT_EQ(o.files, c.files) << title;
}

// Every case runs with standard input from a pipe and from a file.
void expectRun(const std::string& program, const RunCase& c) {
    expectRunFrom(program, c, Stdin::Pipe);
    expectRunFrom(program, c, Stdin::File);
}

// Builds strings that hold NUL bytes, which a conversion from a literal would cut short. The count
// must match the literal: "a\0b\n" is 4 bytes.
std::string bytes(const char* s, size_t n) { return std::string(s, n); }

TEST(ValidatorRun, AcceptsAndRejectsWithStdinAndTheLineInFaults) {
    // The place in a message names the test case only once one is set. A CR where LF is due is a
    // fault on that line, and a control character is shown by its number, as #10 for LF.
    // 1073741824 is 2^30, one past the largest test case. A 0 after a first call with 5 is not
    // shifted to 1, so it falls below the range.
    const std::vector<RunCase> cases = {
        {"lines read to the end", {"+lines"}, "a\nb b\n", 0, "", "", {}},
        {"empty input", {"+eof"}, "", 0, "", "", {}},
        {"char by char", {"+char=1", "+space", "+char=2", "+eoln", "+eof"}, "1 2\n", 0, "", "", {}},
        {"last line without LF", {"+lines"}, "a\nb", 3, "FAIL Expected EOLN (test case 2, stdin, line 2)", "", {}},
        {"CR LF is no line end", {"+line"}, "a\r\n", 3, "FAIL Expected EOLN (stdin, line 1)", "", {}},
        {"wrong character", {"+line", "+char=x"}, "\ny", 3,
         "FAIL Unexpected character 'y', but 'x' expected (stdin, line 2)", "", {}},
        {"space expected at LF", {"+any", "+space"}, "a\n", 3,
         "FAIL Unexpected character #10, but ' ' expected (stdin, line 1)", "", {}},
        {"more after the end", {"+line", "+eof"}, "a\nb\n", 3, "FAIL Expected EOF (stdin, line 2)", "", {}},
        {"no readEof", {"+line"}, "a\n", 3, "FAIL Validator must end with readEof call.", "", {}},
        // A verdict ends the run without readEof.
        {"own rejection on inf", {"+line", "+reject=bad n"}, "5\n", 3, "FAIL bad n (stdin, line 1)", "", {}},
        {"undeclared feature", {"+hit=zz", "+eof"}, "", 3,
         "FAIL Feature zz didn't registered via addFeature(feature).", "", {}},
        {"test case outside the stream's range", {"+case=1073741824"}, "", 3,
         "FAIL testCase expected fit in [1,1073741823], but 1073741824 doesn't (test case 1073741824)", "", {}},
        {"zero after a one-based start", {"+case=5", "+case=0"}, "", 3,
         "FAIL testCase expected fit in [1,1073741823], but 0 doesn't (test case 0)", "", {}},
    };
    for (const RunCase& c : cases) expectRun(kScript, c);
}

TEST(ValidatorRun, FlagsAreScannedInTheirOrder) {
    // Taking a value does not skip it: after "--testset" the word "--group" is both the test set's
    // name and the next flag, which then takes "g". Words that are no flag, such as "extra", are
    // passed over. An empty group is accepted where an empty test set is not, and a flag without
    // its value fails the run even behind valid steps.
    const std::vector<RunCase> cases = {
        {"defaults", {"+show", "+eof"}, "", 0, "", "testset=[tests] group=[] testCase=[-1]\n", {}},
        {"a value spelling a later flag is read as that flag",
         {"--testset", "--group", "g", "extra", "+show", "+eof"}, "", 0, "",
         "testset=[--group] group=[g] testCase=[-1]\n", {}},
        {"empty group", {"--group", "", "--testset", "t", "+show", "+eof"}, "", 0, "",
         "testset=[t] group=[] testCase=[-1]\n", {}},
        {"empty test set", {"--testset", "", "+eof"}, "", 3,
         "FAIL Expected non-empty testset after --testset command line parameter", "", {}},
        {"--testset last", {"--testset"}, "", 3,
         "FAIL Expected non-empty testset after --testset command line parameter", "", {}},
        {"--group last", {"--group"}, "", 3, "FAIL Expected group after --group command line parameter", "", {}},
        {"--testOverviewLogFileName last", {"--testOverviewLogFileName"}, "", 3, kUsage, "", {}},
        {"--testMarkupFileName last", {"+eof", "--testMarkupFileName"}, "", 3, kUsage, "", {}},
        {"--testCase last", {"--testCase"}, "", 3, kUsage, "", {}},
        {"--testCaseFileName last", {"--testCaseFileName"}, "", 3, kUsage, "", {}},
        {"testCase 0", {"--testCase", "0"}, "", 3,
         "FAIL Argument testCase should be between 1 and 1073741823, but 0 found", "", {}},
        {"testCase -3", {"--testCase", "-3"}, "", 3,
         "FAIL Argument testCase should be between 1 and 1073741823, but -3 found", "", {}},
        {"testCase one past the largest", {"--testCase", "1073741824"}, "", 3,
         "FAIL Argument testCase should be between 1 and 1073741823, but 1073741824 found", "", {}},
        {"testCase the largest", {"--testCase", "1073741823", "+eof"}, "", 0, "", "", {}},
        {"testCase not a number", {"--testCase", "2x"}, "", 3, "FAIL Expected integer, but \"2x\" found (stdin)", "",
         {}},
        {"testCase empty", {"--testCase", ""}, "", 3, "FAIL Expected integer, but \"\" found (stdin)", "", {}},
    };
    for (const RunCase& c : cases) expectRun(kScript, c);
}

TEST(ValidatorRun, OverviewLogListsBoundsThenFeatures) {
    // Bounds come first and features second, each part sorted by name. The steps below give them
    // in another order, and the bounds on "a1" and on the non-ASCII name leave no line.
    const std::string log =
        "\"k\": max-value-hit\n"
        "\"m\": min-value-hit\n"
        "\"n\": min-value-hit max-value-hit\n"
        "\"z\":\n"
        "feature \"a\":\n"
        "feature \"b\": hit\n";
    const std::vector<std::string> steps = {"+feature=b", "+feature=a", "+hit=b",       "+bound=n:min",
                                            "+bound=n:max", "+bound=~m:none", "+bound=k~:none", "+bound=z:none",
                                            "+bound=a1:both", "+bound=x\xC3\xA9:both", "+lines"};
    // The same steps go to a file and to standard output, so that the two forms of the destination
    // are held to one expected text.
    std::vector<std::string> toFile = {"--testOverviewLogFileName", "log.txt"};
    toFile.insert(toFile.end(), steps.begin(), steps.end());
    std::vector<std::string> toStdout = {"--testOverviewLogFileName", "stdout"};
    toStdout.insert(toStdout.end(), steps.begin(), steps.end());
    // Reports are written after acceptance, so a rejected run leaves no file, while an accepted
    // run with nothing to log leaves an empty one. A report that can't be written turns an
    // accepted input into exit code 3. Opening /dev/full succeeds and its writes fail; the few
    // buffered bytes meet that failure at the close, which is why the message speaks of closing.
    const std::vector<RunCase> cases = {
        {"to a file", toFile, "1\n", 0, "", "", {{"log.txt", log}}},
        {"to standard output", toStdout, "1\n", 0, "", log, {}},
        {"to standard error", {"--testOverviewLogFileName", "stderr", "+bound=v:min", "+eof"}, "", 0,
         "\"v\": min-value-hit\n", "", {}},
        {"nothing to log: an empty file", {"--testOverviewLogFileName", "log.txt", "+eof"}, "", 0, "", "",
         {{"log.txt", ""}}},
        {"no file after a rejection", {"--testOverviewLogFileName", "log.txt", "+bound=v:min", "+eoln"}, "x", 3,
         "FAIL Expected EOLN (stdin, line 1)", "", {}},
        {"no file without readEof", {"--testOverviewLogFileName", "log.txt", "+line"}, "a\n", 3,
         "FAIL Validator must end with readEof call.", "", {}},
        {"unwritable place", {"--testOverviewLogFileName", "no/such/dir/log", "+eof"}, "", 3,
         "FAIL Validator::writeTestOverviewLog: can't write test overview log to (no/such/dir/log)", "", {}},
        {"device that takes no data", {"--testOverviewLogFileName", "/dev/full", "+bound=v:min", "+eof"}, "", 3,
         "FAIL Validator::writeTestOverviewLog: can't close test overview log file (/dev/full)", "", {}},
    };
    for (const RunCase& c : cases) expectRun(kScript, c);
}

TEST(ValidatorRun, MarkupHoldsTheInputAsReadWithEscapesAndTags) {
    // A test case opens with !cN; at the place where it was set, and each exclamation mark or
    // backslash of the input gets a backslash before it: "1 2!" read in case 1 becomes the tag, "1
    // 2", a backslash and "!". Zero-based cases are tagged by their stored number, so case 0 gives
    // !c1;. A run that reads nothing leaves no file, but one that meets just the end of the input
    // leaves the header.
    const std::vector<RunCase> cases = {
        {"one test case, end of file dropped",
         {"--testMarkupFileName", "m", "+case=1", "+any", "+any", "+any", "+any", "+eof"}, "1 2!", 0, "", "",
         {{"m", kHeader + "!c1;1 2\\!"}}},
        {"tags between lines, backslashes escaped", {"--testMarkupFileName", "m", "+lines"}, "a\\b\n!\n", 0, "", "",
         {{"m", kHeader + "!c1;a\\\\b\n!c2;\\!\n"}}},
        // Bytes after a NUL are kept: the file is written by length.
        {"NUL bytes and everything after them", {"--testMarkupFileName", "m", "+lines"}, bytes("a\0b\n\0\n", 6), 0,
         "", "", {{"m", kHeader + "!c1;" + bytes("a\0b\n", 4) + "!c2;" + bytes("\0\n", 2)}}},
        // On standard input 0xFF reads as an end mark, but it is a byte of the input.
        {"a 0xFF byte", {"--testMarkupFileName", "m", "+any", "+eof"}, "\xFF", 0, "", "", {{"m", kHeader + "\xFF"}}},
        // The end of file is logged when it is met; it is no byte of the input,
        // also where a later marker follows it.
        {"end of file met before a marker", {"--testMarkupFileName", "m", "+line", "+eof", "+case=2", "+eof"},
         "a\n", 0, "", "", {{"m", kHeader + "a\n!c2;"}}},
        {"zero-based test cases", {"--testMarkupFileName", "m", "+case=0", "+line", "+case=1", "+line", "+eof"},
         "a\nb\n", 0, "", "", {{"m", kHeader + "!c1;a\n!c2;b\n"}}},
        {"to standard output", {"--testMarkupFileName", "stdout", "+line", "+eof"}, "x\n", 0, "", kHeader + "x\n",
         {}},
        {"nothing read: no file", {"--testMarkupFileName", "m", "+noguard"}, "", 0, "", "", {}},
        {"only the end of file read: the header", {"--testMarkupFileName", "m", "+eof"}, "", 0, "", "",
         {{"m", kHeader}}},
        {"no file after a rejection", {"--testMarkupFileName", "m", "+lines"}, "a", 3,
         "FAIL Expected EOLN (test case 1, stdin, line 1)", "", {}},
        {"unwritable place", {"--testMarkupFileName", "no/dir/m", "+eof"}, "", 3,
         "FAIL Validator::writeTestMarkup: can't write test markup to (no/dir/m)", "", {}},
        {"device that takes no data", {"--testMarkupFileName", "/dev/full", "+eof"}, "", 3,
         "FAIL Validator::writeTestMarkup: can't close test markup file (/dev/full)", "", {}},
    };
    for (const RunCase& c : cases) expectRun(kScript, c);
}

TEST(ValidatorRun, TestCaseFileHoldsOneTestCase) {
    const std::string three = "one\ntwo\nthree\n";
    // The chosen case is written as plain input: no header, no tags, no escapes, and the end of
    // the input left out. Each time the chosen number is set again the collected bytes start anew,
    // so the first stretch is dropped even if the second is empty. Without a file name the case
    // goes to standard output. Write failures name the test case that is still set when the
    // reports are written.
    const std::vector<RunCase> cases = {
        {"middle case to a file", {"--testCase", "2", "--testCaseFileName", "c", "+lines"}, three, 0, "", "",
         {{"c", "two\n"}}},
        {"last case, standard output by default", {"--testCase", "3", "+lines"}, three, 0, "", "three\n", {}},
        {"named stdout", {"--testCase", "1", "--testCaseFileName", "stdout", "+lines"}, three, 0, "", "one\n", {}},
        {"a case never set: no file", {"--testCase", "4", "--testCaseFileName", "c", "+lines"}, three, 0, "", "", {}},
        {"set twice: the last stretch wins",
         {"--testCase", "1", "--testCaseFileName", "c", "+case=1", "+line", "+case=1", "+line", "+eof"}, "a\nb\n", 0,
         "", "", {{"c", "b\n"}}},
        {"set twice, last stretch empty: no file",
         {"--testCase", "1", "--testCaseFileName", "c", "+case=1", "+line", "+case=1", "+eof"}, "a\n", 0, "", "",
         {}},
        {"zero-based numbers", {"--testCase", "1", "--testCaseFileName", "c", "+case=0", "+line", "+case=1", "+line",
                                "+eof"},
         "a\nb\n", 0, "", "", {{"c", "a\n"}}},
        {"NUL bytes kept", {"--testCase", "1", "--testCaseFileName", "c", "+lines"}, bytes("a\0b\n", 4), 0, "", "",
         {{"c", bytes("a\0b\n", 4)}}},
        {"no file after a rejection", {"--testCase", "1", "--testCaseFileName", "c", "+lines"}, "a\nb", 3,
         "FAIL Expected EOLN (test case 2, stdin, line 2)", "", {}},
        {"unwritable place", {"--testCase", "1", "--testCaseFileName", "no/dir/c", "+lines"}, "a\n", 3,
         "FAIL Validator::writeTestCase: can't write test case to (no/dir/c) (test case 1)", "", {}},
        {"device that takes no data", {"--testCase", "1", "--testCaseFileName", "/dev/full", "+lines"}, "a\n", 3,
         "FAIL Validator::writeTestCase: can't close test case file (/dev/full) (test case 1)", "", {}},
    };
    for (const RunCase& c : cases) expectRun(kScript, c);
}

TEST(ValidatorRun, ReportsAreWrittenInOrderAndAllOfThem) {
    // All three reports share standard output here, which makes their order visible: the overview
    // line, then the markup with its header and both tagged lines, then "q\n" a second time as the
    // raw text of test case 2.
    expectRun(kScript, {"overview, markup, test case",
                        {"--testOverviewLogFileName", "stdout", "--testMarkupFileName", "stdout", "--testCase", "2",
                         "+bound=v:min", "+lines"},
                        "p\nq\n",
                        0,
                        "",
                        "\"v\": min-value-hit\n" + kHeader + "!c1;p\n!c2;q\nq\n",
                        {}});
    // A failing writer ends the run before the later ones write.
    expectRun(kScript, {"overview fails first",
                        {"--testOverviewLogFileName", "no/dir/log", "--testMarkupFileName", "m", "--testCase", "1",
                         "--testCaseFileName", "c", "+lines"},
                        "p\n",
                        3,
                        "FAIL Validator::writeTestOverviewLog: can't write test overview log to (no/dir/log) (test case 1)",
                        "",
                        {}});
}

// From a regular file the read-character log is not a copy of the input but a
// record of which of the file's bytes were read, read back for the reports. What the
// reports show must stay what was read through the library: bytes that the program
// takes itself are not in them, and a file that changes under the run fails it.
const std::string kLost =
    "FAIL The characters read from stdin are lost: the file was changed, or read elsewhere, while it was read";

std::vector<std::string> withMarkup(std::vector<std::string> steps) {
    // The flags go in front of the steps, and the report is then expected under the name "m". The
    // list is taken by value, so the caller's own stays as it was.
    steps.insert(steps.begin(), {"--testMarkupFileName", "m"});
    return steps;
}

TEST(ValidatorInputFile, BytesTakenBehindTheLibraryAreNotReported) {
    // Through standard I/O: the same from a pipe.
    expectRun(kScript, {"getchar between reads", withMarkup({"+case=1", "+line", "+getchar", "+drain"}),
                        "a\nXb\nc\n", 0, "", "", {{"m", kHeader + "!c1;a\nb\nc\n"}}});
    // On the descriptor, before the first read or after a seek: the reports start where
    // the library's reads started.
    expectRunFrom(kScript, {"read(0) first", withMarkup({"+sysread=5", "+drain"}), "skip:a\nb\n", 0, "",
                            "sysread 0 5\n", {{"m", kHeader + "a\nb\n"}}},
                  Stdin::File);
    // The seek passes over the first three bytes, so the report holds "de" and the line end. A
    // pipe can't seek, so this case runs from a file alone.
    expectRunFrom(kScript, {"seek first", withMarkup({"+seek=3", "+drain"}), "abcde\n", 0, "", "",
                            {{"m", kHeader + "de\n"}}},
                  Stdin::File);

    // On the descriptor in the middle of a large input, while standard I/O holds the
    // bytes before them: the reports lack exactly the bytes that read(0) took.
    std::string input;
    // The numbered lines make a gap in the wrong place show up in the comparison, and the size
    // keeps bytes beyond standard I/O's buffer for read(0) to take.
    for (int i = 0; input.size() < 300000; i++) input += "line " + std::to_string(i) + "\n";
    // One count is below and one above the 64 KiB block, so the bytes taken lie within one block's
    // length or reach beyond it.
    for (const char* count : {"1000", "70000"}) {
        Outcome o = runIn(kScript, withMarkup({"+line", "+line", std::string("+sysread=") + count, "+drain"}), input,
                          Stdin::File);
        // These are assertions because the steps after them use the output: a failed run would
        // leave no offsets to parse.
        ASSERT_EQ(o.exitCode, 0) << o.err;
        long long offset = 0, n = 0;
        // The program prints where its read(0) began and how many bytes it got. The test takes
        // both from there, as the offset depends on how much standard I/O had buffered by then.
        ASSERT_EQ(std::sscanf(o.out.c_str(), "sysread %lld %lld", &offset, &n), 2) << o.out;
        // With nothing taken, the expected report would be the whole input and the check would
        // prove nothing.
        ASSERT_GT(n, 0);
        // Keeps both substr calls below within the input; a start past its end would throw.
        ASSERT_LE(size_t(offset + n), input.size());
        // The input with the taken stretch cut out. An offset of 65536 with 1000 bytes, for
        // example, keeps bytes 0 to 65535 and goes on at 66536.
        std::string expected = input.substr(0, size_t(offset)) + input.substr(size_t(offset + n));
        EXPECT_EQ(o.files["m"], kHeader + expected) << "read(0, " << count << ") at " << offset;
    }
}

// The first run logs nothing while its character waits pushed back, then 97 for the "a" of the
// input although "q" was handed out, and at the end 97 98 10 -1, where -1 is the end of the input.
TEST(ValidatorInputFile, UnreadsAndTheLogMidRunMatchThePipe) {
    // unreadChar puts back another character than the one read: the log keeps the one
    // read, and a log asked for while it waits pushed back leaves it out.
    expectRun(kScript, {"unread and log",
                        withMarkup({"+any", "+unread=q", "+log", "+any", "+log", "+line", "+eof", "+log"}), "ab\n",
                        0, "", "\n97 \n97 98 10 -1 \n", {{"m", kHeader + "ab\n"}}});
    // Both characters are put back before anything was read, so they stand for no byte of the
    // input. The log is empty at first, and after the two +any steps and the drain it holds just
    // x, LF and the end: 120 10 -1.
    expectRun(kScript, {"unread past the start", {"+unread=q", "+unread=r", "+log", "+any", "+any", "+drain", "+log"},
                        "x\n", 0, "", "\n120 10 -1 \n", {}});
}

TEST(ValidatorInputFile, AFileChangedUnderTheRunFailsItsReports) {
    // No report asks for the bytes: nothing is lost, whether the log mirrors the file or not.
    expectRunFrom(kScript,
                  {"no report", {"--testOverviewLogFileName", "stdout", "+line", "+eof", "+append"}, "a\n", 0, "", "", {}},
                  Stdin::File);
    // The check above comes before the skip because it holds for a mirrored and a copied log
    // alike; the cases below hold for the mirrored one.
    if (!zt::kStdioBufferShown)
        GTEST_SKIP() << "the read-character log mirrors the file only where standard I/O's buffer is seen; "
                        "a copied log keeps the bytes read, whatever becomes of the file";
    // Any change counts, even one that leaves the bytes already read in place, as appending does.
    // The run then fails with no report written, and asking for the log in the middle of a run
    // fails in the same way.
    const std::vector<RunCase> cases = {
        {"appended to", withMarkup({"+line", "+eof", "+append"}), "a\n", 3, kLost, "", {}},
        {"overwritten in place", withMarkup({"+line", "+overwrite", "+eof"}), "a\n", 3, kLost, "", {}},
        {"cut short", {"--testCase", "1", "--testCaseFileName", "c", "+lines", "+truncate"}, "a\n", 3,
         kLost + " (test case 1)", "", {}},
        {"the log asked for", {"+line", "+append", "+log"}, "a\n", 3, kLost, "", {}},
    };
    for (const RunCase& c : cases) expectRunFrom(kScript, c, Stdin::File);
}

}  // namespace

// ---- the Florrim example validator ----
// It takes on the ICPC convention: 42 for a valid test, 43 for an invalid one.
namespace {

TEST(FlorrimValidator, AcceptsWellFormedTestsAndMarksSameColours) {
    // The feature is declared in each run, so its line appears even when the colours differ, and
    // "hit" is added when both lines hold the same one. Acceptance is exit code 42 here, not 0.
    const std::vector<RunCase> cases = {
        {"two colours", {}, "RED\nBLUE\n", 42, "", "", {}},
        {"every colour once", {"--testOverviewLogFileName", "stdout"}, "VIOLET\nORANGE\n", 42, "",
         "feature \"same-colours\":\n", {}},
        {"the same colour twice", {"--testOverviewLogFileName", "stdout"}, "GREEN\nGREEN\n", 42, "",
         "feature \"same-colours\": hit\n", {}},
        {"yellow", {}, "YELLOW\nRED\n", 42, "", "", {}},
    };
    for (const RunCase& c : cases) expectRun(kFlorrim, c);
}

// The example builds as its header says, with the one plain command.
TEST(FlorrimValidator, BuildsWithTheOneCommand) {
    // Holds the built program, so it has to live until both runs below are over; each run gets a
    // working directory of its own.
    zt::TempDir dir;
    zt::RunResult build =
        zt::buildWithOneCommand({zt::sourcePath("examples/florrim/validator.cpp")}, dir.file("validator"));
    // Without a program there is nothing to run, so a failed build stops the test and shows what
    // the build printed.
    ASSERT_EQ(build.exitCode, 0) << build.describe();
    expectRun(dir.file("validator"), {"accepted", {"--testMarkupFileName", "m"}, "RED\nBLUE\n", 42, "", "",
                                      {{"m", kHeader + "RED\nBLUE\n"}}});
    // After two lines nothing but the end of the input is accepted, so the third word is reported
    // as a missing EOF and not as a line without its end.
    expectRun(dir.file("validator"), {"rejected", {}, "RED\nBLUE\nRED", 43, "FAIL Expected EOF (stdin, line 3)", "", {}});
}

// Every test input bundled with the problem is a valid test.
TEST(FlorrimValidator, AcceptsEveryBundledTest) {
    std::vector<std::string> inputs;
    for (const char* folder : {"examples/florrim/data/sample", "examples/florrim/data/secret"}) {
        const std::string dir = zt::sourcePath(folder);
        // The length is checked before the comparison, since size() - 3 would wrap around for a
        // shorter name and compare would throw. A file named just ".in" is not taken.
        for (const std::string& name : zt::listDirectory(dir))
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".in") == 0) inputs.push_back(dir + "/" + name);
    }
    // The exact count keeps the loop below from passing on an empty or incomplete folder. It has
    // to be changed together with the bundled inputs.
    ASSERT_EQ(inputs.size(), 36u) << "the package's test inputs";
    for (const std::string& name : inputs) {
        zt::Command command;
        command.program = kFlorrim;
        // The bundled file itself becomes standard input. No report is asked for, so the exit code
        // and an empty standard error are all there is to check.
        command.inputFile = name;
        zt::RunResult r = zt::run(command);
        EXPECT_EQ(r.exitCode, 42) << name << ": " << r.describe();
        EXPECT_EQ(r.err, "") << name;
    }
}

TEST(FlorrimValidator, RejectsMalformedTests) {
    // The common tail of the colour messages. It lists the accepted words in the order the
    // validator prints them.
    const std::string notAColour = " is not one of RED, ORANGE, YELLOW, GREEN, BLUE, VIOLET";
    const std::vector<RunCase> cases = {
        {"empty input", {}, "", 43, "FAIL Expected EOLN (stdin, line 1)", "", {}},
        {"one line only", {}, "RED\n", 43, "FAIL Expected EOLN (stdin, line 2)", "", {}},
        {"second line without LF", {}, "RED\nBLUE", 43, "FAIL Expected EOLN (stdin, line 2)", "", {}},
        {"CR LF line ends", {}, "RED\r\nBLUE\r\n", 43, "FAIL Expected EOLN (stdin, line 1)", "", {}},
        {"a third line", {}, "RED\nBLUE\nRED\n", 43, "FAIL Expected EOF (stdin, line 3)", "", {}},
        {"an empty line after", {}, "RED\nBLUE\n\n", 43, "FAIL Expected EOF (stdin, line 3)", "", {}},
        {"lower case", {}, "red\nBLUE\n", 43, "FAIL First colour: 'red'" + notAColour + " (stdin, line 1)", "", {}},
        {"trailing space", {}, "RED\nBLUE \n", 43, "FAIL Second colour: 'BLUE '" + notAColour + " (stdin, line 2)",
         "", {}},
        {"not a colour", {}, "RED\nPINK\n", 43, "FAIL Second colour: 'PINK'" + notAColour + " (stdin, line 2)", "",
         {}},
        {"NUL in a line", {}, bytes("RE\0D\nBLUE\n", 10), 43,
         "FAIL First colour: 'RE~D'" + notAColour + " (stdin, line 1)", "", {}},
        {"no log after a rejection", {"--testOverviewLogFileName", "log"}, "RED\nRED\nRED\n", 43,
         "FAIL Expected EOF (stdin, line 3)", "", {}},
    };
    for (const RunCase& c : cases) expectRun(kFlorrim, c);
}

}  // namespace
