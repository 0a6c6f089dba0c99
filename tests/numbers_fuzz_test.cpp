// Every conversion against an independent model of the words it accepts, over
// random words, long words, NUL bytes and huge digit runs. A rejected word ends the
// process, so each rejection runs in a child; under the sanitizer build any read out
// of bounds or other fault in a conversion fails the run.
#include "zelkor/zelkor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using ::testing::ExitedWithCode;

// Compares the whole text a child wrote to standard error with a list of allowed texts. It is
// equality and not a pattern search, so one extra byte of output fails the match, and special
// characters in a fuzzed word need no escaping.
class OneOf : public ::testing::MatcherInterface<const std::string&> {
public:
    explicit OneOf(std::vector<std::string> texts) : texts(std::move(texts)) {}
    bool MatchAndExplain(const std::string& s, ::testing::MatchResultListener*) const override {
        return std::find(texts.begin(), texts.end(), s) != texts.end();
    }
    void DescribeTo(std::ostream* os) const override {
        *os << "is one of";
        for (const std::string& t : texts)
            *os << " [" << t << "]";
    }

private:
    std::vector<std::string> texts;
};

::testing::Matcher<const std::string&> oneOf(std::vector<std::string> texts) {
    // MakeMatcher takes ownership of the new object, so nothing here deletes it.
    return ::testing::MakeMatcher(new OneOf(std::move(texts)));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool hasNul(const std::string& w) { return w.find('\0') != std::string::npos; }

// Length of the digit run starting at i.
size_t digitRun(const std::string& w, size_t i) {
    size_t j = i;
    while (j < w.size() && isDigit(w[j]))
        j++;
    // Gives 0 when i is at or past the end, so callers may pass the index just after a sign or
    // point without checking it.
    return j - i;
}

// Magnitude (digits without sign, no leading zero) at most `limit`, as numbers.
bool atMost(const std::string& magnitude, const std::string& limit) {
    // With no leading zeros the longer number is the larger: "99" is below "100" by length alone.
    // At equal length, text order is numeric order.
    if (magnitude.size() != limit.size())
        return magnitude.size() < limit.size();
    return magnitude <= limit;
}

// "0", or an optional '-' (when allowed) and digits not starting with '0'.
bool canonicalInteger(const std::string& w, bool allowMinus, std::string& magnitude) {
    if (w == "0") {
        magnitude = "0";
        return true;
    }
    // The minus is stripped before the zero check, so "-0" leaves "0" and is rejected below, and a
    // lone "-" leaves an empty magnitude.
    size_t start = allowMinus && !w.empty() && w[0] == '-' ? 1 : 0;
    magnitude = w.substr(start);
    return !magnitude.empty() && magnitude[0] != '0' && digitRun(w, start) == magnitude.size();
}

bool modelLongLong(const std::string& w) {
    std::string magnitude;
    // Twenty characters fit the longest valid word, "-9223372036854775808". The later w[0] needs
    // no check for an empty word, because canonicalInteger has already refused it.
    if (hasNul(w) || w.size() > 20 || !canonicalInteger(w, true, magnitude))
        return false;
    // The negative side reaches one further than the positive side, so the limit depends on the
    // sign.
    return atMost(magnitude, w[0] == '-' ? "9223372036854775808" : "9223372036854775807");
}

bool modelUnsigned(const std::string& w) {
    std::string magnitude;
    if (hasNul(w) || w.size() > 20 || !canonicalInteger(w, false, magnitude))
        return false;
    return atMost(magnitude, "18446744073709551615");
}

// The decimal floating form of the C standard: [sign] (digits [. digits] | . digits) [e [sign] digits].
bool modelDouble(const std::string& w) {
    if (hasNul(w))
        return false;
    size_t i = 0;
    if (i < w.size() && (w[i] == '+' || w[i] == '-'))
        i++;
    size_t intDigits = digitRun(w, i);
    i += intDigits;
    size_t fracDigits = 0;
    if (i < w.size() && w[i] == '.') {
        i++;
        fracDigits = digitRun(w, i);
        i += fracDigits;
    }
    // Digits may be missing on one side of the point but not on both: "5." and ".5" pass, "." does
    // not.
    if (intDigits + fracDigits == 0)
        return false;
    if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
        i++;
        if (i < w.size() && (w[i] == '+' || w[i] == '-'))
            i++;
        size_t expDigits = digitRun(w, i);
        if (expDigits == 0)
            return false;
        i += expDigits;
    }
    // Anything left over rejects the word: "0x1" stops at index 1 of 3.
    return i == w.size();
}

