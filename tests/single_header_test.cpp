// The one-file form of the library: the generator's rewriting on small made-up
// sources, and the real library built from it with one compiler call, compared run
// by run with the modular build.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/support.h"

namespace fs = std::filesystem;

namespace {

const char* const GENERATOR = "tools/make_single_header.py";

zt::RunResult runGenerator(const std::vector<std::string>& args) {
    zt::Command command;
    command.program = "/usr/bin/env";
    command.args = {"python3", zt::sourcePath(GENERATOR)};
    command.args.insert(command.args.end(), args.begin(), args.end());
    return zt::run(command);
}

// The header generated from the library's current sources, once per test program.
const std::string& generatedHeader() {
    static zt::TempDir dir;
    static std::string header;
    if (header.empty()) {
        zt::RunResult r = runGenerator({"--output", dir.file("zelkor.h")});
        EXPECT_EQ(r.exitCode, 0) << r.describe();
        header = zt::readFile(dir.file("zelkor.h"));
    }
    return header;
}

// A program source as it stands beside the one-file header: the library's programs
// include "zelkor.h", which needs no change; test programs that name the modular
// header get the one line.
std::string besideTheHeader(std::string source) {
    const std::string from = "#include \"zelkor/zelkor.h\"";
    size_t at = source.find(from);
    if (at != std::string::npos)
        source.replace(at, from.size(), "#include \"zelkor.h\"");
    EXPECT_NE(source.find("#include \"zelkor.h\""), std::string::npos) << "the program does not include zelkor.h";
    return source;
}

// Writes the header and the sources into `dir` and builds them with one call, in
// that folder and with no include path, as a judge builds a program folder. The
// build must be free of warnings.
std::string buildBeside(const zt::TempDir& dir, const std::string& header,
                        const std::map<std::string, std::string>& sources, const std::string& output) {
    dir.write("zelkor.h", header);
    zt::Command command;
    command.program = ZELKOR_CXX;
    command.args = {"-std=c++17", "-O2", "-Wall", "-Wextra"};
    for (const auto& source : sources) {
        dir.write(source.first, source.second);
        command.args.push_back(source.first);
    }
    command.args.push_back("-o");
    command.args.push_back(output);
    command.workDir = dir.path();
    command.timeoutSeconds = 600;
    zt::RunResult r = zt::run(command);
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_EQ(r.err, "");
    return dir.file(output);
}

// ---------------------------------------------------------------- the joining, on made-up sources

// A tiny library folder: zelkor.h, base.h (with the version and ZELKOR_INLINE as the
// library's own) and the given files.
std::string makeLibrary(const zt::TempDir& dir, const std::map<std::string, std::string>& files) {
    std::string lib = dir.mkdir("zelkor");
    zt::writeFile(lib + "/zelkor.h",
                  "#ifndef ZELKOR_ZELKOR_H\n#define ZELKOR_ZELKOR_H\n#include \"zelkor/base.h\"\n"
                  "#include \"zelkor/count.h\"\n#endif\n");
    zt::writeFile(lib + "/base.h",
                  "#pragma once\n#ifdef ZELKOR_ONE_FILE\n#define ZELKOR_INLINE inline\n#else\n"
                  "#define ZELKOR_INLINE\n#endif\n#define ZELKOR_VERSION \"0.0-TEST\"\n");
    zt::writeFile(lib + "/count.h",
                  "#pragma once\n#include <string>\n#include \"zelkor/base.h\"\n"
                  "int countUp();\nint countSeen();\nstd::string label(int n);\nint limitOf(int which);\n");
    for (const auto& file : files)
        zt::writeFile(lib + "/" + file.first, file.second);
    return lib;
}

struct Refusal {
    const char* what;
    std::map<std::string, std::string> files;
    const char* message;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.what; }

class GeneratorRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(GeneratorRefuses, WithTheMessage) {
    const Refusal& c = GetParam();
    zt::TempDir dir;
    std::string lib = makeLibrary(dir, c.files);
    zt::RunResult r = runGenerator({"--source-dir", lib, "--output", dir.file("out.h")});
    EXPECT_EQ(r.exitCode, 1) << r.describe();
    EXPECT_EQ(r.err, std::string("make_single_header: ") + c.message + "\n");
    EXPECT_FALSE(dir.exists("out.h"));
}

const Refusal REFUSALS[] = {
    {"include_cycle",
     {{"a.h", "#include \"zelkor/b.h\"\n"}, {"b.h", "#include \"zelkor/a.h\"\n"}, {"a.cpp", "#include \"zelkor/a.h\"\n"}},
     "include cycle: zelkor/a.h -> zelkor/b.h -> zelkor/a.h"},
    {"missing_header", {{"a.cpp", "#include \"zelkor/gone.h\"\n"}}, "zelkor/gone.h: not found"},
    // A header that nothing includes would be left out of the one file unseen.
    {"header_nothing_includes", {{"extra.h", "int extra();\n"}}, "headers that nothing includes: zelkor/extra.h"},
    // A region compiled without optimisation that stayed open would reach the program.
    {"rare_code_left_open", {{"a.cpp", "int a();\nZELKOR_RARE_CODE_BEGIN\nint a() { return 1; }\n"}},
     "zelkor/a.cpp:2: ZELKOR_RARE_CODE_BEGIN is not ended in its file"},
    {"rare_code_opened_twice",
     {{"a.cpp", "ZELKOR_RARE_CODE_BEGIN\nint a() { return 1; }\nZELKOR_RARE_CODE_BEGIN\nZELKOR_RARE_CODE_END\n"}},
     "zelkor/a.cpp:3: ZELKOR_RARE_CODE_BEGIN without its pair"},
    {"rare_code_ended_unopened", {{"a.cpp", "int a() { return 1; }\nZELKOR_RARE_CODE_END\n"}},
     "zelkor/a.cpp:2: ZELKOR_RARE_CODE_END without its pair"},
};

INSTANTIATE_TEST_SUITE_P(Sources, GeneratorRefuses, ::testing::ValuesIn(REFUSALS),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.what); });

