// Interactor registration and real interactions: the guessing example talks to a
// contestant program over two pipes, both run as processes by a small driver.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/support.h"

namespace {

namespace fs = std::filesystem;

const std::string guessBin = zt::programPath("interactor_guess");
const std::string contestantBin = zt::programPath("interactor_contestant");
const std::string streamsBin = zt::programPath("interactor_streams");

struct Status {
    bool exited = false;
    int code = -1;    // exit code when exited
    int signal = 0;   // terminating signal otherwise
};

Status statusOf(int raw) {
    Status s;
    if (WIFEXITED(raw)) {
        s.exited = true;
        s.code = WEXITSTATUS(raw);
    } else if (WIFSIGNALED(raw)) {
        s.signal = WTERMSIG(raw);
    }
    return s;
}

// Starts argv in directory cwd with the given descriptors as 0, 1 and 2. Every
// other descriptor in `others` is closed in the child, so a pipe's far end is
// held only by the process meant to hold it. SIGPIPE is put back to its default
// so that the interactor's own handling is what the tests see.
pid_t spawn(const std::vector<std::string>& args, const std::string& cwd, int in, int out, int err,
            const std::vector<int>& others) {
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    signal(SIGPIPE, SIG_DFL);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    for (int fd : others)
        if (fd > 2)
            close(fd);
    if (chdir(cwd.c_str()) != 0)
        _exit(126);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// Waits for every process; one still running after the deadline is killed and
// reported by its signal, so a hang fails the test instead of blocking it.
std::vector<Status> waitAll(const std::vector<pid_t>& pids) {
    std::vector<Status> result(pids.size());
    std::vector<bool> done(pids.size(), false);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    size_t left = pids.size();
    while (left > 0) {
        for (size_t i = 0; i < pids.size(); i++) {
            if (done[i])
                continue;
            int raw = 0;
            if (waitpid(pids[i], &raw, WNOHANG) == pids[i]) {
                result[i] = statusOf(raw);
                done[i] = true;
                left--;
            }
        }
        if (left > 0 && std::chrono::steady_clock::now() > deadline) {
            for (size_t i = 0; i < pids.size(); i++)
                if (!done[i])
                    kill(pids[i], SIGKILL);
            deadline = std::chrono::steady_clock::now() + std::chrono::hours(1);
        }
        if (left > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return result;
}

class Workspace : public ::testing::Test {
protected:
    zt::TempDir temp;
    std::string dir = temp.path();

    void SetUp() override {
        temp.mkdir("fb");
        temp.write("ans.txt", "jury answer\n");
    }

    std::string path(const std::string& name) const { return temp.file(name); }
    std::string judgeMessage() const { return temp.read("fb/judgemessage.txt"); }
};

// ---- real interactions ----

struct Interaction {
    Status interactor;
    Status contestant;
    std::string interactorStderr;
};

class Guessing : public Workspace {
protected:
    // Runs the guessing interactor on the test "n x" with the given arguments
    // (relative to the workspace) against the contestant in the given behaviour.
    Interaction play(int n, int x, const std::vector<std::string>& contestantArgs,
                     std::vector<std::string> interactorArgs = {"in.txt", "ans.txt", "fb"}) {
        temp.write("in.txt", std::to_string(n) + " " + std::to_string(x) + "\n");
        int toInteractor[2], toContestant[2];
        EXPECT_EQ(pipe(toInteractor), 0);
        EXPECT_EQ(pipe(toContestant), 0);
        int err = open(path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<int> all = {toInteractor[0], toInteractor[1], toContestant[0], toContestant[1], err};

        interactorArgs.insert(interactorArgs.begin(), guessBin);
        std::vector<std::string> cArgs = contestantArgs;
        cArgs.insert(cArgs.begin(), contestantBin);
        pid_t interactor = spawn(interactorArgs, dir, toInteractor[0], toContestant[1], err, all);
        pid_t contestant = spawn(cArgs, dir, toContestant[0], toInteractor[1], err, all);
        for (int fd : all)
            close(fd);

        std::vector<Status> st = waitAll({interactor, contestant});
        return {st[0], st[1], temp.read("stderr.txt")};
    }
};

TEST_F(Guessing, BinarySearchIsAcceptedAndHandsOnTheGuessCount) {
    Interaction r = play(1000, 1, {"search"});
    ASSERT_TRUE(r.interactor.exited) << "signal " << r.interactor.signal;
    EXPECT_EQ(r.interactor.code, 42);
    // 500, 250, 125, 62, 31, 15, 7, 3, 1
    EXPECT_EQ(judgeMessage(), "guessed 1, guesses used: 9");
    EXPECT_EQ(temp.read("fb/nextpass.in"), "9\n");
    EXPECT_EQ(r.interactorStderr, "");
    EXPECT_TRUE(r.contestant.exited);
    EXPECT_EQ(r.contestant.code, 0);
}

TEST_F(Guessing, TooManyWrongGuessesAreWrongAnswer) {
    Interaction r = play(1000000000, 123456789, {"ones"});
    ASSERT_TRUE(r.interactor.exited) << "signal " << r.interactor.signal;
    EXPECT_EQ(r.interactor.code, 43);
    EXPECT_EQ(judgeMessage(), "no right guess in 30 guesses");
    EXPECT_EQ(temp.read("fb/nextpass.in"), "");
}

// The contestant closes its input before its only guess, so the interactor's
// answer is written into a pipe nobody reads. That write must not kill the
// interactor: its next read meets the end of the contestant's output and gives
// the read's own verdict.
TEST_F(Guessing, ContestantThatLeavesEarlyGetsAVerdictNotASignal) {
    Interaction r = play(1000, 700, {"early"});
    ASSERT_TRUE(r.interactor.exited) << "interactor killed by signal " << r.interactor.signal;
    EXPECT_EQ(r.interactor.code, 43);
    EXPECT_EQ(judgeMessage(), "the contestant stopped before the right guess");
    EXPECT_EQ(r.interactorStderr, "");
}

// A contestant that writes without end and never reads: the interactor stops
// at its guess limit, or at the first guess too long to be one, and ends while
// the contestant is still writing.
TEST_F(Guessing, FloodingContestantIsStopped) {
    struct Case {
        const char* behaviour;
        std::string message;
    };
    const Case cases[] = {
        {"flood", "no right guess in 30 guesses"},
        {"stream", "a guess expected, found a line starting '777777777777777777'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        Interaction r = play(1000, 700, {c.behaviour});
        ASSERT_TRUE(r.interactor.exited) << "signal " << r.interactor.signal;
        EXPECT_EQ(r.interactor.code, 43);
        EXPECT_EQ(judgeMessage(), c.message);
        // The contestant is ended by its broken pipe once the interactor is gone.
        EXPECT_FALSE(r.contestant.exited && r.contestant.code == 0);
    }
}

// One guess written together with a line of junk. Unread contestant output after
// an accepting verdict is no fault in an interaction (the output is a dialogue,
// not a file to be read to its end); a guess that is not a number, or is out of
// range, ends the run with its verdict.
TEST_F(Guessing, FirstGuessDecides) {
    struct Case {
        const char* guess;
        int code;
        std::string message;
        std::string nextpass;
    };
    const Case cases[] = {
        {"321", 42, "guessed 321, guesses used: 1", "1\n"},
        {"32a", 43, "a guess expected, found '32a'", ""},
        {"1001", 43, "guess 1001 is outside [1, 1000]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guess);
        Interaction r = play(1000, 321, {"cheat", c.guess});
        ASSERT_TRUE(r.interactor.exited) << "signal " << r.interactor.signal;
        EXPECT_EQ(r.interactor.code, c.code);
        EXPECT_EQ(judgeMessage(), c.message);
        EXPECT_EQ(temp.read("fb/nextpass.in"), c.nextpass);
    }
}

// Without the feedback directory the verdict goes to the console and no
// nextpass.in is written anywhere.
TEST_F(Guessing, WithoutFeedbackDirectoryTheVerdictGoesToTheConsole) {
    Interaction r = play(1000, 1, {"search"}, {"in.txt", "ans.txt"});
    ASSERT_TRUE(r.interactor.exited);
    EXPECT_EQ(r.interactor.code, 42);
    EXPECT_EQ(r.interactorStderr, "ok guessed 1, guesses used: 9");
    EXPECT_FALSE(temp.exists(("fb/nextpass.in")));
    EXPECT_FALSE(temp.exists(("nextpass.in")));
    EXPECT_FALSE(temp.exists(("fb/judgemessage.txt")));
}

// ---- registration, seen through a program that reports what it got ----

class Registration : public Workspace {
protected:
    void SetUp() override {
        Workspace::SetUp();
        temp.write("in.txt", "first line of the input\n");
    }

    zt::RunResult run(const std::vector<std::string>& args) {
        zt::Command command;
        command.program = streamsBin;
        command.args = args;
        command.workDir = dir;
        return zt::run(command);
    }
};

TEST_F(Registration, BindsStreamsAndFilesByArgumentCount) {
    struct Case {
        std::vector<std::string> args;
        std::string report;       // what the program saw
        bool resultFile;          // verdict in fb/judgemessage.txt, else on the console
    };
    const std::string withDir = "mode=4 result=[fb/judgemessage.txt] tout=1 inf=1 ans=[ans.txt] open=1\n";
    const Case cases[] = {
        {{"in.txt", "ans.txt", "fb"}, withDir, true},
        {{"in.txt", "ans.txt", "fb/"}, withDir, true},
        {{"in.txt", "ans.txt"}, "mode=4 result=[] tout=0 inf=1 ans=[ans.txt] open=1\n", false},
        {{"in.txt"}, "mode=4 result=[] tout=0 inf=1 ans=[unopened answer stream] open=0\n", false},
        // More than three arguments: no positional meaning beyond the third, no result file.
        {{"in.txt", "ans.txt", "fb", "extra"}, "mode=4 result=[] tout=0 inf=1 ans=[ans.txt] open=1\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.size() == 3 ? c.args[2] : std::to_string(c.args.size()) + " arguments");
        fs::remove_all(path("fb"));
        temp.mkdir("fb");
        zt::RunResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 42) << r.describe();
        EXPECT_EQ(r.out, c.report);
        if (c.resultFile) {
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(judgeMessage(), "first line of the input");
            EXPECT_EQ(temp.read("fb/nextpass.in"), "handed on\n");
        } else {
            EXPECT_EQ(r.err, "ok first line of the input");
            EXPECT_FALSE(temp.exists(("fb/judgemessage.txt")));
            EXPECT_FALSE(temp.exists(("fb/nextpass.in")));
        }
    }
}

// An empty feedback directory stands for the working directory, as it does for
// the checker: both files are written there.
TEST_F(Registration, EmptyFeedbackDirectoryIsTheWorkingDirectory) {
    zt::RunResult r = run({"in.txt", "ans.txt", ""});
    EXPECT_EQ(r.exitCode, 42) << r.describe();
    EXPECT_EQ(r.out, "mode=4 result=[judgemessage.txt] tout=1 inf=1 ans=[ans.txt] open=1\n");
    EXPECT_EQ(temp.read("judgemessage.txt"), "first line of the input");
    EXPECT_EQ(temp.read("nextpass.in"), "handed on\n");
}

// The test input is required; rather than read an argument that is not there,
// the run fails with the usage on the console.
TEST_F(Registration, RunWithoutArgumentsFailsWithTheUsage) {
    zt::RunResult r = run({});
    EXPECT_EQ(r.exitCode, 3) << r.describe();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "FAIL Program must be run with the following arguments: "
              "<input-file> [<answer-file> [<feedback-dir>]]");
}

TEST_F(Registration, HelpComesFirstEvenWithOtherArguments) {
    zt::RunResult r = run({"--help", "ans.txt", "fb"});
    EXPECT_EQ(r.exitCode, 3) << r.describe();
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Program must be run with the following arguments: \n"), std::string::npos);
    EXPECT_FALSE(temp.exists(("fb/judgemessage.txt")));
}

// nextpass.in cannot be created (a directory stands in its way) while the
// result file can: the failure names the test-output file in the judge message.
TEST_F(Registration, TestOutputFileThatCannotBeCreatedFailsTheRun) {
    temp.mkdir("fb/nextpass.in");
    zt::RunResult r = run({"in.txt", "ans.txt", "fb"});
    EXPECT_EQ(r.exitCode, 3) << r.describe();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(judgeMessage(), "Can not write to the test-output-file 'fb/nextpass.in'");
}

// A feedback directory that does not exist holds neither file: the failure to
// open nextpass.in is reported, and since the result file cannot be written
// either, that is what the console shows.
TEST_F(Registration, MissingFeedbackDirectoryFailsOnTheConsole) {
    zt::RunResult r = run({"in.txt", "ans.txt", "nowhere"});
    EXPECT_EQ(r.exitCode, 3) << r.describe();
    EXPECT_EQ(r.err, "FAIL Can not write to the result file");
    EXPECT_FALSE(temp.exists(("nowhere")));
}

TEST_F(Registration, MissingInputFileIsACheckerFailure) {
    zt::RunResult r = run({"absent.txt", "ans.txt", "fb"});
    EXPECT_EQ(r.exitCode, 3) << r.describe();
    EXPECT_EQ(judgeMessage(), "Expected line (absent.txt)");
}

}  // namespace

// ---- the local runner, tools/run_interactive.py, on the guessing example ----
namespace {

struct Played {
    const char* mode;        // the contestant's behaviour
    const char* timeLimit;   // seconds; short only where the limit is the point
    int exitCode;            // of the runner: 0 accepted, 1 otherwise
    std::string firstLines;  // its verdict and judge message lines
};

void PrintTo(const Played& p, std::ostream* os) { *os << p.mode; }

class LocalRunner : public ::testing::TestWithParam<Played> {};

TEST_P(LocalRunner, PrintsTheVerdictAndTheJudgeMessage) {
    const Played& p = GetParam();
    zt::TempDir dir;
    dir.write("test.in", "100 37\n");
    dir.write("test.ans", "");
    zt::Command command;
    command.program = "/usr/bin/env";
    command.args = {"python3", zt::sourcePath("tools/run_interactive.py"), guessBin, contestantBin,
                    dir.file("test.in"), dir.file("test.ans"), "--time-limit", p.timeLimit, "--feedback-dir",
                    dir.file("fb"), "--solution-arg", p.mode};
    zt::RunResult r = zt::run(command);
    EXPECT_EQ(r.exitCode, p.exitCode) << r.describe() << r.out;
    EXPECT_EQ(r.out.substr(0, p.firstLines.size()), p.firstLines) << r.out;
    EXPECT_EQ(r.err, "");
}

const Played PLAYS[] = {
    {"search", "10", 0, "verdict: ACCEPTED\njudge message: guessed 37, guesses used: 3\nsolution: exit code 0"},
    {"ones", "10", 1, "verdict: WRONG ANSWER\njudge message: no right guess in 30 guesses\n"},
    {"early", "10", 1, "verdict: WRONG ANSWER\njudge message: the contestant stopped before the right guess\n"},
    {"flood", "10", 1, "verdict: WRONG ANSWER\njudge message: no right guess in 30 guesses\n"},
    // The runner does not wait for a solution that never answers.
    {"idle", "0.5", 1, "verdict: TIME LIMIT EXCEEDED\n"},
    // Its end, not the interactor's view of it, decides: it ended first.
    {"crash", "10", 1, "verdict: RUN TIME ERROR\njudge message: the contestant stopped before the right guess\nsolution: "
                 "killed by SIGABRT"},
};

INSTANTIATE_TEST_SUITE_P(Guessing, LocalRunner, ::testing::ValuesIn(PLAYS),
                         [](const ::testing::TestParamInfo<Played>& info) { return std::string(info.param.mode); });

}  // namespace