bool modelStrict(const std::string& w, int minDigits, int maxDigits) {
    if (hasNul(w) || w.empty() || w.size() > 1000)
        return false;
    size_t i = w[0] == '-' ? 1 : 0;
    size_t intDigits = digitRun(w, i);
    // A single zero before the point is fine, a longer run starting with zero is not: "0.5"
    // passes, "00.5" fails.
    if (intDigits == 0 || (intDigits > 1 && w[i] == '0'))
        return false;
    i += intDigits;
    int after = 0;
    if (i < w.size()) {
        if (w[i] != '.')
            return false;
        after = int(digitRun(w, i + 1));
        // A point needs digits after it, and they must run to the end of the word, so "1." and
        // "1.5e3" both fail.
        if (after == 0 || i + 1 + after != w.size())
            return false;
    }
    // A word without a point counts as zero digits after it, so "12" fails when minDigits is 1.
    if (after < minDigits || after > maxDigits)
        return false;
    double v = std::strtod(w.c_str(), NULL);
    // The bound itself is allowed: 1 followed by 300 zeros passes. Longer values that overflow to
    // infinity in strtod are caught here too.
    if (v > 1e300 || v < -1e300)
        return false;
    // Refuses a minus on a zero value, such as "-0.0", and also on a negative number so small that
    // strtod rounds it to zero.
    return !(w[0] == '-' && v >= 0);
}

std::string quoted(const std::string& prefix, const std::string& w) {
    return "wrong output format " + prefix + "\"" + compress(w) + "\"" +
           (hasNul(w) ? " found (it contains \\0)" : " found");
}

std::vector<std::string> fuzzWords() {
    std::vector<std::string> words;
    // A fixed seed with plain remainders gives the same words on every run, so a failure can be
    // repeated.
    std::mt19937 gen(20261221);
    // The explicit length 22 covers the literal's visible bytes and escapes, and the NUL is
    // appended separately. Zero occurs four times among the 23 entries, which makes leading zeros
    // more frequent.
    const std::string alphabet = std::string("0123456789000-+.eE x\xff\t", 22) + std::string(1, '\0');
    for (int k = 0; k < 200; k++) {
        size_t length = gen() % 25;
        std::string w;
        for (size_t i = 0; i < length; i++)
            w += alphabet[gen() % alphabet.size()];
        words.push_back(w);
    }
    // Well-formed numbers with one byte changed: close to the edges of each form.
    const std::vector<std::string> seeds = {"-9223372036854775808", "18446744073709551615", "-12.5e-7", "0.125",
                                            "1" + std::string(300, '0')};
    for (int k = 0; k < 60; k++) {
        std::string w = seeds[gen() % seeds.size()];
        size_t at = gen() % w.size();
        w[at] = alphabet[gen() % alphabet.size()];
        words.push_back(w);
    }
    const std::string mega(1000000, '7');
    // Three integer edges: 21 nines exceed the length limit, 20 nines fit it but exceed the
    // unsigned maximum, and the minus with 19 nines fits it but lies below the signed minimum.
    words.push_back(std::string(21, '9'));
    words.push_back(std::string(20, '9'));
    words.push_back("-" + std::string(19, '9'));
    words.push_back(std::string(999, '3'));
    // Exactly 1000 characters, the longest strict word the model accepts; the next one has 1001.
    words.push_back("0." + std::string(998, '5'));
    words.push_back("0." + std::string(999, '5'));
    words.push_back(mega);
    words.push_back("-" + mega);
    words.push_back(mega + "." + mega);
    words.push_back(mega + "e");
    words.push_back("." + mega + "e-" + mega);
    words.push_back(mega.substr(0, 500000) + std::string(1, '\0') + mega.substr(0, 500000));
    words.push_back(std::string(1, '\0'));
    words.push_back(std::string(3, '\0'));
    words.push_back(std::string(1000000, '-'));
    return words;
}

