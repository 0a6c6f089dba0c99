// Reading 10^7 integers: readInt from a named file (buffered source) and from
// standard input (unbuffered source), against a hand-written fread-and-parse loop
// over the same file, in one run. Prints each time and its ratio to the baseline.
//
//   g++ -std=c++17 -O2 -I. bench/read_ints.cpp zelkor/*.cpp -o read_ints && ./read_ints [count]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "zelkor/zelkor.h"

namespace {

double seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What a careful hand-written reader does: big blocks, no checks beyond the digits.
long long baseline(const std::string& path, long long count) {
    FILE* f = std::fopen(path.c_str(), "rb");
    static char block[1 << 20];
    size_t n = 0, at = 0;
    auto next = [&]() -> int {
        if (at == n) {
            n = std::fread(block, 1, sizeof block, f);
            at = 0;
            if (n == 0)
                return -1;
        }
        return (unsigned char)block[at++];
    };
    long long sum = 0;
    for (long long i = 0; i < count; i++) {
        int c = next();
        while (c == ' ' || c == '\n')
            c = next();
        bool negative = c == '-';
        if (negative)
            c = next();
        long long v = 0;
        while (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            c = next();
        }
        sum += negative ? -v : v;
    }
    std::fclose(f);
    return sum;
}

long long readAll(InStream& s, long long count) {
    long long sum = 0;
    for (long long i = 0; i < count; i++)
        sum += s.readInt();
    return sum;
}

}  // namespace

int main(int argc, char* argv[]) {
    disableFinalizeGuard();  // a benchmark, not a checker: it ends without a verdict
    long long count = argc > 1 ? std::atoll(argv[1]) : 10000000;
    char path[] = "/tmp/zelkor_bench_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return 1;
    FILE* out = fdopen(fd, "wb");
    std::mt19937 random(1);
    for (long long i = 0; i < count; i++)
        std::fprintf(out, "%d%c", int(random() % 2000000001u) - 1000000000, i % 10 == 9 ? '\n' : ' ');
    std::fclose(out);

    // Best of three for each, so that a busy machine disturbs the ratios less.
    const int ROUNDS = 3;
    long long expected = 0, fromFile = 0, fromInterface = 0, fromStdin = 0;
    double base = 1e100, fileTime = 1e100, interfaceTime = 1e100, stdinTime = 1e100;
    for (int round = 0; round < ROUNDS; round++) {
        auto start = std::chrono::steady_clock::now();
        expected = baseline(path, count);
        base = std::min(base, seconds(start));

        InStream file;
        file.init(std::string(path), _input);
        start = std::chrono::steady_clock::now();
        fromFile = readAll(file, count);
        fileTime = std::min(fileTime, seconds(start));
        file.close();

        // The same source set by hand: the reads then take each character through the
        // virtual interface, as they are defined, which shows what the direct paths save.
        InStream byInterface;
        byInterface.isOpen = true;
        byInterface.reader = new BufferedFileInputStreamReader(std::fopen(path, "rb"), path);
        start = std::chrono::steady_clock::now();
        fromInterface = readAll(byInterface, count);
        interfaceTime = std::min(interfaceTime, seconds(start));

        if (!std::freopen(path, "rb", stdin))
            return 1;
        InStream in;
        in.init(stdin, _output);
        start = std::chrono::steady_clock::now();
        fromStdin = readAll(in, count);
        stdinTime = std::min(stdinTime, seconds(start));
        // Keep standard input open for the next round: drop the source, not the handle.
        delete in.reader;
        in.reader = NULL;
        in.isOpen = false;
    }

    std::remove(path);
    if (fromFile != expected || fromInterface != expected || fromStdin != expected) {
        std::fprintf(stderr, "sums differ\n");
        return 1;
    }
    std::printf("%lld integers\n", count);
    std::printf("hand-written fread and parse: %8.3f s\n", base);
    std::printf("readInt, named file:          %8.3f s  (%.2fx)\n", fileTime, fileTime / base);
    std::printf("readInt, file, via interface: %8.3f s  (%.2fx)\n", interfaceTime, interfaceTime / base);
    std::printf("readInt, standard input:      %8.3f s  (%.2fx)\n", stdinTime, stdinTime / base);
    return 0;
}
