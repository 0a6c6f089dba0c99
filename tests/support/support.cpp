/*
 * Runs programs as child processes and reports how they ended, together with what they wrote.
 * run() is the centre: it forks, wires the child's standard descriptors, feeds input and collects
 * output in one poll loop, and turns the wait status into a RunResult. The build, judge and
 * golden-case helpers fill in a Command, usually with a TempDir as working directory, pass it to
 * run() and then inspect the files left behind. Problems in the support code itself are recorded
 * as non-fatal gtest failures, so a helper still returns a value after one.
 */
#include "support/support.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "zelkor/verdicts.h"

namespace fs = std::filesystem;

namespace {

// The test programs themselves never register with the library, so its run-end
// guard would fail every one of them at exit. Death tests that check the guard
// arm it again in the child (ZelkorFinalizeGuard::alive = true).
const bool guardDisarmed = (disableFinalizeGuard(), true);

// A child that stops reading its standard input must not kill the test with
// SIGPIPE; the child gets the default back before exec.
const bool sigpipeIgnored = (signal(SIGPIPE, SIG_IGN), true);

// Resetting the descriptor to -1 makes a second call harmless, and it also tells the poll loop in
// run() that this stream is finished.
void closeIfOpen(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

// Runs only in the forked child. The reason is taken before the first write, which could change
// errno. _exit skips the exit handlers and stdio flushing inherited from the test process, which
// would otherwise run a second time here. The message reaches the parent through descriptor 2, so
// it appears in RunResult::err with exit code 127.
[[noreturn]] void childFail(const char* what) {
    const char* reason = strerror(errno);
    ssize_t ignored = write(2, what, strlen(what));
    ignored = write(2, ": ", 2);
    ignored = write(2, reason, strlen(reason));
    (void)ignored;
    _exit(127);
}

// Makes `fd` the writing end of a pipe whose reading end is already closed.
void attachPipeWithoutReader(int fd) {
    int gone[2];
    if (pipe(gone) != 0)
        childFail("pipe");
    // With the only reading end closed, a write to the other end fails with EPIPE, or kills the
    // writer if SIGPIPE has its default action.
    close(gone[0]);
    dup2(gone[1], fd);
    close(gone[1]);
}

}  // namespace

namespace zt {

std::string RunResult::describe() const {
    std::ostringstream s;
    if (timedOut)
        s << "timed out";
    else if (signal != 0)
        s << "killed by signal " << signal << " (" << strsignal(signal) << ")";
    else
        s << "exit code " << exitCode;
    // Keeps failure messages readable: of 5000 bytes of stderr, the first 2000 are shown, followed
    // by "...".
    std::string excerpt = err.size() > 2000 ? err.substr(0, 2000) + "..." : err;
    s << "; stderr: \"" << excerpt << "\"";
    return s.str();
}

// Blocks until the child has ended or the timeout has killed it. If a pipe or the fork fails, the
// result keeps its defaults, so exitCode is -1 with neither a signal nor a timeout set.
RunResult run(const Command& command) {
    (void)guardDisarmed;
    (void)sigpipeIgnored;
    RunResult result;

    int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
    int ptyMaster = -1;
    std::string ptySlave;
    // Close-on-exec removes the child's spare copies of the pipe ends at exec, while the copies
    // made by dup2 lose the flag and stay. Otherwise the child would hold the writing end of its
    // own standard input and never see its end.
    bool ok = pipe2(outPipe, O_CLOEXEC) == 0;
    if (command.inputFile.empty())
        ok = ok && pipe2(inPipe, O_CLOEXEC) == 0;
    if (command.stderrIsTerminal) {
        ptyMaster = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ok = ok && ptyMaster >= 0 && grantpt(ptyMaster) == 0 && unlockpt(ptyMaster) == 0;
        // ptsname returns a pointer to static storage, so the name is copied here, before the
        // fork.
        if (ok)
            ptySlave = ptsname(ptyMaster);
    } else {
        ok = ok && pipe2(errPipe, O_CLOEXEC) == 0;
    }
    if (!ok) {
        ADD_FAILURE() << "cannot make pipes: " << strerror(errno);
        return result;
    }

    // Everything the child needs is prepared before fork: after it, only
    // async-signal-safe calls are made.
    std::vector<std::string> argStrings;
    argStrings.push_back(command.program);
    argStrings.insert(argStrings.end(), command.args.begin(), command.args.end());
    // Holds pointers into argStrings, so it is filled only after that vector has its final size; a
    // later insertion could move the strings.
    std::vector<char*> argv;
    if (!command.emptyArgv)
        for (std::string& a : argStrings)
            argv.push_back(&a[0]);
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed: " << strerror(errno);
        return result;
    }
    if (pid == 0) {
        // A process group of its own lets the timeout kill processes the child has started as
        // well.
        setpgid(0, 0);
        // An ignored signal stays ignored across exec, so the default must be restored explicitly.
        signal(SIGPIPE, SIG_DFL);
        if (!command.workDir.empty() && chdir(command.workDir.c_str()) != 0)
            childFail("chdir");
        if (command.inputFile.empty()) {
            dup2(inPipe[0], 0);
        } else {
            // Opening a directory read-only succeeds, so a directory gets past this check and the
            // program itself meets the error when it reads.
            int fd = open(command.inputFile.c_str(), O_RDONLY);
            if (fd < 0)
                childFail("open standard input");
            dup2(fd, 0);
        }
        if (command.stdoutReaderGone) {
            attachPipeWithoutReader(1);
        } else if (command.outputFile.empty()) {
            dup2(outPipe[1], 1);
        } else {
            // Files are opened after chdir, so relative names resolve in workDir, and before the
            // user change, so they open with the rights of the test.
            int fd = open(command.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0)
                childFail("open standard output");
            dup2(fd, 1);
            close(fd);
        }
        if (command.stderrIsTerminal) {
            int slave = open(ptySlave.c_str(), O_RDWR | O_NOCTTY);
            if (slave < 0)
                childFail("open terminal");
            // In raw mode the terminal does not turn "\n" into "\r\n", so the captured bytes equal
            // those the program wrote.
            struct termios raw;
            if (tcgetattr(slave, &raw) == 0) {
                cfmakeraw(&raw);
                tcsetattr(slave, TCSANOW, &raw);
            }
            dup2(slave, 2);
        } else if (command.stderrReaderGone) {
            attachPipeWithoutReader(2);
        } else {
            dup2(errPipe[1], 2);
        }
        if (command.memoryLimit > 0) {
            // Soft and hard limits are set together, so an unprivileged program cannot raise its
            // own limit again.
            struct rlimit limit = {rlim_t(command.memoryLimit), rlim_t(command.memoryLimit)};
            if (setrlimit(RLIMIT_AS, &limit) != 0)
                childFail("setrlimit RLIMIT_AS");
        }
        if (command.fileSizeLimit >= 0) {
            struct rlimit limit = {rlim_t(command.fileSizeLimit), rlim_t(command.fileSizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                childFail("setrlimit RLIMIT_FSIZE");
        }
        // The order matters: once setuid has given up root, changing the groups is no longer
        // permitted.
        if (command.userId >= 0 && (setgroups(0, nullptr) != 0 || setgid(gid_t(command.userId)) != 0 ||
                                    setuid(uid_t(command.userId)) != 0))
            childFail("setuid");
        // Done last because the steps above report through descriptor 2. If 2 is in the list, a
        // failing exec shows only as exit code 127, without its message.
        for (int fd : command.closedDescriptors)
            close(fd);
        // execv does not search PATH, and a relative program path is resolved in workDir because
        // chdir has already happened.
        execv(command.program.c_str(), argv.data());
        childFail("exec");
    }

    // The parent must drop its copies of the child's ends; while it held a writing end itself,
    // reading the output would never reach an end.
    closeIfOpen(inPipe[0]);
    closeIfOpen(outPipe[1]);
    closeIfOpen(errPipe[1]);
    int errRead = command.stderrIsTerminal ? ptyMaster : errPipe[0];
    ptyMaster = -1;
    int outRead = outPipe[0];
    int inWrite = inPipe[1];
    // A blocking write of a large input could deadlock: the parent waits for room in the input
    // pipe while the child waits for somebody to read its full output pipe. The flag affects only
    // this end, so the child's standard input still blocks normally.
    if (inWrite >= 0)
        fcntl(inWrite, F_SETFL, O_NONBLOCK);
    size_t written = 0;
    // With nothing to send, closing at once gives the child an immediate end of input.
    if (inWrite >= 0 && command.input.empty())
        closeIfOpen(inWrite);

    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds((long long)(command.timeoutSeconds * 1000));
    char buffer[65536];
    bool childDone = false;
    int status = 0;
    // A pseudo-terminal master does not see an end while the slave may still be
    // opened again; it is drained until the child is gone and reads stop.
    while (outRead >= 0 || errRead >= 0 || inWrite >= 0) {
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            result.timedOut = true;
            // The group is signalled for the descendants, and the pid itself in case the child has
            // not reached setpgid yet.
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            break;
        }
        int waitMs = (int)std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        struct pollfd fds[3];
        int n = 0;
        if (outRead >= 0)
            fds[n++] = {outRead, POLLIN, 0};
        if (errRead >= 0)
            fds[n++] = {errRead, POLLIN, 0};
        if (inWrite >= 0)
            fds[n++] = {inWrite, POLLOUT, 0};
        // The wait is capped at 100 ms so that the exit check for terminal runs below is reached
        // even when no descriptor has an event. With 250 ms left it waits at most 100; with 40
        // left, at most 40.
        int ready = poll(fds, n, std::min(waitMs, 100));
        if (ready < 0 && errno != EINTR)
            break;
        for (int i = 0; i < n; i++) {
            // Hang-ups and errors also set revents, so they go on to the read or write below,
            // which then reports the end. After an interrupted poll the fields are still 0 and the
            // entries are skipped.
            if (fds[i].revents == 0)
                continue;
            if (fds[i].fd == inWrite) {
                // Writes may be partial: if the pipe takes 65536 of 100000 bytes, the next round
                // offers the remaining 34464.
                ssize_t w = write(inWrite, command.input.data() + written, command.input.size() - written);
                if (w > 0)
                    written += (size_t)w;
                // A child that exits or closes its input early gives EPIPE, which just ends the
                // feeding and is no test failure. After the last byte, closing is what signals the
                // end of input.
                if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == command.input.size())
                    closeIfOpen(inWrite);
                continue;
            }
            ssize_t r = read(fds[i].fd, buffer, sizeof buffer);
            if (r > 0) {
                (fds[i].fd == outRead ? result.out : result.err).append(buffer, (size_t)r);
            } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
                // Reached at end of file and on real read errors alike; on Linux a terminal master
                // gives EIO, not 0, once the slave side is closed.
                if (fds[i].fd == outRead)
                    closeIfOpen(outRead);
                else
                    closeIfOpen(errRead);
            }
        }
        // A successful waitpid reaps the child and fills status, so childDone must prevent any
        // later wait for the same pid.
        if (!childDone && command.stderrIsTerminal && waitpid(pid, &status, WNOHANG) == pid) {
            childDone = true;
            // Take what is still buffered in the terminal, then stop reading it.
            fcntl(errRead, F_SETFL, O_NONBLOCK);
            ssize_t r;
            // Being non-blocking, this stops as soon as nothing is buffered, even if a descendant
            // still has the terminal open.
            while ((r = read(errRead, buffer, sizeof buffer)) > 0)
                result.err.append(buffer, (size_t)r);
            closeIfOpen(errRead);
        }
    }
    closeIfOpen(inWrite);
    closeIfOpen(outRead);
    closeIfOpen(errRead);
    // A child may close its outputs and keep running, so the end of the streams is not taken as
    // the end of the process.
    if (!childDone) {
        if (!result.timedOut) {
            // Output is closed; wait for the exit, still bounded by the timeout.
            while (waitpid(pid, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() >= deadline) {
                    result.timedOut = true;
                    kill(-pid, SIGKILL);
                    kill(pid, SIGKILL);
                    break;
                }
                usleep(1000);
            }
        }
        // SIGKILL has been sent, so this wait may block; it reaps the child so that no zombie is
        // left.
        if (result.timedOut)
            waitpid(pid, &status, 0);
    }
    // Returning before the status is decoded keeps the SIGKILL sent here out of result.signal;
    // only timedOut is set.
    if (result.timedOut)
        return result;
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}

