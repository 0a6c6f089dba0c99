// The draws built on the generator: result types, pinned values (from
// tests/draws_reference.py, an independent model), distributions and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "draw_helpers.h"
#include "zelkor/zelkor.h"

namespace {

using zt::seeded;

// ---- which call a bound selects, and the type it returns ----
static_assert(std::is_same<decltype(rnd.next(1)), int>::value, "an int selects next(int)");
// The type comes from the argument's type, not from its value: 1LL fits an int but still returns
// long long, so callers lose no width when a bound happens to be small.
static_assert(std::is_same<decltype(rnd.next(1LL)), long long>::value, "n's type");
static_assert(std::is_same<decltype(rnd.next(std::size_t(1))), std::size_t>::value, "v.size() compiles");
static_assert(std::is_same<decltype(rnd.next(short(1))), short>::value, "n's type");
static_assert(std::is_same<decltype(rnd.next(1, 2)), int>::value, "both int");
static_assert(std::is_same<decltype(rnd.next(1, 2LL)), long long>::value, "one signed");
// A single signed bound makes the result signed, which leaves room for -1. The price is that an
// upper bound above INT64_MAX has no place in the result type, a case the failure table below
// covers.
static_assert(std::is_same<decltype(rnd.next(-1, std::size_t(2))), long long>::value, "one signed");
static_assert(std::is_same<decltype(rnd.next(1U, std::size_t(2))), unsigned long long>::value, "both unsigned");
static_assert(std::is_same<decltype(rnd.next(0.0, 1.0)), double>::value, "reals");
static_assert(std::is_same<decltype(rnd.next(0, 1.0)), double>::value, "a real bound makes a real draw");
// The standard shuffles and distributions take their word size from result_type, min() and max().
// These must describe the full 64-bit word, and min() and max() must be usable at compile time, as
// this check shows.
static_assert(std::is_unsigned<random_t::result_type>::value && sizeof(random_t::result_type) == 8, "64 bits");
static_assert(random_t::min() == 0 && random_t::max() == UINT64_MAX, "the whole word");

// The pinned words are the base for many values further down: several range, bound and real draws
// of seed '1' can be recomputed from these five numbers.
TEST(Draws, WordsAreTwoStepsOfTopBits) {
    random_t r = seeded({"1"});
    std::vector<unsigned long long> got;
    for (int i = 0; i < 5; i++)
        got.push_back(r());
    EXPECT_EQ(got, (std::vector<unsigned long long>{16533081997936315490ULL, 17332154692957684883ULL,
                                                   11762743758669296487ULL, 17204626304237614545ULL,
                                                   3192767607343898169ULL}));
    // Two generators with one seed show how a word is built: the first 32-bit step gives the high
    // half, the second the low half. The high half is read in its own statement because C++ leaves
    // the order of two calls inside one expression open.
    random_t a = seeded({"9"}), b = seeded({"9"});
    unsigned long long high = static_cast<unsigned long long>(b.nextBits(32));
    EXPECT_EQ(a(), (high << 32) | static_cast<unsigned long long>(b.nextBits(32)));
    // The same for every version: it never composes through nextBits(63).
    random_t::version = 0;
    random_t v0 = seeded({"1"});
    random_t::version = -1;
    EXPECT_EQ(v0(), 16533081997936315490ULL);
}

TEST(Draws, RangesPinned) {
    // Each row from a fresh 'gen' '1'; widths below 2^31 draw as next(int).
    EXPECT_EQ([] { random_t r = seeded({"1"}); std::vector<int> v; for (int i = 0; i < 4; i++) v.push_back(r.next(1, 6)); return v; }(),
              (std::vector<int>{2, 2, 1, 4}));
    struct Case {
        long long lo, hi;
        std::vector<long long> values;
    };
    // In the third row the range has 2^64 values, so the word is used whole and shifted by the
    // lower bound: 16533081997936315490 - 2^63 = 7309709961081539682. The number of values itself
    // would not fit in 64 bits, so this row guards the overflow of hi - lo + 1.
    const Case cases[] = {
        {-1000000000, 1000000000, {924704061, -652714959, -850159543, 369363600}},
        {0, 4294967300LL, {2922365972LL, 1597233755, 1194911190, 2476550034LL}},
        {INT64_MIN, INT64_MAX, {7309709961081539682LL, 8108782656102909075LL, 2539371721814520679LL, 7981254267382838737LL}},
        {1000000000000000000LL, 1000000008589934592LL,
         {1000000003064833317LL, 1000000002576919845LL, 1000000000634281687LL, 1000000007617587094LL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lo);
        random_t r = seeded({"1"});
        std::vector<long long> got;
        for (int i = 0; i < 4; i++)
            got.push_back(r.next(c.lo, c.hi));
        EXPECT_EQ(got, c.values);
    }
    // The full int range has 2^32 values, one step beyond what next(int) can take. The first word
    // ends in the 32 bits 694570082, and 694570082 - 2^31 gives -1452913566.
    random_t ints = seeded({"1"});
    EXPECT_EQ(ints.next(INT32_MIN, INT32_MAX), -1452913566);
    EXPECT_EQ(ints.next(INT32_MIN, INT32_MAX), -1847802733);
    random_t whole = seeded({"1"});
    EXPECT_EQ(whole.next(0ULL, UINT64_MAX), 16533081997936315490ULL);
    EXPECT_EQ(whole.next(0ULL, UINT64_MAX), 17332154692957684883ULL);
}

TEST(Draws, SmallRangesAndBoundsDrawAsNextInt) {
    // The bounds include 1, a power of two, and the largest int, which are the edges of the int
    // path.
    for (int n : {1, 2, 3, 7, 100, 1 << 20, 1000000007, 2147483647}) {
        SCOPED_TRACE(n);
        // Four generators with the same seed run in lockstep, one for each way to ask. If one form
        // used another number of draws, its stream would shift and later rounds would differ.
        random_t a = seeded({"7"}), b = seeded({"7"}), c = seeded({"7"}), d = seeded({"7"});
        for (int i = 0; i < 20; i++) {
            int expected = a.next(n);
            EXPECT_EQ(b.next(static_cast<long long>(n)), expected);
            EXPECT_EQ(c.next(static_cast<std::size_t>(n)), static_cast<std::size_t>(expected));
            // The range -5 .. n - 6 has exactly n values, so it must give the plain draw moved
            // down by 5. For n = 7 it covers -5 .. 1, and a draw of 3 becomes -2.
            EXPECT_EQ(d.next(-5, n - 6), expected - 5);
        }
    }
}

TEST(Draws, WideBoundsDrawIn64Bits) {
    // Once cut to int, 2^32 + 5 drew as 5; now the whole bound counts.
    random_t r = seeded({"1"});
    EXPECT_EQ(r.next(4294967301LL), 2922365972LL);
    random_t big = seeded({"1"});
    // Here the result is the word modulo the bound: 16533081997936315490 mod 3000000000 =
    // 1936315490. The bound is above the largest int, so it takes the 64-bit path although it fits
    // in 32 bits.
    EXPECT_EQ(big.next(3000000000LL), 1936315490LL);
    EXPECT_EQ(big.next(3000000000LL), 1957684883LL);
    // 3 * 2^62 rejects words below 2^64 mod n = 2^62: the third row value's word was taken as is.
    random_t wide = seeded({"1"});
    // The first word is above n = 13835058055282163712, so n is subtracted once and
    // 2698023942654151778 remains. The fourth word is reduced the same way. None of these four
    // words is below 2^62, so no rejection happens within this loop.
    std::vector<unsigned long long> got;
    for (int i = 0; i < 4; i++)
        got.push_back(wide.next(3ULL << 62));
    EXPECT_EQ(got, (std::vector<unsigned long long>{2698023942654151778ULL, 3497096637675521171ULL,
                                                   11762743758669296487ULL, 3369568248955450833ULL}));
}

TEST(Draws, MixedBoundsAreComparedByValue) {
    // With three elements the range is -1 .. 3. The usual C++ conversion would turn -1 into 2^64 -
    // 1 and make the range look empty, so the bounds have to be compared by their mathematical
    // values.
    std::vector<int> v(3);
    random_t r = seeded({"mixed"});
    std::set<long long> seen;
    for (int i = 0; i < 200; i++)
        seen.insert(r.next(-1, v.size()));
    EXPECT_EQ(seen, (std::set<long long>{-1, 0, 1, 2, 3}));
    // Ranges of one value at the far ends of both 64-bit types: the result is fixed, and computing
    // the width must not overflow.
    EXPECT_EQ(r.next(UINT64_MAX, UINT64_MAX), UINT64_MAX);
    EXPECT_EQ(r.next(INT64_MIN, INT64_MIN), INT64_MIN);
    long long low = r.next(-3, 0ULL);
    EXPECT_TRUE(low >= -3 && low <= 0) << low;
}

// A real draw scales a 64-bit word to a fraction: 16533081997936315490 / 2^64 is about 0.89626,
// the first value here. The draws continue one stream, so adding or removing a line changes the
// values after it.
TEST(Draws, Reals) {
    random_t r = seeded({"1"});
    EXPECT_DOUBLE_EQ(r.next(0.0, 1.0), 0.8962601710021768);
    EXPECT_DOUBLE_EQ(r.next(0.0, 1.0), 0.9395779885979776);
    EXPECT_DOUBLE_EQ(r.next(0.0, 1.0), 0.6376596168769779);
    // The fourth word gives the fraction 0.93266, and -5 + 10 * 0.93266 is about 4.3266.
    EXPECT_DOUBLE_EQ(r.next(-5.0, 5.0), 4.326646607927838);
    // A width beyond the largest double is not infinite.
    EXPECT_DOUBLE_EQ(r.next(-1e308, 1e308), -6.5383944238764015e+307);
    // A range of one double yields that double.
    double lo = 1.0, hi = std::nextafter(1.0, 2.0);
    // The upper bound is excluded. No double lies between these two bounds, so a result rounded up
    // to hi would break the half-open range.
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(r.next(lo, hi), lo);
}

// The standard does not fix which values its shuffle and distributions produce from a given
// stream, so this test checks that the results are valid and pins no values.
TEST(Draws, StandardAdaptersAcceptRnd) {
    random_t r = seeded({"std"});
    std::vector<int> v{1, 2, 3, 4, 5};
    std::shuffle(v.begin(), v.end(), r);
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5}));
    std::uniform_int_distribution<int> d(1, 6);
    int x = d(r);
    EXPECT_TRUE(x >= 1 && x <= 6);
}