// Two sources with the same private names in their detail namespaces, a counter kept
// in one of them and a macro that ends with its source; a program of two files that has its own names of the
// same spelling. The one file is the sources as written, only without their includes
// of the library's headers; the program only builds if nothing private reaches it, and
// the counter is one object for both of its files.
TEST(SingleHeader, JoinedAsWrittenPrivateNamesStayPrivateAndStateIsShared) {
    zt::TempDir dir;
    const std::string countBody =
        "\nnamespace zelkor_detail_count {\n\nZELKOR_INLINE const int LIMIT = 3;\nZELKOR_INLINE int seen = 0;\n\n"
        "struct Step {\n    int by;\n};\n\nZELKOR_INLINE int bump(Step s) { return seen += s.by; }\n\n"
        "}  // namespace zelkor_detail_count\n\n"
        "#define ZELKOR_TWICE(x) ((x) * 2 + zelkor_detail_count::LIMIT - zelkor_detail_count::LIMIT)\n\n"
        "ZELKOR_INLINE int countUp() { return zelkor_detail_count::bump(zelkor_detail_count::Step{ZELKOR_TWICE(1) / 2}); }\n\n"
        "ZELKOR_INLINE int countSeen() { return zelkor_detail_count::seen; }\n\n"
        "ZELKOR_INLINE std::string label(int n) {\n    std::string s = \"#\" + std::to_string(n);\n    return s;\n}\n\n"
        "#undef ZELKOR_TWICE\n";
    const std::string limitsBody =
        "\nnamespace zelkor_detail_limits {\n\nZELKOR_INLINE const int LIMIT = 7;\n\nenum Kind { FIRST, SECOND };\n\n"
        "}  // namespace zelkor_detail_limits\n\n"
        "ZELKOR_INLINE int limitOf(int which) {\n"
        "    return which == zelkor_detail_limits::FIRST ? zelkor_detail_limits::LIMIT : -zelkor_detail_limits::LIMIT;\n}\n";
    std::string lib = makeLibrary(dir, {{"count.cpp", "// Counts.\n#include \"zelkor/count.h\"\n" + countBody},
                                        {"limits.cpp", "#include \"zelkor/count.h\"\n" + limitsBody}});
    zt::RunResult g = runGenerator({"--source-dir", lib, "--output", dir.file("zelkor.h")});
    ASSERT_EQ(g.exitCode, 0) << g.describe();

    std::string header = zt::readFile(dir.file("zelkor.h"));
    EXPECT_NE(header.find("// Counts.\n" + countBody), std::string::npos) << header;
    EXPECT_NE(header.find(limitsBody), std::string::npos) << header;
    EXPECT_EQ(header.find("#include \"zelkor/"), std::string::npos) << header;
    zt::TempDir build;
    std::string program = buildBeside(
        build, header,
        {{"main.cpp",
          "#include <cstdio>\n#include \"zelkor.h\"\n#ifdef ZELKOR_TWICE\n#error the macro of a source reached the program\n#endif\n\n"
          "struct Step {\n    int n;\n};\nconst int LIMIT = 5;\nint seen = -1;\nenum Kind { FIRST = 10 };\n"
          "int other();\n\nint main() {\n    countUp();\n    countUp();\n    int before = countSeen();\n"
          "    int after = other();\n    Step s{LIMIT};\n"
          "    std::printf(\"%d %d %d %d %s %d %d\\n\", before, after, s.n, seen, "
          "label(after).c_str(), limitOf(0), limitOf(1));\n    return FIRST == 10 ? 0 : 1;\n}\n"},
         {"other.cpp", "#include \"zelkor.h\"\n\nint other() { return countUp(); }\n"}},
        "prog");
    zt::Command run;
    run.program = program;
    zt::RunResult r = zt::run(run);
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_EQ(r.out, "2 3 5 -1 #3 7 -7\n");
}

