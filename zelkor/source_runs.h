// The run interface of the three sources. Only the library's sources include this
// header: the standard-input source reads the C library's own FILE fields
// (zelkor/stdio_buffer.h), which no public header may show.
//
// A read written once over this interface takes bytes a run at a time (lookRun,
// takeRun) and falls back on one character operation wherever no run is at hand
// (characters pushed back, a refill due, the end, end marks). Every source type is a
// template argument, so no call is virtual but those of a source of another kind.
#ifndef ZELKOR_SOURCE_RUNS_H
#define ZELKOR_SOURCE_RUNS_H

#include "zelkor/sources.h"
#include <cstdint>
#include <cstring>
#include <string>

#include "zelkor/stdio_buffer.h"

// ---- the string source: a run is the rest of the text. Lines are not counted.

inline size_t StringInputStreamReader::lookRun(const unsigned char*& run) const {
    if (position >= content.length())
        return 0;
    run = reinterpret_cast<const unsigned char*>(content.data()) + position;
    return size_t(content.length() - position);
}

inline size_t StringInputStreamReader::peekRun(const unsigned char*& run) const { return lookRun(run); }
inline void StringInputStreamReader::takeRun(size_t count, int) { position += count; }
inline void StringInputStreamReader::lookedAt() {}
inline int StringInputStreamReader::takeChar() { return StringInputStreamReader::nextChar(); }
inline int StringInputStreamReader::lookChar() { return StringInputStreamReader::curChar(); }
inline void StringInputStreamReader::putBack(int c) { StringInputStreamReader::unreadChar(c); }
inline int StringInputStreamReader::lineNumber() const { return -1; }

// ---- the buffered source: a run is the rest of the block, while no slot of it can hold
// an end mark. A closed source has none (endMarkLimit), so that the character operation
// reports it. The position is then not negative: one compare of the same type finds
// the run empty, and the count returned is never 0 where a run is shown.

inline size_t BufferedFileInputStreamReader::lookRun(const unsigned char*& run) const {
    if (position < endMarkLimit || (unsigned long long)position >= filled)
        return 0;
    run = reinterpret_cast<const unsigned char*>(buffer) + position;
    return size_t(filled - (unsigned long long)position);
}

inline size_t BufferedFileInputStreamReader::peekRun(const unsigned char*& run) const { return lookRun(run); }

inline void BufferedFileInputStreamReader::takeRun(size_t count, int lineEnds) {
    position += int(count);
    line += lineEnds;
}
inline void BufferedFileInputStreamReader::lookedAt() {}
inline size_t BufferedFileInputStreamReader::quickRun(const unsigned char*& run) const { return lookRun(run); }
inline void BufferedFileInputStreamReader::quickTake(size_t count, int lineEnds) { takeRun(count, lineEnds); }

inline int BufferedFileInputStreamReader::takeChar() { return BufferedFileInputStreamReader::nextChar(); }
inline int BufferedFileInputStreamReader::lookChar() { return BufferedFileInputStreamReader::curChar(); }
inline void BufferedFileInputStreamReader::putBack(int c) { BufferedFileInputStreamReader::unreadChar(c); }
inline int BufferedFileInputStreamReader::lineNumber() const { return line; }

// ---- the standard-input source: a run is what standard I/O holds for the next getc calls.

// Nonzero where two pointers differ, without a branch.
__attribute__((always_inline)) inline uintptr_t differs(const char* a, const char* b) {
    return reinterpret_cast<uintptr_t>(a) ^ reinterpret_cast<uintptr_t>(b);
}

// Whether standard I/O's buffer is still as the take that set mirrorKey left it: one
// test of the four fields, since which of them changed does not matter.
__attribute__((always_inline)) inline bool FileInputStreamReader::mirrorKeyHolds() const {
    return (differs(zelkor_stdio::readPtr(file), mirrorKey) | differs(zelkor_stdio::readBase(file), mirrorBase) |
            differs(zelkor_stdio::readEnd(file), mirrorEnd) | differs(zelkor_stdio::saveBase(file), mirrorSave)) == 0;
}

