// Range-checked integer and real reads of InStream.

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "zelkor/numbers.h"
#include "zelkor/os.h"
#include "zelkor/stream_runs.h"
#include "zelkor/streams.h"
#include "zelkor/validator.h"

namespace zelkor_detail_reads {

ZELKOR_INLINE const int NO_ELEMENT = INT_MAX;

// The index of the next element. An array numbered up to the largest int goes on from
// the smallest one, as the int wraps, instead of overflowing.
inline int nextElementIndex(int index) { return index == INT_MAX ? INT_MIN : index + 1; }

// The common word, a plain decimal of at most 18 digits (19 unsigned) with no
// superfluous zero, has one value that cannot overflow: it is parsed here. Every other
// word goes to the full conversion, which returns the same value or fails with its
// message, so what a read accepts and reports does not depend on this shortcut.
inline bool quickSigned(const std::string& word, long long& value) {
    size_t n = word.size();
    const char* p = word.data();
    size_t i = (n > 1 && p[0] == '-') ? 1 : 0;
    size_t digits = n - i;
    if (digits == 0 || digits > 18)
        return false;
    if (p[i] == '0') {
        value = 0;
        return n == 1;
    }
    unsigned long long v = 0;
    for (; i < n; i++) {
        unsigned d = unsigned(static_cast<unsigned char>(p[i])) - '0';
        if (d > 9)
            return false;
        v = v * 10 + d;
    }
    value = p[0] == '-' ? -static_cast<long long>(v) : static_cast<long long>(v);
    return true;
}

inline bool quickUnsigned(const std::string& word, unsigned long long& value) {
    size_t n = word.size();
    const char* p = word.data();
    if (n == 0 || n > 19)
        return false;
    if (p[0] == '0') {
        value = 0;
        return n == 1;
    }
    unsigned long long v = 0;
    for (size_t i = 0; i < n; i++) {
        unsigned d = unsigned(static_cast<unsigned char>(p[i])) - '0';
        if (d > 9)
            return false;
        v = v * 10 + d;
    }
    value = v;
    return true;
}

// Plain decimals ('-12.375', '0.5', '42') with few enough digits are converted here.
// Their digits make an integer m of at most 2^53 and the point divides it by 10^k with
// k at most 22: both are exact doubles, so one division gives the correctly rounded
// value, which is what the C library's conversion returns for the same text. Every
// other word takes the full conversion, with the same result or the same failure.
ZELKOR_INLINE const double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
ZELKOR_INLINE const unsigned long long EXACT_MANTISSA_LIMIT = 1ULL << 53;

// Reads '-'? digits ('.' digits)? over the whole word. firstDigit is where the digits
// begin, afterPoint the count of digits after the point (0 without one).
inline bool quickDecimal(const std::string& word, unsigned long long& mantissa, size_t& afterPoint,
                         size_t& firstDigit) {
    size_t n = word.size();
    const char* p = word.data();
    size_t i = (n > 0 && p[0] == '-') ? 1 : 0;
    firstDigit = i;
    unsigned long long m = 0;
    size_t digits = 0;
    for (; i < n; i++) {
        unsigned d = unsigned(static_cast<unsigned char>(p[i])) - '0';
        if (d > 9)
            break;
        m = m * 10 + d;
        digits++;
    }
    if (digits == 0 || digits > 19)
        return false;
    afterPoint = 0;
    if (i < n) {
        if (p[i] != '.')
            return false;
        size_t fractionStart = ++i;
        for (; i < n; i++) {
            unsigned d = unsigned(static_cast<unsigned char>(p[i])) - '0';
            if (d > 9)
                return false;
            m = m * 10 + d;
            if (++digits > 19)
                return false;
        }
        afterPoint = n - fractionStart;
        if (afterPoint == 0)
            return false;
    }
    if (m > EXACT_MANTISSA_LIMIT || afterPoint > 22)
        return false;
    mantissa = m;
    return true;
}

inline double decimalValue(const std::string& word, unsigned long long mantissa, size_t afterPoint) {
    double v = double(mantissa) / EXACT_POWERS_OF_TEN[afterPoint];
    return word[0] == '-' ? -v : v;
}

inline bool quickReal(const std::string& word, double& value) {
    unsigned long long m;
    size_t afterPoint, firstDigit;
    if (!quickDecimal(word, m, afterPoint, firstDigit))
        return false;
    value = decimalValue(word, m, afterPoint);
    return true;
}

// The strict form adds: no superfluous leading zero, the count of digits after the
// point within the bounds, and no minus on a zero (left to the full conversion, which
// reports it), nor bounds that the full conversion rejects.
inline bool quickStrictReal(const std::string& word, int minAfter, int maxAfter, double& value) {
    unsigned long long m;
    size_t afterPoint, firstDigit;
    if (minAfter < 0 || minAfter > maxAfter || !quickDecimal(word, m, afterPoint, firstDigit))
        return false;
    if (word[firstDigit] == '0' && firstDigit + 1 < word.size() && word[firstDigit + 1] != '.')
        return false;
    if (afterPoint < size_t(minAfter) || afterPoint > size_t(maxAfter))
        return false;
    if (m == 0 && word[0] == '-')
        return false;
    value = decimalValue(word, m, afterPoint);
    return true;
}

ZELKOR_RARE_CODE_BEGIN
// The four message forms of a value outside its range; kind is "Integer", "Double", ...
[[noreturn]] ZELKOR_INLINE void rangeViolation(InStream& in, const char* kind, const std::string& value, const std::string& minText,
                                 const std::string& maxText, const std::string& name) {
    std::string range = "violates the range [" + minText + ", " + maxText + "]";
    std::string k = kind;
    if (in.elementIndex == NO_ELEMENT) {
        if (name.empty())
            in.quits(_wa, k + " " + value + " " + range);
        in.quits(_wa, k + " parameter [name=" + name + "] equals to " + value + ", " + range);
    }
    std::string index = vtos(in.elementIndex);
    if (name.empty())
        in.quits(_wa, k + " element [index=" + index + "] equals to " + value + ", " + range);
    in.quits(_wa, k + " element " + name + "[" + index + "] equals to " + value + ", " + range);
}

// The failures of the range checks, out of line: the checks themselves, inlined into
// every read, then need no frame for the message.
template <typename T, typename Name>
[[noreturn]] [[gnu::noinline, gnu::cold]] void integerRangeViolation(InStream& in, const char* kind, T value, T minv,
                                                                      T maxv, const Name& name) {
    rangeViolation(in, kind, vtos(value), toHumanReadableString(minv), toHumanReadableString(maxv), name);
}

template <typename Name>
[[noreturn]] [[gnu::noinline, gnu::cold]] void realRangeViolation(InStream& in, const char* kind, double value,
                                                                   double minv, double maxv, const Name& name) {
    rangeViolation(in, kind, vtos(value), vtos(minv), vtos(maxv), name);
}
ZELKOR_RARE_CODE_END

// A name given as characters; a null pointer is no name.
inline const char* nameOf(const char* name) { return name != NULL ? name : ""; }
inline bool hasName(const std::string& name) { return !name.empty(); }
inline bool hasName(const char* name) { return name[0] != '\0'; }

template <typename T, typename Name>
[[gnu::always_inline]] inline T checkIntegerRange(InStream& in, const char* kind, T value, T minv, T maxv,
                                                  const Name& name) {
    if (value < minv || value > maxv)
        integerRangeViolation(in, kind, value, minv, maxv, name);
    if (in.strict && hasName(name))
        validator.addBoundsHit(name, ValidatorBoundsHit(value == minv, value == maxv));
    return value;
}

template <typename Name>
[[gnu::always_inline]] inline double checkRealRange(InStream& in, const char* kind, double value, double minv,
                                                    double maxv, const Name& name) {
    if (minv > value || value > maxv)
        realRangeViolation(in, kind, value, minv, maxv, name);
    if (in.strict && hasName(name))
        validator.addBoundsHit(name, ValidatorBoundsHit(doubleDelta(minv, value) < ValidatorBoundsHit::EPS,
                                                        doubleDelta(maxv, value) < ValidatorBoundsHit::EPS));
    return value;
}

ZELKOR_INLINE const char* const INT32_EOF = "Unexpected end of file - int32 expected";
ZELKOR_INLINE const char* const INT64_EOF = "Unexpected end of file - int64 expected";
ZELKOR_INLINE const char* const DOUBLE_EOF = "Unexpected end of file - double expected";
ZELKOR_INLINE const char* const STRICT_DOUBLE_EOF = "Unexpected end of file - strict double expected";

}  // namespace

