#include "zelkor/random.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "zelkor/numbers.h"
#include "zelkor/verdicts.h"

namespace zelkor_detail_random {

// Added once after each argument, so that moving a byte from the end of one argument to
// the start of the next changes the seed. It is 0x5DEECE66D / 0xB.
ZELKOR_INLINE const unsigned long long ARGUMENT_SALT = 0x88A12C38ULL;

}  // namespace

ZELKOR_INLINE int random_t::version = -1;

ZELKOR_INLINE void random_t::setSeed(int argc, char* argv[]) {
    unsigned long long h = DEFAULT_SEED;
    for (int i = 1; i < argc; i++) {
        for (const char* p = argv[i]; *p != '\0'; p++) {
            // The byte is taken as a signed char, so bytes from 0x80 on enter as
            // 0xFFFFFF00 + b: this keeps seeds of existing generators unchanged.
            unsigned long long w = static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(*p)));
            h = h * multiplier + w + addend;
        }
        h += zelkor_detail_random::ARGUMENT_SALT;
    }
    seed = h & mask;
}

ZELKOR_INLINE long long random_t::nextBits(int bits) {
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

ZELKOR_INLINE int random_t::next(int n) {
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

ZELKOR_INLINE random_t::result_type random_t::operator()() {
    // The top bits of an LCG state are its best ones: 32 of each of two steps.
    unsigned long long high = static_cast<unsigned long long>(nextBits(32));
    unsigned long long low = static_cast<unsigned long long>(nextBits(32));
    return (high << 32) | low;
}

ZELKOR_INLINE unsigned long long random_t::__zelkor_below(unsigned long long w) {
    if (w != 0 && w <= 2147483647ULL)
        return static_cast<unsigned long long>(next(static_cast<int>(w)));
    if (w == 0)
        return (*this)();
    // 2^64 mod w: the words below it are the surplus that would favour small results.
    const unsigned long long surplus = (0 - w) % w;
    unsigned long long r;
    do {
        r = (*this)();
    } while (r < surplus);
    return r % w;
}

ZELKOR_INLINE void random_t::__zelkor_failMemory(const char* call) {
    __zelkor_fail(std::string(call) + ": the request needs more memory than there is");
}

ZELKOR_INLINE void random_t::__zelkor_failDraw(const std::string& message) {
    __zelkor_fail(message);
}

ZELKOR_INLINE void random_t::__zelkor_failRange(const std::string& lo, const std::string& hi, bool tooWide) {
    if (tooWide)
        __zelkor_fail("random_t::next(lo, hi): the range [" + lo + ", " + hi + "] does not fit the result type");
    __zelkor_fail("random_t::next(lo, hi): empty range [" + lo + ", " + hi + "]");
}

ZELKOR_INLINE double random_t::next(double lo, double hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi))
        __zelkor_fail("random_t::next(double lo, double hi): the bounds must be finite");
    if (!(lo < hi))
        __zelkor_fail("random_t::next(double lo, double hi): empty range [" + vtos(lo) + ", " + vtos(hi) + ")");
    const double x = static_cast<double>((*this)() >> 11) * 0x1p-53;
    const double width = hi - lo;
    // Bounds of opposite signs near the largest double have a width that overflows.
    double r = std::isfinite(width) ? lo + x * width : lo - lo * x + hi * x;
    // Rounding may reach hi (or, in the overflow form, slip below lo): the range is [lo, hi).
    if (r >= hi)
        r = std::nextafter(hi, lo);
    if (r < lo)
        r = lo;
    return r;
}

ZELKOR_INLINE std::vector<int> random_t::permutation(int n, int first) {
    return __zelkor_guardMemory("random_t::permutation(n, first)", [&] { return __zelkor_permutation(n, first); });
}

ZELKOR_INLINE std::vector<int> random_t::__zelkor_permutation(int n, int first) {
    if (n < 0)
        __zelkor_fail("random_t::permutation(n, first): n must not be negative, but n = " + vtos(n));
    if (n > 0 && static_cast<long long>(first) + n - 1 > 2147483647LL)
        __zelkor_fail("random_t::permutation(n, first): the values " + vtos(first) + " .. " +
                      vtos(static_cast<long long>(first) + n - 1) + " do not fit in int");
    std::vector<int> values(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i++)
        values[static_cast<std::size_t>(i)] = first + i;
    shuffle(values.begin(), values.end());
    return values;
}

template <class Set>
ZELKOR_INLINE std::vector<unsigned long long> random_t::__zelkor_floyd(unsigned long long k, unsigned long long size) {
    std::vector<unsigned long long> chosen;
    chosen.reserve(static_cast<std::size_t>(k));
    Set taken;
    taken.reserve(static_cast<std::size_t>(k));
    // Arithmetic modulo 2^64, so a size of 2^64 (0) works as well: j runs over the last k
    // values below the size, and j + 1 = 0 asks for a full 64-bit draw.
    for (unsigned long long i = 0; i < k; i++) {
        unsigned long long j = size - k + i;
        unsigned long long t = __zelkor_below(j + 1);
        if (!taken.insert(t).second) {
            taken.insert(j);
            t = j;
        }
        chosen.push_back(t);
    }
    return chosen;
}

