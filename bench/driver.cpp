// Runs the benchmark of bench/run and prints its table. Every figure is a whole
// process, started here with fork and exec and reaped with wait4: processor time
// (user + system, with the processes it waited for) and peak resident set from the
// kernel's accounting of the finished process, wall time on a monotonic clock. Each
// library program is measured against its floor (bench_floor, or bench_minimal for the
// start-up) in the same run, the two interleaved round by round and in alternating
// order; a row's figure is the median over the rounds of the ratio of the two.
//
// Every row is measured for each build of the programs: the one-file build (dist/zelkor.h
// beside the program, `g++ -std=c++17 -O2`, as judges and setters build a checker or a
// validator; the targets apply to it) and the CMake build that --build names (shown
// beside it). The builds of one row take their turns within each round, so that they
// see the same state of the machine; each is measured against a floor of its own flags.
//
// The rows of reading speed are judged on processor time: on a shared machine the
// wall time of a process also counts the time it waited for a processor, which other
// programs decide. Their wall-time ratio is printed beside it. The start-up row is
// judged on wall time, as a judge sees it; the scaling rows on the processor time that
// each program reports for its reading alone; the compile-time row on the processor
// time of the compiler and everything it ran.
//
// Where valgrind is installed, the integer rows also get a count of instructions per
// integer (callgrind, the difference between 10^6 and 10^5 integers, so that start-up
// and exit cancel out), a figure that the machine's load does not change.
//
//   bench_driver --build BUILD_DIR --root SOURCE_DIR [--one-file DIR] [--rounds K] [--quick]
//                [--only ROWS] [--data DIR] [--no-instructions] [--jobs J]
//
// --one-file DIR: the one-file build, DIR holding bench_workloads, bench_floor,
// bench_minimal, checker and default_validator/default_validator (beside the checker in
// the CMake build too), and include/zelkor/zelkor.h (the one file, for the
// compile-time row). Without it only the CMake build is measured.
// Inputs are generated with a fixed seed into the data directory (BUILD_DIR/bench-data).
// --quick is a smoke run: small inputs, few rounds, a 16 MiB hostile output in place
// of 1 GiB, no instruction counts and no compile times; it checks that every program
// ends as it should, and its figures are not meant to meet the targets (it exits 0
// whatever they are).
//
// A row is one entry of the row lists in main: add one there, with the programs it
// runs in each build, its target and what row 8 reports of it.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct Run {
    double wall = 0;       // seconds
    double cpu = 0;        // seconds of user and system time
    long maxRssKiB = 0;    // peak resident set
    int status = -1;       // exit code, or 128 + signal
    long long inner = -1;  // nanoseconds the program reports for its reading
};

struct Settings {
    std::string build, root, data, oneFile;
    int rounds = 9;
    int compileRounds = 5;
    int jobs = 4;  // parallel callgrind runs: their counts do not depend on the load
    bool quick = false;
    bool instructions = true;
    std::string only;  // comma-separated row numbers, empty for all
} settings;

double now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "bench: %s\n", what.c_str());
    std::exit(1);
}

std::string slurp(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char block[4096];
        size_t n;
        while ((n = std::fread(block, 1, sizeof block, f)) > 0)
            text.append(block, n);
        std::fclose(f);
    }
    return text;
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The program's path in PATH, or "" where it is not installed.
std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t from = 0;
    while (from <= dirs.size()) {
        size_t to = dirs.find(':', from);
        if (to == std::string::npos)
            to = dirs.size();
        std::string candidate = dirs.substr(from, to - from) + "/" + name;
        if (to > from && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        from = to + 1;
    }
    return "";
}