TEST(Draws, ShuffleAndPermutationPinned) {
    // One generator serves the shuffle and then the permutations, so the pinned permutation also
    // depends on how many draws the shuffle took.
    random_t r = seeded({"shuffle"});
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    r.shuffle(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{10, 7, 6, 2, 9, 1, 3, 4, 8, 5}));
    EXPECT_EQ(r.permutation(6, 0), (std::vector<int>{2, 3, 0, 5, 4, 1}));
    EXPECT_EQ(r.permutation(0), std::vector<int>());
    // Fewer than two elements take no draw.
    random_t a = seeded({"x"}), b = seeded({"x"});
    // Generator a gets an empty range and a range of one element. If either took a draw, its next
    // word would no longer match that of the untouched b.
    int one[1] = {5};
    a.shuffle(one, one);
    a.shuffle(one, one + 1);
    EXPECT_EQ(a(), b());
    std::string s = "abc";
    a.shuffle(s.begin(), s.end());
    std::sort(s.begin(), s.end());
    EXPECT_EQ(s, "abc");
}

TEST(Draws, ChoiceTakesOneDraw) {
    // Generator b replays the stream of a as plain next(size) calls. Agreement shows that a choice
    // is the element at that index and that it costs exactly one such draw, for each kind of
    // container below.
    random_t a = seeded({"pick"}), b = seeded({"pick"});
    const std::vector<std::string> words{"red", "green", "blue"};
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(a.choice(words), words[static_cast<std::size_t>(b.next(3))]);
    // A list has no random access, so the chosen element must be reached by walking from the
    // front. The values 4, 5, 6 make the expected result 4 plus the index.
    std::list<int> list{4, 5, 6};
    int fromList = a.choice(list);
    EXPECT_EQ(fromList, 4 + b.next(3));
    EXPECT_EQ(a.choice({7, 8}), 7 + b.next(2));
    const char letters[] = {'x', 'y'};
    EXPECT_EQ(a.choice(letters), "xy"[b.next(2)]);
}