ZELKOR_INLINE double doubleDelta(double reference, double value) {
    double d = __zelkor_abs(value - reference);
    if (__zelkor_abs(reference) > 1e-9)
        return __zelkor_min(d, __zelkor_abs(d / reference));
    return d;
}

// ---------------------------------------------------------------- integers

namespace zelkor_detail_reads {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// Whether the eight bytes of a little-endian word are all digits. The high bit of a
// byte is set where it is no digit: above 9 through the added 0x76, from 0x80 on by
// itself. A carry out of such a byte only reaches later bytes.
[[gnu::always_inline]] inline bool allDigits(unsigned long long chunk) {
    unsigned long long x = chunk ^ 0x3030303030303030ULL;  // a digit becomes 0..9
    return (((x + 0x7676767676767676ULL) | x) & 0x8080808080808080ULL) == 0;
}

// The value of eight digit bytes, combined in a register.
[[gnu::always_inline]] inline unsigned long long eightDigits(unsigned long long chunk) {
    unsigned long long x = chunk - 0x3030303030303030ULL;
    x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFULL;
    x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFULL;
    return (x * 10000 + (x >> 32)) & 0xFFFFFFFFULL;
}
#endif

// A plain decimal of at most 18 digits (no superfluous zero, no '-0') that ends at a
// blank before `end`: such a word has one value, which cannot overflow, and the full
// conversion would return it. Returns the end of its digits, or NULL for any other word.
// With STOP_ROOM of 8 or more (see BufferedFileInputStreamReader::STOP_ROOM), a NUL
// byte at `end` and the bytes after it up to the room's end may be read: the NUL ends
// the digits and is no blank, so that no step asks where the run ends.
template <size_t STOP_ROOM = 0, bool SPACE_FIRST = false>
[[gnu::always_inline]] inline const unsigned char* quickSignedParse(const unsigned char* p, const unsigned char* end,
                                                                    long long& value) {
    const bool stopped = STOP_ROOM >= 8;
    if (!stopped && p >= end)
        return NULL;
    // The sign is as likely as not: it is taken by arithmetic, not by a branch that
    // would be mispredicted half of the time.
    unsigned negative = *p == '-';
    const unsigned char* digits = p + negative;
    const unsigned char* q = digits;
    unsigned long long v = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The first eight digits at once where eight bytes are at hand: the common value
    // of a large range has that many.
    if (stopped || end - digits >= 8) {
        unsigned long long chunk;
        std::memcpy(&chunk, q, 8);
        if (allDigits(chunk)) {
            v = eightDigits(chunk);
            q += 8;
        }
    }
#endif
    // The count is checked after the loop: a longer run of digits only wraps v around.
    while (stopped || q < end) {
        unsigned d = unsigned(*q) - '0';
        if (d > 9)
            break;
        v = v * 10 + d;
        ++q;
    }
    size_t count = size_t(q - digits);
    // A space ends most words: a single read asks it first (the array scan does not,
    // where the extra branch measured slower).
    if (count == 0 || count > 18 || (!stopped && q == end) || ((!SPACE_FIRST || *q != ' ') && !isRunBlank(*q)))
        return NULL;
    // A leading zero is the whole word: "0", not "-0" nor "05" (more bytes than one).
    if (*digits == '0' && q - p > 1)
        return NULL;
    unsigned long long sign = 0 - (unsigned long long)negative;
    value = static_cast<long long>((v ^ sign) - sign);
    return q;
}

// The longest word that the quick parse accepts: a minus and 18 digits.
ZELKOR_INLINE const unsigned long long QUICK_WORD_LIMIT = 19;

// What a pass over the elements of an integer array found in one run.
struct ElementScan {
    size_t taken;          // bytes taken, separators included
    int lineEnds;          // LF among them
    int count;             // elements taken
    bool minHit, maxHit;   // whether one of them equalled minv, maxv
    const unsigned char* lastWord;
    size_t lastLength;
};

// Takes the common elements of an integer array from run[0, n), at most `wanted` of
// them: each a word of the quick parse within [minv, maxv] (the array's range, which
// lies within the element type), and in strict mode followed by the single space that the element
// read would demand next. It stops before the first element that is not such (or
// lies only partly in the run), which the element read then takes the usual way,
// with its own checks and messages; the elements taken are exactly those that the
// element reads would have accepted.
template <typename T>
inline ElementScan scanElements(const unsigned char* run, size_t n, bool strict, int wanted, long long minv,
                                long long maxv, std::vector<T>& out) {
    ElementScan scan = {0, 0, 0, false, false, NULL, 0};
    const unsigned char* end = run + n;
    const unsigned char* p = run;
    bool minHit = false, maxHit = false;
    int count = 0, lineEnds = 0;
    const unsigned char* lastWord = NULL;
    const unsigned char* lastEnd = NULL;
    while (count < wanted) {
        const unsigned char* word = p;
        int ends = 0;
        if (!strict) {
            while (word < end && isRunBlank(*word)) {
                ends += *word == '\n';
                ++word;
            }
        }
        long long v;
        const unsigned char* q = quickSignedParse(word, end, v);
        if (q == NULL || v < minv || v > maxv)
            break;
        bool separated = strict && count + 1 < wanted;
        if (separated && *q != ' ')
            break;
        minHit |= v == minv;
        maxHit |= v == maxv;
        out.push_back(T(v));
        lineEnds += ends;
        lastWord = word;
        lastEnd = q;
        count++;
        p = separated ? q + 1 : q;
    }
    scan.taken = size_t(p - run);
    scan.lineEnds = lineEnds;
    scan.count = count;
    scan.minHit = minHit;
    scan.maxHit = maxHit;
    scan.lastWord = lastWord;
    scan.lastLength = size_t(lastEnd - lastWord);
    return scan;
}

ZELKOR_RARE_CODE_BEGIN
[[noreturn]] [[gnu::noinline, gnu::cold]] ZELKOR_INLINE void notInt32(InStream& in) {
    in.quits(_pe, "Expected int32, but \"" + __zelkor_part(in.readBuffer) + "\" found");
}
ZELKOR_RARE_CODE_END

[[gnu::always_inline]] inline int int32Of(InStream& in, long long value) {
    if (value < INT_MIN || value > INT_MAX)
        notInt32(in);
    return int(value);
}

}  // namespace

