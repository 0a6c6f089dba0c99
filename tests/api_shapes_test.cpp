// The public calls as setters write them (tests/programs/api_shapes.cpp): the program
// builds warning-free with both compilers, from the one-file header and with the one
// plain command, and every build passes its own checks; its other roles end with the
// designed exit codes and messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/support.h"

namespace {

zt::RunResult runShapes(const std::vector<std::string>& args, const std::string& input, const zt::TempDir& dir) {
    zt::Command command;
    command.program = zt::programPath("api_shapes");
    command.args = args;
    command.input = input;
    command.workDir = dir.path();
    return zt::run(command);
}

const char* const PROGRAM = "tests/programs/api_shapes.cpp";
const std::vector<std::string> WARNINGS = {"-Wall", "-Wextra", "-Wpedantic", "-Wshadow", "-Werror"};
const std::vector<std::string> GEN_ARGS = {"gen",  "5",    "-n",           "7",          "-v",   "true", "-big",
                                           "12345678901", "--name=abc", "-real", "0.5", "-e",  "1e3"};

// Builds `program` (a source of the repository) as a judge builds a program folder:
// beside the one file generated from the library's current sources, the include line
// pointing at it, with one call of `compiler` (its words: the program and its own
// options) in that folder. The executable is dir/prog.
zt::RunResult buildBesideTheOneFile(const zt::TempDir& dir, const std::vector<std::string>& compiler,
                                    const std::string& program) {
    zt::Command generate;
    generate.program = "/usr/bin/env";
    generate.args = {"python3", zt::sourcePath("tools/make_single_header.py"), "--output", dir.file("zelkor.h")};
    zt::RunResult generated = zt::run(generate);
    EXPECT_EQ(generated.exitCode, 0) << generated.describe();
    std::string source = zt::readFile(zt::sourcePath(program));
    const std::string modular = "#include \"zelkor/zelkor.h\"";
    size_t at = source.find(modular);
    EXPECT_NE(at, std::string::npos) << program;
    if (at != std::string::npos)
        source.replace(at, modular.size(), "#include \"zelkor.h\"");
    dir.write("prog.cpp", source);
    zt::Command build;
    build.program = zt::findOnPath(compiler[0]);
    build.args.assign(compiler.begin() + 1, compiler.end());
    build.args.insert(build.args.end(), {"-std=c++17", "-O2"});
    build.args.insert(build.args.end(), WARNINGS.begin(), WARNINGS.end());
    build.args.insert(build.args.end(), {"prog.cpp", "-o", "prog"});
    build.workDir = dir.path();
    build.timeoutSeconds = 600;
    return zt::run(build);
}

struct Build {
    const char* what;
    const char* compiler;
    bool oneFile;  // beside the one file; otherwise -I<repo> with zelkor/*.cpp
};

void PrintTo(const Build& b, std::ostream* os) { *os << b.what; }

class ShapesBuild : public ::testing::TestWithParam<Build> {};

TEST_P(ShapesBuild, WithoutWarningsAndPassesItsChecks) {
    const Build& b = GetParam();
    if (zt::findOnPath(b.compiler).empty())
        GTEST_SKIP() << b.compiler << " is not installed";
    zt::TempDir dir;
    zt::RunResult built;
    if (b.oneFile) {
        built = buildBesideTheOneFile(dir, {b.compiler}, PROGRAM);
    } else {
        zt::BuildOptions options;
        options.compiler = b.compiler;
        options.extraFlags = WARNINGS;
        built = zt::buildWithOneCommand({zt::sourcePath(PROGRAM)}, dir.file("prog"), options);
    }
    ASSERT_EQ(built.exitCode, 0) << built.describe() << built.err;
    EXPECT_EQ(built.err, "");
    zt::Command command;
    command.program = dir.file("prog");
    command.args = GEN_ARGS;
    command.workDir = dir.path();
    zt::RunResult r = zt::run(command);
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_EQ(r.out, "shapes ok\n");
    EXPECT_EQ(r.err, "");
}

const Build BUILDS[] = {
    {"gxx_one_file", "g++", true},
    {"gxx_one_command", "g++", false},
    {"clangxx_one_file", "clang++", true},
    {"clangxx_one_command", "clang++", false},
};

INSTANTIATE_TEST_SUITE_P(Compilers, ShapesBuild, ::testing::ValuesIn(BUILDS),
                         [](const ::testing::TestParamInfo<Build>& info) { return std::string(info.param.what); });

// A program that includes the library only and uses the common standard containers,
// algorithms and streams builds with the library's sources (the test programs' build)
// and beside the one file over both standard libraries.
TEST(Shapes, StandardHeadersComeWithTheOneInclude) {
    zt::Command modular;
    modular.program = zt::programPath("standard_headers");
    zt::RunResult expected = zt::run(modular);
    EXPECT_EQ(expected.exitCode, 0) << expected.describe();
    EXPECT_EQ(expected.out, "  6 1.4 15 6 15 1 6\n5\n");

    std::vector<std::vector<std::string>> compilers = {{"g++"}, {"clang++"}, {"clang++", "-stdlib=libc++"}};
    for (const std::vector<std::string>& compiler : compilers) {
        std::string what = compiler.size() > 1 ? compiler[0] + " " + compiler[1] : compiler[0];
        SCOPED_TRACE(what);
        std::string path = zt::findOnPath(compiler[0]);
        if (path.empty())
            continue;
        zt::TempDir dir;
        zt::Command probe;
        probe.program = path;
        probe.args.assign(compiler.begin() + 1, compiler.end());
        dir.write("probe.cpp", "#include <vector>\nint main() { return int(std::vector<int>().size()); }\n");
        probe.args.insert(probe.args.end(), {"-std=c++17", "probe.cpp", "-o", "probe"});
        probe.workDir = dir.path();
        if (zt::run(probe).exitCode != 0)
            continue;  // that standard library is not installed
        zt::RunResult built = buildBesideTheOneFile(dir, compiler, "tests/programs/standard_headers.cpp");
        ASSERT_EQ(built.exitCode, 0) << built.describe() << built.err;
        zt::Command program;
        program.program = dir.file("prog");
        zt::RunResult ran = zt::run(program);
        EXPECT_EQ(ran.exitCode, 0) << ran.describe();
        EXPECT_EQ(ran.out, expected.out);
    }
}

// The library's own build of the program, as every other test program.
TEST(Shapes, GeneratorChecksPass) {
    zt::TempDir dir;
    zt::RunResult r = runShapes(GEN_ARGS, "", dir);
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_EQ(r.out, "shapes ok\n");
    EXPECT_EQ(r.err, "");
}

struct Ending {
    int call;
    int exitCode;
    const char* message;
};

// Each verdict call of the program, as a checker with an empty output.
TEST(Shapes, VerdictCallsEndAsDesigned) {
    const Ending endings[] = {
        {0, 3, "partial"},
        {1, 43, "wrong 1"},
        {2, 43, "format"},
        {3, 43, "wrong"},
        {4, 43, "on ouf"},
        {5, 3, "on ans (answer.txt)"},
        {6, 43, "quits"},
        {7, 7, "0.25"},
        {8, 7, "3 ok"},
        {9, 7, "0.5 half"},
        {10, 7, "1.5"},
        {11, 7, "points_info=x=1"},
        {12, 7, "points_info=x=1 info"},
        {13, 43, "expected 'a', but found 'b'"},
        {14, 43, "line 4: expected 'a', but found 'b'"},
        {15, 43, "expected '1.5', but found '2.0'"},
        {16, 43, "x: expected '1.5', but found '2.0'"},
        {17, 43, "expected '1.5', but found '2.0'"},
        {18, 43, "cond 2"},
        {19, 43, "cond"},
        {20, 3, "ensured 3"},
        {21, 3, "ensured"},
        {22, 43, "stream ensured"},
        {23, 3, "failed"},
        {24, 42, "ok"},
        // Integer values of the types beyond int, which the real and text forms leave
        // ambiguous: in decimal.
        {25, 7, "5 ll"},
        {26, 7, "7"},
        {27, 43, "expected '3', but found '4'"},
        {28, 43, "line 2: expected '-9223372036854775808', but found '4'"},
        {29, 43, "expected '18446744073709551615', but found '0'"},
        // The message up to its first NUL, as the designed int form takes it.
        {30, 7, "5 ll"},
        {31, 7, "5 ll"},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.call);
        zt::JudgeResult r = zt::runAsJudge(zt::programPath("api_shapes"), "1\n", "2\n", "",
                                           {"end", std::to_string(e.call), "input.txt", "answer.txt", "fb"});
        EXPECT_EQ(r.run.exitCode, e.exitCode) << r.run.describe();
        EXPECT_EQ(r.message, e.message);
    }
}