std::string sourcePath(const std::string& relative) { return std::string(ZELKOR_SOURCE_DIR) + "/" + relative; }

std::string checkerPath() { return ZELKOR_CHECKER_BIN; }

// For example, programPath("validator_mirror_fuzz") ends in "/prog_validator_mirror_fuzz".
std::string programPath(const std::string& name) { return std::string(ZELKOR_PROGRAM_DIR) + "/prog_" + name; }

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "zelkor-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer ending in a null
    // byte.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr)
        ADD_FAILURE() << "mkdtemp failed: " << strerror(errno);
    path_ = name.data();
}

TempDir::~TempDir() {
    // The error_code overload reports failures without throwing, which matters in a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    writeFile(file(name), bytes);
    return file(name);
}

std::string TempDir::read(const std::string& name) const { return readFile(file(name)); }

bool TempDir::exists(const std::string& name) const { return fileExists(file(name)); }

std::string TempDir::mkdir(const std::string& name) const {
    std::error_code error;
    // Missing parents are created too, and a directory that already exists is not an error.
    fs::create_directories(file(name), error);
    if (error)
        ADD_FAILURE() << "cannot make " << file(name) << ": " << error.message();
    return file(name);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return std::string();
    }
    std::ostringstream bytes;
    // For an empty file this sets the fail bit of the string stream, but str() still correctly
    // returns an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    if (!out)
        ADD_FAILURE() << "cannot write " << path;
}