__attribute__((always_inline)) inline size_t FileInputStreamReader::lookRun(const unsigned char*& run) const {
    if (!zelkor_stdio::SHOWS_BUFFER)
        return 0;
    if (mirrorKey != NULL) {
        // The validator's usual case: the log mirrors the file, nothing is pushed back,
        // and no other reader took bytes since the last take (mirrorUntouched).
        if (mirrorKeyHolds()) {
            if (zelkor_stdio::atEnd(file))
                return 0;
            return zelkor_stdio::held(file, run);
        }
        // Another reader: the take that follows goes the long way.
        mirrorKey = NULL;
    }
    if (!pushback.empty() || file == NULL || zelkor_stdio::atEnd(file))
        return 0;
    return zelkor_stdio::held(file, run);
}

__attribute__((always_inline)) inline size_t FileInputStreamReader::quickRun(const unsigned char*& run) const {
    if (!zelkor_stdio::SHOWS_BUFFER)
        return 0;
    if (mirrorKey != NULL) {
        if (!mirrorKeyHolds())
            return 0;
    } else if ((logging && (mirrorState != MIRROR_OFF || !readChars.roomFor(QUICK_TAKE_LIMIT))) ||
               !pushback.empty() || file == NULL) {
        return 0;
    }
    if (zelkor_stdio::atEnd(file))
        return 0;
    return zelkor_stdio::held(file, run);
}

// After a quickRun that showed bytes: the same as takeRun in those states.
__attribute__((always_inline)) inline void FileInputStreamReader::quickTake(size_t count, int lineEnds) {
    line += lineEnds;
    if (mirrorKey != NULL) {
        const char* next = mirrorKey + count;
        readChars.pushMirroredBytes(count);
        zelkor_stdio::skip(file, count);
        mirrorPtr = next;
        mirrorKey = next;
        return;
    }
    if (logging)
        readChars.pushBytesInPlace(reinterpret_cast<const unsigned char*>(zelkor_stdio::readPtr(file)), count);
    zelkor_stdio::skip(file, count);
    touched = true;
}

// Looking without taking needs none of the checks of a take.
__attribute__((always_inline)) inline size_t FileInputStreamReader::peekRun(const unsigned char*& run) const {
    if (!zelkor_stdio::SHOWS_BUFFER || !pushback.empty() || file == NULL || zelkor_stdio::atEnd(file))
        return 0;
    return zelkor_stdio::held(file, run);
}

// The same as count getc calls, with the same log entries and line count. The fields
// are read before anything is stored: a store of a byte may alias them all.
__attribute__((always_inline)) inline void FileInputStreamReader::takeRun(size_t count, int lineEnds) {
    if (!zelkor_stdio::SHOWS_BUFFER || count == 0)
        return;
    const char* at = zelkor_stdio::readPtr(file);
    if (at == mirrorKey) {
        // As lookRun found it (the bytes held make the pointer non-null).
        const char* next = at + count;
        readChars.pushMirroredBytes(count);
        zelkor_stdio::skip(file, count);
        mirrorPtr = next;
        mirrorKey = next;
        line += lineEnds;
        return;
    }
    if (logging) {
        if (mirrorState != MIRROR_ON || !mirrorUntouched()) {
            // The mirror starts with the first take, or another reader took bytes.
            if (mirrorState != MIRROR_OFF)
                resyncMirror();
            if (mirrorState != MIRROR_ON) {
                readChars.pushBytes(reinterpret_cast<const unsigned char*>(zelkor_stdio::readPtr(file)), count);
                zelkor_stdio::skip(file, count);
                line += lineEnds;
                touched = true;
                return;
            }
        }
        // The file holds the bytes, the log counts them.
        const char* next = zelkor_stdio::readPtr(file) + count;
        readChars.pushMirroredBytes(count);
        zelkor_stdio::skip(file, count);
        if (mirrorBase == NULL)
            noteFill();
        mirrorPtr = next;
        // A run is taken only while nothing is pushed back.
        mirrorKey = next;
        line += lineEnds;
        touched = true;
        return;
    }
    zelkor_stdio::skip(file, count);
    line += lineEnds;
    touched = true;
}

