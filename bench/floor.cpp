// The floor of bench/run: what a careful hand-written reader does with the same
// inputs, reading big blocks with fread and parsing them in place, with no checks
// beyond what it takes to find the values. It needs nothing of the library.
//
//   bench_floor ints N PATH         (PATH "-" is standard input)
//   bench_floor tokens N ANSWER     (standard input compared token by token with ANSWER)
//   bench_floor lines N PATH
//   bench_floor reals N PATH
//
// Prints the processor nanoseconds spent reading on standard output, like bench_workloads.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Processor time of this process: on a shared machine it counts the work, not the
// waiting for a processor.
long long cpuNanoseconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

struct Blocks {
    static const size_t SIZE = size_t(1) << 20;
    FILE* file;
    char* data;
    size_t filled = 0;
    size_t at = 0;

    explicit Blocks(FILE* f) : file(f), data(new char[SIZE]) {}
    ~Blocks() { delete[] data; }

    int next() {
        if (at == filled) {
            filled = std::fread(data, 1, SIZE, file);
            at = 0;
            if (filled == 0)
                return -1;
        }
        return (unsigned char)data[at++];
    }
};

FILE* openPath(const char* path) {
    if (std::strcmp(path, "-") == 0)
        return stdin;
    FILE* f = std::fopen(path, "rb");
    if (f == NULL) {
        std::perror(path);
        std::exit(2);
    }
    return f;
}

inline bool blank(int c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

long long ints(Blocks& in, long long n) {
    long long sum = 0;
    for (long long i = 0; i < n; i++) {
        int c = in.next();
        while (blank(c))
            c = in.next();
        bool negative = c == '-';
        if (negative)
            c = in.next();
        long long v = 0;
        while (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            c = in.next();
        }
        sum += negative ? -v : v;
    }
    return sum;
}

// Token into a caller's buffer; returns its length.
size_t token(Blocks& in, char* out, size_t cap) {
    int c = in.next();
    while (blank(c))
        c = in.next();
    size_t len = 0;
    while (c != -1 && !blank(c)) {
        if (len < cap)
            out[len++] = char(c);
        c = in.next();
    }
    return len;
}

long long tokens(Blocks& ouf, Blocks& ans, long long n) {
    char a[64], b[64];
    for (long long i = 0; i < n; i++) {
        size_t la = token(ans, a, sizeof a);
        size_t lb = token(ouf, b, sizeof b);
        if (la != lb || std::memcmp(a, b, la) != 0)
            return -1;
    }
    return n;
}

long long lines(Blocks& in, long long n) {
    std::string line;
    long long total = 0;
    for (long long i = 0; i < n; i++) {
        line.clear();
        int c = in.next();
        while (c != -1 && c != '\n') {
            line += char(c);
            c = in.next();
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        total += (long long)line.size();
    }
    return total;
}

long long reals(Blocks& in, long long n) {
    static const double POWERS[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
                                    1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    double total = 0;
    for (long long i = 0; i < n; i++) {
        int c = in.next();
        while (blank(c))
            c = in.next();
        bool negative = c == '-';
        if (negative)
            c = in.next();
        long long mantissa = 0;
        int decimals = 0;
        while (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + (c - '0');
            c = in.next();
        }
        if (c == '.') {
            c = in.next();
            while (c >= '0' && c <= '9') {
                mantissa = mantissa * 10 + (c - '0');
                if (decimals < 18)
                    decimals++;
                c = in.next();
            }
        }
        double v = double(mantissa) / POWERS[decimals];
        total += negative ? -v : v;
    }
    return (long long)total;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ints|tokens|lines|reals N PATH\n", argv[0]);
        return 2;
    }
    std::string mode = argv[1];
    long long n = std::atoll(argv[2]);
    long long start = cpuNanoseconds();
    long long result;
    if (mode == "tokens") {
        Blocks ouf(stdin), ans(openPath(argv[3]));
        result = tokens(ouf, ans, n);
    } else {
        Blocks in(openPath(argv[3]));
        if (mode == "ints")
            result = ints(in, n);
        else if (mode == "lines")
            result = lines(in, n);
        else if (mode == "reals")
            result = reals(in, n);
        else
            return 2;
    }
    long long ns = cpuNanoseconds() - start;
    std::printf("%lld\n", ns);
    return result == -1 ? 1 : 0;
}
