// Number text in both directions: strict text-to-number conversions that end the
// run through a stream on a malformed word, and the number-to-text forms used in
// messages and file names.
#ifndef ZELKOR_NUMBERS_H
#define ZELKOR_NUMBERS_H

#include <sstream>
#include <string>
#include <type_traits>

#include "zelkor/base.h"

struct InStream;

const long long __ZELKOR_LONGLONG_MAX = 9223372036854775807LL;

// ---- number to text ----

// The one stream behind vtos of non-integral values; created at first use.
std::stringstream& __zelkor_vtos_stream();

template <typename T>
inline typename std::enable_if<std::is_signed<T>::value, bool>::type __zelkor_isNegative(const T& t) {
    return t < 0;
}

template <typename T>
inline typename std::enable_if<!std::is_signed<T>::value, bool>::type __zelkor_isNegative(const T&) {
    return false;
}

// Decimal text of an integer. The value is never negated, so the most negative
// value of a signed type prints correctly.
template <typename T>
typename std::enable_if<std::is_integral<T>::value, std::string>::type vtos(const T& value) {
    if (value == 0)
        return "0";
    bool negative = __zelkor_isNegative(value);
    T t = value;
    std::string digits;
    while (t != 0) {
        int digit = int(t % 10);
        if (digit < 0)
            digit = -digit;
        digits += char('0' + digit);
        t /= 10;
    }
    if (negative)
        digits += '-';
    return std::string(digits.rbegin(), digits.rend());
}

// Text of any other printable value (doubles: "%g" with precision 6). One stream
// serves every call; it is emptied and cleared first, so nothing leaks between calls.
template <typename T>
typename std::enable_if<!std::is_integral<T>::value, std::string>::type vtos(const T& value) {
    std::string result;
    std::stringstream& ss = __zelkor_vtos_stream();
    ss.str(std::string());
    ss.clear();
    ss << value;
    ss >> result;
    return result;
}

template <typename T>
std::string toString(const T& value) {
    return vtos(value);
}

// Compact text for range bounds: seven or more trailing zeros read as "m*10^e".
template <typename T>
typename std::enable_if<!std::is_unsigned<T>::value, std::string>::type toHumanReadableString(const T& value) {
    if (value == 0)
        return vtos(0);
    T mantissa = value;
    int exponent = 0;
    while (mantissa % 10 == 0) {
        mantissa /= 10;
        exponent++;
    }
    if (exponent <= 6)
        return vtos(value);
    if (mantissa == 1)
        return "10^" + vtos(exponent);
    if (mantissa == -1)
        return "-10^" + vtos(exponent);
    return vtos(mantissa) + "*10^" + vtos(exponent);
}

template <typename T>
typename std::enable_if<std::is_unsigned<T>::value, std::string>::type toHumanReadableString(const T& value) {
    if (value == 0)
        return vtos(0);
    T mantissa = value;
    int exponent = 0;
    while (mantissa % 10 == 0) {
        mantissa /= 10;
        exponent++;
    }
    if (exponent <= 6)
        return vtos(value);
    if (mantissa == 1)
        return "10^" + vtos(exponent);
    return vtos(mantissa) + "*10^" + vtos(exponent);
}

// ---- text to number ----
// Each returns the number of a well-formed word or ends the run through `in`'s quit
// procedure (verdict _pe, so the stream's role decides the final verdict). The
// string forms reject any NUL byte first; the array forms do the work.

long long stringToLongLong(InStream& in, const char* buffer);
long long stringToLongLong(InStream& in, const std::string& buffer);

unsigned long long stringToUnsignedLongLong(InStream& in, const char* buffer);
unsigned long long stringToUnsignedLongLong(InStream& in, const std::string& buffer);

// Lenient real: exponents, a leading '+', '.5' and '5.' are accepted.
double stringToDouble(InStream& in, const char* buffer);
double stringToDouble(InStream& in, const std::string& buffer);

// Fixed-point real with a bounded count of digits after the point; no exponent,
// no '+', no superfluous leading zero, no minus on a value that is not negative.
double stringToStrictDouble(InStream& in, const char* buffer, int minAfterPointDigitCount,
                            int maxAfterPointDigitCount);
double stringToStrictDouble(InStream& in, const std::string& buffer, int minAfterPointDigitCount,
                            int maxAfterPointDigitCount);

#endif
