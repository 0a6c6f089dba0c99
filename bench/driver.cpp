// Runs the benchmark of bench/run and prints its table. Every figure is a whole
// process, started here with fork and exec and reaped with wait4: processor time
// (user + system) and peak resident set from the kernel's accounting of the finished
// process, wall time on a monotonic clock. Each library program is measured against
// its floor (bench_floor, or bench_minimal for the start-up) in the same run, the two
// interleaved round by round and in alternating order; a row's figure is the median
// over the rounds of the ratio of the two.
//
// The rows of reading speed are judged on processor time: on a shared machine the
// wall time of a process also counts the time it waited for a processor, which other
// programs decide. Their wall-time ratio is printed beside it. The start-up row is
// judged on wall time, as a judge sees it; the scaling rows on the processor time that
// each program reports for its reading alone.
//
//   bench_driver --build BUILD_DIR --root SOURCE_DIR [--rounds K] [--quick] [--only ROWS] [--data DIR]
//
// Inputs are generated with a fixed seed into the data directory (BUILD_DIR/bench-data).
// --quick is a smoke run: small inputs, few rounds, a 16 MiB hostile output in place
// of 1 GiB; it checks that every program ends as it should, and its figures are not
// meant to meet the targets (it exits 0 whatever they are).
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
    std::string build, root, data;
    int rounds = 9;
    bool quick = false;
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

// Starts args[0] with standard input from `input` (a path), or from a pipe that
// `producer` fills when it is given; standard output and error go to files in the
// data directory.
Run spawn(const std::vector<std::string>& args, const std::string& input,
          const std::function<void(int)>& producer = nullptr) {
    std::string out = settings.data + "/last.stdout", err = settings.data + "/last.stderr";
    int pipeFds[2] = {-1, -1};
    if (producer && pipe(pipeFds) != 0)
        die("pipe failed");
    double start = now();
    pid_t pid = fork();
    if (pid < 0)
        die("fork failed");
    if (pid == 0) {
        int in = producer ? pipeFds[0] : open(input.c_str(), O_RDONLY);
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || o < 0 || e < 0)
            _exit(126);
        dup2(in, 0);
        dup2(o, 1);
        dup2(e, 2);
        if (producer)
            close(pipeFds[1]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(NULL);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (producer) {
        close(pipeFds[0]);
        producer(pipeFds[1]);
        close(pipeFds[1]);
    }
    int status = 0;
    rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid)
        die("wait4 failed");
    Run run;
    run.wall = now() - start;
    run.maxRssKiB = usage.ru_maxrss;
    run.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::string text = slurp(out);
    if (!text.empty())
        run.inner = std::atoll(text.c_str());
    return run;
}

Run checked(const std::vector<std::string>& args, const std::string& input, int expected,
            const std::function<void(int)>& producer = nullptr) {
    Run run = spawn(args, input, producer);
    if (run.status != expected) {
        std::string command;
        for (const std::string& a : args)
            command += a + " ";
        die("exit " + std::to_string(run.status) + " instead of " + std::to_string(expected) + ": " + command +
            "< " + input + "\nstderr: " + slurp(settings.data + "/last.stderr") +
            "\nmessage: " + slurp(settings.data + "/fb/judgemessage.txt"));
    }
    return run;
}