TEST(Draws, SamplePinned) {
    random_t r = seeded({"sample"});
    EXPECT_EQ(r.sample(5, 1, 10), (std::vector<long long>{4, 3, 6, 2, 8}));
    // Taking as many values as the range holds gives the whole range in random order; the sample
    // is not sorted.
    EXPECT_EQ(r.sample(3, 1, 3), (std::vector<long long>{2, 3, 1}));
    EXPECT_EQ(r.sample(4, -1000000000000000000LL, 1000000000000000000LL),
              (std::vector<long long>{963475910699925536LL, 853444443510365259LL, 162440559307562279LL,
                                      770532274538058981LL}));
    // This range has 2^64 values, a count that does not fit in 64 bits, so the check of k against
    // the size must not rely on that count.
    EXPECT_EQ(r.sample(3, INT64_MIN, INT64_MAX),
              (std::vector<long long>{-2065826985411328340LL, 7962269286983610206LL, -434121521816279852LL}));
    EXPECT_EQ(r.sample(0, 5, 5), std::vector<long long>());
}

TEST(Draws, SampleValuesAreDistinctAndInRange) {
    random_t r = seeded({"distinct"});
    // The range holds 100 values. The sizes go from a single value to the whole range, where
    // repeats are most likely if drawn values are not tracked properly.
    for (long long k : {1LL, 10LL, 99LL, 100LL}) {
        std::vector<long long> s = r.sample(k, -50, 49);
        std::set<long long> unique(s.begin(), s.end());
        // A set drops duplicates, so it has k members only when the sample has no repeats. Since k
        // is at least 1, reading its first and last element is valid.
        EXPECT_EQ(unique.size(), static_cast<std::size_t>(k));
        EXPECT_GE(*unique.begin(), -50);
        EXPECT_LE(*unique.rbegin(), 49);
    }
}