// Bounded array reads from the files: an element is numbered from 1 unless the read
// gives its own base.
TEST(Shapes, CheckerReadsNumberElementsFromTheirBase) {
    const std::string program = zt::programPath("api_shapes");
    const std::vector<std::string> args = {"checker", "input.txt", "answer.txt", "fb"};
    zt::JudgeResult r = zt::runAsJudge(program, "3\n1 2 3\n4 5 1\n", "19\n", "", args);
    EXPECT_EQ(r.run.exitCode, 19) << r.run.describe();
    EXPECT_EQ(r.message, "n=3 a=3 b=1");
    r = zt::runAsJudge(program, "3\n1 7 3\n4 5 1\n", "19\n", "", args);
    EXPECT_EQ(r.run.exitCode, 3) << r.run.describe();
    EXPECT_EQ(r.message, "Integer element a[2] equals to 7, violates the range [1, 5] (input.txt)");
    r = zt::runAsJudge(program, "3\n1 2 3\n4 9 1\n", "19\n", "", args);
    EXPECT_EQ(r.run.exitCode, 3) << r.run.describe();
    EXPECT_EQ(r.message, "Integer element b[1] equals to 9, violates the range [1, 5] (input.txt)");
}

TEST(Shapes, OtherRoles) {
    const std::string program = zt::programPath("api_shapes");
    zt::TempDir dir;
    zt::RunResult r = runShapes({"validator"}, "3\n1 2 3\n", dir);
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    r = runShapes({"validator"}, "3\n1 9 3\n", dir);
    EXPECT_EQ(r.exitCode, 3) << r.describe();
    EXPECT_EQ(r.err, "FAIL Integer element a[1] equals to 9, violates the range [1, 5] (stdin, line 2)");

    const std::string results = "1;;;OK;2.5;0;0;;;;0;\n2;;;OK;1;0;0;;;;2;\n";
    r = runShapes({"scorer-function"}, results, dir);
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_EQ(r.out, "3.500\n");
    r = runShapes({"scorer-lambda"}, results, dir);
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_EQ(r.out, "2.000\n");

    zt::JudgeResult j = zt::runAsJudge(program, "42\n", "", "42\n", {"interactor", "input.txt", "answer.txt", "fb"});
    EXPECT_EQ(j.run.exitCode, 42) << j.run.describe();
    EXPECT_EQ(j.message, "guessed");
}

}  // namespace
