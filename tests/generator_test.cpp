// Generators as processes: the seed from the command line, the registration forms,
// the rand/srand traps (also in the one-command build and in a program linked
// against the static library), numbered test files, the unused-option check at
// exit and the Florrim example generator.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/support.h"

namespace {

// Starts the program by its path with these arguments and hands back exit code, output and error
// text. Nothing is judged here, so a caller has to check the exit code itself.
zt::RunResult runProgram(const std::string& program, const std::vector<std::string>& args) {
    zt::Command command;
    command.program = program;
    command.args = args;
    return zt::run(command);
}

// The generator with the arguments, in directory dir (empty: this one), and with
// the extra environment entries (through env(1), which keeps argv[0] the path).
zt::RunResult generate(const std::string& name, const std::vector<std::string>& args, const std::string& dir = "",
                       const std::vector<std::string>& env = {}) {
    zt::Command command;
    command.program = zt::programPath(name);
    command.args = args;
    // With extra entries the command becomes env, then the entries, then the program path, then
    // its arguments, as in "env ZELKOR_TEST_REGISTER=0 <path> -n 3 seed". The order matters: env
    // takes the first word without '=' as the program to run, so an entry placed after the path
    // would reach the generator as an argument and change its seed.
    if (!env.empty()) {
        command.program = "/usr/bin/env";
        command.args = env;
        command.args.push_back(zt::programPath(name));
        command.args.insert(command.args.end(), args.begin(), args.end());
    }
    command.workDir = dir;
    return zt::run(command);
}

// Runs a build step; the test fails with the compiler's output.
bool build(const std::string& program, const std::vector<std::string>& args) {
    zt::RunResult r = runProgram(program, args);
    // The failure recorded here does not stop the calling test. The returned bool does that when
    // the caller wraps the call in ASSERT_TRUE, so no later step works on a file that was never
    // built.
    if (r.exitCode != 0)
        ADD_FAILURE() << program << " " << testing::PrintToString(args) << ": " << r.describe() << "\n" << r.err;
    return r.exitCode == 0;
}

// Compared with the whole of the error output, so neither a line end nor any further report may
// follow it.
const char* const randMessage = "FAIL Don't use rand(), use rnd.next() instead";

// The seed is taken as text and pasted in unchanged, which lets a test spell out exactly the
// digits it expects, up to the largest unsigned value.
std::string srandMessage(const std::string& seed) {
    return "FAIL Don't use srand(), you should use 'registerGen(argc, argv, 1);' to initialize generator seed by "
           "hash code of the command line params. The third parameter is randomGeneratorVersion (currently the "
           "latest is 1) [ignored seed=" + seed + "].";
}

const char* const versionMessage = "FAIL Random generator version is expected to be 0 or 1.";
const char* const unregisteredMessage =
    "FAIL Call register-function in the first line of the main (registerZelkorCmd or other similar)";

// Reads integers separated by white space and stops at the first thing that is not one, or does
// not fit a long long, without reporting it. Callers therefore check the number of values before
// they index into the result.
std::vector<long long> lines(const std::string& text) {
    std::vector<long long> values;
    std::istringstream in(text);
    for (long long v; in >> v;)
        values.push_back(v);
    return values;
}

// Compares whole output streams: equal arguments must give equal streams, different arguments
// different ones. The program prints nine numbers, five small draws followed by four wide ones.
TEST(GeneratorTest, SeedComesFromTheCommandLine) {
    // Five draws of next(100) for the single argument '1', and the 63-bit draws.
    zt::RunResult base = generate("gen_stream", {"1"});
    ASSERT_EQ(base.exitCode, 0) << base.err;
    EXPECT_EQ(base.err, "");
    std::vector<long long> draws = lines(base.out);
    ASSERT_EQ(draws.size(), 9u);
    // These values pin both the hash of the command line and the generator behind it. If either
    // changes, every test input made from a recorded command line changes too, even though the
    // comparisons between runs below might still pass.
    EXPECT_EQ(std::vector<long long>(draws.begin(), draws.begin() + 5), (std::vector<long long>{61, 41, 66, 57, 0}));
    EXPECT_EQ(generate("gen_stream", {"1"}).out, base.out);

    std::vector<std::string> command = {"-n", "10", "--m=5", "x"};
    zt::RunResult reference = generate("gen_stream", command);
    ASSERT_EQ(reference.exitCode, 0);
    EXPECT_EQ(generate("gen_stream", command).out, reference.out);

    // Any change of the arguments changes the stream; argv[0] takes no part.
    std::vector<std::vector<std::string>> changed = {
        {"-n", "11", "--m=5", "x"}, {"-n", "10", "--m=5", "y"}, {"-n", "10", "--m=5"},
        {"-n", "10", "--m=5", "x", ""}, {"x", "-n", "10", "--m=5"}, {"-n", "10", "--m=5", "x", "-v"},
        {"-n", "10", "--m=6", "x"}, {"-n10", "--m=5", "x"}, {"-n", "10", "--m=5", "X"},
    };
    // The set starts with the reference, and insert reports false for a stream already present. So
    // each changed command line is compared with the reference and also with the changed ones
    // before it. Among them are a mere reordering, an empty last argument, and "-n10" against
    // "-n", "10", which differ only in where the arguments are split.
    std::set<std::string> outputs = {reference.out};
    for (const auto& args : changed) {
        zt::RunResult r = generate("gen_stream", args);
        ASSERT_EQ(r.exitCode, 0);
        EXPECT_TRUE(outputs.insert(r.out).second) << testing::PrintToString(args);
    }

    // The link runs the same binary under another path, so argv[0] is the one thing that differs
    // from the reference run.
    zt::TempDir dir;
    ASSERT_EQ(symlink(zt::programPath("gen_stream").c_str(), dir.file("other-name").c_str()), 0);
    EXPECT_EQ(runProgram(dir.file("other-name"), command).out, reference.out);
}

// The environment variable selects how the program registers. The arguments stay the same
// throughout, because they make the seed: a difference between two outputs can then come only from
// the registration form.
TEST(GeneratorTest, RegistrationForms) {
    std::vector<std::string> args = {"-n", "3", "seed"};
    zt::RunResult v0 = generate("gen_stream", args, "", {"ZELKOR_TEST_REGISTER=0"});
    zt::RunResult v1 = generate("gen_stream", args, "", {"ZELKOR_TEST_REGISTER=1"});
    ASSERT_EQ(v0.exitCode, 0) << v0.err;
    ASSERT_EQ(v1.exitCode, 0) << v1.err;
    EXPECT_EQ(v0.err, "");
    std::vector<long long> a = lines(v0.out), b = lines(v1.out);
    ASSERT_EQ(a.size(), 9u);
    ASSERT_EQ(b.size(), 9u);
    // The version only changes draws of more than 48 bits: in version 0 their bit 31
    // is always clear.
    EXPECT_EQ(std::vector<long long>(a.begin(), a.begin() + 5), std::vector<long long>(b.begin(), b.begin() + 5));
    // The first five values were just found equal, so this difference must lie in the last four,
    // the wide draws.
    EXPECT_NE(a, b);
    for (int i = 5; i < 9; i++)
        EXPECT_EQ(a[i] & (1LL << 31), 0) << a[i];

    // The two-argument form warns in one block of 309 bytes and then is version 0.
    zt::RunResult two = generate("gen_stream", args, "", {"ZELKOR_TEST_REGISTER=two"});
    EXPECT_EQ(two.exitCode, 0);
    // The warning goes to the error output, which leaves the generated test itself identical to
    // that of version 0.
    EXPECT_EQ(two.out, v0.out);
    EXPECT_EQ(two.err,
              "Use registerGen(argc, argv, 0) or registerGen(argc, argv, 1). The third parameter stands for the "
              "random generator version. If you are trying to compile old generator use macro "
              "-DUSE_RND_AS_BEFORE_087 or registerGen(argc, argv, 0). Version 1 has been released on Spring, "
              "2013. Use it to write new generators.\n\n");
    EXPECT_EQ(two.err.size(), 309u);

    // A bad version ends the run before registration, so the run-end check adds its
    // own report.
    for (const char* bad : {"ZELKOR_TEST_REGISTER=2", "ZELKOR_TEST_REGISTER=-1"}) {
        zt::RunResult r = generate("gen_stream", args, "", {bad});
        EXPECT_EQ(r.exitCode, 3) << bad;
        EXPECT_EQ(r.out, "") << bad;
        // Both reports are expected back to back, with no space or line end between them.
        EXPECT_EQ(r.err, std::string(versionMessage) + unregisteredMessage) << bad;
    }
}

// Each trap must end the run with exit code 3 and its message, with nothing on the standard output
// for rand.
TEST(GeneratorTest, RandAndSrandEndTheRun) {
    zt::RunResult r = generate("gen_traps", {"rand"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, randMessage);
    EXPECT_EQ(r.out, "");

    zt::RunResult s = generate("gen_traps", {"srand", "42"});
    EXPECT_EQ(s.exitCode, 3);
    EXPECT_EQ(s.err, srandMessage("42"));
    // 4294967295 is 2^32 - 1, the largest 32-bit unsigned value. Were the seed printed as a signed
    // int, the message would show -1.
    zt::RunResult big = generate("gen_traps", {"srand", "4294967295"});
    EXPECT_EQ(big.exitCode, 3);
    EXPECT_EQ(big.err, srandMessage("4294967295"));

    // The control run: the same program without either call ends normally, so the failures above
    // come from the calls themselves.
    zt::RunResult none = generate("gen_traps", {"none"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, "no trap\n");
}

// The sanitizer build's library needs its runtime at link time.
std::string sanitizerFlags() {
#if defined(__SANITIZE_ADDRESS__)
    // Both sanitizers are in one comma-separated flag, so the result can be passed on as a single
    // argument.
    return "-fsanitize=address,undefined";
#else
    return "";
#endif
}

// Builds the trap program from its source in a temporary directory and expects the same messages
// as from the regular build. The build is asserted, since without a binary the runs below would
// say nothing about the traps.
TEST(GeneratorTest, TrapsInTheOneCommandBuild) {
    zt::TempDir dir;
    std::string binary = dir.file("gen_traps");
    zt::RunResult built = zt::buildWithOneCommand({zt::sourcePath("tests/programs/gen_traps.cpp")}, binary);
    ASSERT_EQ(built.exitCode, 0) << built.describe() << "\n" << built.err;
    zt::RunResult r = runProgram(binary, {"rand"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, randMessage);
    zt::RunResult s = runProgram(binary, {"srand", "42"});
    EXPECT_EQ(s.exitCode, 3);
    EXPECT_EQ(s.err, srandMessage("42"));
}

// A program that uses nothing of the generator part, linked against the static
// library, with the call of rand in an archive that comes after the library: only
// the library's own reference to the trap makes the linker take it.
TEST(GeneratorTest, TrapsInAProgramLinkedAgainstTheStaticLibrary) {
    zt::TempDir dir;
    // The main program registers nothing, so it turns the run-end guard off; otherwise the report
    // about the missing registration could join the one expected. The second source includes only
    // the standard header, so its call is to plain rand, untouched by anything in the library's
    // header.
    dir.write("main.cpp",
              "#include <cstdio>\n#include \"zelkor/zelkor.h\"\nint extraRoll();\n"
              "int main() { disableFinalizeGuard(); std::printf(\"%d\\n\", extraRoll()); }\n");
    dir.write("extra.cpp", "#include <cstdlib>\nint extraRoll() { return std::rand(); }\n");
    std::vector<std::string> flags = {"-std=c++17"};
    // An empty string must not be added, because the compiler would receive it as an argument of
    // its own.
    if (!sanitizerFlags().empty())
        flags.push_back(sanitizerFlags());
    // Takes the arguments by value and puts the common flags in front, so that compiling and
    // linking agree on the sanitizer flags.
    auto with = [&](std::vector<std::string> args) {
        args.insert(args.begin(), flags.begin(), flags.end());
        return args;
    };
    ASSERT_TRUE(build(ZELKOR_CXX, with({"-I" + std::string(ZELKOR_SOURCE_DIR), "-c", dir.file("main.cpp"), "-o",
                                         dir.file("main.o")})));
    ASSERT_TRUE(build(ZELKOR_CXX, with({"-c", dir.file("extra.cpp"), "-o", dir.file("extra.o")})));
    ASSERT_TRUE(build("/usr/bin/ar", {"rcs", dir.file("libextra.a"), dir.file("extra.o")}));
    // The order of the archives is the point of the test. A linker reads them from left to right
    // and takes a member only for a symbol still undefined at that moment. When libextra.a brings
    // in the call of rand, libzelkor.a has already been passed; without the trap taken by then,
    // rand would come from the C library and the program would print a number.
    ASSERT_TRUE(build(ZELKOR_CXX, with({dir.file("main.o"), std::string(ZELKOR_BINARY_DIR) + "/libzelkor.a",
                                         dir.file("libextra.a"), "-o", dir.file("prog")})));
    zt::RunResult r = runProgram(dir.file("prog"), {});
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_EQ(r.err, randMessage);
}

TEST(GeneratorTest, StartTestWritesNumberedFiles) {
    zt::TempDir dir;
    // The old text is longer than the new test, so a file opened without being emptied would keep
    // a tail of it and fail the exact comparison below.
    dir.write("2", "an older and much longer test that must be replaced\n");
    zt::RunResult r = generate("gen_files", {"-tests", "3"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    for (int i = 1; i <= 3; i++) {
        std::string content = dir.read(std::to_string(i));
        std::string head = "test " + std::to_string(i) + "\n";
        ASSERT_EQ(content.substr(0, head.size()), head);
        // The number is parsed and the file rebuilt from it: "test 2\n57\n" gives 57 and must
        // match in full. That rejects leading zeros, extra text and a missing line end. atoi
        // returns 0 for text that is no number, and the rebuilt "0" then differs from the file.
        int draw = std::atoi(content.substr(head.size()).c_str());
        EXPECT_EQ(content, head + std::to_string(draw) + "\n");
        EXPECT_TRUE(draw >= 0 && draw < 100);
    }
    EXPECT_FALSE(dir.exists("0"));
    EXPECT_FALSE(dir.exists("4"));

    // Two tests from 9 give the files 9 and 10, which shows that names are plain numbers without
    // padding and that the count is not taken as the last number.
    zt::RunResult later = generate("gen_files", {"-tests", "2", "-from", "9"}, dir.path());
    ASSERT_EQ(later.exitCode, 0) << later.err;
    EXPECT_EQ(dir.read("9").substr(0, 7), "test 9\n");
    EXPECT_EQ(dir.read("10").substr(0, 8), "test 10\n");
    EXPECT_FALSE(dir.exists("11"));
}

TEST(GeneratorTest, StartTestFailsWhenItCannotWrite) {
    zt::TempDir dir;
    dir.mkdir("1");  // a directory takes the name: unwritable even for root
    zt::RunResult r = generate("gen_files", {"-tests", "1"}, dir.path());
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, "FAIL Unable to write file '1'");
}

// The first argument picks what the program does with its options; the rest are the options under
// test. Each run gives one expected exit code and the complete error text, which names a single
// unused key.
TEST(GeneratorTest, UnusedOptionsFailOnlyOnceTheCheckIsArmed) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    } cases[] = {
        {{"plain", "-n", "5", "-x", "1", "-b"}, 0, ""},
        {{"has", "-n", "5"}, 0, ""},
        {{"has", "-n", "5", "-x", "1", "-b"}, 3, "FAIL Opts: unused key 'b'"},
        {{"has", "-x", "1"}, 3, "FAIL Opts: unused key 'x'"},
        {{"suppress", "-n", "5", "-x", "1"}, 0, ""},
        // The flag is what arms the check, however it was set.
        {{"flag", "-n", "5", "-x", "1"}, 3, "FAIL Opts: unused key 'x'"},
        {{"flag", "-n", "5"}, 0, ""},
    };
    for (const Case& c : cases) {
        zt::RunResult r = generate("gen_options", c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << testing::PrintToString(c.args);
        EXPECT_EQ(r.err, c.err) << testing::PrintToString(c.args);
        // Output is compared only for successful runs, where it is the value given for -n. The
        // check comes at exit, so a failing run may have printed already.
        if (c.exitCode == 0) {
            EXPECT_EQ(r.out, "5\n");
        }
    }
}

// Names are compared with their case. The number of entries must agree with the count of distinct
// colours expected in the example test below.
const std::set<std::string> colours = {"RED", "ORANGE", "YELLOW", "GREEN", "BLUE", "VIOLET"};

// Both colours of every test from..from+count-1; each file is exactly two colour
// lines, and the example validator accepts it.
std::vector<std::pair<std::string, std::string>> florrimTests(const zt::TempDir& dir, int from, int count) {
    std::vector<std::pair<std::string, std::string>> tests;
    for (int i = from; i < from + count; i++) {
        zt::Command validate;
        validate.program = zt::programPath("validator_florrim");
        validate.inputFile = dir.file(std::to_string(i));
        zt::RunResult verdict = zt::run(validate);
        // The checks in this function are EXPECTs because the ASSERT forms need a function
        // returning void. A bad file is reported and the loop goes on with the next.
        EXPECT_EQ(verdict.exitCode, 42) << i << ": " << verdict.describe() << " " << verdict.err;
        std::string content = dir.read(std::to_string(i));
        std::string::size_type first = content.find('\n');
        EXPECT_NE(first, std::string::npos) << i;
        // Without a line end there is nothing to split, and npos + 1 would wrap to 0 and make the
        // second part the whole text. The file is skipped, so the result can be shorter than
        // count.
        if (first == std::string::npos)
            continue;
        // For "RED\nBLUE\n" the line end is at 3, giving "RED" and "BLUE\n", and the last
        // character is then dropped. A third line would leave a line end inside the second part,
        // which is then no known colour.
        std::string a = content.substr(0, first), b = content.substr(first + 1);
        EXPECT_TRUE(!b.empty() && b.back() == '\n') << i;
        if (!b.empty())
            b.pop_back();
        EXPECT_EQ(colours.count(a), 1u) << i << ": " << content;
        EXPECT_EQ(colours.count(b), 1u) << i << ": " << content;
        tests.push_back({a, b});
    }
    return tests;
}

TEST(GeneratorTest, FlorrimExampleWritesTestInputs) {
    zt::TempDir dir;
    zt::RunResult r = generate("gen_florrim", {"-tests", "40", "-variant", "a"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto tests = florrimTests(dir, 1, 40);
    std::set<std::string> seen;
    for (const auto& t : tests)
        seen.insert(t.first), seen.insert(t.second);
    // Forty files hold eighty colours, and all six names must turn up. The arguments fix the seed,
    // so the outcome is the same in each run and not a matter of luck.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_FALSE(dir.exists("41"));

    // Separate directories keep the runs apart: the first repeats the command line and must repeat
    // every test, the second changes only the variant and must differ somewhere.
    zt::TempDir again, other;
    ASSERT_EQ(generate("gen_florrim", {"-tests", "40", "-variant", "a"}, again.path()).exitCode, 0);
    ASSERT_EQ(generate("gen_florrim", {"-tests", "40", "-variant", "b"}, other.path()).exitCode, 0);
    EXPECT_EQ(florrimTests(again, 1, 40), tests);
    EXPECT_NE(florrimTests(other, 1, 40), tests);

    zt::TempDir fixed;
    r = generate("gen_florrim", {"-tests", "5", "-from", "7", "-first", "GREEN", "-same"}, fixed.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Five tests from 7 are the files 7 to 11. -same carries the colour given for the first over
    // to the second.
    for (const auto& t : florrimTests(fixed, 7, 5))
        EXPECT_EQ(t, std::make_pair(std::string("GREEN"), std::string("GREEN")));

    zt::TempDir second;
    r = generate("gen_florrim", {"-second", "RED"}, second.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Without -tests, file 1 is still expected. at(0) throws if that file was skipped as
    // malformed, which fails the test instead of reading past the end.
    EXPECT_EQ(florrimTests(second, 1, 1).at(0).second, "RED");

    struct Bad {
        std::vector<std::string> args;
        std::string err;
    } bad[] = {
        {{"-first", "red"}, "FAIL Option -first: 'red' is not one of RED, ORANGE, YELLOW, GREEN, BLUE, VIOLET"},
        {{"-tests", "0"}, "FAIL Option -tests: expected 1 to 1000 tests, found 0"},
        {{"-first", "RED", "-second", "BLUE", "-same"}, "FAIL Options -same, -first and -second disagree"},
        {{"-test", "5"}, "FAIL Opts: unused key 'test'"},
    };
    // Covers a name in the wrong case, a count below the range, options that contradict each
    // other, and a misspelt -tests, which is caught only as a key nobody read.
    for (const Bad& b : bad) {
        zt::TempDir d;
        zt::RunResult f = generate("gen_florrim", b.args, d.path());
        EXPECT_EQ(f.exitCode, 3) << testing::PrintToString(b.args);
        EXPECT_EQ(f.err, b.err) << testing::PrintToString(b.args);
    }
}

}  // namespace