double median(std::vector<double> v) {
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

std::string workloads() { return settings.build + "/bench/bench_workloads"; }
std::string floorProgram() { return settings.build + "/bench/bench_floor"; }
std::string fb() { return settings.data + "/fb"; }
std::string tiny() { return settings.data + "/tiny.in"; }
std::string data(const std::string& name) { return settings.data + "/" + name; }

int failures = 0;

void line(const std::string& row, const std::string& floorText, const std::string& libText, const std::string& figure,
          const std::string& target, bool pass, const std::string& wall = "") {
    std::printf("%-44s %13s %12s %9s %7s  %-22s %s\n", row.c_str(), floorText.c_str(), libText.c_str(),
                figure.c_str(), wall.c_str(), target.c_str(), pass ? "pass" : "FAIL");
    std::fflush(stdout);
    if (!pass)
        failures++;
}

std::string fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

struct Pair {
    std::vector<std::string> floorArgs;
    std::string floorInput;
    std::vector<std::string> libArgs;
    std::string libInput;
    int libStatus;
    bool piped = false;  // standard input through a pipe that this program fills from the input file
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

PairResult measure(const Pair& p, int rounds) {
    std::vector<double> floorTimes, libTimes, ratios, wallRatios;
    long rss = 0;
    for (int r = 0; r < rounds; r++) {
        Run f, l;
        auto floorRun = [&] {
            return checked(p.floorArgs, p.floorInput, 0, p.piped ? pipeFrom(p.floorInput) : nullptr);
        };
        auto libRun = [&] {
            return checked(p.libArgs, p.libInput, p.libStatus, p.piped ? pipeFrom(p.libInput) : nullptr);
        };
        if (r % 2 == 0) {
            f = floorRun();
            l = libRun();
        } else {
            l = libRun();
            f = floorRun();
        }
        floorTimes.push_back(f.cpu);
        libTimes.push_back(l.cpu);
        ratios.push_back(l.cpu / std::max(f.cpu, 1e-6));
        wallRatios.push_back(l.wall / f.wall);
        rss = std::max(rss, l.maxRssKiB);
    }
    return PairResult{median(floorTimes) * 1e3, median(libTimes) * 1e3, median(ratios), median(wallRatios), rss};
}

bool wanted(int row) { return settings.only.empty() || settings.only.find("," + std::to_string(row) + ",") != std::string::npos; }

PairResult ratioRow(const std::string& row, const Pair& p, double target) {
    if (!wanted(std::atoi(row.c_str())) && !(wanted(8) && (row[0] == '1' || row[0] == '3' || row[0] == '4')))
        return PairResult{0, 0, 0, 0, 0};
    PairResult r = measure(p, settings.rounds);
    if (target <= 0) {
        // A row shown beside the targeted ones, for comparison: it cannot miss.
        std::printf("%-44s %13s %12s %9s %7s  %-22s %s\n", row.c_str(), (fixed(r.floorMs, 1) + " ms").c_str(),
                    (fixed(r.libMs, 1) + " ms").c_str(), (fixed(r.ratio, 2) + "x").c_str(),
                    (fixed(r.wallRatio, 2) + "x").c_str(), "(no target)", "-");
        std::fflush(stdout);
        return r;
    }
    line(row, fixed(r.floorMs, 1) + " ms", fixed(r.libMs, 1) + " ms", fixed(r.ratio, 2) + "x",
         "<= " + fixed(target, 1) + "x", r.ratio <= target, fixed(r.wallRatio, 2) + "x");
    return r;
}

std::vector<std::string> checkerArgs(const std::string& workload, long long n, const std::string& answer) {
    return {workloads(), workload, std::to_string(n), tiny(), answer, fb()};
}

std::string mib(long kib) { return fixed(double(kib) / 1024.0, 1) + " MiB"; }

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
        else if (a == "--rounds" && i + 1 < argc)
            settings.rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--quick")
            settings.quick = true;
        else if (a == "--only" && i + 1 < argc)
            settings.only = std::string(",") + argv[++i] + ",";
        else
            die("usage: bench_driver --build BUILD_DIR --root SOURCE_DIR [--rounds K] [--quick] [--only ROWS] [--data DIR]");
    }
    if (settings.build.empty() || settings.root.empty())
        die("--build and --root are required");
    if (settings.data.empty())
        settings.data = settings.build + "/bench-data";
    if (settings.quick)
        settings.rounds = std::min(settings.rounds, 3);
    mkdir(settings.data.c_str(), 0755);
    mkdir(fb().c_str(), 0755);
    signal(SIGPIPE, SIG_IGN);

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

    std::printf("Zelkor reads against a hand-written fread floor, same run; %d rounds, medians of the ratios\n"
                "(floor, zelkor, figure: processor time; wall: ratio of wall times)\n",
                settings.rounds);
    std::printf("%lld integers in [-10^9, 10^9] on one line = %.1f MB; %lld lines; %lld reals\n\n", N,
                double(fileSize(ints)) / 1e6, LINES, REALS);
    std::printf("%-44s %13s %12s %9s %7s  %-22s %s\n", "row", "floor", "zelkor", "figure", "wall", "target",
                "result");

    const std::string n = std::to_string(N);
    PairResult validator = ratioRow("1  strict validator, stdin, readInt+readSpace",
                                    {{floorProgram(), "ints", n, "-"}, ints,
                                     {workloads(), "validator-int", n}, ints, 0}, 2.5);
    ratioRow("1  strict validator, stdin, readInts(n)",
             {{floorProgram(), "ints", n, "-"}, ints, {workloads(), "validator-ints", n}, ints, 0}, 2.5);
    // From a file the read-character log only counts the bytes, which the file holds;
    // from a pipe it keeps its own copy of them, in fresh memory that the kernel clears
    // first. Judges give a validator its test as a file, which the rows above measure;
    // this one is shown for comparison.
    PairResult pipedValidator = ratioRow("1  strict validator, stdin piped, readInt",
                                         {{floorProgram(), "ints", n, "-"}, ints,
                                          {workloads(), "validator-int", n}, ints, 0, true}, 0);
    ratioRow("2  checker, named file, ans.readInt",
             {{floorProgram(), "ints", n, ints}, none, checkerArgs("ans-int", N, ints), none, 42}, 1.5);
    ratioRow("2  checker, named file, ans.readLong",
             {{floorProgram(), "ints", n, ints}, none, checkerArgs("ans-long", N, ints), none, 42}, 1.5);
    PairResult output = ratioRow("3  checker, stdin, ouf.readInt",
                                 {{floorProgram(), "ints", n, "-"}, ints, checkerArgs("ouf-int", N, tiny()), ints, 42},
                                 2.5);
    PairResult tokens = ratioRow("4  tokens, ouf (stdin) vs ans (file)",
                                 {{floorProgram(), "tokens", n, ints}, ints, checkerArgs("tokens", N, ints), ints, 42},
                                 3.0);
    const std::string lines = data("lines"), reals = data("reals");
    const std::string l = std::to_string(LINES), x = std::to_string(REALS);
    ratioRow("5  lines 'a b', stdin, ouf.readLine",
             {{floorProgram(), "lines", l, "-"}, lines, checkerArgs("lines-stdin", LINES, tiny()), lines, 42}, 2.5);
    ratioRow("5  lines 'a b', named file, ans.readLine",
             {{floorProgram(), "lines", l, lines}, none, checkerArgs("lines-file", LINES, lines), none, 42}, 2.5);
    ratioRow("6  reals, stdin, ouf.readReal",
             {{floorProgram(), "reals", x, "-"}, reals, checkerArgs("reals", REALS, tiny()), reals, 42}, 4.0);
    ratioRow("6  reals, stdin, ouf.readStrictReal(6, 6)",
             {{floorProgram(), "reals", x, "-"}, reals, checkerArgs("strict-reals", REALS, tiny()), reals, 42}, 4.0);

    // 7: start-up, the whole process, at least 100 runs of each.
    if (wanted(7)) {
        const int runs = settings.quick ? 21 : 201;
        std::vector<std::string> minimal = {settings.build + "/bench/bench_minimal", sampleIn, sampleAns, fb()};
        std::vector<std::string> checker = {settings.build + "/checker", sampleIn, sampleAns, fb()};
        std::vector<double> a, b;
        for (int r = 0; r < runs; r++) {
            if (r % 2 == 0) {
                a.push_back(checked(minimal, sampleAns, 42).wall);
                b.push_back(checked(checker, sampleAns, 42).wall);
            } else {
                b.push_back(checked(checker, sampleAns, 42).wall);
                a.push_back(checked(minimal, sampleAns, 42).wall);
            }
        }
        double ratio = median(b) / median(a);
        line("7  start-up, picture checker on the sample", fixed(median(a) * 1e3, 2) + " ms",
             fixed(median(b) * 1e3, 2) + " ms", fixed(ratio, 2) + "x", "<= 1.3x (" + std::to_string(runs) + " runs)",
             ratio <= 1.3);
    }

    // 8: peak memory of the runs above, and of the checker fed one huge line.
    if (wanted(8)) {
        long long inputKiB = fileSize(ints) / 1024;
        long limit = long(inputKiB) + 16 * 1024;
        line("8  memory, validator (row 1, readInt)", "input " + mib(long(inputKiB)), mib(validator.maxRssKiB), "",
             "<= input + 16 MiB", validator.maxRssKiB <= limit);
        line("8  memory, validator, stdin piped", "input " + mib(long(inputKiB)), mib(pipedValidator.maxRssKiB), "",
             "<= input + 16 MiB", pipedValidator.maxRssKiB <= limit);
        line("8  memory, checker stdin (row 3)", "", mib(output.maxRssKiB), "", "<= 16 MiB",
             output.maxRssKiB <= 16 * 1024);
        line("8  memory, token comparison (row 4)", "", mib(tokens.maxRssKiB), "", "<= 16 MiB",
             tokens.maxRssKiB <= 16 * 1024);
        std::vector<std::string> checker = {settings.build + "/checker", sampleIn, sampleAns, fb()};
        long long total = HOSTILE;
        Run hostile = checked(checker, "", 43, [total](int fd) {
            std::string block(1 << 20, 'A');
            long long left = total;
            while (left > 0) {
                ssize_t n = write(fd, block.data(), size_t(std::min<long long>(left, (long long)block.size())));
                if (n <= 0)
                    break;  // the checker stopped reading: that is its right
                left -= n;
            }
        });
        line("8  memory, picture checker, " + mib(long(HOSTILE / 1024)) + " line", "", mib(hostile.maxRssKiB), "",
             "<= 16 MiB", hostile.maxRssKiB <= 16 * 1024);
    }

    // 9: scaling, from the time each program reports for its reading.
    if (wanted(9)) {
        struct Scaled {
            std::string row, workload;
            bool checker;
        };
        const std::vector<Scaled> kinds = {{"9  scaling, strict validator readInt", "validator-int", false},
                                           {"9  scaling, checker stdin readInt", "ouf-int", true}};
        for (const Scaled& kind : kinds) {
            // Each round runs the three sizes back to back, so that a round's two factors
            // come from one state of the machine; the figures are medians over the rounds.
            const size_t S = SCALES.size();
            std::vector<std::vector<double>> inner(S), factors(S - 1);
            std::vector<long> rss(S, 0);
            for (int r = 0; r < 2 * settings.rounds; r++) {
                std::vector<double> t(S);
                for (size_t s = 0; s < S; s++) {
                    long long count = SCALES[s];
                    std::string path = data("ints-" + std::to_string(count));
                    std::vector<std::string> args = kind.checker
                                                        ? checkerArgs(kind.workload, count, tiny())
                                                        : std::vector<std::string>{workloads(), kind.workload,
                                                                                   std::to_string(count)};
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
                line(kind.row + " x10", fixed(median(inner[s]) * 1e3, 2) + " ms",
                     fixed(median(inner[s + 1]) * 1e3, 2) + " ms", fixed(factor, 2) + "x", "8x to 12x",
                     factor >= 8 && factor <= 12);
            }
            std::printf("   peak memory at each size: %s, %s, %s\n", mib(rss[0]).c_str(), mib(rss[1]).c_str(),
                        mib(rss[2]).c_str());
        }
    }

    std::printf("\n%s\n", failures == 0 ? "all rows meet their targets" :
                                          (std::to_string(failures) + " row(s) miss their target").c_str());
    if (settings.quick)
        return 0;  // a smoke run: every program ended as it should, or it died above
    return failures == 0 ? 0 : 1;
}
