// Row 8, the piped validator at scale: the strict validator of bench/workloads.cpp
// (readInt + readSpace, read-character log kept) reads about 100 MB and about 1 GB of
// integers on one line from standard input, given as a regular file (the log mirrors
// it) and through a pipe (the log keeps the bytes, its older chunks in a temporary
// file). Printed per size: the peak resident set of each, and the processor time of
// the piped run against the file run, both measured in the same round; medians over
// the rounds.
//
//   bench_piped_validator WORKLOADS DATA_DIR [--rounds K] [--quick]
//
// WORKLOADS is a built bench/workloads.cpp; DATA_DIR keeps the generated inputs
// between runs. Exits 2 when a run does not end as it should.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "bench_piped_validator: %s\n", what.c_str());
    std::exit(2);
}

// The integers of bench/driver.cpp: uniform in [-10^9, 10^9], one space apart, a line end.
long long writeInts(const std::string& path, long long bytes) {
    std::mt19937_64 random(20261221);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        die("cannot write " + path);
    std::vector<char> buffer(1 << 20);
    std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
    long long count = 0, written = 0;
    char text[32];
    while (written < bytes) {
        long long v = (long long)(random() % 2000000001ULL) - 1000000000LL;
        int n = std::snprintf(text, sizeof text, count == 0 ? "%lld" : " %lld", v);
        std::fwrite(text, 1, size_t(n), f);
        written += n;
        count++;
    }
    std::fputc('\n', f);
    if (std::fclose(f) != 0)
        die("cannot write " + path);
    return count;
}

struct Run {
    double cpu = 0;   // user + system seconds of the validator
    double wall = 0;
    long peakKiB = 0;
};

// Runs the validator on `path`, as its standard input or through a pipe that this
// process fills from it.
Run runValidator(const std::string& workloads, long long count, const std::string& path, bool piped) {
    int fds[2] = {-1, -1};
    if (piped && pipe(fds) != 0)
        die("pipe failed");
    std::string n = std::to_string(count);
    auto begin = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0)
        die("fork failed");
    if (pid == 0) {
        int in = piped ? fds[0] : open(path.c_str(), O_RDONLY);
        if (in < 0)
            _exit(127);
        dup2(in, 0);
        if (piped) {
            close(fds[0]);
            close(fds[1]);
        }
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execl(workloads.c_str(), workloads.c_str(), "validator-int", n.c_str(), (char*)nullptr);
        _exit(127);
    }
    if (piped) {
        close(fds[0]);
        int from = open(path.c_str(), O_RDONLY);
        if (from < 0)
            die("cannot read " + path);
        std::vector<char> block(1 << 20);
        for (;;) {
            ssize_t got = read(from, block.data(), block.size());
            if (got <= 0)
                break;
            for (ssize_t done = 0; done < got;) {
                ssize_t put = write(fds[1], block.data() + done, size_t(got - done));
                if (put <= 0)
                    die("the validator stopped reading");
                done += put;
            }
        }
        close(from);
        close(fds[1]);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid)
        die("wait failed");
    Run run;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        die("the validator did not accept " + path);
    run.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.peakKiB = usage.ru_maxrss;
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::string mib(long kib) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", double(kib) / 1024);
    return text;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3)
        die("usage: bench_piped_validator WORKLOADS DATA_DIR [--rounds K] [--quick]");
    std::string workloads = argv[1], dataDir = argv[2];
    int rounds = 3;
    bool quick = false;
    for (int i = 3; i < argc; i++) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
    }
    const std::vector<std::pair<long long, std::string>> sizes =
        quick ? std::vector<std::pair<long long, std::string>>{{10000000LL, "10 MB"}, {100000000LL, "100 MB"}}
              : std::vector<std::pair<long long, std::string>>{{100000000LL, "100 MB"}, {1000000000LL, "1 GB"}};
    if (quick)
        rounds = 1;

    std::printf("\n8  the piped validator at scale (readInt + readSpace, log kept); %d round(s), medians\n", rounds);
    std::printf("%-10s %12s %12s %12s %12s %10s\n", "input", "peak file", "peak piped", "cpu file", "cpu piped",
                "piped/file");
    for (const auto& size : sizes) {
        std::string path = dataDir + "/piped-ints-" + std::to_string(size.first);
        std::string countPath = path + ".count";
        long long count = 0;
        if (FILE* f = std::fopen(countPath.c_str(), "r")) {
            if (std::fscanf(f, "%lld", &count) != 1)
                count = 0;
            std::fclose(f);
        }
        struct stat st;
        if (count <= 0 || stat(path.c_str(), &st) != 0) {
            count = writeInts(path, size.first);
            if (FILE* f = std::fopen(countPath.c_str(), "w")) {
                std::fprintf(f, "%lld\n", count);
                std::fclose(f);
            }
        }
        std::vector<double> fileCpu, pipedCpu, ratio;
        long filePeak = 0, pipedPeak = 0;
        for (int r = 0; r < rounds; r++) {
            // Alternate the order so that neither mode always runs on a warmer machine.
            Run file, pipe;
            if (r % 2 == 0) {
                file = runValidator(workloads, count, path, false);
                pipe = runValidator(workloads, count, path, true);
            } else {
                pipe = runValidator(workloads, count, path, true);
                file = runValidator(workloads, count, path, false);
            }
            fileCpu.push_back(file.cpu);
            pipedCpu.push_back(pipe.cpu);
            ratio.push_back(pipe.cpu / file.cpu);
            filePeak = std::max(filePeak, file.peakKiB);
            pipedPeak = std::max(pipedPeak, pipe.peakKiB);
        }
        char cpuFile[32], cpuPiped[32], share[32];
        std::snprintf(cpuFile, sizeof cpuFile, "%.2f s", median(fileCpu));
        std::snprintf(cpuPiped, sizeof cpuPiped, "%.2f s", median(pipedCpu));
        std::snprintf(share, sizeof share, "%.2fx", median(ratio));
        std::printf("%-10s %12s %12s %12s %12s %10s\n", size.second.c_str(), mib(filePeak).c_str(),
                    mib(pipedPeak).c_str(), cpuFile, cpuPiped, share);
    }
    return 0;
}
