// The validator's read-character log when standard input is a regular file: the
// reports and getReadChars() must hold exactly the characters inf read, as they do
// when the same input comes from a pipe, whatever the program itself also reads of
// standard input. Black-box runs of tests/programs/validator_mirror_fuzz.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/support.h"

namespace {

const std::string kHeader("MU\xF3\x01", 4);
const std::vector<std::string> kReports = {"--testMarkupFileName", "m", "--testCase", "2", "--testCaseFileName", "c"};

struct Outcome {
    int exitCode;
    std::string out, err, markup, testCase;
};

Outcome run(const std::vector<std::string>& steps, const std::string& input, bool fromFile) {
    zt::TempDir dir;
    zt::Command command;
    command.program = zt::programPath("validator_mirror_fuzz");
    command.args = kReports;
    command.args.insert(command.args.end(), steps.begin(), steps.end());
    command.workDir = dir.path();
    if (fromFile)
        command.inputFile = dir.write("in", input);
    else
        command.input = input;
    zt::RunResult r = zt::run(command);
    Outcome o{r.exitCode, r.out, r.err, "(none)", "(none)"};
    if (dir.exists("m")) o.markup = dir.read("m");
    if (dir.exists("c")) o.testCase = dir.read("c");
    return o;
}

std::string describe(const std::vector<std::string>& steps, size_t inputSize) {
    std::string s = "input of " + std::to_string(inputSize) + " bytes, steps";
    for (const std::string& step : steps) s += " " + step;
    return s;
}

void expectSameAsPipe(const std::vector<std::string>& steps, const std::string& input) {
    Outcome pipe = run(steps, input, false), file = run(steps, input, true);
    SCOPED_TRACE(describe(steps, input.size()));
    EXPECT_EQ(file.exitCode, pipe.exitCode);
    EXPECT_EQ(file.err, pipe.err);
    EXPECT_EQ(file.out, pipe.out);
    EXPECT_TRUE(file.markup == pipe.markup) << "the markup files differ";
    EXPECT_TRUE(file.testCase == pipe.testCase) << "the test-case files differ";
}

// Words, numbers and the bytes the markup escapes, in lines and runs of spaces.
std::string makeInput(unsigned long long seed, size_t size) {
    std::string s;
    unsigned long long x = seed * 0x9E3779B97F4A7C15ULL + 1;
    auto next = [&x](unsigned n) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        return unsigned(x >> 33) % n;
    };
    static const char* const odd[] = {"0", "-5", "x!", "\\y", "007"};
    static const char* const separators[] = {" ", " ", "  ", "\n", "\n", "\n"};
    while (s.size() < size) {
        unsigned kind = next(10);
        if (kind < 5) {
            s += std::to_string(1 + next(999999));
        } else if (kind < 9) {
            for (unsigned n = 1 + next(8); n > 0; n--) s += char('a' + next(10));
        } else {
            s += odd[next(5)];
        }
        s += separators[next(6)];
    }
    s.resize(size);
    return s;
}

// Random scripts of library reads and standard I/O reads, a block of seeds per test so
// that the blocks run in parallel. Input sizes sit around the 64 KiB block of standard
// I/O and its multiples, where a foreign read can leave its read pointer just where
// the library left it.
class MirrorMatchesThePipe : public ::testing::TestWithParam<int> {};