// Looking at the byte at hand is taking it and pushing it back: the source counts as read from.
inline void FileInputStreamReader::lookedAt() { touched = true; }

inline int FileInputStreamReader::takeChar() {
    if (!pushback.empty())
        return postprocessGetc(getc(file));
    if (file == NULL || zelkor_stdio::atEnd(file))
        return EOF_MARK;
    touched = true;
    int c = takeFromFile();
    if (c == LF)
        line++;
    return c == -1 ? EOF_MARK : c;
}

inline int FileInputStreamReader::lookChar() { return FileInputStreamReader::curChar(); }
inline void FileInputStreamReader::putBack(int c) { FileInputStreamReader::unreadChar(c); }
inline int FileInputStreamReader::lineNumber() const { return line; }

inline int FileInputStreamReader::takeFromFile() {
    int c;
    if (mirrorState != MIRROR_OFF) {
        c = takeFromFileMirrored();
    } else {
        c = zelkor_stdio::take(file);
        if (logging)
            readChars.push(c);
    }
    if (c == -1 && std::ferror(file))
        failRead();
    return c;
}

__attribute__((always_inline)) inline bool FileInputStreamReader::mirrorUntouched() const {
    return zelkor_stdio::readPtr(file) == mirrorPtr && zelkor_stdio::readBase(file) == mirrorBase &&
           zelkor_stdio::readEnd(file) == mirrorEnd && zelkor_stdio::saveBase(file) == mirrorSave;
}

__attribute__((always_inline)) inline void FileInputStreamReader::leaveMirror() {
    if (mirrorBase == NULL)
        noteFill();
    mirrorPtr = zelkor_stdio::readPtr(file);
    mirrorKey = pushback.empty() ? mirrorPtr : NULL;
}

// ---- a source of any other kind: every character through the virtual interface.

struct VirtualSource {
    InputStreamReader* r;
    static constexpr bool FF_IS_END = false;  // no runs: never asked
    size_t lookRun(const unsigned char*&) const { return 0; }
    size_t peekRun(const unsigned char*&) const { return 0; }
    void takeRun(size_t, int) {}
    void lookedAt() {}
    int takeChar() { return r->nextChar(); }
    int lookChar() { return r->curChar(); }
    void putBack(int c) { r->unreadChar(c); }
    int lineNumber() const { return r->getLine(); }
};

// ---- bytes of a run

// Space, tab, LF or CR, by one test of a bit mask.
__attribute__((always_inline)) inline bool isRunBlank(unsigned char c) {
    return c <= ' ' && ((1ULL << c) & ((1ULL << ' ') | (1ULL << '\n') | (1ULL << '\r') | (1ULL << '\t'))) != 0;
}

// A byte that continues a token: no blank, and not a 0xFF that reads as the end.
template <class Source>
inline bool isTokenByte(unsigned char c) {
    return c > ' ' ? !(Source::FF_IS_END && c == 0xFF) : !isRunBlank(c);
}

