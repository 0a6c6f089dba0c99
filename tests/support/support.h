// Test support shared by every black-box test of the project: run a program as a
// process (argv, standard input, working directory, timeout), temporary
// directories, file bytes, the one-command build, and judge-style checker runs.
//
//   zt::RunResult r = zt::run({zt::checkerPath(), {"in.txt", "ans.txt", "fb"}, "output bytes"});
//   EXPECT_EQ(r.exitCode, 42) << r.describe();
//
// A process killed by a signal or stopped by the timeout has exitCode -1, so every
// comparison with an expected exit code fails for it; describe() says what happened.
#ifndef ZELKOR_TESTS_SUPPORT_H
#define ZELKOR_TESTS_SUPPORT_H

#include <string>
#include <vector>

#include "zelkor/stdio_buffer.h"

namespace zt {

// Whether the library and the programs built with it see the C library's stdio buffer
// (the GNU C library, unless built with ZELKOR_NO_STDIO_RUNS). Only then do the reads
// take runs of bytes from it, does standard input get the library's 64 KiB block, and
// can a validator's read-character log mirror a regular file instead of copying it;
// on the portable path every byte is taken with getc and the log is a plain copy.
constexpr bool kStdioBufferShown = zelkor_stdio::SHOWS_BUFFER;

struct Command {
    std::string program;               // path of the executable
    std::vector<std::string> args;     // arguments after the program name
    std::string input;                 // bytes written to standard input (when inputFile is empty)
    std::string inputFile;             // or: a path opened as standard input (may be a directory)
    std::string workDir;               // working directory of the process; empty: the current one
    double timeoutSeconds = 30;        // then the process group is killed
    bool stderrIsTerminal = false;     // standard error is a pseudo-terminal (raw, no CR added)
    bool emptyArgv = false;            // exec with an empty argument vector (argc 0 where allowed)
    std::string outputFile;            // a path opened as standard output instead of the pipe (e.g. /dev/full)
    bool stderrReaderGone = false;     // standard error is a pipe whose reading end is already closed
    bool stdoutReaderGone = false;     // standard output is such a pipe (outputFile stays empty)
    std::vector<int> closedDescriptors;  // of 0, 1, 2: closed in the child before exec
    long long memoryLimit = 0;         // RLIMIT_AS in bytes for the child; 0: unchanged
    long long fileSizeLimit = -1;      // RLIMIT_FSIZE in bytes for the child (0: ulimit -f 0); -1: unchanged
    int userId = -1;                   // run the child as this user and group (needs root); -1: unchanged
};

struct RunResult {
    int exitCode = -1;      // the exit status; -1 when killed by a signal or timed out
    int signal = 0;         // the signal that ended the process, if any
    bool timedOut = false;
    std::string out;        // everything written to standard output
    std::string err;        // everything written to standard error (or the terminal)
    bool exited() const { return exitCode >= 0; }
    std::string describe() const;  // "exit code 3", "killed by signal 11", ... plus a stderr excerpt
};

RunResult run(const Command& command);

// Paths of the source tree and of the built programs.
std::string sourcePath(const std::string& relative);   // <repo>/<relative>
std::string checkerPath();                             // the built checker
std::string programPath(const std::string& name);      // tests/programs/<name>.cpp, built

// A fresh directory, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const;   // path_ + "/" + name
    std::string write(const std::string& name, const std::string& bytes) const;  // returns the path
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::string mkdir(const std::string& name) const;   // returns the path

private:
    std::string path_;
};

// Whole-file bytes. readFile records a test failure when the file cannot be read.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
std::vector<std::string> listDirectory(const std::string& path);  // sorted names, no "." or ".."

// The library's sources (zelkor/*.cpp), sorted by name.
std::vector<std::string> librarySources();

struct BuildOptions {
    std::string optimisation = "-O2";
    std::vector<std::string> extraFlags;  // e.g. {"-ffast-math"}
    bool reverseLibraryOrder = false;     // list zelkor/*.cpp in reverse order
    std::string compiler;                 // e.g. "clang++" (found on PATH); empty: the project's compiler
};

// The executable of that name on PATH; empty when there is none.
std::string findOnPath(const std::string& program);

// Builds with the one plain command a problem setter uses:
//   <c++> -std=c++17 <opt> -I<repo> <sources...> <repo>/zelkor/*.cpp -o <output>
RunResult buildWithOneCommand(const std::vector<std::string>& sources, const std::string& output,
                              const BuildOptions& options = BuildOptions());

// One checker run as a judge makes it: input.txt and answer.txt written in a fresh
// directory, an empty feedback directory fb/, the output bytes on standard input,
// arguments "input.txt answer.txt fb" (or `args` when given).
struct JudgeResult {
    RunResult run;
    bool hasMessage = false;   // fb/judgemessage.txt exists
    std::string message;       // its bytes
};

JudgeResult runAsJudge(const std::string& program, const std::string& input, const std::string& answer,
                       const std::string& output, const std::vector<std::string>& args = {});

// Golden case directories: see tests/cases/README.md. Returns every difference
// from the expected outcome, empty when the case passes.
std::vector<std::string> runGoldenCase(const std::string& program, const std::string& caseDir);
std::vector<std::string> goldenCases(const std::string& root);  // case directory names under root

}  // namespace zt

#endif