TEST(Draws, WeightedIndexPinned) {
    random_t r = seeded({"weights"});
    std::vector<std::size_t> ints, reals;
    // The integer weights add up to 10, so the indices 0, 2 and 3 have the chances 0.1, 0.3 and
    // 0.6, and index 1 has none. Integer and real weights are pinned separately.
    const std::vector<int> w{1, 0, 3, 6};
    const std::vector<double> x{0.5, 0, 2.5};
    for (int i = 0; i < 10; i++)
        ints.push_back(r.weightedIndex(w));
    for (int i = 0; i < 10; i++)
        reals.push_back(r.weightedIndex(x));
    EXPECT_EQ(ints, (std::vector<std::size_t>{3, 3, 3, 3, 3, 2, 2, 2, 0, 3}));
    EXPECT_EQ(reals, (std::vector<std::size_t>{0, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
    // Only index 2 has weight, so the result is known whatever the stream holds.
    EXPECT_EQ(r.weightedIndex({0, 0, 5}), 2u);
}

TEST(Draws, CompositionPinned) {
    random_t r = seeded({"parts"});
    // Parts add up to n and are at least minPart: 6 + 3 + 3 + 7 + 1 = 20. The part type follows n,
    // as the long long row shows, and a negative minimum is allowed: -1 - 2 + 0 = -3.
    EXPECT_EQ(r.composition(20, 5, 1), (std::vector<int>{6, 3, 3, 7, 1}));
    EXPECT_EQ(r.composition(10LL, 4, 0), (std::vector<long long>{7, 0, 1, 2}));
    EXPECT_EQ(r.composition(-3, 3, -2), (std::vector<int>{-1, -2, 0}));
    // One part, or no room to spare, takes no draw: the result is fixed.
    random_t a = seeded({"x"}), b = seeded({"x"});
    // With 6 = 3 * 2 nothing is left to share out after the minimum parts. The comparison of a()
    // with b() afterwards shows that neither call moved the stream.
    EXPECT_EQ(a.composition(7, 1, 0), (std::vector<int>{7}));
    EXPECT_EQ(a.composition(6, 3, 2), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(a(), b());
    // A large sum over many parts: the checks are the minimum and the exact total, which shows
    // that no unit is lost in 64-bit arithmetic.
    std::vector<long long> big = a.composition(1000000000000000000LL, 1000, 1);
    long long sum = 0;
    for (long long p : big) {
        EXPECT_GE(p, 1);
        sum += p;
    }
    EXPECT_EQ(sum, 1000000000000000000LL);
}

// ---- distributions ----
const int DRAWS = 60000;

TEST(DrawDistributions, SmallRangeAndWideBound) {
    random_t r = seeded({"chi"});
    std::map<int, long long> small;
    // The keys are entered with zero counts first, because the helper compares the number of keys
    // with the number of outcomes. A value outside -2 .. 3 would add a seventh key and fail.
    for (int v = -2; v <= 3; v++)
        small[v] = 0;
    for (int i = 0; i < DRAWS; i++)
        small[r.next(-2, 3)]++;
    zt::expectChiSquare(small, 6);
    // A modulo draw of 3 * 2^62 would give the first third half of all draws.
    std::map<unsigned long long, long long> thirds{{0, 0}, {1, 0}, {2, 0}};
    // The shift keeps the top two bits, which number the blocks of 2^62. The 64-bit words fill
    // four such blocks, and a plain modulo would fold the fourth onto the first: two quarters
    // against one for each of the others.
    for (int i = 0; i < DRAWS; i++)
        thirds[r.next(3ULL << 62) >> 62]++;
    zt::expectChiSquare(thirds, 3);
    std::map<int, long long> tenths;
    // Multiplying by 10 and cutting gives 0 .. 9 as long as 1.0 is excluded; a draw of 1.0 would
    // create key 10 and fail the count of outcomes.
    for (int b = 0; b < 10; b++)
        tenths[b] = 0;
    for (int i = 0; i < DRAWS; i++)
        tenths[static_cast<int>(r.next(0.0, 1.0) * 10)]++;
    zt::expectChiSquare(tenths, 10);
}

TEST(DrawDistributions, ShuffleSampleComposition) {
    random_t r = seeded({"chi"});
    std::map<std::vector<int>, long long> orders;
    // The 24 orders of four elements are not entered beforehand. About 2500 draws are expected for
    // each, so a missing order is a real fault, and the count of keys reports it.
    for (int i = 0; i < DRAWS; i++) {
        std::vector<int> v{1, 2, 3, 4};
        r.shuffle(v.begin(), v.end());
        orders[v]++;
    }
    zt::expectChiSquare(orders, 24);
    std::map<std::vector<long long>, long long> samples;
    for (int i = 0; i < DRAWS; i++)
        samples[r.sample(2, 1, 5)]++;
    zt::expectChiSquare(samples, 20);  // ordered pairs: the order is uniform too
    std::map<std::vector<int>, long long> parts;
    // Three parts of at least 0 that add up to 5 can be chosen in C(7, 2) = 21 ways, and each way
    // must be equally likely.
    for (int i = 0; i < DRAWS; i++)
        parts[r.composition(5, 3, 0)]++;
    zt::expectChiSquare(parts, 21);
}

TEST(DrawDistributions, WeightedIndex) {
    random_t r = seeded({"chi"});
    std::map<std::size_t, long long> ints, reals;
    for (int i = 0; i < DRAWS; i++)
        ints[r.weightedIndex(std::vector<long long>{1, 0, 3, 6})]++;
    // count() does not insert the key, unlike the index operator. An extra key 1 would spoil the
    // number of outcomes below, where the probabilities are matched to the keys 0, 2 and 3 in
    // rising order.
    EXPECT_EQ(ints.count(1), 0u);  // a zero weight is never chosen
    zt::expectChiSquare(ints, 3, {0.1, 0.3, 0.6});
    for (int i = 0; i < DRAWS; i++)
        reals[r.weightedIndex(std::vector<double>{0.25, 0.0, 0.75})]++;
    EXPECT_EQ(reals.count(1), 0u);
    zt::expectChiSquare(reals, 2, {0.25, 0.75});
}

TEST(DrawFailures, Messages) {
    // The generator is left unseeded because no row checks a drawn value. The lambdas hold it by
    // reference, and they run in a child process, so the object in this process stays as it is.
    random_t r;
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    // The wording shows which path a call took: -5 fits an int and is reported by next(int), while
    // -3000000000 does not and is reported by the long long form. In the "parts type" row, two
    // parts at -2000000000 would force the third to 4000000000, beyond int.
    const std::vector<Case> cases = {
        {"int bound", [&] { r.next(0LL); }, "random_t::next(int n): n must be positive"},
        {"negative int-sized", [&] { r.next(-5LL); }, "random_t::next(int n): n must be positive"},
        {"below int", [&] { r.next(-3000000000LL); }, "random_t::next(long long n): n must be positive"},
        {"empty range", [&] { r.next(5, 3); }, "random_t::next(lo, hi): empty range [5, 3]"},
        {"empty mixed", [&] { r.next(1, 0ULL); }, "random_t::next(lo, hi): empty range [1, 0]"},
        {"too wide", [&] { r.next(-1, UINT64_MAX); },
         "random_t::next(lo, hi): the range [-1, 18446744073709551615] does not fit the result type"},
        {"empty reals", [&] { r.next(1.5, 1.5); }, "random_t::next(double lo, double hi): empty range [1.5, 1.5)"},
        {"infinite", [&] { r.next(0.0, HUGE_VAL); }, "random_t::next(double lo, double hi): the bounds must be finite"},
        {"choice", [&] { r.choice(std::vector<int>()); }, "random_t::choice(container): the container is empty"},
        {"permutation", [&] { r.permutation(-1); },
         "random_t::permutation(n, first): n must not be negative, but n = -1"},
        {"permutation overflow", [&] { r.permutation(3, 2147483646); },
         "random_t::permutation(n, first): the values 2147483646 .. 2147483648 do not fit in int"},
        {"sample k", [&] { r.sample(-1, 1, 5); }, "random_t::sample(k, lo, hi): k must not be negative, but k = -1"},
        {"sample range", [&] { r.sample(1, 5, 4); }, "random_t::sample(k, lo, hi): empty range [5, 4]"},
        {"sample size", [&] { r.sample(4, 1, 3); },
         "random_t::sample(k, lo, hi): k = 4 is more than the 3 values of [1, 3]"},
        {"no weights", [&] { r.weightedIndex(std::vector<int>()); },
         "random_t::weightedIndex(weights): there are no weights"},
        {"zero weights", [&] { r.weightedIndex({0.0, 0.0}); }, "random_t::weightedIndex(weights): all weights are zero"},
        {"negative weight", [&] { r.weightedIndex({1, -1}); },
         "random_t::weightedIndex(weights): weight 1 is negative"},
        {"nan weight", [&] { r.weightedIndex({NAN}); }, "random_t::weightedIndex(weights): weight 0 is not finite"},
        {"weight sum", [&] { r.weightedIndex({1e308, 1e308}); },
         "random_t::weightedIndex(weights): the sum of the weights is not finite"},
        {"integer sum", [&] { r.weightedIndex({18446744073709551615ULL, 1ULL}); },
         "random_t::weightedIndex(weights): the sum of the weights exceeds 2^64 - 1"},
        {"parts", [&] { r.composition(5, 0, 1); }, "random_t::composition(n, k, minPart): k must be positive, but k = 0"},
        {"parts sum", [&] { r.composition(5, 3, 2); },
         "random_t::composition(n, k, minPart): n = 5 is less than k * minPart = 3 * 2"},
        {"parts type", [&] { r.composition(0, 3, -2000000000); },
         "random_t::composition(n, k, minPart): a part may not fit in the type of n"},
        {"parts range", [&] { r.composition(18446744073709551615ULL, 2, 0ULL); },
         "random_t::composition(n, k, minPart): n and minPart must fit in long long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The child must exit with code 3 and its error output must equal the whole message, not
        // just contain it. The trace set above names the row that failed.
        EXPECT_DRAW_FAILS(c.call(), c.message);
    }
}

}  // namespace