// ---------------------------------------------------------------- the real library

// The library's rarely run code is compiled without optimisation inside pushed GCC
// options; the one file must pop every one of them, or the program's own code after
// the include would be compiled the same way. A pop after the include then has
// nothing left to pop.
TEST(SingleHeader, LeavesTheProgramsOptimisationAsItFoundIt) {
#if !defined(__GNUC__) || defined(__clang__)
    GTEST_SKIP() << "only GCC compiles those regions differently";
#else
    zt::TempDir dir;
    dir.write("zelkor.h", generatedHeader());
    dir.write("after.cpp", "#include \"zelkor.h\"\n#pragma GCC pop_options\nint main() {}\n");
    zt::Command command;
    command.program = ZELKOR_CXX;
    command.args = {"-std=c++17", "-O2", "-fsyntax-only", "-Werror=pragmas", "after.cpp"};
    command.workDir = dir.path();
    command.timeoutSeconds = 600;
    zt::RunResult r = zt::run(command);
    EXPECT_NE(r.exitCode, 0) << r.describe();
    EXPECT_NE(r.err.find("pop_options"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("without a corresponding"), std::string::npos) << r.err;
#endif
}

// One program source, with the one include line "zelkor.h", builds beside the one
// file and with the plain sources command (-I<repository>, the root zelkor.h); the
// CMake forms, installed and added as a subdirectory, are the cmake_consumer tests.
TEST(SingleHeader, OneIncludeLineForEveryBuild) {
    const std::string source = zt::readFile(zt::sourcePath("tests/cmake_consumer/checker.cpp"));
    ASSERT_NE(source.find("#include \"zelkor.h\""), std::string::npos);
    zt::TempDir beside, plain, run;
    std::vector<std::string> programs = {buildBeside(beside, generatedHeader(), {{"checker.cpp", source}}, "checker")};
    plain.write("checker.cpp", source);
    zt::RunResult built = zt::buildWithOneCommand({plain.file("checker.cpp")}, plain.file("checker"));
    ASSERT_EQ(built.exitCode, 0) << built.describe() << built.err;
    programs.push_back(plain.file("checker"));
    for (const std::string& program : programs) {
        zt::JudgeResult r = zt::runAsJudge(program, "1\n", "hello\n", "hello\n");
        EXPECT_EQ(r.run.exitCode, 42) << program << ": " << r.run.describe();
        EXPECT_EQ(r.message, "same line") << program;
    }
}

// The checker, built from the one file, passes every golden case of the checker.
TEST(SingleHeader, CheckerPassesTheGoldenCases) {
    zt::TempDir build;
    std::string checker = buildBeside(
        build, generatedHeader(), {{"checker.cpp", besideTheHeader(zt::readFile(zt::sourcePath("checker/main.cpp")))}},
        "checker");
    std::string root = zt::sourcePath("tests/cases/checker");
    std::vector<std::string> cases = zt::goldenCases(root);
    EXPECT_FALSE(cases.empty());
    for (const std::string& name : cases) {
        SCOPED_TRACE(name);
        for (const std::string& problem : zt::runGoldenCase(checker, root + "/" + name))
            ADD_FAILURE() << problem;
    }
}

// One run of a program, made the same way for both builds.
struct Comparison {
    const char* what;
    const char* source;     // the program's source in the repository
    const char* modular;    // the modular build of it among the test programs
    std::vector<std::string> args;
    std::string input;
    std::map<std::string, std::string> files;  // written into the working directory first
};

std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(entry.path(), root).string();
        files[rel] = entry.is_directory() ? "(folder)" : zt::readFile(entry.path().string());
    }
    return files;
}