// The full read of a signed word, behind the fast path. Seeking the end of input first
// and then reading the word is one pass here: the token read reports this read's own
// end-of-input message when the blanks run out.
ZELKOR_INLINE long long InStream::readSignedWord(const char* eofMessage) {
    long long value;
    readTokenInto(readBuffer, eofMessage);
    if (zelkor_detail_reads::quickSigned(readBuffer, value))
        return value;
    return stringToLongLong(*this, readBuffer);
}

// The signed reads' first step, inlined into each of them: the common word lying whole
// in a run of one of the two file sources, at most one blank before it where blanks
// are skipped. It is parsed and taken; `word` points at its bytes, which stay in the
// source's buffer until the next read, and readBuffer is set at the end of the read
// (zelkor_detail_reads::endQuickSigned). Anything else, with nothing taken, is left to
// the full read (readSignedWord, out of line): the fast path then needs no stack frame,
// no call and no choice among four kinds of source.
template <class Source>
inline __attribute__((always_inline)) bool InStream::quickSignedTakeFrom(Source& source, long long& value,
                                                                         const unsigned char*& word, size_t& length) {
    const unsigned char* run;
    size_t n = source.quickRun(run);
    if (n == 0)
        return false;
    const unsigned char* p = run;
    int lineEnds = 0;
    if (!strict) {
        // Most often the numbers of a line with one space between them.
        if (*p == ' ') {
            ++p;
        } else if (isRunBlank(*p)) {
            lineEnds = *p == '\n';
            ++p;
        }
    }
    const unsigned char* q = zelkor_detail_reads::quickSignedParse<Source::STOP_ROOM, true>(p, run + n, value);
    if (q == NULL || size_t(q - p) > maxTokenLength)
        return false;
    source.quickTake(size_t(q - run), lineEnds);
    lastReadLine = source.lineNumber();
    word = p;
    length = size_t(q - p);
    return true;
}