// Forks args[0] (searched in PATH when it has no slash) with standard input from
// `input` (a path) or from the read end of `pipeFds`, standard output and error into
// the files given.
pid_t start(const std::vector<std::string>& args, const std::string& input, const int* pipeFds,
            const std::string& out, const std::string& err) {
    pid_t pid = fork();
    if (pid < 0)
        die("fork failed");
    if (pid == 0) {
        int in = pipeFds ? pipeFds[0] : open(input.c_str(), O_RDONLY);
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || o < 0 || e < 0)
            _exit(126);
        dup2(in, 0);
        dup2(o, 1);
        dup2(e, 2);
        if (pipeFds)
            close(pipeFds[1]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(NULL);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

Run reap(pid_t pid, double started, const std::string& out) {
    int status = 0;
    rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid)
        die("wait4 failed");
    Run run;
    run.wall = now() - started;
    run.maxRssKiB = usage.ru_maxrss;
    run.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::string text = slurp(out);
    if (!text.empty())
        run.inner = std::atoll(text.c_str());
    return run;
}

// Runs args[0] with standard input from `input` (a path), or from a pipe that
// `producer` fills when it is given; standard output and error go to files in the
// data directory.
Run spawn(const std::vector<std::string>& args, const std::string& input,
          const std::function<void(int)>& producer = nullptr) {
    std::string out = settings.data + "/last.stdout", err = settings.data + "/last.stderr";
    int pipeFds[2] = {-1, -1};
    if (producer && pipe(pipeFds) != 0)
        die("pipe failed");
    double started = now();
    pid_t pid = start(args, input, producer ? pipeFds : NULL, out, err);
    if (producer) {
        close(pipeFds[0]);
        producer(pipeFds[1]);
        close(pipeFds[1]);
    }
    return reap(pid, started, out);
}

std::string commandLine(const std::vector<std::string>& args) {
    std::string command;
    for (const std::string& a : args)
        command += (command.empty() ? "" : " ") + a;
    return command;
}

Run checked(const std::vector<std::string>& args, const std::string& input, int expected,
            const std::function<void(int)>& producer = nullptr) {
    Run run = spawn(args, input, producer);
    if (run.status != expected)
        die("exit " + std::to_string(run.status) + " instead of " + std::to_string(expected) + ": " +
            commandLine(args) + " < " + input + "\nstderr: " + slurp(settings.data + "/last.stderr") +
            "\nmessage: " + slurp(settings.data + "/fb/judgemessage.txt"));
    return run;
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// ---- inputs

class Writer {
public:
    explicit Writer(const std::string& path) : file(std::fopen(path.c_str(), "wb")) {
        if (file == NULL)
            die("cannot write " + path);
    }
    ~Writer() {
        flush();
        std::fclose(file);
    }
    void put(char c) {
        text.push_back(c);
        if (text.size() >= (1u << 20))
            flush();
    }
    void number(long long v) {
        if (v < 0) {
            put('-');
            v = -v;
        }
        char digits[24];
        int n = 0;
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v > 0);
        while (n > 0)
            put(digits[--n]);
    }

private:
    FILE* file;
    std::string text;
    void flush() {
        std::fwrite(text.data(), 1, text.size(), file);
        text.clear();
    }
};

const unsigned long long SEED = 20261221;

long long randomInt(std::mt19937_64& random) { return (long long)(random() % 2000000001ULL) - 1000000000LL; }

void writeInts(const std::string& path, long long count) {
    std::mt19937_64 random(SEED);
    Writer w(path);
    for (long long i = 0; i < count; i++) {
        if (i > 0)
            w.put(' ');
        w.number(randomInt(random));
    }
    w.put('\n');
}

void writeLines(const std::string& path, long long count) {
    Writer w(path);
    for (long long i = 0; i < count; i++) {
        w.put('a');
        w.put(' ');
        w.put('b');
        w.put('\n');
    }
}

// Reals in [-1000, 1000] with exactly 6 digits after the point, single spaces.
void writeReals(const std::string& path, long long count) {
    std::mt19937_64 random(SEED + 1);
    Writer w(path);
    for (long long i = 0; i < count; i++) {
        if (i > 0)
            w.put(' ');
        long long v = randomInt(random);
        if (v < 0) {
            w.put('-');
            v = -v;
        }
        w.number(v / 1000000);
        w.put('.');
        long long fraction = v % 1000000;
        for (long long unit = 100000; unit > 0; unit /= 10)
            w.put(char('0' + fraction / unit % 10));
    }
    w.put('\n');
}

void writeText(const std::string& path, const std::string& text) {
    Writer w(path);
    for (char c : text)
        w.put(c);
}

long long fileSize(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        die("cannot stat " + path);
    return (long long)info.st_size;
}

// ---- the table

std::string fb() { return settings.data + "/fb"; }
std::string tiny() { return settings.data + "/tiny.in"; }
std::string data(const std::string& name) { return settings.data + "/" + name; }

std::string fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// 100000 as "10^5"; a count that is no power of ten as it is.
std::string powerText(long long n) {
    int k = 0;
    long long v = n;
    while (v >= 10 && v % 10 == 0) {
        v /= 10;
        k++;
    }
    return v == 1 && k > 0 ? "10^" + std::to_string(k) : std::to_string(n);
}

std::string mib(long kib) { return fixed(double(kib) / 1024.0, 1) + " MiB"; }

// One build of the programs that the rows run.
struct Build {
    std::string name;
    std::string workloads, floor, minimal, checker;
    bool judged;  // the speed targets apply to it; the other builds are shown beside it
};
std::vector<Build> builds;

enum Verdict { PASS, FAIL, SHOWN };
int failures = 0;

void line(const std::string& row, const std::string& build, const std::string& floorText, const std::string& libText,
          const std::string& figure, const std::string& wall, const std::string& target, Verdict verdict) {
    std::printf("%-46s %-8s %13s %11s %8s %7s  %-24s %s\n", row.c_str(), build.c_str(), floorText.c_str(),
                libText.c_str(), figure.c_str(), wall.c_str(), target.c_str(),
                verdict == PASS ? "pass" : verdict == FAIL ? "FAIL" : "-");
    std::fflush(stdout);
    if (verdict == FAIL)
        failures++;
}

Verdict judge(bool pass) { return pass ? PASS : FAIL; }

// The integers that a row reads: how many, the file that holds them, and the feedback
// folder of its checker.
struct Input {
    long long count;
    std::string ints;
    std::string fb;
};

struct Pair {
    std::vector<std::string> floorArgs;
    std::string floorInput;
    std::vector<std::string> libArgs;
    std::string libInput;
    int libStatus;
    bool piped = false;  // standard input through a pipe that this program fills from the input file
};

struct Row {
    int number;
    std::string label;
    std::function<Pair(const Build&, const Input&)> pair;
    double target;         // on the judged build; 0: shown for comparison only
    bool counted;          // gets an instruction count (it reads the integers of its Input)
    long memoryKiB;        // row 8 reports its peak against this limit; -1: it does not
    std::string memoryLabel, memoryTarget;
};

// Fills a pipe with a file's bytes, as a generator piping into a validator would.
std::function<void(int)> pipeFrom(const std::string& path) {
    return [path](int fd) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (f == NULL)
            die("cannot read " + path);
        std::vector<char> block(1 << 20);
        size_t n;
        bool open = true;
        while (open && (n = std::fread(block.data(), 1, block.size(), f)) > 0) {
            for (size_t done = 0; done < n;) {
                ssize_t w = write(fd, block.data() + done, n - done);
                if (w <= 0) {
                    open = false;  // the reader stopped reading: that is its right
                    break;
                }
                done += size_t(w);
            }
        }
        std::fclose(f);
    };
}