// True for directories as well as files, which runGoldenCase relies on when it looks for "fb". A
// link is followed, so a dangling one counts as absent.
bool fileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::vector<std::string> listDirectory(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    // A directory that cannot be opened gives an empty list and no test failure.
    for (const auto& entry : fs::directory_iterator(path, error))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order; sorting keeps case lists and build commands
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> librarySources() {
    std::vector<std::string> sources;
    // The length test keeps out a file named just ".cpp", while "a.cpp" passes.
    for (const std::string& name : listDirectory(sourcePath("zelkor")))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0)
            sources.push_back(sourcePath("zelkor/" + name));
    return sources;
}

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream directories(path == nullptr ? "" : path);
    std::string directory;
    // The first match in PATH order wins. Empty entries are skipped here, although a shell would
    // read them as the current directory.
    while (std::getline(directories, directory, ':'))
        if (!directory.empty() && access((directory + "/" + program).c_str(), X_OK) == 0)
            return directory + "/" + program;
    return "";
}

RunResult buildWithOneCommand(const std::vector<std::string>& sources, const std::string& output,
                              const BuildOptions& options) {
    Command command;
    // A compiler that is not on PATH leaves program empty; the exec then fails and the caller sees
    // exit code 127.
    command.program = options.compiler.empty() ? std::string(ZELKOR_CXX) : findOnPath(options.compiler);
    command.args = {"-std=c++17", options.optimisation};
    // Extra flags follow the optimisation level, so with compilers where the last such flag wins
    // they can override it.
    command.args.insert(command.args.end(), options.extraFlags.begin(), options.extraFlags.end());
    command.args.push_back(std::string("-I") + ZELKOR_SOURCE_DIR);
    command.args.insert(command.args.end(), sources.begin(), sources.end());
    std::vector<std::string> library = librarySources();
    if (options.reverseLibraryOrder)
        std::reverse(library.begin(), library.end());
    command.args.insert(command.args.end(), library.begin(), library.end());
    command.args.push_back("-o");
    command.args.push_back(output);
    command.timeoutSeconds = 600;
    return run(command);
}