inline __attribute__((always_inline)) bool InStream::quickSignedTake(long long& value, const unsigned char*& word,
                                                                     size_t& length) {
    if (unbufferedSource != NULL && reader == static_cast<InputStreamReader*>(unbufferedSource))
        return quickSignedTakeFrom(*unbufferedSource, value, word, length);
    if (bufferedSource != NULL && reader == static_cast<InputStreamReader*>(bufferedSource))
        return quickSignedTakeFrom(*bufferedSource, value, word, length);
    return false;
}

namespace zelkor_detail_reads {

// readBuffer set to a word of a fast read without a call: where it is at least as long
// already, it is shortened and the bytes are copied over it.
[[gnu::always_inline]] inline bool wordInPlace(std::string& buffer, const unsigned char* word, size_t length) {
    if (buffer.size() < length)
        return false;
    buffer.erase(length);
    copyShort(&buffer[0], word, length);
    return true;
}

// A read's name as the fast path hands it on (the characters, or the string's
// address), and the name behind it.
inline const char* nameBehind(const char* name) { return name; }
inline const std::string& nameBehind(const std::string* name) { return *name; }

// The ends of a fast read that need calls, out of line: they return the value, so
// that the fast path ends in a jump to them and keeps no frame for them. readBuffer
// grows to a longer word than it holds, most often by one byte within the room it
// has, which one push_back does without a call and so without a frame of its own;
// any other step goes on to the loop, which may need a larger string.
template <typename T>
[[gnu::noinline]] T growQuickWordFar(std::string& buffer, T value, const unsigned char* word, size_t length) {
    // Words of one read differ in length by a byte or two.
    while (buffer.size() < length)
        buffer.push_back('0');
    copyShort(&buffer[0], word, length);
    return value;
}

template <typename T>
[[gnu::noinline]] T growQuickWord(std::string& buffer, T value, const unsigned char* word, size_t length) {
    if (buffer.size() + 1 != length || buffer.capacity() < length)
        return growQuickWordFar(buffer, value, word, length);
    buffer.push_back('0');
    copyShort(&buffer[0], word, length);
    return value;
}

// and a name other than the latest one gets its bounds record.
template <typename T, typename NamePointer>
[[gnu::noinline]] T finishQuickSigned(InStream& in, T value, const unsigned char* word, size_t length,
                                      NamePointer boundsName, ValidatorBoundsHit hit) {
    setWord(in.readBuffer, word, length);
    validator.addBoundsHit(nameBehind(boundsName), hit);
    return value;
}

ZELKOR_RARE_CODE_BEGIN
// A fast read's value outside its range: the failure of the full read, in its order
// (an int read first demands an int32 value).
template <bool INT32, typename T, typename NamePointer>
[[noreturn]] [[gnu::noinline, gnu::cold]] void quickSignedFault(InStream& in, const char* kind, long long value,
                                                                 T minv, T maxv, const unsigned char* word,
                                                                 size_t length, NamePointer name) {
    setWord(in.readBuffer, word, length);
    if (INT32 && (value < INT_MIN || value > INT_MAX))
        notInt32(in);
    integerRangeViolation(in, kind, T(value), minv, maxv, nameBehind(name));
}
ZELKOR_RARE_CODE_END

// The rest of a fast signed read, as the full read does it: the range, readBuffer, and
// in strict mode the bounds record of a named read. An unranged read passes the
// bounds of its type and no name. Names go on as pointers: a local whose address is
// taken would keep the calls below from ending the read as jumps.
template <bool INT32, typename T, typename NamePointer>
[[gnu::always_inline]] inline T endQuickSigned(InStream& in, const char* kind, long long value,
                                               const unsigned char* word, size_t length, T minv, T maxv,
                                               NamePointer name) {
    if (value < (long long)minv || value > (long long)maxv)
        quickSignedFault<INT32>(in, kind, value, minv, maxv, word, length, name);
    if (in.strict && hasName(nameBehind(name))) {
        ValidatorBoundsHit hit(value == (long long)minv, value == (long long)maxv);
        if (!validator.addBoundsHitOfLatestName(nameBehind(name), hit))
            return finishQuickSigned(in, T(value), word, length, name, hit);
    }
    if (!wordInPlace(in.readBuffer, word, length))
        return growQuickWord(in.readBuffer, T(value), word, length);
    return T(value);
}

ZELKOR_RARE_CODE_BEGIN
// The same for a read without bounds, which only an int read can fail (and then
// without the range messages, which it does not need compiled).
[[noreturn]] [[gnu::noinline, gnu::cold]] inline void quickNotInt32(InStream& in, const unsigned char* word,
                                                                   size_t length) {
    setWord(in.readBuffer, word, length);
    notInt32(in);
}
ZELKOR_RARE_CODE_END

template <bool INT32, typename T>
[[gnu::always_inline]] inline T endQuickUnranged(InStream& in, long long value, const unsigned char* word,
                                                 size_t length) {
    if (INT32 && (value < INT_MIN || value > INT_MAX))
        quickNotInt32(in, word, length);
    if (!wordInPlace(in.readBuffer, word, length))
        return growQuickWord(in.readBuffer, T(value), word, length);
    return T(value);
}

}  // namespace zelkor_detail_reads

