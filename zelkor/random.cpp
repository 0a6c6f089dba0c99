#include "zelkor/random.h"

#include "zelkor/verdicts.h"

namespace {

// Added once after each argument, so that moving a byte from the end of one argument to
// the start of the next changes the seed. It is 0x5DEECE66D / 0xB.
const unsigned long long ARGUMENT_SALT = 0x88A12C38ULL;

}  // namespace

int random_t::version = -1;

void random_t::setSeed(int argc, char* argv[]) {
    unsigned long long h = DEFAULT_SEED;
    for (int i = 1; i < argc; i++) {
        for (const char* p = argv[i]; *p != '\0'; p++) {
            // The byte is taken as a signed char, so bytes from 0x80 on enter as
            // 0xFFFFFF00 + b: this keeps seeds of existing generators unchanged.
            unsigned long long w = static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(*p)));
            h = h * multiplier + w + addend;
        }
        h += ARGUMENT_SALT;
    }
    seed = h & mask;
}

long long random_t::nextBits(int bits) {
    if (bits <= 48) {
        seed = (seed * multiplier + addend) & mask;
        // A count below 1 asks for no bits: it still takes a step, like every other
        // count, and gives 0 (a shift of 48 or more would be undefined in C++).
        if (bits < 1)
            return 0;
        return static_cast<long long>(seed >> (48 - bits));
    }
    if (bits > 63)
        __zelkor_fail("random_t::nextBits(int bits): n must be less than 64");
    int lowBits = version == 0 ? 31 : 32;
    long long left = nextBits(31) << 32;
    long long right = nextBits(lowBits);
    return left ^ right;
}

int random_t::next(int n) {
    if (n <= 0)
        __zelkor_fail("random_t::next(int n): n must be positive");
    if ((n & -n) == n)
        return static_cast<int>((static_cast<long long>(n) * nextBits(31)) >> 31);
    const int limit = 2147483647 / n * n;
    long long r;
    do {
        r = nextBits(31);
    } while (r >= limit);
    return static_cast<int>(r % n);
}