struct PairResult {
    double floorMs, libMs, ratio, wallRatio;  // processor times and their ratio
    long maxRssKiB;
};

// Measures one row in every build: each round runs every build's pair, the builds in
// turn, each pair's floor and library program in alternating order.
std::vector<PairResult> measure(const Row& row, const Input& input) {
    const size_t B = builds.size();
    std::vector<Pair> pairs;
    for (const Build& b : builds)
        pairs.push_back(row.pair(b, input));
    std::vector<std::vector<double>> floorTimes(B), libTimes(B), ratios(B), wallRatios(B);
    std::vector<long> rss(B, 0);
    for (int r = 0; r < settings.rounds; r++) {
        for (size_t k = 0; k < B; k++) {
            size_t b = (size_t(r) + k) % B;
            const Pair& p = pairs[b];
            auto floorRun = [&] {
                return checked(p.floorArgs, p.floorInput, 0, p.piped ? pipeFrom(p.floorInput) : nullptr);
            };
            auto libRun = [&] {
                return checked(p.libArgs, p.libInput, p.libStatus, p.piped ? pipeFrom(p.libInput) : nullptr);
            };
            Run f, l;
            if (r % 2 == 0) {
                f = floorRun();
                l = libRun();
            } else {
                l = libRun();
                f = floorRun();
            }
            floorTimes[b].push_back(f.cpu);
            libTimes[b].push_back(l.cpu);
            ratios[b].push_back(l.cpu / std::max(f.cpu, 1e-6));
            wallRatios[b].push_back(l.wall / f.wall);
            rss[b] = std::max(rss[b], l.maxRssKiB);
        }
    }
    std::vector<PairResult> results;
    for (size_t b = 0; b < B; b++)
        results.push_back(PairResult{median(floorTimes[b]) * 1e3, median(libTimes[b]) * 1e3, median(ratios[b]),
                                     median(wallRatios[b]), rss[b]});
    return results;
}

bool wanted(int row) { return settings.only.empty() || settings.only.find("," + std::to_string(row) + ",") != std::string::npos; }

std::string speedTarget(const Row& row, const Build& b) {
    if (row.target <= 0)
        return "(no target)";
    return b.judged ? "<= " + fixed(row.target, 1) + "x" : "(beside)";
}

// Peaks of the rows that row 8 reports, by row and build.
std::map<const Row*, std::vector<PairResult>> peaks;

