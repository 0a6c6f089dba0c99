// Generators as processes: the seed from the command line, the registration forms,
// the rand/srand traps (also in the one-command build and in a program linked
// against the static library), numbered test files, the unused-option check at
// exit and the Florrim example generator.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int exitCode = -1;  // -1 unless the program exited normally
    std::string out;
    std::string err;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A fresh directory, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/zelkor-gen-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempDir() { (void)std::system(("rm -rf '" + path_ + "'").c_str()); }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Runs program with args in directory cwd (empty: this one), with the extra
// environment entries and the file input (empty: nothing) as stdin; stdout and
// stderr are captured whole.
Outcome run(const std::string& program, const std::vector<std::string>& args, const std::string& cwd = "",
            const std::vector<std::string>& env = {}, const std::string& input = "") {
    TempDir capture;
    std::string outPath = capture / "out", errPath = capture / "err";
    pid_t pid = fork();
    if (pid == 0) {
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(127);
        for (const std::string& entry : env)
            putenv(const_cast<char*>(entry.c_str()));
        int in = open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0)
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    Outcome result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

std::string program(const std::string& name) { return std::string(ZELKOR_PROGRAM_DIR) + "/prog_" + name; }

// Builds with the given shell command; the test fails with the compiler's output.
bool build(const std::string& command, const TempDir& dir) {
    int status = std::system((command + " > '" + (dir / "build.log") + "' 2>&1").c_str());
    if (status != 0)
        ADD_FAILURE() << command << "\n" << readFile(dir / "build.log");
    return status == 0;
}

const char* const randMessage = "FAIL Don't use rand(), use rnd.next() instead";

std::string srandMessage(const std::string& seed) {
    return "FAIL Don't use srand(), you should use 'registerGen(argc, argv, 1);' to initialize generator seed by "
           "hash code of the command line params. The third parameter is randomGeneratorVersion (currently the "
           "latest is 1) [ignored seed=" + seed + "].";
}

const char* const versionMessage = "FAIL Random generator version is expected to be 0 or 1.";
const char* const unregisteredMessage =
    "FAIL Call register-function in the first line of the main (registerZelkorCmd or other similar)";

std::vector<long long> lines(const std::string& text) {
    std::vector<long long> values;
    std::istringstream in(text);
    for (long long v; in >> v;)
        values.push_back(v);
    return values;
}

TEST(GeneratorTest, SeedComesFromTheCommandLine) {
    // Five draws of next(100) for the single argument '1', and the 63-bit draws.
    Outcome base = run(program("gen_stream"), {"1"});
    ASSERT_EQ(base.exitCode, 0) << base.err;
    EXPECT_EQ(base.err, "");
    std::vector<long long> draws = lines(base.out);
    ASSERT_EQ(draws.size(), 9u);
    EXPECT_EQ(std::vector<long long>(draws.begin(), draws.begin() + 5), (std::vector<long long>{61, 41, 66, 57, 0}));
    EXPECT_EQ(run(program("gen_stream"), {"1"}).out, base.out);

    std::vector<std::string> command = {"-n", "10", "--m=5", "x"};
    Outcome reference = run(program("gen_stream"), command);
    ASSERT_EQ(reference.exitCode, 0);
    EXPECT_EQ(run(program("gen_stream"), command).out, reference.out);

    // Any change of the arguments changes the stream; argv[0] takes no part.
    std::vector<std::vector<std::string>> changed = {
        {"-n", "11", "--m=5", "x"}, {"-n", "10", "--m=5", "y"}, {"-n", "10", "--m=5"},
        {"-n", "10", "--m=5", "x", ""}, {"x", "-n", "10", "--m=5"}, {"-n", "10", "--m=5", "x", "-v"},
        {"-n", "10", "--m=6", "x"}, {"-n10", "--m=5", "x"}, {"-n", "10", "--m=5", "X"},
    };
    std::set<std::string> outputs = {reference.out};
    for (const auto& args : changed) {
        Outcome r = run(program("gen_stream"), args);
        ASSERT_EQ(r.exitCode, 0);
        EXPECT_TRUE(outputs.insert(r.out).second) << testing::PrintToString(args);
    }

    TempDir dir;
    ASSERT_EQ(symlink(program("gen_stream").c_str(), (dir / "other-name").c_str()), 0);
    EXPECT_EQ(run(dir / "other-name", command).out, reference.out);
}

TEST(GeneratorTest, RegistrationForms) {
    std::vector<std::string> args = {"-n", "3", "seed"};
    Outcome v0 = run(program("gen_stream"), args, "", {"ZELKOR_TEST_REGISTER=0"});
    Outcome v1 = run(program("gen_stream"), args, "", {"ZELKOR_TEST_REGISTER=1"});
    ASSERT_EQ(v0.exitCode, 0) << v0.err;
    ASSERT_EQ(v1.exitCode, 0) << v1.err;
    EXPECT_EQ(v0.err, "");
    std::vector<long long> a = lines(v0.out), b = lines(v1.out);
    ASSERT_EQ(a.size(), 9u);
    ASSERT_EQ(b.size(), 9u);
    // The version only changes draws of more than 48 bits: in version 0 their bit 31
    // is always clear.
    EXPECT_EQ(std::vector<long long>(a.begin(), a.begin() + 5), std::vector<long long>(b.begin(), b.begin() + 5));
    EXPECT_NE(a, b);
    for (int i = 5; i < 9; i++)
        EXPECT_EQ(a[i] & (1LL << 31), 0) << a[i];

    // The two-argument form warns in one block of 309 bytes and then is version 0.
    Outcome two = run(program("gen_stream"), args, "", {"ZELKOR_TEST_REGISTER=two"});
    EXPECT_EQ(two.exitCode, 0);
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
        Outcome r = run(program("gen_stream"), args, "", {bad});
        EXPECT_EQ(r.exitCode, 3) << bad;
        EXPECT_EQ(r.out, "") << bad;
        EXPECT_EQ(r.err, std::string(versionMessage) + unregisteredMessage) << bad;
    }
}