// The full reads behind the fast paths, out of line.
ZELKOR_INLINE int InStream::readIntSlowly(int minv, int maxv, const char* variableName) {
    return zelkor_detail_reads::checkIntegerRange(*this, "Integer", zelkor_detail_reads::int32Of(*this, readSignedWord(zelkor_detail_reads::INT32_EOF)), minv, maxv,
                                                  zelkor_detail_reads::nameOf(variableName));
}

ZELKOR_INLINE int InStream::readInt32Slowly() {
    return zelkor_detail_reads::int32Of(*this, readSignedWord(zelkor_detail_reads::INT32_EOF));
}

ZELKOR_INLINE long long InStream::readLongSlowly(long long minv, long long maxv, const char* variableName) {
    return zelkor_detail_reads::checkIntegerRange(*this, "Integer", readSignedWord(zelkor_detail_reads::INT64_EOF), minv, maxv,
                                                  zelkor_detail_reads::nameOf(variableName));
}

ZELKOR_INLINE unsigned long long InStream::readUnsignedWord(const char* eofMessage) {
    readTokenInto(readBuffer, eofMessage);
    unsigned long long value;
    if (zelkor_detail_reads::quickUnsigned(readBuffer, value))
        return value;
    return stringToUnsignedLongLong(*this, readBuffer);
}

ZELKOR_INLINE int InStream::readInteger() { return readInt(); }

ZELKOR_INLINE int InStream::readInt() {
    long long value;
    const unsigned char* word;
    size_t length;
    if (!quickSignedTake(value, word, length))
        return readInt32Slowly();
    return zelkor_detail_reads::endQuickUnranged<true, int>(*this, value, word, length);
}

ZELKOR_INLINE long long InStream::readLong() {
    long long value;
    const unsigned char* word;
    size_t length;
    if (!quickSignedTake(value, word, length))
        return readSignedWord(zelkor_detail_reads::INT64_EOF);
    return zelkor_detail_reads::endQuickUnranged<false, long long>(*this, value, word, length);
}

ZELKOR_INLINE unsigned long long InStream::readUnsignedLong() { return readUnsignedWord(zelkor_detail_reads::INT64_EOF); }

