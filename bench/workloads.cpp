// The library side of bench/run: one real program per workload, run as its own
// process so that the figures include start-up, exit and the kernel's memory
// accounting. bench/floor.cpp does the same work by hand.
//
//   bench_workloads validator-int N          < ints      (strict, read-character log kept)
//   bench_workloads validator-ints N         < ints
//   bench_workloads validator-eoln N         < ints      (no count: eoln() ends the loop)
//   bench_workloads ans-int N   INPUT ANSWER FEEDBACK_DIR < /dev/null
//   bench_workloads ans-long N  INPUT ANSWER FEEDBACK_DIR < /dev/null
//   bench_workloads ouf-int N   INPUT ANSWER FEEDBACK_DIR < ints
//   bench_workloads tokens N    INPUT ANSWER FEEDBACK_DIR < tokens (compared with ANSWER)
//   bench_workloads lines-stdin N INPUT ANSWER FEEDBACK_DIR < lines
//   bench_workloads lines-file N  INPUT ANSWER FEEDBACK_DIR < /dev/null
//   bench_workloads reals N       INPUT ANSWER FEEDBACK_DIR < reals
//   bench_workloads strict-reals N INPUT ANSWER FEEDBACK_DIR < reals
//
// The checkers end with an accepting verdict (exit 42), the validators return 0.
// Each prints the processor nanoseconds spent between its first and last read on
// standard output, which the scaling rows use.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zelkor/zelkor.h"

namespace {

// Processor time of this process: on a shared machine it counts the work, not the
// waiting for a processor.
long long cpuNanoseconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

void report(long long start) {
    long long ns = cpuNanoseconds() - start;
    std::printf("%lld\n", ns);
    std::fflush(stdout);
}

int validatorInt(long long n) {
    long long start = cpuNanoseconds();
    long long sum = 0;
    for (long long i = 0; i < n; i++) {
        sum += inf.readInt(-1000000000, 1000000000, "a");
        if (i + 1 < n)
            inf.readSpace();
    }
    inf.readEoln();
    inf.readEof();
    report(start);
    return sum == 42 ? 1 : 0;
}

// As a validator reads a line of unknown length: after each value, eoln() (which takes
// the line end when it is next) decides whether a separator follows. N only checks the count.
int validatorEoln(long long n) {
    long long start = cpuNanoseconds();
    long long sum = 0, count = 0;
    for (;;) {
        sum += inf.readInt(-1000000000, 1000000000, "a");
        count++;
        if (inf.eoln())
            break;
        inf.readSpace();
    }
    inf.readEof();
    report(start);
    return count == n && sum != 42 ? 0 : 1;
}

int validatorInts(long long n) {
    long long start = cpuNanoseconds();
    std::vector<int> values = inf.readInts(int(n), -1000000000, 1000000000, "a");
    inf.readEoln();
    inf.readEof();
    report(start);
    return values.size() == size_t(n) ? 0 : 1;
}

[[noreturn]] void accept(long long start, long long sum) {
    report(start);
    quitf(_ok, "%lld", sum);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WORKLOAD COUNT [checker arguments]\n", argv[0]);
        return 2;
    }
    std::string workload = argv[1];
    long long n = std::atoll(argv[2]);
    // The registration sees the program name and what follows the count.
    argv[2] = argv[0];
    int restc = argc - 2;
    char** restv = argv + 2;

    if (workload == "validator-int" || workload == "validator-ints" || workload == "validator-eoln") {
        registerValidation(restc, restv);
        if (workload == "validator-eoln")
            return validatorEoln(n);
        return workload == "validator-int" ? validatorInt(n) : validatorInts(n);
    }

    registerZelkorCmd(restc, restv);
    long long start = cpuNanoseconds();
    long long sum = 0;
    if (workload == "ans-int") {
        for (long long i = 0; i < n; i++)
            sum += ans.readInt();
    } else if (workload == "ans-long") {
        for (long long i = 0; i < n; i++)
            sum += ans.readLong();
    } else if (workload == "ouf-int") {
        for (long long i = 0; i < n; i++)
            sum += ouf.readInt();
    } else if (workload == "tokens") {
        for (long long i = 0; i < n; i++) {
            std::string expected = ans.readToken();
            std::string found = ouf.readToken();
            if (expected != found)
                quitf(_wa, "token %lld differs", i + 1);
        }
        sum = n;
    } else if (workload == "lines-stdin") {
        for (long long i = 0; i < n; i++)
            sum += (long long)ouf.readLine().size();
    } else if (workload == "lines-file") {
        for (long long i = 0; i < n; i++)
            sum += (long long)ans.readLine().size();
    } else if (workload == "reals") {
        double total = 0;
        for (long long i = 0; i < n; i++)
            total += ouf.readReal();
        sum = (long long)total;
    } else if (workload == "strict-reals") {
        double total = 0;
        for (long long i = 0; i < n; i++)
            total += ouf.readStrictReal(-1e9, 1e9, 6, 6);
        sum = (long long)total;
    } else {
        quitf(_fail, "unknown workload %s", workload.c_str());
    }
    accept(start, sum);
}
