// The seeded random generator, pinned bit for bit. The tables come from
// tests/random_reference.py, an independent model of the generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zelkor/zelkor.h"

namespace {

using ::testing::ExitedWithCode;

// A generator seeded from the command line 'gen' args...
random_t seeded(std::vector<std::string> args) {
    std::vector<char*> argv;
    std::string program = "gen";
    argv.push_back(&program[0]);
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    random_t r;
    r.setSeed(static_cast<int>(args.size() + 1), argv.data());
    return r;
}

// The state is private; nextBits(48) is the whole next state, and a step is a bijection
// of the 48-bit states, so it identifies the seed.
unsigned long long afterOneStep(unsigned long long seed) {
    return (seed * 0x5DEECE66DULL + 0xB) & 0xFFFFFFFFFFFFULL;
}

void expectSeed(random_t r, unsigned long long seed) {
    EXPECT_EQ(r.nextBits(48), static_cast<long long>(afterOneStep(seed)));
}

std::vector<int> draws(random_t& r, int n, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; i++)
        out.push_back(r.next(n));
    return out;
}

// The process-ending calls run in a child; the run-end guard is off there because these
// tests register no program.
#define EXPECT_FAILS(statement, message)                                                  \
    EXPECT_EXIT(                                                                          \
        {                                                                                 \
            disableFinalizeGuard();                                                       \
            statement;                                                                    \
        },                                                                                \
        ExitedWithCode(3), ::testing::Eq(std::string("FAIL ") + (message)))