ZELKOR_INLINE int InStream::readInt(int minv, int maxv, const std::string& variableName) {
    long long value;
    const unsigned char* word;
    size_t length;
    if (!quickSignedTake(value, word, length))
        return zelkor_detail_reads::checkIntegerRange(*this, "Integer", zelkor_detail_reads::int32Of(*this, readSignedWord(zelkor_detail_reads::INT32_EOF)), minv, maxv, variableName);
    return zelkor_detail_reads::endQuickSigned<true>(*this, "Integer", value, word, length, minv, maxv, &variableName);
}

ZELKOR_INLINE int InStream::readInt(int minv, int maxv, const char* variableName) {
    long long value;
    const unsigned char* word;
    size_t length;
    if (!quickSignedTake(value, word, length))
        return readIntSlowly(minv, maxv, variableName);
    return zelkor_detail_reads::endQuickSigned<true>(*this, "Integer", value, word, length, minv, maxv,
                                                     zelkor_detail_reads::nameOf(variableName));
}

ZELKOR_INLINE int InStream::readInteger(int minv, int maxv, const std::string& variableName) {
    return readInt(minv, maxv, variableName);
}

ZELKOR_INLINE int InStream::readInteger(int minv, int maxv, const char* variableName) { return readInt(minv, maxv, variableName); }

ZELKOR_INLINE long long InStream::readLong(long long minv, long long maxv, const std::string& variableName) {
    long long value;
    const unsigned char* word;
    size_t length;
    if (!quickSignedTake(value, word, length))
        return zelkor_detail_reads::checkIntegerRange(*this, "Integer", readSignedWord(zelkor_detail_reads::INT64_EOF), minv, maxv, variableName);
    return zelkor_detail_reads::endQuickSigned<false>(*this, "Integer", value, word, length, minv, maxv, &variableName);
}

ZELKOR_INLINE long long InStream::readLong(long long minv, long long maxv, const char* variableName) {
    long long value;
    const unsigned char* word;
    size_t length;
    if (!quickSignedTake(value, word, length))
        return readLongSlowly(minv, maxv, variableName);
    return zelkor_detail_reads::endQuickSigned<false>(*this, "Integer", value, word, length, minv, maxv,
                                                      zelkor_detail_reads::nameOf(variableName));
}

ZELKOR_INLINE unsigned long long InStream::readUnsignedLong(unsigned long long minv, unsigned long long maxv,
                                              const std::string& variableName) {
    return zelkor_detail_reads::checkIntegerRange(*this, "Unsigned integer", readUnsignedLong(), minv, maxv, variableName);
}

ZELKOR_INLINE unsigned long long InStream::readUnsignedLong(unsigned long long minv, unsigned long long maxv,
                                              const char* variableName) {
    return zelkor_detail_reads::checkIntegerRange(*this, "Unsigned integer", readUnsignedLong(), minv, maxv, zelkor_detail_reads::nameOf(variableName));
}

ZELKOR_INLINE unsigned long long InStream::readLong(unsigned long long minv, unsigned long long maxv,
                                      const std::string& variableName) {
    return readUnsignedLong(minv, maxv, variableName);
}

ZELKOR_INLINE unsigned long long InStream::readLong(unsigned long long minv, unsigned long long maxv, const char* variableName) {
    return readUnsignedLong(minv, maxv, variableName);
}

// The integer arrays take the elements that lie whole in the run at hand in one pass
// (zelkor_detail_reads::scanElements) and read the others, one at a time, the usual
// way: at the end of a run, and any element that fails, which then fails as its own
// read would. Whatever an element read leaves behind is the same after a pass: the
// bytes taken, the log and the line, readBuffer (the last word), the bounds record
// (hits are merged, so one record of a pass is the records of its elements) and
// elementIndex for the next element.
template <typename T>
inline int InStream::quickIntegerElements(std::vector<T>& result, int wanted, long long minv, long long maxv,
                                          const std::string* boundsName) {
    if (reader == NULL || maxTokenLength < zelkor_detail_reads::QUICK_WORD_LIMIT)
        return 0;
    const unsigned char* run = NULL;
    size_t n = onSource([&run](auto& source) { return source.lookRun(run); });
    if (n == 0)
        return 0;
    zelkor_detail_reads::ElementScan scan =
        zelkor_detail_reads::scanElements(run, n, strict, wanted, minv, maxv, result);
    if (scan.count == 0)
        return 0;
    setWord(readBuffer, scan.lastWord, scan.lastLength);
    if (boundsName != NULL)
        validator.addBoundsHit(*boundsName, ValidatorBoundsHit(scan.minHit, scan.maxHit));
    onSource([&scan](auto& source) { source.takeRun(scan.taken, scan.lineEnds); });
    lastReadLine = sourceLine();
    return scan.count;
}