JudgeResult runAsJudge(const std::string& program, const std::string& input, const std::string& answer,
                       const std::string& output, const std::vector<std::string>& args) {
    // The directory goes when this function returns, so the message must be read into the result
    // before that.
    TempDir dir;
    dir.write("input.txt", input);
    dir.write("answer.txt", answer);
    dir.mkdir("fb");
    Command command;
    command.program = program;
    // An empty list selects the default arguments, so this helper cannot run a program without
    // arguments.
    command.args = args.empty() ? std::vector<std::string>{"input.txt", "answer.txt", "fb"} : args;
    command.input = output;
    command.workDir = dir.path();
    JudgeResult result;
    result.run = run(command);
    result.hasMessage = dir.exists("fb/judgemessage.txt");
    if (result.hasMessage)
        result.message = dir.read("fb/judgemessage.txt");
    return result;
}

namespace {

// Files that steer a golden case. They are not copied into the working directory, so the program
// does not find the expected results beside its input.
const char* const CONTROL_FILES[] = {"args", "stdin", "stdin_path", "stderr_terminal", "expected_exit_code",
                                     "expected_message", "expected_stderr", "message_path", "README.md"};

bool isControlFile(const std::string& name) {
    for (const char* control : CONTROL_FILES)
        if (name == control)
            return true;
    return false;
}

// A final newline adds no extra line, but an empty line inside counts: "a\n\nb\n" gives "a", ""
// and "b". In an args file an empty line is thus an empty argument.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Makes bytes printable without ambiguity: a newline becomes \x0A, and a real backslash is doubled
// so that it cannot be mistaken for an escape.
std::string visible(const std::string& bytes) {
    std::string shown;
    for (unsigned char c : bytes) {
        if (c == '\\')
            shown += "\\\\";
        else if (c >= 0x20 && c < 0x7F)
            shown += (char)c;
        else {
            char code[8];
            snprintf(code, sizeof code, "\\x%02X", c);
            shown += code;
        }
    }
    return shown;
}

}  // namespace