struct Observed {
    zt::RunResult run;
    std::map<std::string, std::string> files;
};

Observed observe(const std::string& program, const Comparison& c) {
    zt::TempDir work;
    for (const auto& file : c.files)
        work.write(file.first, file.second);
    work.mkdir("fb");
    zt::Command command;
    command.program = program;
    command.args = c.args;
    command.input = c.input;
    command.workDir = work.path();
    Observed seen;
    seen.run = zt::run(command);
    seen.files = snapshot(work.path());
    return seen;
}

void PrintTo(const Comparison& c, std::ostream* os) { *os << c.what; }

class SameBehaviour : public ::testing::TestWithParam<Comparison> {};

TEST_P(SameBehaviour, AsTheModularBuild) {
    const Comparison& c = GetParam();
    zt::TempDir build;
    std::string single = buildBeside(
        build, generatedHeader(), {{"prog.cpp", besideTheHeader(zt::readFile(zt::sourcePath(c.source)))}}, "prog");
    Observed a = observe(zt::programPath(c.modular), c);
    Observed b = observe(single, c);
    EXPECT_TRUE(a.run.exited()) << a.run.describe();
    EXPECT_EQ(a.run.exitCode, b.run.exitCode) << b.run.describe();
    EXPECT_EQ(a.run.out, b.run.out);
    EXPECT_EQ(a.run.err, b.run.err);
    EXPECT_EQ(a.files, b.files);
}

const std::map<std::string, std::string> JUDGE_FILES = {{"input.txt", "RED\nBLUE\n"}, {"answer.txt", "x\n"}};
const std::vector<std::string> JUDGE_ARGS = {"input.txt", "answer.txt", "fb"};

const Comparison COMPARISONS[] = {
    // The run-end guard fails a checker that returns without a verdict.
    {"guard_no_verdict", "tests/programs/guard_no_verdict.cpp", "guard_no_verdict", JUDGE_ARGS, "output\n",
     JUDGE_FILES},
    {"guard_unregistered", "tests/programs/guard_unregistered.cpp", "guard_unregistered", {}, "", {}},
    // Library objects outlive a program's own static objects.
    {"vtos_at_exit", "tests/programs/vtos_at_exit.cpp", "vtos_at_exit", {}, "", {}},
    {"scorer", "examples/scorer/sum.cpp", "scorer_sum", {}, "1;;;OK;;0;0;;;;0;\n2;;;OK;;0;0;;;;2.5;\n", {}},
    {"scorer_bad_line", "examples/scorer/sum.cpp", "scorer_sum", {}, "1;;;OK;;0;0;;;;0;;\n", {}},
    // The report files are written by the run-end guard at exit.
    {"validator_reports", "examples/florrim/validator.cpp", "validator_florrim",
     {"--testOverviewLogFileName", "overview.log", "--testMarkupFileName", "markup", "--testCase", "2",
      "--testCaseFileName", "case.txt"},
     "RED\nRED\n", {}},
    {"validator_rejects", "examples/florrim/validator.cpp", "validator_florrim",
     {"--testOverviewLogFileName", "overview.log"}, "RED\nPINK\n", {}},
    // The same seed from the same command line, numbered test files, options.
    {"generator_files", "examples/florrim/generator.cpp", "gen_florrim", {"-tests", "3", "-variant", "x"}, "", {}},
    {"generator_unused_option", "examples/florrim/generator.cpp", "gen_florrim", {"-tests", "2", "-colour", "RED"},
     "", {}},
    {"rand_trap", "tests/programs/gen_traps.cpp", "gen_traps", {"rand"}, "", {}},
    {"srand_trap", "tests/programs/gen_traps.cpp", "gen_traps", {"srand", "42"}, "", {}},
};