// Arrays of numbers get their whole room once, before reading, as a reader of them
// expects; it is filled as the elements arrive, so memory is touched once and only as
// far as the input goes (a claimed size of 10^8 on a short input costs no 400 MB).
// It is filled from one end to the other right away: in huge pages it costs a page
// fault per 2 MiB instead of one per 4 KiB.
//
// `pass` takes the elements that a fast pass can take at once (the integer arrays,
// quickIntegerElements) and counts them; 0 where there is none.
#define ZELKOR_NUMBER_ARRAY(operation, Type, pass, read)                                     \
    do {                                                                                     \
        if (size < 0)                                                                        \
            quit(_fail, operation ": size should be non-negative.");                         \
        if (size > 100000000)                                                                \
            quit(_fail, operation ": size should be at most 100000000.");                    \
        std::vector<Type> result;                                                            \
        result.reserve(static_cast<size_t>(size));                                           \
        zelkor_os::adviseHugePages(result.data(), result.capacity() * sizeof(Type));         \
        elementIndex = indexBase;                                                            \
        for (int i = 0; i < size;) {                                                         \
            int taken = (pass);                                                              \
            if (taken > 0) {                                                                 \
                i += taken;                                                                  \
                elementIndex = int(unsigned(indexBase) + unsigned(i));                       \
                if (i == size)                                                               \
                    break;                                                                   \
            }                                                                                \
            result.push_back(read);                                                          \
            i++;                                                                             \
            elementIndex = zelkor_detail_reads::nextElementIndex(elementIndex);              \
            if (strict && i < size)                                                          \
                readSpace();                                                                 \
        }                                                                                    \
        elementIndex = zelkor_detail_reads::NO_ELEMENT;                                      \
        return result;                                                                       \
    } while (false)

// An element of a pass lies in [minv, maxv] (for int elements a range of int32 values,
// so that a word outside 32 bits goes to the element read and its own message); the
// bounds are recorded where the element read records them: strict, and named.
#define ZELKOR_BOUNDS_NAME (strict && !variablesName.empty() ? &variablesName : NULL)

ZELKOR_INLINE std::vector<int> InStream::readInts(int size, int minv, int maxv, const std::string& variablesName, int indexBase) {
    ZELKOR_NUMBER_ARRAY("readInts", int, quickIntegerElements(result, size - i, minv, maxv, ZELKOR_BOUNDS_NAME), readInt(minv, maxv, variablesName));
}

ZELKOR_INLINE std::vector<int> InStream::readInts(int size, int indexBase) {
    ZELKOR_NUMBER_ARRAY("readInts", int, quickIntegerElements(result, size - i, INT_MIN, INT_MAX, NULL), readInt());
}

ZELKOR_INLINE std::vector<int> InStream::readIntegers(int size, int minv, int maxv, const std::string& variablesName,
                                        int indexBase) {
    ZELKOR_NUMBER_ARRAY("readIntegers", int, quickIntegerElements(result, size - i, minv, maxv, ZELKOR_BOUNDS_NAME), readInt(minv, maxv, variablesName));
}

ZELKOR_INLINE std::vector<int> InStream::readIntegers(int size, int indexBase) {
    ZELKOR_NUMBER_ARRAY("readIntegers", int, quickIntegerElements(result, size - i, INT_MIN, INT_MAX, NULL), readInt());
}

ZELKOR_INLINE std::vector<long long> InStream::readLongs(int size, long long minv, long long maxv,
                                           const std::string& variablesName, int indexBase) {
    ZELKOR_NUMBER_ARRAY("readLongs", long long, quickIntegerElements(result, size - i, minv, maxv, ZELKOR_BOUNDS_NAME), readLong(minv, maxv, variablesName));
}

ZELKOR_INLINE std::vector<long long> InStream::readLongs(int size, int indexBase) {
    ZELKOR_NUMBER_ARRAY("readLongs", long long, quickIntegerElements(result, size - i, LLONG_MIN, LLONG_MAX, NULL), readLong());
}

#undef ZELKOR_BOUNDS_NAME

ZELKOR_INLINE std::vector<unsigned long long> InStream::readUnsignedLongs(int size, unsigned long long minv,
                                                            unsigned long long maxv,
                                                            const std::string& variablesName, int indexBase) {
    ZELKOR_NUMBER_ARRAY("readUnsignedLongs", unsigned long long, 0, readUnsignedLong(minv, maxv, variablesName));
}

ZELKOR_INLINE std::vector<unsigned long long> InStream::readUnsignedLongs(int size, int indexBase) {
    ZELKOR_NUMBER_ARRAY("readUnsignedLongs", unsigned long long, 0, readUnsignedLong());
}

// ---------------------------------------------------------------- reals

ZELKOR_INLINE double InStream::readRealWord(const char* eofMessage) {
    readTokenInto(readBuffer, eofMessage);
    double value;
    if (zelkor_detail_reads::quickReal(readBuffer, value))
        return value;
    return stringToDouble(*this, readBuffer);
}