TEST(RandomSeed, CommandLineHash) {
    struct Case {
        std::vector<std::string> args;
        unsigned long long seed;
    };
    const Case cases[] = {
        {{}, 0x96344BF00A53ULL},
        {{"1"}, 0x4E5B05A023CBULL},
        // the per-argument addition: an empty argument still counts
        {{""}, 0x9634D491368BULL},
        // ... and falls where the arguments are cut
        {{"ab", "c"}, 0x4EB200DAA9E2ULL},
        {{"a", "bc"}, 0x41C7FDB5D902ULL},
        // bytes from 0x80 on enter as 0xFFFFFF00 + b
        {{"\x80"}, 0x4E5C05A0231AULL},
        {{"\xff", "-n", "100"}, 0x64D85B33DC80ULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        expectSeed(seeded(c.args), c.seed);
    }
}

TEST(RandomSeed, ProgramPathTakesNoPart) {
    char a0[] = "/usr/bin/gen", a1[] = "1", b0[] = "other", b1[] = "1";
    char* a[] = {a0, a1, nullptr};
    char* b[] = {b0, b1, nullptr};
    random_t x, y;
    x.setSeed(2, a);
    y.setSeed(2, b);
    EXPECT_EQ(x.nextBits(48), y.nextBits(48));
}

TEST(RandomSeed, SeedingReplacesTheState) {
    random_t r = seeded({"1"});
    r.next(100);
    char a0[] = "gen", a1[] = "1";
    char* argv[] = {a0, a1, nullptr};
    r.setSeed(2, argv);
    expectSeed(r, 0x4E5B05A023CBULL);
}

// Taken during dynamic initialisation, possibly before the library's objects are built.
const random_t rndAtStartUp = rnd;

TEST(RandomDefault, ConstructorAndGlobal) {
    random_t r;
    EXPECT_EQ(draws(r, 100, 3), (std::vector<int>{43, 96, 21}));
    random_t atStartUp = rndAtStartUp;
    EXPECT_EQ(draws(atStartUp, 100, 3), (std::vector<int>{43, 96, 21}));
    random_t global = rnd;  // a copy: nothing else in this program draws from rnd
    EXPECT_EQ(draws(global, 100, 3), (std::vector<int>{43, 96, 21}));

    random_t bits;
    EXPECT_EQ(bits.nextBits(48), 86150551107426LL);
    EXPECT_EQ(bits.nextBits(1), 1);
    EXPECT_EQ(bits.nextBits(31), 705084821);
    EXPECT_EQ(bits.nextBits(32), 3776900558LL);
}

TEST(RandomNext, StatedSequences) {
    random_t r = seeded({"1"});
    EXPECT_EQ(draws(r, 100, 5), (std::vector<int>{61, 41, 66, 57, 0}));
    random_t p = seeded({"1"});
    EXPECT_EQ(draws(p, 16, 5), (std::vector<int>{14, 2, 15, 1, 10}));
}

TEST(RandomNext, ReferenceSequences) {
    random_t r = seeded({"1"});
    EXPECT_EQ(draws(r, 1000, 40), (std::vector<int>{
        61, 41, 366, 457, 600, 643, 108, 304, 68, 308,
        394, 835, 767, 425, 737, 22, 405, 887, 741, 83,
        476, 485, 153, 826, 155, 312, 255, 118, 761, 620,
        493, 399, 618, 204, 731, 333, 907, 647, 1, 743}));

    // every bound from 1 to 30 in turn: both paths, and n = 1
    random_t s = seeded({"-n", "7"});
    std::vector<int> got;
    for (int n = 1; n <= 30; n++)
        got.push_back(s.next(n));
    EXPECT_EQ(got, (std::vector<int>{
        0, 0, 0, 2, 0, 4, 5, 7, 4, 4,
        6, 6, 9, 6, 3, 4, 0, 15, 8, 14,
        8, 12, 8, 22, 23, 18, 21, 10, 23, 15}));

    random_t big = seeded({"1"});
    EXPECT_EQ(draws(big, 2147483647, 10), (std::vector<int>{
        1924704061, 347285041, 2017728366, 149840457, 1369363600,
        1001822643, 2002882108, 515267304, 371687068, 118337308}));
    EXPECT_EQ(draws(big, 1073741824, 10), (std::vector<int>{
        317689197, 731348417, 123888883, 708119712, 340055368,
        876566011, 980078202, 969174443, 814012870, 715639041}));
}

TEST(RandomNext, RejectedDrawsAreSkipped) {
    // limit = 2^30 + 1: about half the draws are rejected, 22 steps for 10 values
    random_t r = seeded({"1"});
    EXPECT_EQ(draws(r, 1073741825, 10), (std::vector<int>{
        347285041, 149840457, 1001822643, 515267304, 371687068,
        118337308, 635378394, 247777767, 680110737, 347515485}));
    random_t steps = seeded({"1"});
    for (int i = 0; i < 22; i++)
        steps.nextBits(31);
    EXPECT_EQ(r.nextBits(48), steps.nextBits(48));
}

TEST(RandomNext, OneIsZeroAndStillTakesAStep) {
    random_t r = seeded({"1"}), ref = seeded({"1"});
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(r.next(1), 0);
    for (int i = 0; i < 5; i++)
        ref.nextBits(31);
    EXPECT_EQ(r.nextBits(48), ref.nextBits(48));
}

TEST(RandomBits, WideDrawsByVersion) {
    struct Case {
        int version;
        long long bits49, bits63;
    };
    const Case cases[] = {
        {-1, 8266540997167959138LL, 8666077344481199251LL},
        {0, 8266540996820674097LL, 8666077344331358793LL},
        {1, 8266540997167959138LL, 8666077344481199251LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        random_t::version = c.version;
        random_t r = seeded({"1"});
        EXPECT_EQ(r.nextBits(49), c.bits49);
        EXPECT_EQ(r.nextBits(63), c.bits63);
        EXPECT_EQ(r.next(100), 0);  // two steps each: the fifth step gives next(100) = 0
        // every count from 49 to 63 gives the same 63-bit composition
        random_t a = seeded({"2"}), b = seeded({"2"});
        for (int bits = 49; bits <= 63; bits++)
            EXPECT_EQ(a.nextBits(bits), b.nextBits(63)) << bits;
    }
    random_t::version = 0;
    random_t r = seeded({"3"});
    for (int i = 0; i < 200; i++) {
        long long v = r.nextBits(50);
        EXPECT_GE(v, 0);
        EXPECT_EQ(v & (1LL << 31), 0);
    }
    random_t::version = -1;
}

TEST(RandomBits, NarrowDrawsAreTheTopBits) {
    for (int bits = 1; bits <= 48; bits++) {
        random_t a = seeded({"5"}), b = seeded({"5"});
        EXPECT_EQ(a.nextBits(bits), b.nextBits(48) >> (48 - bits)) << bits;
    }
}

// A count below 1 asks for no bits: 0, after one step like any other count.
TEST(RandomBits, CountsBelowOneGiveZero) {
    for (int bits : {0, -1, -16, -1000, -2147483647 - 1}) {
        random_t r = seeded({"1"}), ref = seeded({"1"});
        EXPECT_EQ(r.nextBits(bits), 0) << bits;
        ref.nextBits(31);
        EXPECT_EQ(r.nextBits(48), ref.nextBits(48)) << bits;
    }
}

TEST(RandomFailures, Messages) {
    random_t r;
    EXPECT_FAILS(r.next(0), "random_t::next(int n): n must be positive");
    EXPECT_FAILS(r.next(-5), "random_t::next(int n): n must be positive");
    EXPECT_FAILS(r.next(-2147483647 - 1), "random_t::next(int n): n must be positive");
    EXPECT_FAILS(r.nextBits(64), "random_t::nextBits(int bits): n must be less than 64");
    EXPECT_FAILS(r.nextBits(2147483647), "random_t::nextBits(int bits): n must be less than 64");
    EXPECT_GE(r.nextBits(63), 0);
}

}  // namespace
