// The floor of bench/run: what the machine does with the same inputs when a careful
// hand-written reader takes them with read(2) in 1 MiB blocks and parses them in place,
// with no checks beyond what it takes to find the values. It needs nothing of the
// library and nothing of standard I/O on the input side.
//
//   bench_floor ints N PATH         (PATH "-" is standard input)
//   bench_floor tokens N ANSWER     (standard input compared token by token with ANSWER)
//   bench_floor lines N PATH
//   bench_floor reals N PATH
//
// Prints the processor nanoseconds spent reading on standard output, like bench_workloads.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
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

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench_floor: %s\n", what);
    std::exit(2);
}

// The input in blocks of 1 MiB. A value is parsed straight from the block: the parser
// first asks for as many bytes as the longest value it expects (the bytes left of the
// block move to its front and the next block follows them), and a NUL after the data
// ends every digit run, so the digit loops check nothing but the digit.
class Blocks {
public:
    static const size_t SIZE = size_t(1) << 20;
    static const size_t SLACK = 4096;  // room for the bytes carried over from the last block

    explicit Blocks(int descriptor) : fd(descriptor), data(new char[SIZE + SLACK + 1]) {
        at = end = data;
        *end = '\0';
    }
    ~Blocks() { delete[] data; }
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;

    const char* at;  // the next byte; the parsers move it
    const char* limit() const { return end; }
    bool ended() const { return done; }

    // At least `want` bytes ahead (want <= SLACK), or all the input there is.
    inline void ensure(size_t want) {
        if (size_t(end - at) < want && !done)
            refill(want);
    }
    // Skips blanks; false at the end of the input.
    inline bool skipBlanks() {
        for (;;) {
            while (at < end && blank(*at))
                at++;
            if (at < end)
                return true;
            if (done)
                return false;
            refill(1);
        }
    }
    static inline bool blank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    // Takes more input behind the bytes still ahead; false when none came.
    bool refill(size_t want) {
        size_t left = size_t(end - at);
        std::memmove(data, at, left);
        at = data;
        char* filled = data + left;
        bool more = false;
        while (!done && size_t(filled - data) < want) {
            size_t room = SIZE + SLACK - size_t(filled - data);
            ssize_t n = read(fd, filled, room < SIZE ? room : SIZE);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                fail("read failed");
            if (n == 0)
                done = true;
            filled += n;
            more = more || n > 0;
        }
        end = filled;
        *end = '\0';
        return more;
    }

private:
    int fd;
    char* data;
    char* end;
    bool done = false;
};

int openPath(const char* path) {
    if (std::strcmp(path, "-") == 0)
        return 0;
    int fd = open(path, O_RDONLY);
    if (fd < 0) {
        std::perror(path);
        std::exit(2);
    }
    return fd;
}

inline bool digit(char c) { return (unsigned char)(c - '0') < 10; }

long long ints(Blocks& in, long long n) {
    long long sum = 0;
    for (long long i = 0; i < n; i++) {
        if (!in.skipBlanks())
            fail("fewer integers than asked for");
        in.ensure(24);
        const char* p = in.at;
        bool negative = *p == '-';
        p += negative;
        long long v = 0;
        while (digit(*p))
            v = v * 10 + (*p++ - '0');
        in.at = p;
        sum += negative ? -v : v;
    }
    return sum;
}

// The next token, at most SLACK bytes long (the inputs' tokens are short); its length.
size_t token(Blocks& in, const char*& start) {
    if (!in.skipBlanks())
        return 0;
    in.ensure(Blocks::SLACK);
    const char* p = in.at;
    const char* end = in.limit();
    start = p;
    while (p < end && !Blocks::blank(*p))
        p++;
    if (p == end && !in.ended())
        fail("token longer than the floor's slack");
    in.at = p;
    return size_t(p - start);
}

long long tokens(Blocks& ouf, Blocks& ans, long long n) {
    char expected[Blocks::SLACK];
    for (long long i = 0; i < n; i++) {
        const char* a = NULL;
        const char* b = NULL;
        size_t la = token(ans, a);
        std::memcpy(expected, a, la);  // the next read of ans may move it
        size_t lb = token(ouf, b);
        if (la != lb || std::memcmp(expected, b, la) != 0)
            return -1;
    }
    return n;
}

// Lines into a string, as a reader hands them out, without their line end.
long long lines(Blocks& in, long long n) {
    std::string line;
    long long total = 0;
    for (long long i = 0; i < n; i++) {
        const void* found;
        while ((found = std::memchr(in.at, '\n', size_t(in.limit() - in.at))) == NULL && !in.ended()) {
            if (size_t(in.limit() - in.at) >= Blocks::SLACK)
                fail("line longer than the floor's slack");
            in.refill(size_t(in.limit() - in.at) + 1);
        }
        const char* stop = found ? static_cast<const char*>(found) : in.limit();
        size_t length = size_t(stop - in.at);
        if (length > 0 && stop[-1] == '\r')
            length--;
        line.assign(in.at, length);
        in.at = found ? stop + 1 : stop;
        total += (long long)line.size();
    }
    return total;
}

// Fixed-point reals parsed by hand: digits, a point, digits.
long long reals(Blocks& in, long long n) {
    static const double POWERS[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
                                    1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    double total = 0;
    for (long long i = 0; i < n; i++) {
        if (!in.skipBlanks())
            fail("fewer reals than asked for");
        in.ensure(48);
        const char* p = in.at;
        bool negative = *p == '-';
        p += negative;
        long long mantissa = 0;
        while (digit(*p))
            mantissa = mantissa * 10 + (*p++ - '0');
        int decimals = 0;
        if (*p == '.') {
            p++;
            while (digit(*p)) {
                mantissa = mantissa * 10 + (*p++ - '0');
                decimals += decimals < 18;
            }
        }
        in.at = p;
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
        Blocks ouf(0), ans(openPath(argv[3]));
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
    // The result is printed too, so that no compiler drops the work that makes it.
    std::printf("%lld %lld\n", ns, result);
    return result == -1 ? 1 : 0;
}
