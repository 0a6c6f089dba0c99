// The seeded random generator.
#ifndef ZELKOR_RANDOM_H
#define ZELKOR_RANDOM_H

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// A 48-bit linear congruential generator. Generators seed it from their command line,
// so the same command line always produces the same test.
//
// Beyond next(int) and nextBits, every draw below is built from two primitives, so that
// the same command line gives the same test on every platform and standard library:
//  * a 64-bit word, operator(): two steps, the top 32 bits of the first state as the
//    high half and the top 32 bits of the second as the low half (independent of
//    `version`);
//  * a uniform value below w (w >= 1, up to 2^64): next(int(w)) when w < 2^31, so that
//    small ranges draw exactly as the designed next(int); otherwise 64-bit words r are
//    drawn until r >= 2^64 mod w (no modulo bias), and the result is r mod w.
// The order of the draws of each call is given at the call.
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

    // ---- the standard's uniform random bit generator, so <random> and std::shuffle take
    // rnd; their results differ between standard libraries, the calls below do not ----
    using result_type = unsigned long long;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    // 64 uniform bits (two steps).
    result_type operator()();

    // Uniform in [0, n) for any other integral type, returning n's type. A value that fits
    // in int draws (and fails for n <= 0) exactly as next(int); larger bounds draw in 64
    // bits. Ends the run for n <= 0.
    template <typename T, typename std::enable_if<std::is_integral<T>::value && !std::is_same<T, bool>::value &&
                                                      !std::is_same<T, int>::value,
                                                  int>::type = 0>
    T next(T n) {
        if (__zelkor_cmpLess(n, std::numeric_limits<int>::min()) ||
            __zelkor_cmpLess(std::numeric_limits<int>::max(), n)) {
            if (__zelkor_cmpLess(n, 0))
                __zelkor_failDraw("random_t::next(long long n): n must be positive");
            return static_cast<T>(__zelkor_below(static_cast<unsigned long long>(n)));
        }
        return static_cast<T>(next(static_cast<int>(n)));
    }

    // Uniform in [lo, hi] for integral bounds, compared by value (next(-1, v.size()) is
    // [-1, size]). The result is int when both bounds are int, otherwise long long if
    // either is signed, unsigned long long if both are unsigned. One draw below the width
    // of the range. Ends the run for an empty range or one that the result type cannot hold.
    template <typename L, typename H,
              typename std::enable_if<std::is_integral<L>::value && std::is_integral<H>::value, int>::type = 0>
    typename std::conditional<
        std::is_same<L, int>::value && std::is_same<H, int>::value, int,
        typename std::conditional<std::is_signed<L>::value || std::is_signed<H>::value, long long,
                                  unsigned long long>::type>::type
    next(L lo, H hi) {
        using R = typename std::conditional<
            std::is_same<L, int>::value && std::is_same<H, int>::value, int,
            typename std::conditional<std::is_signed<L>::value || std::is_signed<H>::value, long long,
                                      unsigned long long>::type>::type;
        if (__zelkor_cmpLess(hi, lo))
            __zelkor_failRange(__zelkor_integerText(lo), __zelkor_integerText(hi), false);
        if (__zelkor_cmpLess(lo, std::numeric_limits<R>::min()) || __zelkor_cmpLess(std::numeric_limits<R>::max(), hi))
            __zelkor_failRange(__zelkor_integerText(lo), __zelkor_integerText(hi), true);
        // Both bounds fit in R, so hi - lo fits in 64 unsigned bits; the width wraps to 0
        // for the whole 64-bit range, which __zelkor_below reads as 2^64.
        unsigned long long width = static_cast<unsigned long long>(hi) - static_cast<unsigned long long>(lo) + 1;
        return static_cast<R>(static_cast<unsigned long long>(lo) + __zelkor_below(width));
    }

    // Uniform in [lo, hi): one 64-bit word, its top 53 bits as a fraction. Ends the run
    // unless lo < hi, both finite.
    double next(double lo, double hi);

    // Fisher-Yates, the same order everywhere: for i = n-1 down to 1, swap element i with
    // element next(i + 1) (one draw each).
    template <typename RandomIt>
    void shuffle(RandomIt first, RandomIt last) {
        typedef typename std::iterator_traits<RandomIt>::difference_type Diff;
        Diff n = last - first;
        for (Diff i = n - 1; i > 0; i--) {
            Diff j = static_cast<Diff>(__zelkor_below(static_cast<unsigned long long>(i) + 1));
            if (j != i) {
                using std::swap;
                swap(first[i], first[j]);
            }
        }
    }

    // A copy of a uniformly chosen element: one draw of next(size). Ends the run for an
    // empty container.
    template <typename Container>
    typename std::decay<decltype(*std::begin(std::declval<const Container&>()))>::type choice(
        const Container& container) {
        auto size = static_cast<unsigned long long>(std::distance(std::begin(container), std::end(container)));
        if (size == 0)
            __zelkor_failDraw("random_t::choice(container): the container is empty");
        auto it = std::begin(container);
        std::advance(it, static_cast<typename std::iterator_traits<decltype(it)>::difference_type>(__zelkor_below(size)));
        return *it;
    }
    template <typename T>
    T choice(std::initializer_list<T> items) {
        return choice<std::initializer_list<T>>(items);
    }

    // first .. first + n - 1 in random order: the values in order, then shuffle. Ends the
    // run for n < 0 or values beyond int.
    std::vector<int> permutation(int n, int first = 1);

    // k distinct values of [lo, hi] in random order, memory O(k) for any range: Floyd's
    // choice (for j = N-k .. N-1 with N = hi - lo + 1, one draw t below j + 1; t is taken
    // unless already taken, then j is), then shuffle. Ends the run for k < 0, an empty
    // range, or k above its size. (A template, with the helpers it shares with
    // composition, so that only the programs that call them compile them and their hash
    // set.)
    template <class Unused = void>
    std::vector<long long> sample(long long k, long long lo, long long hi);

    // An index with probability proportional to its weight. Integral weights draw one
    // exact value below their sum; real weights draw next(0.0, sum) with the sum taken in
    // order. The first index whose running sum exceeds the draw is chosen. Ends the run
    // for no weights, a negative or non-finite weight, or a zero sum.
    template <typename Container>
    std::size_t weightedIndex(const Container& weights) {
        typedef typename std::decay<decltype(*std::begin(weights))>::type W;
        return __zelkor_weightedIndex(weights, std::is_integral<W>());
    }
    template <typename T>
    std::size_t weightedIndex(std::initializer_list<T> weights) {
        return weightedIndex<std::initializer_list<T>>(weights);
    }

    // k values, each at least minPart, summing to n, uniform over all such: the k - 1 cut
    // points of n - k * minPart + k - 1 places by Floyd's choice (no shuffle), sorted.
    // Nothing is drawn when the result is fixed (k = 1, or n = k * minPart). A vector of
    // n's type; the arithmetic is in long long. Ends the run for k < 1, n < k * minPart,
    // or values beyond long long or beyond n's type.
    template <typename T, typename std::enable_if<std::is_integral<T>::value, int>::type = 0>
    std::vector<T> composition(T n, int k, typename std::common_type<T>::type minPart) {
        if (__zelkor_cmpLess(std::numeric_limits<long long>::max(), n) ||
            __zelkor_cmpLess(std::numeric_limits<long long>::max(), minPart))
            __zelkor_failDraw("random_t::composition(n, k, minPart): n and minPart must fit in long long");
        // The largest part there may be, n - (k - 1) * minPart, must fit in T; only a
        // negative minPart can make it larger than n.
        long long most = 0, least = 0;
        if (k >= 1 && (__builtin_mul_overflow(static_cast<long long>(k - 1), static_cast<long long>(minPart), &least) ||
                       __builtin_sub_overflow(static_cast<long long>(n), least, &most) ||
                       __zelkor_cmpLess(std::numeric_limits<T>::max(), most)))
            __zelkor_failDraw("random_t::composition(n, k, minPart): a part may not fit in the type of n");
        std::vector<long long> parts = __zelkor_guardMemory("random_t::composition(n, k, minPart)", [&] {
            return __zelkor_composition<void>(static_cast<long long>(n), k, static_cast<long long>(minPart));
        });
        return __zelkor_guardMemory("random_t::composition(n, k, minPart)",
                                    [&] { return std::vector<T>(parts.begin(), parts.end()); });
    }

    // ---- helpers of the templates above and of the structures; not part of the interface ----
    // Runs body; a request too large for memory ends the run with a failure naming the
    // call, not with an uncaught exception.
    template <typename F>
    static auto __zelkor_guardMemory(const char* call, F body) -> decltype(body()) {
        try {
            return body();
        } catch (const std::bad_alloc&) {
            __zelkor_failMemory(call);
        } catch (const std::length_error&) {
            __zelkor_failMemory(call);
        }
    }
    [[noreturn]] static void __zelkor_failMemory(const char* call);
    // Uniform below w, w = 0 standing for 2^64.
    unsigned long long __zelkor_below(unsigned long long w);
    [[noreturn]] static void __zelkor_failDraw(const std::string& message);
    [[noreturn]] static void __zelkor_failRange(const std::string& lo, const std::string& hi, bool tooWide);
    // The values chosen by Floyd's method, unshuffled, as offsets in [0, size); size 0
    // standing for 2^64. Set holds the values taken: a parameter, so that its class too is
    // compiled only with the draws that call this.
    template <class Set>
    std::vector<unsigned long long> __zelkor_floyd(unsigned long long k, unsigned long long size);
    template <class Unused>
    std::vector<long long> __zelkor_composition(long long n, int k, long long minPart);
    std::vector<int> __zelkor_permutation(int n, int first);
    template <class Unused>
    std::vector<long long> __zelkor_sample(long long k, long long lo, long long hi);

    // a < b by value, whatever the signedness of either.
    template <typename A, typename B>
    static constexpr bool __zelkor_cmpLess(A a, B b) {
        if constexpr (std::is_signed<A>::value == std::is_signed<B>::value)
            return a < b;
        else if constexpr (std::is_signed<A>::value)
            return a < 0 || static_cast<typename std::make_unsigned<A>::type>(a) < b;
        else
            return b >= 0 && a < static_cast<typename std::make_unsigned<B>::type>(b);
    }
    template <typename A>
    static std::string __zelkor_integerText(A a) {
        return std::is_signed<A>::value ? std::to_string(static_cast<long long>(a))
                                        : std::to_string(static_cast<unsigned long long>(a));
    }

