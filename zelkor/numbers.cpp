#include "zelkor/numbers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "zelkor/startup.h"
#include "zelkor/streams.h"

ZELKOR_INLINE std::stringstream& __zelkor_vtos_stream() {
    // Allocated once and never destroyed: code that runs during exit (the scorer's
    // function, report writers, destructors of a program's own globals) may format a
    // double after the static objects built before it are gone. A function-local
    // stream object would be destroyed before those, and reused after destruction.
    static std::stringstream* const stream = new std::stringstream();
    return *stream;
}

namespace zelkor_detail_numbers {

ZELKOR_RARE_CODE_BEGIN
// Ends the run: `prefix` DQ quoted-word DQ `suffix`.
[[noreturn]] ZELKOR_INLINE void rejectWord(InStream& in, const char* prefix, const std::string& word, const char* suffix) {
    std::string message = prefix;
    message += '"';
    message += __zelkor_part(word);
    message += '"';
    message += suffix;
    in.quit(_pe, message.c_str());
}
ZELKOR_RARE_CODE_END

// A string may hold NUL bytes, which the array forms could not see: reject them
// before anything else looks at the word.
ZELKOR_INLINE void rejectNul(InStream& in, const std::string& buffer, const char* prefix) {
    if (std::memchr(buffer.data(), 0, buffer.size()) != NULL)
        rejectWord(in, prefix, buffer, " found (it contains \\0)");
}

ZELKOR_INLINE bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "%lf%s" over the word: accepted only when the number is converted and no word is
// left after it. The remainder buffer is as long as the text, so it cannot overflow.
ZELKOR_INLINE bool scanWholeDouble(const char* buffer, size_t length, double& result) {
    std::vector<char> remainder(length + 1, 0);
    return std::sscanf(buffer, "%lf%s", &result, remainder.data()) == 1;
}

// The C library of some platforms takes a dangling exponent ("1e", "1e+", "1.e") as
// the number before it and swallows the marker, so the scan alone would accept such
// words as 1. A conforming scan rejects them; so does this check, on any platform.
ZELKOR_INLINE bool exponentIsComplete(const char* buffer, size_t length) {
    const char* marker = std::strpbrk(buffer, "eE");
    if (marker == NULL)
        return true;
    size_t next = size_t(marker - buffer) + 1;
    if (next < length && (buffer[next] == '+' || buffer[next] == '-'))
        next++;
    return next < length && isDigit(buffer[next]);
}

}  // namespace

ZELKOR_INLINE long long stringToLongLong(InStream& in, const char* buffer) {
    const char* prefix = "Expected integer, but ";
    size_t length = std::strlen(buffer);
    if (length == 0 || length > 20)
        zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");

    bool minus = length > 1 && buffer[0] == '-';
    size_t zeroes = 0;
    bool processingZeroes = true;
    for (size_t i = minus ? 1 : 0; i < length; i++) {
        if (buffer[i] == '0' && processingZeroes)
            zeroes++;
        else
            processingZeroes = false;
        if (!zelkor_detail_numbers::isDigit(buffer[i]))
            zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");
    }

    // The range is the conversion's to decide: strtoll reports a value outside the
    // signed 64-bit range through errno, so a 20-character word is judged by value.
    errno = 0;
    char* end = NULL;
    long long result = std::strtoll(buffer, &end, 10);
    if (errno == ERANGE || end == buffer || end != buffer + length)
        zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");

    if (zeroes > 1 || (zeroes == 1 && (result != 0 || minus)))
        zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");
    return result;
}

ZELKOR_INLINE long long stringToLongLong(InStream& in, const std::string& buffer) {
    zelkor_detail_numbers::rejectNul(in, buffer, "Expected integer, but ");
    return stringToLongLong(in, buffer.c_str());
}

ZELKOR_INLINE unsigned long long stringToUnsignedLongLong(InStream& in, const char* buffer) {
    const char* prefix = "Expected unsigned integer, but ";
    size_t length = std::strlen(buffer);
    if (length == 0 || length > 20)
        zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");
    if (length > 1 && buffer[0] == '0')
        zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");
    for (size_t i = 0; i < length; i++)
        if (!zelkor_detail_numbers::isDigit(buffer[i]))
            zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");

    errno = 0;
    char* end = NULL;
    unsigned long long result = std::strtoull(buffer, &end, 10);
    if (errno == ERANGE || end != buffer + length)
        zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");
    return result;
}

ZELKOR_INLINE unsigned long long stringToUnsignedLongLong(InStream& in, const std::string& buffer) {
    zelkor_detail_numbers::rejectNul(in, buffer, "Expected unsigned integer, but ");
    return stringToUnsignedLongLong(in, buffer.c_str());
}

