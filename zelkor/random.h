// The seeded random generator.
#ifndef ZELKOR_RANDOM_H
#define ZELKOR_RANDOM_H

// A 48-bit linear congruential generator. Generators seed it from their command line,
// so the same command line always produces the same test.
class random_t {
public:
    static constexpr unsigned long long multiplier = 0x5DEECE66DULL;
    static constexpr unsigned long long addend = 0xBULL;
    static constexpr unsigned long long mask = (1ULL << 48) - 1;
    static constexpr int lim = 25;

    // 0 or 1, chosen by generator registration; -1 until then. Only changes how draws of
    // more than 48 bits are composed.
    static int version;

    // constexpr, so that rnd holds the default seed before any dynamic initialisation:
    // a static object of the program that draws during start-up gets the same values.
    constexpr random_t() : seed(DEFAULT_SEED) {}

    // Replaces the state by a hash of argv[1] .. argv[argc - 1]; argv[0] takes no part.
    void setSeed(int argc, char* argv[]);

    // Raw bits: the top `bits` bits of the next state for bits <= 48; two draws composed
    // into 63 bits for 49 <= bits <= 63. Ends the run for bits >= 64.
    long long nextBits(int bits);

    // Uniform in [0, n). Ends the run for n <= 0.
    int next(int n);

private:
    // Stored whole; only the low 48 bits ever reach an output, as each step keeps just those.
    static constexpr unsigned long long DEFAULT_SEED = 0x363296344BF00A53ULL;

    unsigned long long seed;
};

extern random_t rnd;

#endif