void ratioRow(const Row& row, const Input& input) {
    if (!wanted(row.number) && !(wanted(8) && row.memoryKiB >= 0))
        return;
    std::vector<PairResult> results = measure(row, input);
    peaks[&row] = results;
    if (!wanted(row.number))
        return;
    for (size_t b = 0; b < builds.size(); b++) {
        const PairResult& r = results[b];
        Verdict v = row.target > 0 && builds[b].judged ? judge(r.ratio <= row.target) : SHOWN;
        line(row.label, builds[b].name, fixed(r.floorMs, 1) + " ms", fixed(r.libMs, 1) + " ms",
             fixed(r.ratio, 2) + "x", fixed(r.wallRatio, 2) + "x", speedTarget(row, builds[b]), v);
    }
}

// The instructions per integer of the rows that read integers, floor and library, in
// every build: the count of 10^6 integers less that of 10^5, over the 9 * 10^5 between.
// Runs several valgrind processes at once: a count does not depend on the load.
void instructionCounts(const std::vector<Row>& rows, const std::string& valgrind) {
    const long long SMALL = 100000, BIG = 1000000;
    struct Job {
        std::vector<std::string> args;
        std::string input;
        int status;
        long long instructions;
    };
    std::vector<Job> jobs;
    std::map<std::string, size_t> byCommand;  // the floor runs that rows share are run once
    auto add = [&](const std::vector<std::string>& args, const std::string& input, int status) {
        std::string key = commandLine(args) + " < " + input;
        auto found = byCommand.find(key);
        if (found != byCommand.end())
            return found->second;
        jobs.push_back(Job{args, input, status, -1});
        byCommand[key] = jobs.size() - 1;
        return jobs.size() - 1;
    };
    struct Entry {
        const Row* row;
        size_t build;
        size_t floor[2], lib[2];
    };
    std::vector<Entry> entries;
    int folders = 0;
    for (const Row& row : rows) {
        if (!row.counted || !wanted(row.number))
            continue;
        for (size_t b = 0; b < builds.size(); b++) {
            Entry e{&row, b, {0, 0}, {0, 0}};
            for (int s = 0; s < 2; s++) {
                long long count = s == 0 ? SMALL : BIG;
                std::string folder = data("fb-count-" + std::to_string(folders++));
                mkdir(folder.c_str(), 0755);
                Pair p = row.pair(builds[b], Input{count, data("ints-" + std::to_string(count)), folder});
                e.floor[s] = add(p.floorArgs, p.floorInput, 0);
                e.lib[s] = add(p.libArgs, p.libInput, p.libStatus);
            }
            entries.push_back(e);
        }
    }
    if (entries.empty())
        return;
    std::fprintf(stderr, "bench: counting instructions with callgrind (%zu runs, %d at a time)\n", jobs.size(),
                 settings.jobs);
    std::map<pid_t, size_t> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && running.size() < size_t(settings.jobs)) {
            std::string id = data("count-" + std::to_string(next));
            std::vector<std::string> args = {valgrind, "--tool=callgrind", "--callgrind-out-file=" + id + ".out"};
            args.insert(args.end(), jobs[next].args.begin(), jobs[next].args.end());
            running[start(args, jobs[next].input, NULL, id + ".stdout", id + ".stderr")] = next;
            next++;
        }
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0)
            die("waitpid failed");
        auto found = running.find(pid);
        if (found == running.end())
            continue;
        size_t j = found->second;
        running.erase(found);
        std::string id = data("count-" + std::to_string(j));
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::string err = slurp(id + ".stderr");
        size_t at = err.find("Collected : ");
        if (code != jobs[j].status || at == std::string::npos)
            die("under callgrind, exit " + std::to_string(code) + " instead of " + std::to_string(jobs[j].status) +
                ": " + commandLine(jobs[j].args) + " < " + jobs[j].input + "\n" + err);
        jobs[j].instructions = std::atoll(err.c_str() + at + std::strlen("Collected : "));
        std::remove((id + ".out").c_str());
    }
    std::printf("\ninstructions per integer (callgrind: the count of 10^6 integers less that of 10^5)\n");
    std::printf("%-46s %-8s %13s %11s %8s\n", "row", "build", "floor", "zelkor", "ratio");
    for (const Entry& e : entries) {
        double span = double(BIG - SMALL);
        double f = double(jobs[e.floor[1]].instructions - jobs[e.floor[0]].instructions) / span;
        double l = double(jobs[e.lib[1]].instructions - jobs[e.lib[0]].instructions) / span;
        line(e.row->label, builds[e.build].name, fixed(f, 1), fixed(l, 1), fixed(l / f, 2) + "x", "", "", SHOWN);
    }
    std::printf("\n");
}