template <class Unused>
ZELKOR_INLINE std::vector<long long> random_t::sample(long long k, long long lo, long long hi) {
    return __zelkor_guardMemory("random_t::sample(k, lo, hi)", [&] { return __zelkor_sample<Unused>(k, lo, hi); });
}

template <class Unused>
ZELKOR_INLINE std::vector<long long> random_t::__zelkor_sample(long long k, long long lo, long long hi) {
    if (k < 0)
        __zelkor_fail("random_t::sample(k, lo, hi): k must not be negative, but k = " + vtos(k));
    if (hi < lo)
        __zelkor_fail("random_t::sample(k, lo, hi): empty range [" + vtos(lo) + ", " + vtos(hi) + "]");
    // 0 for the whole 64-bit range, which has room for any k.
    const unsigned long long size = static_cast<unsigned long long>(hi) - static_cast<unsigned long long>(lo) + 1;
    if (size != 0 && static_cast<unsigned long long>(k) > size)
        __zelkor_fail("random_t::sample(k, lo, hi): k = " + vtos(k) + " is more than the " + vtos(size) +
                      " values of [" + vtos(lo) + ", " + vtos(hi) + "]");
    std::vector<unsigned long long> offsets =
        __zelkor_floyd<std::unordered_set<unsigned long long>>(static_cast<unsigned long long>(k), size);
    // Floyd's choice is a uniform set, but its order is not: the shuffle makes it uniform.
    shuffle(offsets.begin(), offsets.end());
    std::vector<long long> values;
    values.reserve(offsets.size());
    for (unsigned long long offset : offsets)
        values.push_back(static_cast<long long>(static_cast<unsigned long long>(lo) + offset));
    return values;
}

ZELKOR_INLINE void random_t::__zelkor_failWeight(std::size_t index, bool negative) {
    if (!negative && index == 0)
        __zelkor_fail("random_t::weightedIndex(weights): there are no weights");
    if (!negative)
        __zelkor_fail("random_t::weightedIndex(weights): all weights are zero");
    __zelkor_fail("random_t::weightedIndex(weights): weight " + vtos(index) + " is negative");
}

ZELKOR_INLINE std::size_t random_t::__zelkor_weightedRealIndex(const std::vector<double>& weights) {
    double total = 0;
    for (std::size_t i = 0; i < weights.size(); i++) {
        if (std::isnan(weights[i]) || std::isinf(weights[i]))
            __zelkor_fail("random_t::weightedIndex(weights): weight " + vtos(i) + " is not finite");
        if (weights[i] < 0)
            __zelkor_failWeight(i, true);
        total += weights[i];
    }
    if (!std::isfinite(total))
        __zelkor_fail("random_t::weightedIndex(weights): the sum of the weights is not finite");
    if (total == 0)
        __zelkor_failWeight(weights.size(), false);
    const double r = next(0.0, total);
    // The running sum repeats the additions of the total, so its last value is the total
    // itself and some index is always chosen; a zero weight never is.
    double running = 0;
    for (std::size_t i = 0; i < weights.size(); i++) {
        running += weights[i];
        if (r < running)
            return i;
    }
    return weights.size() - 1;
}

template <class Unused>
ZELKOR_INLINE std::vector<long long> random_t::__zelkor_composition(long long n, int k, long long minPart) {
    if (k < 1)
        __zelkor_fail("random_t::composition(n, k, minPart): k must be positive, but k = " + vtos(k));
    long long least = 0;
    long long spare = 0;
    if (__builtin_mul_overflow(static_cast<long long>(k), minPart, &least) ||
        __builtin_sub_overflow(n, least, &spare) || spare < 0)
        __zelkor_fail("random_t::composition(n, k, minPart): n = " + vtos(n) + " is less than k * minPart = " +
                      vtos(k) + " * " + vtos(minPart));
    // One part, or no room to spare: the result is fixed, and nothing is drawn.
    if (k == 1)
        return std::vector<long long>(1, n);
    if (spare == 0)
        return std::vector<long long>(static_cast<std::size_t>(k), minPart);
    // Stars and bars: k - 1 cuts among spare + k - 1 places leave spare stars in k parts.
    long long places = 0;
    if (__builtin_add_overflow(spare, static_cast<long long>(k - 1), &places))
        __zelkor_fail("random_t::composition(n, k, minPart): n - k * minPart + k - 1 does not fit in long long");
    std::vector<unsigned long long> cuts = __zelkor_floyd<std::unordered_set<unsigned long long>>(
        static_cast<unsigned long long>(k - 1), static_cast<unsigned long long>(places));
    std::sort(cuts.begin(), cuts.end());
    std::vector<long long> parts;
    parts.reserve(static_cast<std::size_t>(k));
    long long previous = -1;
    for (unsigned long long cut : cuts) {
        parts.push_back(static_cast<long long>(cut) - previous - 1 + minPart);
        previous = static_cast<long long>(cut);
    }
    parts.push_back(places - previous - 1 + minPart);
    return parts;
}

#ifndef ZELKOR_ONE_FILE
// The library's build compiles the one instance of the draws above for the programs
// that link it.
template std::vector<long long> random_t::sample<void>(long long k, long long lo, long long hi);
template std::vector<long long> random_t::__zelkor_composition<void>(long long n, int k, long long minPart);
#endif