ZELKOR_INLINE double stringToDouble(InStream& in, const char* buffer) {
    const char* prefix = "Expected double, but ";
    size_t length = std::strlen(buffer);
    size_t digits = 0, exponents = 0, minuses = 0, pluses = 0, points = 0;
    for (size_t i = 0; i < length; i++) {
        char c = buffer[i];
        if (zelkor_detail_numbers::isDigit(c))
            digits++;
        else if (c == 'e' || c == 'E')
            exponents++;
        else if (c == '-')
            minuses++;
        else if (c == '+')
            pluses++;
        else if (c == '.')
            points++;
        else
            zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");
    }
    if (digits == 0 || minuses > 2 || pluses > 2 || points > 1 || exponents > 1)
        zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");

    double result;
    if (!zelkor_detail_numbers::scanWholeDouble(buffer, length, result) || !zelkor_detail_numbers::exponentIsComplete(buffer, length))
        zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");
    if (__zelkor_isNaN(result))
        zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");
    return result;
}

ZELKOR_INLINE double stringToDouble(InStream& in, const std::string& buffer) {
    zelkor_detail_numbers::rejectNul(in, buffer, "Expected double, but ");
    return stringToDouble(in, buffer.c_str());
}

ZELKOR_INLINE double stringToStrictDouble(InStream& in, const char* buffer, int minAfterPointDigitCount,
                            int maxAfterPointDigitCount) {
    if (minAfterPointDigitCount < 0)
        in.quit(_fail, "stringToStrictDouble: minAfterPointDigitCount should be non-negative.");
    if (minAfterPointDigitCount > maxAfterPointDigitCount)
        in.quit(_fail,
                "stringToStrictDouble: minAfterPointDigitCount should be less or equal to "
                "maxAfterPointDigitCount.");

    const char* prefix = "Expected strict double, but ";
    size_t length = std::strlen(buffer);
    if (length == 0 || length > 1000)
        zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");
    if (buffer[0] != '-' && !zelkor_detail_numbers::isDigit(buffer[0]))
        zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");

    size_t pointPosition = 0;
    bool hasPoint = false;
    for (size_t i = 1; i + 1 < length; i++) {
        if (buffer[i] == '.') {
            if (hasPoint)
                zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");
            hasPoint = true;
            pointPosition = i;
        } else if (!zelkor_detail_numbers::isDigit(buffer[i])) {
            zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");
        }
    }
    if (!zelkor_detail_numbers::isDigit(buffer[length - 1]))
        zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");

    // Both counts fit an int: the word has at most 1000 characters.
    int afterDigitCount = hasPoint ? int(length - pointPosition - 1) : 0;
    if (afterDigitCount < minAfterPointDigitCount || afterDigitCount > maxAfterPointDigitCount) {
        std::string countPrefix = "Expected strict double with number of digits after point in range [" +
                                  vtos(minAfterPointDigitCount) + "," + vtos(maxAfterPointDigitCount) +
                                  "], but ";
        zelkor_detail_numbers::rejectWord(in, countPrefix.c_str(), buffer, " found");
    }

    size_t firstDigitPosition = 0;
    while (firstDigitPosition < length && !zelkor_detail_numbers::isDigit(buffer[firstDigitPosition]))
        firstDigitPosition++;
    if (firstDigitPosition == length || firstDigitPosition > 1)
        zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");
    if (buffer[firstDigitPosition] == '0' && firstDigitPosition + 1 < length &&
        zelkor_detail_numbers::isDigit(buffer[firstDigitPosition + 1]))
        zelkor_detail_numbers::rejectWord(in, prefix, buffer, " found");

    double result;
    if (!zelkor_detail_numbers::scanWholeDouble(buffer, length, result))
        zelkor_detail_numbers::rejectWord(in, "Expected double, but ", buffer, " found");
    if (__zelkor_isNaN(result) || __zelkor_isInfinite(result))
        zelkor_detail_numbers::rejectWord(in, "Expected double, but ", buffer, " found");
    if (buffer[0] == '-' && result >= 0)
        zelkor_detail_numbers::rejectWord(in, "Redundant minus in ", buffer, " found");
    return result;
}

ZELKOR_INLINE double stringToStrictDouble(InStream& in, const std::string& buffer, int minAfterPointDigitCount,
                            int maxAfterPointDigitCount) {
    zelkor_detail_numbers::rejectNul(in, buffer, "Expected double, but ");
    return stringToStrictDouble(in, buffer.c_str(), minAfterPointDigitCount, maxAfterPointDigitCount);
}