std::vector<std::string> goldenCases(const std::string& root) {
    std::vector<std::string> cases;
    for (const std::string& name : listDirectory(root))
        if (fs::is_directory(root + "/" + name))
            cases.push_back(name);
    return cases;
}

// Plays the case in a scratch copy, so the program cannot alter the stored files through its
// working directory. Checks go on after a mismatch, so one run reports all the differences found.
std::vector<std::string> runGoldenCase(const std::string& program, const std::string& caseDir) {
    std::vector<std::string> problems;
    TempDir work;
    for (const std::string& name : listDirectory(caseDir))
        if (!isControlFile(name))
            fs::copy(caseDir + "/" + name, work.file(name), fs::copy_options::recursive);
    // A case may bring its own "fb", with contents or as something other than a directory; it is
    // created only when absent.
    if (!work.exists("fb"))
        work.mkdir("fb");

    Command command;
    command.program = program;
    command.workDir = work.path();
    // An empty args file differs from a missing one: it runs the program with no arguments, while
    // a missing file selects the defaults.
    command.args = fileExists(caseDir + "/args") ? linesOf(readFile(caseDir + "/args"))
                                                 : std::vector<std::string>{"input.txt", "answer.txt", "fb"};
    if (fileExists(caseDir + "/stdin"))
        command.input = readFile(caseDir + "/stdin");
    // The path is taken relative to the scratch copy. It takes precedence over a stdin file,
    // because run() ignores input when inputFile is set.
    if (fileExists(caseDir + "/stdin_path"))
        command.inputFile = work.file(linesOf(readFile(caseDir + "/stdin_path")).at(0));
    command.stderrIsTerminal = fileExists(caseDir + "/stderr_terminal");
    RunResult r = run(command);

    // This file is required: without it readFile records a test failure, and atoi of the empty
    // text gives 0.
    int expectedCode = std::atoi(readFile(caseDir + "/expected_exit_code").c_str());
    if (r.exitCode != expectedCode)
        problems.push_back("expected exit code " + std::to_string(expectedCode) + ", got " + r.describe());

    std::string messagePath = fileExists(caseDir + "/message_path")
                                  ? linesOf(readFile(caseDir + "/message_path")).at(0)
                                  : "fb/judgemessage.txt";
    bool hasMessage = work.exists(messagePath);
    // An empty expected_message still demands that the message file exists and is empty; leaving
    // expected_message out demands that no message is written.
    if (fileExists(caseDir + "/expected_message")) {
        std::string expected = readFile(caseDir + "/expected_message");
        if (!hasMessage)
            problems.push_back(messagePath + " was not written");
        else if (work.read(messagePath) != expected)
            problems.push_back(messagePath + " is \"" + visible(work.read(messagePath)) + "\", expected \"" +
                               visible(expected) + "\"");
    } else if (hasMessage) {
        problems.push_back("unexpected " + messagePath + ": \"" + visible(work.read(messagePath)) + "\"");
    }

    // Without an expected_stderr file, standard error must stay empty. Standard output has no such
    // file and must be empty in every case.
    std::string expectedErr = fileExists(caseDir + "/expected_stderr") ? readFile(caseDir + "/expected_stderr") : "";
    if (r.err != expectedErr)
        problems.push_back("stderr is \"" + visible(r.err) + "\", expected \"" + visible(expectedErr) + "\"");
    if (!r.out.empty())
        problems.push_back("unexpected stdout: \"" + visible(r.out) + "\"");
    return problems;
}

}  // namespace zt