TEST(GeneratorTest, RandAndSrandEndTheRun) {
    Outcome r = run(program("gen_traps"), {"rand"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, randMessage);
    EXPECT_EQ(r.out, "");

    Outcome s = run(program("gen_traps"), {"srand", "42"});
    EXPECT_EQ(s.exitCode, 3);
    EXPECT_EQ(s.err, srandMessage("42"));
    Outcome big = run(program("gen_traps"), {"srand", "4294967295"});
    EXPECT_EQ(big.exitCode, 3);
    EXPECT_EQ(big.err, srandMessage("4294967295"));

    Outcome none = run(program("gen_traps"), {"none"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, "no trap\n");
}

// The sanitizer build's library needs its runtime at link time.
std::string linkFlags() {
#if defined(__SANITIZE_ADDRESS__)
    return " -fsanitize=address,undefined";
#else
    return "";
#endif
}

TEST(GeneratorTest, TrapsInTheOneCommandBuild) {
    TempDir dir;
    std::string source = ZELKOR_SOURCE_DIR;
    std::string binary = dir / "gen_traps";
    ASSERT_TRUE(build(std::string(ZELKOR_CXX) + " -std=c++17 -O2 -I'" + source + "' '" + source +
                          "/tests/programs/gen_traps.cpp' '" + source + "'/zelkor/*.cpp -o '" + binary + "'",
                      dir));
    Outcome r = run(binary, {"rand"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, randMessage);
    Outcome s = run(binary, {"srand", "42"});
    EXPECT_EQ(s.exitCode, 3);
    EXPECT_EQ(s.err, srandMessage("42"));
}

// A program that uses nothing of the generator part, linked against the static
// library, with the call of rand in an archive that comes after the library: only
// the library's own reference to the trap makes the linker take it.
TEST(GeneratorTest, TrapsInAProgramLinkedAgainstTheStaticLibrary) {
    TempDir dir;
    writeFile(dir / "main.cpp",
              "#include <cstdio>\n#include \"zelkor/zelkor.h\"\nint extraRoll();\n"
              "int main() { disableFinalizeGuard(); std::printf(\"%d\\n\", extraRoll()); }\n");
    writeFile(dir / "extra.cpp", "#include <cstdlib>\nint extraRoll() { return std::rand(); }\n");
    std::string cxx = std::string(ZELKOR_CXX) + " -std=c++17" + linkFlags();
    std::string d = "'" + dir.path() + "/";
    ASSERT_TRUE(build(cxx + " -I'" + ZELKOR_SOURCE_DIR + "' -c " + d + "main.cpp' -o " + d + "main.o'", dir));
    ASSERT_TRUE(build(cxx + " -c " + d + "extra.cpp' -o " + d + "extra.o'", dir));
    ASSERT_TRUE(build("ar rcs " + d + "libextra.a' " + d + "extra.o'", dir));
    ASSERT_TRUE(build(cxx + " " + d + "main.o' '" + ZELKOR_BINARY_DIR + "/libzelkor.a' " + d + "libextra.a' -o " +
                          d + "prog'",
                      dir));
    Outcome r = run(dir / "prog", {});
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_EQ(r.err, randMessage);
}

TEST(GeneratorTest, StartTestWritesNumberedFiles) {
    TempDir dir;
    writeFile(dir / "2", "an older and much longer test that must be replaced\n");
    Outcome r = run(program("gen_files"), {"-tests", "3"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    for (int i = 1; i <= 3; i++) {
        std::string content = readFile(dir / std::to_string(i));
        std::string head = "test " + std::to_string(i) + "\n";
        ASSERT_EQ(content.substr(0, head.size()), head);
        int draw = std::atoi(content.substr(head.size()).c_str());
        EXPECT_EQ(content, head + std::to_string(draw) + "\n");
        EXPECT_TRUE(draw >= 0 && draw < 100);
    }
    EXPECT_FALSE(exists(dir / "0"));
    EXPECT_FALSE(exists(dir / "4"));

    Outcome later = run(program("gen_files"), {"-tests", "2", "-from", "9"}, dir.path());
    ASSERT_EQ(later.exitCode, 0) << later.err;
    EXPECT_EQ(readFile(dir / "9").substr(0, 7), "test 9\n");
    EXPECT_EQ(readFile(dir / "10").substr(0, 8), "test 10\n");
    EXPECT_FALSE(exists(dir / "11"));
}

TEST(GeneratorTest, StartTestFailsWhenItCannotWrite) {
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "1").c_str(), 0755), 0);  // a directory takes the name, even for root
    Outcome r = run(program("gen_files"), {"-tests", "1"}, dir.path());
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, "FAIL Unable to write file '1'");
}

TEST(GeneratorTest, UnusedOptionsFailOnlyAfterHasOpt) {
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
    };
    for (const Case& c : cases) {
        Outcome r = run(program("gen_options"), c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << testing::PrintToString(c.args);
        EXPECT_EQ(r.err, c.err) << testing::PrintToString(c.args);
        if (c.exitCode == 0) {
            EXPECT_EQ(r.out, "5\n");
        }
    }
}

const std::set<std::string> colours = {"RED", "ORANGE", "YELLOW", "GREEN", "BLUE", "VIOLET"};

// Both colours of every test from..from+count-1; each file is exactly two colour lines.
std::vector<std::pair<std::string, std::string>> florrimTests(const TempDir& dir, int from, int count) {
    std::vector<std::pair<std::string, std::string>> tests;
    for (int i = from; i < from + count; i++) {
        std::string content = readFile(dir / std::to_string(i));
        std::string::size_type first = content.find('\n');
        EXPECT_NE(first, std::string::npos) << i;
        if (first == std::string::npos)
            continue;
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
    TempDir dir;
    Outcome r = run(program("gen_florrim"), {"-tests", "40", "-variant", "a"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto tests = florrimTests(dir, 1, 40);
    std::set<std::string> seen;
    for (const auto& t : tests)
        seen.insert(t.first), seen.insert(t.second);
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_FALSE(exists(dir / "41"));

    TempDir again, other;
    ASSERT_EQ(run(program("gen_florrim"), {"-tests", "40", "-variant", "a"}, again.path()).exitCode, 0);
    ASSERT_EQ(run(program("gen_florrim"), {"-tests", "40", "-variant", "b"}, other.path()).exitCode, 0);
    EXPECT_EQ(florrimTests(again, 1, 40), tests);
    EXPECT_NE(florrimTests(other, 1, 40), tests);

    TempDir fixed;
    r = run(program("gen_florrim"), {"-tests", "5", "-from", "7", "-first", "GREEN", "-same"}, fixed.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const auto& t : florrimTests(fixed, 7, 5))
        EXPECT_EQ(t, std::make_pair(std::string("GREEN"), std::string("GREEN")));

    TempDir second;
    r = run(program("gen_florrim"), {"-second", "RED"}, second.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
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
    for (const Bad& b : bad) {
        TempDir d;
        Outcome f = run(program("gen_florrim"), b.args, d.path());
        EXPECT_EQ(f.exitCode, 3) << testing::PrintToString(b.args);
        EXPECT_EQ(f.err, b.err) << testing::PrintToString(b.args);
    }
}

}  // namespace
