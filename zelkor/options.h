// Generator command-line options by key and by index.
//
// Registration keeps a copy of every argument (for access by position) and parses
// the option-shaped ones ('-n 10', '--n=10', '-n7', '-flag') into a table keyed by
// name. Reading a key marks it used, so that the run-end check can report options
// that were given but never read (only once `has_opt` has been asked for).
#ifndef ZELKOR_OPTIONS_H
#define ZELKOR_OPTIONS_H

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "zelkor/strings.h"
#include "zelkor/verdicts.h"

// One parsed option.
struct ZelkorOpt {
    std::string value;
    bool used;

    ZelkorOpt() : value(), used(false) {}
};

extern std::vector<std::string> __zelkor_argv;         // all arguments, argv[0] included
extern std::map<std::string, ZelkorOpt> __zelkor_opts;  // parsed options by key (byte-wise order)
extern bool __zelkor_ensureNoUnusedOptsFlag;            // has_opt was asked: check unused keys at exit
extern bool __zelkor_ensureNoUnusedOptsSuppressed;      // the program opted out of that check

// 0: not an option; 1: "-x..."; 2: "--x...". Null and too short texts are not options.
int getOptType(const char* s);
// Parses the argument at `index` into `opts`; returns how many arguments it took (0, 1 or 2).
int parseOpt(int argc, char* argv[], int index, std::map<std::string, ZelkorOpt>& opts);
// Replaces both tables from the command line. Ends the run for a negative argc.
void prepareOpts(int argc, char* argv[]);

// Both end the run on an unknown index or key; the key form marks the key used.
std::string __zelkor_indexToArgv(int index);
std::string __zelkor_keyToOpts(const std::string& key);

// Whether the option was given; also arms the unused-option check at exit.
bool has_opt(const std::string& key);

// The same number in plain decimal notation, without floating point. Ends the run
// on a malformed text, and on one whose plain form would be absurdly long.
std::string parseExponentialOptValue(const std::string& s);
long double optValueToLongDouble(const std::string& s);
// The same plain form for the converters, which need not see it whole: when it would
// be longer than __ZELKOR_MAX_PLAIN_NUMBER_LENGTH, `oversize` is 1 (a huge integer part)
// or -1 (a fraction with that many zeros after the point) and only the sign is
// returned ("-" or empty); otherwise `oversize` is 0. Malformed texts end the run.
std::string __zelkor_plainOptValue(const std::string& s, int& oversize);

// Ends the run on the first option (in key order) that was never read.
void ensureNoUnusedOpts();
void suppressEnsureNoUnusedOpts();

// Plain form of the exponential notation is refused above this many bytes: far
// beyond any number an option denotes (the extended-precision range ends near
// 4950 digits), yet small enough that 1e2000000000 cannot exhaust memory.
const long long __ZELKOR_MAX_PLAIN_NUMBER_LENGTH = 1048576;

// The boolean readings: "true"/"1" and "false"/"0"; anything else ends the run.
bool __zelkor_indexToBool(int index);
bool __zelkor_keyToBool(const std::string& key);

// Converts an option text (decimal or exponential notation) to an integer type,
// ending the run on a malformed or out-of-range text.
template <typename T>
T optValueToIntegral(const std::string& s, bool nonNegative) {
    static_assert(std::is_integral<T>::value && !std::is_same<T, bool>::value,
                  "optValueToIntegral needs an integer type");
    typedef typename std::make_unsigned<T>::type U;

    int oversize = 0;
    std::string t = __zelkor_plainOptValue(s, oversize);
    if (t.empty() && oversize == 0)
        __zelkor_fail("Opts: expected integer but '" + compress(s) + "' found");

    bool negative = false;
    std::string::size_type i = 0;
    if (!t.empty() && t[0] == '-') {
        if (nonNegative)
            __zelkor_fail("Opts: expected non-negative integer but '" + compress(s) + "' found");
        negative = true;
        i = 1;
    }
    // A plain form too long to build: its fraction's point is not a digit, and its
    // integer part of a million digits fits no integer type.
    if (oversize < 0)
        __zelkor_fail("Opts: expected integer but '" + compress(s) + "' found");
    if (oversize > 0)
        __zelkor_fail("Opts: integer overflow: expected integer but '" + compress(s) + "' found");

    // The value is built twice: wrapping in the target type (unsigned, so the wrap is
    // defined) and in extended precision; they disagree exactly when it does not fit.
    U wrapped = 0;
    long double exact = 0;
    for (; i < t.size(); i++) {
        if (t[i] < '0' || t[i] > '9')
            __zelkor_fail("Opts: expected integer but '" + compress(s) + "' found");
        int digit = t[i] - '0';
        wrapped = U(wrapped * U(10) + U(digit));
        exact = exact * 10 + digit;
    }
    if (negative) {
        wrapped = U(U(0) - wrapped);
        exact = -exact;
    }
    T value = T(wrapped);
    if (std::fabs((long double)value - exact) > 0.1L)
        __zelkor_fail("Opts: integer overflow: expected integer but '" + compress(s) + "' found");
    return value;
}

// Conversion of an option's text to the type asked for: the text itself, a number
// through the converters above (unsigned types refuse a sign), or a boolean.
template <typename T>
T __zelkor_optValueAs(const std::string& text) {
    if constexpr (std::is_same<T, std::string>::value) {
        return text;
    } else if constexpr (std::is_integral<T>::value && !std::is_same<T, bool>::value) {
        return optValueToIntegral<T>(text, std::is_unsigned<T>::value);
    } else if constexpr (std::is_floating_point<T>::value) {
        // Narrowing a value beyond the type's range is undefined: it becomes the
        // infinity that IEEE rounding would give.
        long double value = optValueToLongDouble(text);
        if (value > (long double)std::numeric_limits<T>::max())
            return std::numeric_limits<T>::infinity();
        if (value < -(long double)std::numeric_limits<T>::max())
            return -std::numeric_limits<T>::infinity();
        return T(value);
    } else {
        static_assert(std::is_same<T, std::string>::value,
                      "opt reads std::string, bool, integer and floating-point types");
        return T();
    }
}

// By position (0 is the program path).
template <typename T = std::string>
T opt(int index) {
    if constexpr (std::is_same<T, bool>::value)
        return __zelkor_indexToBool(index);
    else
        return __zelkor_optValueAs<T>(__zelkor_indexToArgv(index));
}

// By key. An absent boolean key reads as false (and arms the unused-option check,
// as has_opt does); every other type ends the run on an absent key.
template <typename T = std::string>
T opt(const std::string& key) {
    if constexpr (std::is_same<T, bool>::value)
        return __zelkor_keyToBool(key);
    else
        return __zelkor_optValueAs<T>(__zelkor_keyToOpts(key));
}

// With a default: the default's type is the result type unless one is given
// explicitly, so opt("n", 10) is an int and opt<long long>("n", 5) a long long.
template <typename T>
T opt(int index, const T& defaultValue) {
    if (index < int(__zelkor_argv.size()))
        return opt<T>(index);
    return defaultValue;
}

template <typename T>
T opt(const std::string& key, const T& defaultValue) {
    if (has_opt(key))
        return opt<T>(key);
    return defaultValue;
}

// A string literal as the default means a string result.
inline std::string opt(int index, const char* defaultValue) {
    return opt<std::string>(index, std::string(defaultValue != nullptr ? defaultValue : ""));
}

inline std::string opt(const std::string& key, const char* defaultValue) {
    return opt<std::string>(key, std::string(defaultValue != nullptr ? defaultValue : ""));
}

#endif