// Rejections run in children: keep the number of forks modest.
class NumbersFuzzTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::testing::FLAGS_gtest_death_test_style = "fast";
        // Fast style forks without running the test again from its start, and the child inherits
        // the state set here.
        ouf.mode = _output;
        resultName = "";
    }
    std::vector<std::string> words = fuzzWords();
};

TEST_F(NumbersFuzzTest, StringToLongLong) {
    for (const std::string& w : words) {
        SCOPED_TRACE(compress(w));
        // The model decides first, because a rejection ends the process: a conversion that refused
        // a word accepted here would stop the whole test program, not just fail one check.
        if (modelLongLong(w))
            EXPECT_EQ(stringToLongLong(ouf, w), std::strtoll(w.c_str(), NULL, 10));
        else
            EXPECT_EXIT(stringToLongLong(ouf, w), ExitedWithCode(43),
                        oneOf({quoted("Expected integer, but ", w)}));
    }
}

TEST_F(NumbersFuzzTest, StringToUnsignedLongLong) {
    for (const std::string& w : words) {
        SCOPED_TRACE(compress(w));
        // strtoull alone would accept "-1" and wrap it round, so it serves as the reference only
        // for words the model has passed.
        if (modelUnsigned(w))
            EXPECT_EQ(stringToUnsignedLongLong(ouf, w), std::strtoull(w.c_str(), NULL, 10));
        else
            EXPECT_EXIT(stringToUnsignedLongLong(ouf, w), ExitedWithCode(43),
                        oneOf({quoted("Expected unsigned integer, but ", w)}));
    }
}

TEST_F(NumbersFuzzTest, StringToDouble) {
    for (const std::string& w : words) {
        SCOPED_TRACE(compress(w));
        if (modelDouble(w)) {
            double expected = std::strtod(w.c_str(), NULL);
            double got = stringToDouble(ouf, w);
            // Comparing bytes tells -0.0 from 0.0, which == would treat as equal; "-0" must keep
            // its sign.
            EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << got << " vs " << expected;
        } else {
            EXPECT_EXIT(stringToDouble(ouf, w), ExitedWithCode(43), oneOf({quoted("Expected double, but ", w)}));
        }
    }
}

TEST_F(NumbersFuzzTest, StringToStrictDouble) {
    // Least and greatest number of digits after the point. Words take the pairs in turn, so each
    // word meets one pair, and {0, 0} lets only whole numbers through.
    const int bounds[][2] = {{0, 2}, {0, 0}, {1, 5}, {0, 1000}};
    size_t k = 0;
    for (const std::string& w : words) {
        SCOPED_TRACE(compress(w));
        int lo = bounds[k % 4][0], hi = bounds[k % 4][1];
        // Advanced before the accepted branch continues, so that accepted words move the rotation
        // on as well.
        k++;
        if (modelStrict(w, lo, hi)) {
            EXPECT_EQ(stringToStrictDouble(ouf, w, lo, hi), std::strtod(w.c_str(), NULL));
            continue;
        }
        std::vector<std::string> messages = {quoted("Expected double, but ", w)};
        // The model says only that a word is rejected, not which rule refuses it, so four messages
        // are allowed. A word with a NUL must give the first one.
        if (!hasNul(w)) {
            messages.push_back(quoted("Expected strict double, but ", w));
            messages.push_back(quoted("Redundant minus in ", w));
            messages.push_back(quoted("Expected strict double with number of digits after point in range [" +
                                          vtos(lo) + "," + vtos(hi) + "], but ",
                                      w));
        }
        EXPECT_EXIT(stringToStrictDouble(ouf, w, lo, hi), ExitedWithCode(43), oneOf(messages));
    }
}

}  // namespace