ZELKOR_INLINE double InStream::readReal() { return readRealWord(zelkor_detail_reads::DOUBLE_EOF); }

ZELKOR_INLINE double InStream::readDouble() { return readReal(); }

ZELKOR_INLINE double InStream::readReal(double minv, double maxv, const std::string& variableName) {
    return zelkor_detail_reads::checkRealRange(*this, "Double", readReal(), minv, maxv, variableName);
}

ZELKOR_INLINE double InStream::readReal(double minv, double maxv, const char* variableName) {
    return zelkor_detail_reads::checkRealRange(*this, "Double", readReal(), minv, maxv, zelkor_detail_reads::nameOf(variableName));
}

ZELKOR_INLINE double InStream::readDouble(double minv, double maxv, const std::string& variableName) {
    return readReal(minv, maxv, variableName);
}

ZELKOR_INLINE double InStream::readDouble(double minv, double maxv, const char* variableName) {
    return readReal(minv, maxv, variableName);
}

ZELKOR_INLINE double InStream::readStrictRealWord(int minAfterPointDigitCount, int maxAfterPointDigitCount) {
    readTokenInto(readBuffer, zelkor_detail_reads::STRICT_DOUBLE_EOF);
    double value;
    if (!zelkor_detail_reads::quickStrictReal(readBuffer, minAfterPointDigitCount, maxAfterPointDigitCount, value))
        value = stringToStrictDouble(*this, readBuffer, minAfterPointDigitCount, maxAfterPointDigitCount);
    return value;
}

ZELKOR_INLINE double InStream::readStrictReal(double minv, double maxv, int minAfterPointDigitCount, int maxAfterPointDigitCount,
                                const std::string& variableName) {
    return zelkor_detail_reads::checkRealRange(*this, "Strict double", readStrictRealWord(minAfterPointDigitCount, maxAfterPointDigitCount),
                          minv, maxv, variableName);
}

ZELKOR_INLINE double InStream::readStrictReal(double minv, double maxv, int minAfterPointDigitCount, int maxAfterPointDigitCount,
                                const char* variableName) {
    return zelkor_detail_reads::checkRealRange(*this, "Strict double", readStrictRealWord(minAfterPointDigitCount, maxAfterPointDigitCount),
                          minv, maxv, zelkor_detail_reads::nameOf(variableName));
}

ZELKOR_INLINE double InStream::readStrictDouble(double minv, double maxv, int minAfterPointDigitCount, int maxAfterPointDigitCount,
                                  const std::string& variableName) {
    return readStrictReal(minv, maxv, minAfterPointDigitCount, maxAfterPointDigitCount, variableName);
}

ZELKOR_INLINE double InStream::readStrictDouble(double minv, double maxv, int minAfterPointDigitCount, int maxAfterPointDigitCount,
                                  const char* variableName) {
    return readStrictReal(minv, maxv, minAfterPointDigitCount, maxAfterPointDigitCount, variableName);
}

ZELKOR_INLINE std::vector<double> InStream::readReals(int size, double minv, double maxv, const std::string& variablesName,
                                        int indexBase) {
    ZELKOR_NUMBER_ARRAY("readReals", double, 0, readReal(minv, maxv, variablesName));
}

ZELKOR_INLINE std::vector<double> InStream::readReals(int size, int indexBase) {
    ZELKOR_NUMBER_ARRAY("readReals", double, 0, readReal());
}

ZELKOR_INLINE std::vector<double> InStream::readDoubles(int size, double minv, double maxv, const std::string& variablesName,
                                          int indexBase) {
    ZELKOR_NUMBER_ARRAY("readDoubles", double, 0, readDouble(minv, maxv, variablesName));
}

ZELKOR_INLINE std::vector<double> InStream::readDoubles(int size, int indexBase) {
    ZELKOR_NUMBER_ARRAY("readDoubles", double, 0, readDouble());
}

ZELKOR_INLINE std::vector<double> InStream::readStrictReals(int size, double minv, double maxv, int minAfterPointDigitCount,
                                              int maxAfterPointDigitCount, const std::string& variablesName,
                                              int indexBase) {
    ZELKOR_NUMBER_ARRAY("readStrictReals", double, 0,
                        readStrictReal(minv, maxv, minAfterPointDigitCount, maxAfterPointDigitCount, variablesName));
}

ZELKOR_INLINE std::vector<double> InStream::readStrictDoubles(int size, double minv, double maxv, int minAfterPointDigitCount,
                                                int maxAfterPointDigitCount, const std::string& variablesName,
                                                int indexBase) {
    ZELKOR_NUMBER_ARRAY("readStrictDoubles", double, 0,
                        readStrictDouble(minv, maxv, minAfterPointDigitCount, maxAfterPointDigitCount,
                                         variablesName));
}

#undef ZELKOR_NUMBER_ARRAY