private:
    // Stored whole; only the low 48 bits ever reach an output, as each step keeps just those.
    static constexpr unsigned long long DEFAULT_SEED = 0x363296344BF00A53ULL;

    template <typename Container>
    std::size_t __zelkor_weightedIndex(const Container& weights, std::true_type) {
        unsigned long long total = 0;
        std::size_t count = 0;
        for (const auto& w : weights) {
            if (__zelkor_cmpLess(w, 0))
                __zelkor_failWeight(count, true);
            unsigned long long u = static_cast<unsigned long long>(w);
            if (total + u < total)
                __zelkor_failDraw("random_t::weightedIndex(weights): the sum of the weights exceeds 2^64 - 1");
            total += u;
            count++;
        }
        if (total == 0)
            __zelkor_failWeight(count, false);
        unsigned long long r = __zelkor_below(total);
        std::size_t index = 0;
        unsigned long long running = 0;
        for (const auto& w : weights) {
            running += static_cast<unsigned long long>(w);
            if (r < running)
                return index;
            index++;
        }
        return index - 1;  // not reached: r < total
    }
    template <typename Container>
    std::size_t __zelkor_weightedIndex(const Container& weights, std::false_type) {
        std::vector<double> values;
        for (const auto& w : weights)
            values.push_back(static_cast<double>(w));
        return __zelkor_weightedRealIndex(values);
    }
    std::size_t __zelkor_weightedRealIndex(const std::vector<double>& weights);
    [[noreturn]] static void __zelkor_failWeight(std::size_t index, bool negative);

    unsigned long long seed;
};

extern random_t rnd;

#endif