// The end of the token bytes of run[from, n): eight bytes at a time while none of them
// can end a token (a blank is at most ' ', and 0xFF ends a token where it is the end of
// input), then a byte at a time from the first byte that may.
template <class Source>
__attribute__((always_inline)) inline size_t tokenEnd(const unsigned char* run, size_t from, size_t n) {
    size_t j = from;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const unsigned long long ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    while (n - j >= 8) {
        unsigned long long x;
        std::memcpy(&x, run + j, 8);
        // The lowest byte flagged is the first byte at most ' ' (or 0xFF); bytes above
        // it may be flagged wrongly, and are looked at one at a time.
        unsigned long long low = (x - 0x2121212121212121ULL) & ~x & highs;
        if (Source::FF_IS_END)
            low |= (~x - ones) & x & highs;
        if (low != 0) {
            j += size_t(__builtin_ctzll(low) >> 3);
            break;
        }
        j += 8;
    }
#endif
    while (j < n && isTokenByte<Source>(run[j]))
        j++;
    return j;
}

// The count of leading blanks of run[0, n), and of the LF among them. Between the
// numbers of a line there is one blank, and often none before a word at all: those
// are decided inline, a longer run of blanks out of line.
__attribute__((noinline)) inline size_t blankRunRest(const unsigned char* run, size_t n, int& lineEnds) {
    size_t k = 0;
    while (k < n && isRunBlank(run[k])) {
        lineEnds += run[k] == '\n';
        k++;
    }
    return k;
}

__attribute__((always_inline)) inline size_t blankRun(const unsigned char* run, size_t n, int& lineEnds) {
    if (n == 0 || !isRunBlank(run[0]))
        return 0;
    lineEnds += run[0] == '\n';
    if (n == 1 || !isRunBlank(run[1]))
        return 1;
    return 1 + blankRunRest(run + 1, n - 1, lineEnds);
}

// Copies a short word without a call: overlapping moves of eight or four bytes.
__attribute__((always_inline)) inline void copyShort(char* to, const unsigned char* from, size_t n) {
    if (n >= 8) {
        // Words of up to 16 bytes, the numbers, do not enter the loop.
        std::memcpy(to, from, 8);
        if (n > 16)
            for (size_t i = 8; i + 8 < n; i += 8)
                std::memcpy(to + i, from + i, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        // One, two or three bytes: the first, the middle and the last cover them.
        to[0] = char(from[0]);
        to[n / 2] = char(from[n / 2]);
        to[n - 1] = char(from[n - 1]);
    }
}

// The count of leading bytes of run[0, n) that may stand in a line: neither LF nor CR,
// nor a 0xFF that reads as the end (ffIsEnd). Eight bytes are tested at once: a byte
// equal to a sought value becomes zero after the exclusive or, and the lowest byte that
// the zero-byte test flags is always a true zero (a borrow only flags bytes above one).
__attribute__((always_inline)) inline size_t lineRunLength(const unsigned char* run, size_t n, bool ffIsEnd) {
    size_t k = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const unsigned long long ones = 0x0101010101010101ULL;
    for (; k + 8 <= n; k += 8) {
        unsigned long long x;
        std::memcpy(&x, run + k, 8);
        unsigned long long lf = x ^ (ones * '\n'), cr = x ^ (ones * '\r');
        unsigned long long found = ((lf - ones) & ~lf) | ((cr - ones) & ~cr);
        if (ffIsEnd)
            found |= (~x - ones) & x;
        found &= ones * 0x80;
        if (found != 0)
            return k + size_t(__builtin_ctzll(found)) / 8;
    }
#endif
    while (k < n && run[k] != '\n' && run[k] != '\r' && !(ffIsEnd && run[k] == 0xFF))
        k++;
    return k;
}

// Sets word to the length bytes at from. A short word (a number, a short line) is
// copied in place after the string is shortened or lengthened by the steps that cost
// least: the room is there after the first words, and the words of one read differ in
// length by a few bytes. A call costs more than such a copy.
__attribute__((always_inline)) inline void setWord(std::string& word, const unsigned char* from, size_t length) {
    if (length > 32) {
        word.assign(reinterpret_cast<const char*>(from), length);
        return;
    }
    if (word.size() > length)
        word.erase(length);
    while (word.size() < length)
        word.push_back('0');
    copyShort(&word[0], from, length);
}

#endif