TEST_P(MirrorMatchesThePipe, RandomScripts) {
    static const size_t sizes[] = {0, 1, 100, 3000, 65535, 65536, 65537, 140000, 300000, 400000};
#ifdef __SANITIZE_ADDRESS__
    const int seedsPerBlock = 10;  // each run is some ten times slower
#else
    const int seedsPerBlock = 40;
#endif
    for (int k = 0; k < seedsPerBlock; k++) {
        unsigned long long seed = (unsigned long long)(GetParam() * seedsPerBlock + k);
        std::string input = makeInput(seed, sizes[seed % 10]);
        std::vector<std::string> steps = {"+random=" + std::to_string(seed) + ":150"};
        if (seed % 4 == 3) steps.insert(steps.begin(), "+setvbuf=4096");  // a block of another size
        expectSameAsPipe(steps, input);
        if (HasFailure()) return;  // one seed shows it; the rest would repeat it
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MirrorMatchesThePipe, ::testing::Range(0, 8));

// Lines of the same length, so that the offsets of the line starts are known.
std::string numberedLines(size_t count) {
    std::string s;
    char line[32];
    for (size_t i = 0; i < count; i++) {
        std::snprintf(line, sizeof line, "%09zu\n", i);
        s += line;
    }
    return s;
}

// A foreign read of a whole number of blocks brings standard I/O's read pointer back
// to where the library left it, over other bytes.
TEST(MirrorMatchesThePipeScripts, ForeignReadsOfWholeBlocks) {
    std::string input = numberedLines(20000);
    const std::vector<std::vector<std::string>> scripts = {
        {"+line", "+fread=65536", "+line", "+log"},
        {"+line", "+fread=65536", "+line"},
        {"+token", "+getchar=65536", "+token", "+log"},
        {"+line", "+getchar=131072", "+lines=3"},
        {"+char", "+fread=196608", "+char", "+log"},
        {"+setvbuf=4096", "+line", "+getchar=8192", "+line", "+log"},
        // Past the block and one byte into the next, an ungetc of another byte than
        // the one read sets standard I/O's read base where the library set it.
        {"+line", "+fread=65527", "+ungetc=Q", "+getchar=1", "+fread=9", "+line", "+log"},
        {"+setvbuf=100", "+line", "+getchar=100", "+line", "+log"},
    };
    for (const auto& steps : scripts) expectSameAsPipe(steps, input);
}

// Seeks and descriptor reads: on a regular file only, so the reports are checked
// against the characters the library is known to have read.
struct FileCase {
    const char* what;
    std::vector<std::string> steps;
    std::string input;
    std::string markup;  // after the header
    // The expected bytes assume the 64 KiB block that the library gives standard input
    // where it sees standard I/O's buffer; elsewhere the program sets that block itself,
    // so that the same bytes are buffered and the same reports are due.
    bool assumesTheBlock = false;
};

void expectFileRun(const FileCase& c) {
    std::vector<std::string> steps = c.steps;
    if (c.assumesTheBlock && !zt::kStdioBufferShown)
        steps.insert(steps.begin(), "+setvbuf=65536");
    Outcome o = run(steps, c.input, true);
    SCOPED_TRACE(std::string(c.what) + ": " + describe(steps, c.input.size()));
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_TRUE(o.markup == kHeader + c.markup) << "the markup holds other bytes than those read";
}

TEST(MirrorOnAFile, SeeksAndDescriptorReadsKeepTheReportsExact) {
    const std::string lines = numberedLines(20000);  // 200000 bytes, 10 per line
    const std::string small = "abc 12\nxyz\n";
    const std::vector<FileCase> cases = {
        // Standard I/O filled its buffer for the program, then the descriptor moved:
        // the buffered bytes are not where the descriptor's offset says.
        {"read(0) after a getchar", {"+getchar=1", "+sysread=34464"}, lines,
         lines.substr(1, 65535) + lines.substr(100000), true},
        {"lseek after a getchar", {"+getchar=1", "+lseek=100000"}, lines, lines.substr(1, 65535) + lines.substr(100000),
         true},
        // The descriptor moved while the library's bytes were buffered: nothing is lost.
        {"read(0) then the log", {"+line", "+sysread=10", "+log", "+line"}, lines,
         lines.substr(0, 65536) + lines.substr(65546), true},
        // A seek out of the buffer lands the read pointer where the library left it.
        {"fseek by a whole block", {"+fseek=0", "+line", "+fseek=65546", "+line"}, lines,
         lines.substr(0, 10) + lines.substr(65546)},
        {"fseek by a whole block, then the log", {"+fseek=0", "+line", "+fseek=65546", "+line", "+log"}, lines,
         lines.substr(0, 10) + lines.substr(65546)},
        {"rewind", {"+line", "+rewind", "+line"}, lines, lines.substr(0, 10) + lines},
        // After the end of the input, the program rewinds and scanf leaves the first
        // byte pushed back: the buffer is full again with the read pointer unchanged.
        {"rewind after the end", {"+lines=10", "+eof", "+rewind", "+scanf", "+line", "+log"}, small, small + small},
    };
    for (const FileCase& c : cases) expectFileRun(c);
}

}  // namespace