INSTANTIATE_TEST_SUITE_P(Programs, SameBehaviour, ::testing::ValuesIn(COMPARISONS),
                         [](const ::testing::TestParamInfo<Comparison>& info) { return std::string(info.param.what); });

// Two files of one program include the header: it links, and both see the same
// streams and settings.
TEST(SingleHeader, TwoFilesOfOneProgram) {
    zt::TempDir build;
    std::string program = buildBeside(
        build, generatedHeader(),
        {{"main.cpp",
          "#include \"zelkor.h\"\n\nstd::string expected();\nvoid name();\n\n"
          "int main(int argc, char* argv[]) {\n    name();\n    registerZelkorCmd(argc, argv);\n"
          "    std::string found = ouf.readLine();\n    if (found != expected())\n"
          "        quitf(_wa, \"found %s\", found.c_str());\n    quitf(_ok, \"%s\", checkerName.c_str());\n}\n"},
         {"answer.cpp",
          "#include \"zelkor.h\"\n\nstd::string expected() { return ans.readLine(); }\n\n"
          "void name() { setName(\"two files\"); }\n"}},
        "checker");
    zt::JudgeResult ok = zt::runAsJudge(program, "in\n", "hello\n", "hello\n");
    EXPECT_EQ(ok.run.exitCode, 42) << ok.run.describe();
    EXPECT_EQ(ok.message, "two files");
    zt::JudgeResult wa = zt::runAsJudge(program, "in\n", "hello\n", "bye\n");
    EXPECT_EQ(wa.run.exitCode, 43) << wa.run.describe();
    EXPECT_EQ(wa.message, "found bye");
}

// What the library's sources keep to themselves does not reach a program: its own
// names of the same spelling, in two files, build and keep their own values.
TEST(SingleHeader, PrivateNamesOfTheLibraryStayPrivate) {
    const std::string own =
        "#include \"zelkor.h\"\n\nstruct NONE {\n    int n;\n};\nint NO_ELEMENT = 1;\nconst char* DQ = \"'\";\n"
        "double QUIET_NAN_BITS = 2.5;\nchar stdinBlock[2];\nint OPEN_MARK() { return 3; }\n"
        "bool isDigit(char c) { return c == 'x'; }\n";
    zt::TempDir build;
    std::string program = buildBeside(
        build, generatedHeader(),
        {{"main.cpp", own + "\nint other();\n\nint main(int argc, char* argv[]) {\n    registerGen(argc, argv, 1);\n    NONE none{4};\n"
                            "    return none.n + NO_ELEMENT + OPEN_MARK() + (isDigit('x') ? 1 : 0) + (DQ[0] == '\\'' ? 1 : 0)"
                            " + int(QUIET_NAN_BITS * 2) + other() == 20 ? 0 : 1;\n}\n"},
         {"other.cpp", "#include \"zelkor.h\"\n\nint other() { return 5; }\n"}},
        "prog");
    zt::Command run;
    run.program = program;
    zt::RunResult r = zt::run(run);
    EXPECT_EQ(r.exitCode, 0) << r.describe();
}

// rand and srand are replaced for the whole program, also in a file that does not
// include the header and knows only the C library's declarations.
TEST(SingleHeader, RandTrapReachesFilesWithoutTheHeader) {
    zt::TempDir build;
    std::string program = buildBeside(
        build, generatedHeader(),
        {{"main.cpp",
          "#include \"zelkor.h\"\n\nint draw();\n\n"
          "int main(int argc, char* argv[]) {\n    registerGen(argc, argv, 1);\n    return draw();\n}\n"},
         {"draw.cpp", "#include <cstdlib>\n\nint draw() { return std::rand() % 2; }\n"}},
        "gen");
    zt::Command run;
    run.program = program;
    zt::RunResult r = zt::run(run);
    EXPECT_EQ(r.exitCode, 3) << r.describe();
    EXPECT_EQ(r.err, "FAIL Don't use rand(), use rnd.next() instead");
}

}  // namespace