// Row 10: the processor time of one compiler call that builds a program, against the
// same call for a minimal program at the same level, medians of the ratios over the
// rounds. The one file (as judges build) and the CMake build's static library.
void compileTimes(const std::string& oneFileInclude, const std::string& library) {
    struct Program {
        std::string label, source;
        double target;  // at -O2 from the one file; 0: none
    };
    const std::vector<Program> programs = {
        {"10 compile, trivial checker", settings.root + "/bench/compile/trivial_checker.cpp", 4.0},
        {"10 compile, Florrim checker", settings.root + "/checker/main.cpp", 5.0}};
    const std::string minimal = settings.root + "/bench/compile/minimal.cpp";
    const std::string outDir = data("compile");
    mkdir(outDir.c_str(), 0755);
    struct Form {
        std::string name;
        bool library;
    };
    std::vector<Form> forms;
    if (!oneFileInclude.empty())
        forms.push_back({"one-file", false});
    if (exists(library))
        forms.push_back({"library", true});
    else
        std::printf("10 no static library at %s: the library form is left out\n", library.c_str());
    for (const char* level : {"-O2", "-O0"}) {
        // Compilations of one round: the minimal program, then each program in each form.
        struct Compile {
            std::vector<std::string> args;
            std::vector<double> cpu, wall;
        };
        auto command = [&](const std::string& source, const Form* form, const std::string& out) {
            std::vector<std::string> args = {"g++", "-std=c++17", level};
            if (form && !form->library)
                args.push_back("-I" + oneFileInclude);
            if (form && form->library)
                args.push_back("-I" + settings.root);
            args.push_back(source);
            if (form && form->library)
                args.push_back(library);
            args.push_back("-o");
            args.push_back(outDir + "/" + out);
            return args;
        };
        std::vector<Compile> compiles = {{command(minimal, NULL, "minimal"), {}, {}}};
        for (const Form& form : forms)
            for (size_t p = 0; p < programs.size(); p++)
                compiles.push_back({command(programs[p].source, &form, form.name + "-" + std::to_string(p)), {}, {}});
        for (int r = 0; r < settings.compileRounds; r++) {
            for (size_t k = 0; k < compiles.size(); k++) {
                Compile& c = compiles[(size_t(r) + k) % compiles.size()];
                Run run = checked(c.args, "/dev/null", 0);
                c.cpu.push_back(run.cpu);
                c.wall.push_back(run.wall);
            }
        }
        const Compile& base = compiles[0];
        size_t at = 1;
        for (const Form& form : forms) {
            for (const Program& program : programs) {
                const Compile& c = compiles[at++];
                std::vector<double> ratios, wallRatios;
                for (int r = 0; r < settings.compileRounds; r++) {
                    ratios.push_back(c.cpu[size_t(r)] / std::max(base.cpu[size_t(r)], 1e-6));
                    wallRatios.push_back(c.wall[size_t(r)] / base.wall[size_t(r)]);
                }
                double ratio = median(ratios);
                bool targeted = program.target > 0 && !form.library && std::string(level) == "-O2";
                line(program.label + " " + level, form.name, fixed(median(base.cpu), 2) + " s",
                     fixed(median(c.cpu), 2) + " s", fixed(ratio, 2) + "x", fixed(median(wallRatios), 2) + "x",
                     targeted ? "<= " + fixed(program.target, 1) + "x" : "(no target)",
                     targeted ? judge(ratio <= program.target) : SHOWN);
            }
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--build" && i + 1 < argc)
            settings.build = argv[++i];
        else if (a == "--root" && i + 1 < argc)
            settings.root = argv[++i];
        else if (a == "--data" && i + 1 < argc)
            settings.data = argv[++i];
        else if (a == "--one-file" && i + 1 < argc)
            settings.oneFile = argv[++i];
        else if (a == "--rounds" && i + 1 < argc)
            settings.rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--jobs" && i + 1 < argc)
            settings.jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--quick")
            settings.quick = true;
        else if (a == "--no-instructions")
            settings.instructions = false;
        else if (a == "--only" && i + 1 < argc)
            settings.only = std::string(",") + argv[++i] + ",";
        else
            die("usage: bench_driver --build BUILD_DIR --root SOURCE_DIR [--one-file DIR] [--rounds K] [--quick] "
                "[--only ROWS] [--data DIR] [--no-instructions] [--jobs J]");
    }
    if (settings.build.empty() || settings.root.empty())
        die("--build and --root are required");
    if (settings.data.empty())
        settings.data = settings.build + "/bench-data";
    if (settings.quick) {
        settings.rounds = std::min(settings.rounds, 3);
        settings.instructions = false;
    }
    mkdir(settings.data.c_str(), 0755);
    mkdir(fb().c_str(), 0755);
    signal(SIGPIPE, SIG_IGN);

    if (!settings.oneFile.empty())
        builds.push_back(Build{"one-file", settings.oneFile + "/bench_workloads", settings.oneFile + "/bench_floor",
                               settings.oneFile + "/bench_minimal", settings.oneFile + "/checker", true});
    builds.push_back(Build{"cmake", settings.build + "/bench/bench_workloads", settings.build + "/bench/bench_floor",
                           settings.build + "/bench/bench_minimal", settings.build + "/checker", false});
    for (const Build& b : builds)
        for (const std::string& program : {b.workloads, b.floor, b.minimal, b.checker})
            if (!exists(program))
                die("no " + program + ": build it first");

    const long long N = settings.quick ? 100000 : 10000000;
    const long long LINES = settings.quick ? 10000 : 1000000;
    const long long REALS = settings.quick ? 10000 : 1000000;
    const long long HOSTILE = settings.quick ? (16LL << 20) : (1LL << 30);
    const std::vector<long long> SCALES =
        settings.quick ? std::vector<long long>{1000, 10000, 100000} : std::vector<long long>{100000, 1000000, 10000000};

    std::fprintf(stderr, "bench: generating inputs in %s\n", settings.data.c_str());
    for (long long n : SCALES)
        writeInts(data("ints-" + std::to_string(n)), n);
    writeLines(data("lines"), LINES);
    writeReals(data("reals"), REALS);
    writeText(tiny(), "1\n");
    const std::string ints = data("ints-" + std::to_string(N));
    const std::string none = "/dev/null";
    // The bundled sample: a picture of three lines and its two colours.
    const std::string sampleIn = settings.root + "/examples/florrim/data/sample/1.in";
    const std::string sampleAns = settings.root + "/examples/florrim/data/sample/1.ans";
    fileSize(sampleIn);
    fileSize(sampleAns);

    std::printf("Zelkor reads against a hand-written read(2) floor, same run; %d rounds, medians of the ratios\n"
                "(floor, zelkor, figure: processor time; wall: ratio of wall times)\n",
                settings.rounds);
    std::printf("builds: ");
    for (const Build& b : builds)
        std::printf("%s%s", &b == &builds[0] ? "" : "; ",
                    b.judged ? "one-file = g++ -std=c++17 -O2 beside dist/zelkor.h (the targets apply)"
                             : "cmake = the programs of the CMake build, against its library");
    std::printf("\n%lld integers in [-10^9, 10^9] on one line = %.1f MB; %lld lines; %lld reals\n\n", N,
                double(fileSize(ints)) / 1e6, LINES, REALS);
    std::printf("%-46s %-8s %13s %11s %8s %7s  %-24s %s\n", "row", "build", "floor", "zelkor", "figure", "wall",
                "target", "result");

    const long long inputKiB = fileSize(ints) / 1024;
    const long inputLimit = long(inputKiB) + 16 * 1024, smallLimit = 16 * 1024;
    const std::string inputLimitText = "<= input + 16 MiB", smallLimitText = "<= 16 MiB";
    const std::string lines = data("lines"), reals = data("reals");
    const std::string l = std::to_string(LINES), x = std::to_string(REALS);

    // A validator reading its integers from standard input; the floor reads the same.
    auto validator = [](const std::string& workload, bool piped) {
        return [workload, piped](const Build& b, const Input& in) {
            std::string count = std::to_string(in.count);
            return Pair{{b.floor, "ints", count, "-"}, in.ints, {b.workloads, workload, count}, in.ints, 0, piped};
        };
    };
    // A checker: its workload, what it reads, the floor's mode, count and path.
    auto checker = [&](const std::string& workload, bool fromFile) {
        return [workload, fromFile](const Build& b, const Input& in) {
            std::string count = std::to_string(in.count);
            std::vector<std::string> lib = {b.workloads, workload, count, tiny(), fromFile ? in.ints : tiny(), in.fb};
            if (fromFile)
                return Pair{{b.floor, "ints", count, in.ints}, "/dev/null", lib, "/dev/null", 42};
            return Pair{{b.floor, "ints", count, "-"}, in.ints, lib, in.ints, 42};
        };
    };
    // A checker of other inputs than the integers.
    auto other = [&](const std::string& workload, const std::string& floorMode, const std::string& count,
                     const std::string& file, bool fromFile) {
        return [=](const Build& b, const Input& in) {
            std::vector<std::string> lib = {b.workloads, workload, count, tiny(), fromFile ? file : tiny(), in.fb};
            if (fromFile)
                return Pair{{b.floor, floorMode, count, file}, none, lib, none, 42};
            return Pair{{b.floor, floorMode, count, "-"}, file, lib, file, 42};
        };
    };

    const std::vector<Row> rows = {
        {1, "1  strict validator, readInt+readSpace", validator("validator-int", false), 2.0, true, inputLimit,
         "8  memory, validator (row 1, readInt)", inputLimitText},
        {1, "1  strict validator, no count, eoln()", validator("validator-eoln", false), 2.2, true, -1, "", ""},
        {1, "1  strict validator, readInts(n)", validator("validator-ints", false), 1.6, true, -1, "", ""},
        // From a file the read-character log only counts the bytes, which the file
        // holds; from a pipe it keeps its own copy of them, in fresh memory that the
        // kernel clears first (and spills it to a file past the memory budget), so
        // this row carries its own, looser target.
        {1, "1  strict validator, stdin piped, readInt", validator("validator-int", true), 2.5, false, inputLimit,
         "8  memory, validator, stdin piped", inputLimitText},
        {2, "2  checker, named file, ans.readInt", checker("ans-int", true), 1.3, true, -1, "", ""},
        {2, "2  checker, named file, ans.readLong", checker("ans-long", true), 1.3, true, -1, "", ""},
        {3, "3  checker, stdin, ouf.readInt", checker("ouf-int", false), 2.0, true, smallLimit,
         "8  memory, checker stdin (row 3)", smallLimitText},
        {4, "4  tokens, ouf (stdin) vs ans (file)",
         [&](const Build& b, const Input& in) {
             std::string count = std::to_string(in.count);
             return Pair{{b.floor, "tokens", count, in.ints}, in.ints,
                         {b.workloads, "tokens", count, tiny(), in.ints, in.fb}, in.ints, 42};
         },
         2.0, false, smallLimit, "8  memory, token comparison (row 4)", smallLimitText},
        {5, "5  lines 'a b', stdin, ouf.readLine", other("lines-stdin", "lines", l, lines, false), 2.0, false, -1, "",
         ""},
        {5, "5  lines 'a b', named file, ans.readLine", other("lines-file", "lines", l, lines, true), 2.0, false, -1,
         "", ""},
        {6, "6  reals, stdin, ouf.readReal", other("reals", "reals", x, reals, false), 2.5, false, -1, "", ""},
        {6, "6  reals, stdin, ouf.readStrictReal(6, 6)", other("strict-reals", "reals", x, reals, false), 2.5, false,
         -1, "", ""},
        // The default output validator on two identical files of the integers, the
        // answer named and the output on standard input, against the floor reading one.
        {11, "11 default validator, ans (file) = ouf (stdin)",
         [](const Build& b, const Input& in) {
             std::string program = b.checker.substr(0, b.checker.rfind('/')) + "/default_validator/default_validator";
             return Pair{{b.floor, "ints", std::to_string(in.count), in.ints}, "/dev/null",
                         {program, tiny(), in.ints, in.fb}, in.ints, 42};
         },
         4.0, false, smallLimit, "8  memory, default validator (row 11)", smallLimitText},
    };
    const Input main_input{N, ints, fb()};
    for (const Row& row : rows)
        ratioRow(row, main_input);

    if (settings.instructions && (wanted(1) || wanted(2) || wanted(3))) {
        std::string valgrind = findProgram("valgrind");
        if (valgrind.empty())
            std::printf("\n(no valgrind installed: no instruction counts; Debian's package is valgrind)\n\n");
        else
            instructionCounts(rows, valgrind);
    }

    // 7: start-up, the whole process, at least 100 runs of each in each build.
    if (wanted(7)) {
        const int runs = settings.quick ? 21 : 201;
        const size_t B = builds.size();
        std::vector<std::vector<double>> a(B), c(B);
        for (int r = 0; r < runs; r++) {
            for (size_t k = 0; k < B; k++) {
                size_t b = (size_t(r) + k) % B;
                std::vector<std::string> minimal = {builds[b].minimal, sampleIn, sampleAns, fb()};
                std::vector<std::string> picture = {builds[b].checker, sampleIn, sampleAns, fb()};
                if (r % 2 == 0) {
                    a[b].push_back(checked(minimal, sampleAns, 42).wall);
                    c[b].push_back(checked(picture, sampleAns, 42).wall);
                } else {
                    c[b].push_back(checked(picture, sampleAns, 42).wall);
                    a[b].push_back(checked(minimal, sampleAns, 42).wall);
                }
            }
        }
        for (size_t b = 0; b < B; b++) {
            double ratio = median(c[b]) / median(a[b]);
            line("7  start-up, picture checker on the sample", builds[b].name, fixed(median(a[b]) * 1e3, 2) + " ms",
                 fixed(median(c[b]) * 1e3, 2) + " ms", fixed(ratio, 2) + "x", "",
                 builds[b].judged ? "<= 1.3x (" + std::to_string(runs) + " runs)" : "(beside)",
                 builds[b].judged ? judge(ratio <= 1.3) : SHOWN);
        }
    }

    // 8: peak memory of the runs above, and of the checker fed one huge line. Memory
    // does not depend on how the program was optimised: the limits apply to every build.
    if (wanted(8)) {
        for (const Row& row : rows) {
            if (row.memoryKiB < 0)
                continue;
            for (size_t b = 0; b < builds.size(); b++) {
                long peak = peaks[&row][b].maxRssKiB;
                line(row.memoryLabel, builds[b].name,
                     row.memoryKiB == inputLimit ? "input " + mib(long(inputKiB)) : "", mib(peak), "", "",
                     row.memoryTarget, judge(peak <= row.memoryKiB));
            }
        }
        for (const Build& b : builds) {
            std::vector<std::string> picture = {b.checker, sampleIn, sampleAns, fb()};
            long long total = HOSTILE;
            Run hostile = checked(picture, "", 43, [total](int fd) {
                std::string block(1 << 20, 'A');
                long long left = total;
                while (left > 0) {
                    ssize_t n = write(fd, block.data(), size_t(std::min<long long>(left, (long long)block.size())));
                    if (n <= 0)
                        break;  // the checker stopped reading: that is its right
                    left -= n;
                }
            });
            line("8  memory, picture checker, " + mib(long(HOSTILE / 1024)) + " line", b.name, "",
                 mib(hostile.maxRssKiB), "", "", smallLimitText, judge(hostile.maxRssKiB <= smallLimit));
        }
    }

    // 9: scaling, from the time each program reports for its reading. Like memory, a
    // property of the code, not of the optimiser: the range applies to every build.
    if (wanted(9)) {
        struct Scaled {
            std::string row, workload;
            bool checker;
        };
        const std::vector<Scaled> kinds = {{"9  scaling, validator readInt", "validator-int", false},
                                           {"9  scaling, checker readInt", "ouf-int", true}};
        for (const Scaled& kind : kinds) {
            for (const Build& b : builds) {
                // Each round runs the three sizes back to back, so that a round's two
                // factors come from one state of the machine; the figures are medians.
                const size_t S = SCALES.size();
                std::vector<std::vector<double>> inner(S), factors(S - 1);
                std::vector<long> rss(S, 0);
                for (int r = 0; r < 2 * settings.rounds; r++) {
                    std::vector<double> t(S);
                    for (size_t s = 0; s < S; s++) {
                        long long count = SCALES[s];
                        std::string path = data("ints-" + std::to_string(count));
                        std::string c = std::to_string(count);
                        std::vector<std::string> args =
                            kind.checker ? std::vector<std::string>{b.workloads, kind.workload, c, tiny(), tiny(), fb()}
                                         : std::vector<std::string>{b.workloads, kind.workload, c};
                        Run run = checked(args, path, kind.checker ? 42 : 0);
                        t[s] = double(run.inner) * 1e-9;
                        inner[s].push_back(t[s]);
                        rss[s] = std::max(rss[s], run.maxRssKiB);
                    }
                    for (size_t s = 0; s + 1 < S; s++)
                        factors[s].push_back(t[s + 1] / t[s]);
                }
                for (size_t s = 0; s + 1 < S; s++) {
                    double factor = median(factors[s]);
                    line(kind.row + ", " + powerText(SCALES[s]) + " to " + powerText(SCALES[s + 1]), b.name, fixed(median(inner[s]) * 1e3, 2) + " ms",
                         fixed(median(inner[s + 1]) * 1e3, 2) + " ms", fixed(factor, 2) + "x", "", "8x to 12x",
                         judge(factor >= 8 && factor <= 12));
                }
                std::printf("   peak memory at each size (%s): %s, %s, %s\n", b.name.c_str(), mib(rss[0]).c_str(),
                            mib(rss[1]).c_str(), mib(rss[2]).c_str());
            }
        }
    }

    // 10: compile time; not in a smoke run, whose library may be built with sanitizers.
    if (wanted(10) && !settings.quick)
        compileTimes(settings.oneFile.empty() ? "" : settings.oneFile + "/include", settings.build + "/libzelkor.a");

    std::printf("\n%s\n", failures == 0 ? "all rows meet their targets" :
                                          (std::to_string(failures) + " row(s) miss their target").c_str());
    if (settings.quick)
        return 0;  // a smoke run: every program ended as it should, or it died above
    return failures == 0 ? 0 : 1;
}
