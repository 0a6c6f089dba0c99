// Words, tokens and lines of InStream, and their pattern-checked forms: each read is
// written once, over the sources' run interface.
#include <climits>
#include <string>
#include <vector>

#include "zelkor/patterns.h"
#include "zelkor/stream_runs.h"
#include "zelkor/streams.h"

namespace zelkor_detail_text_reads {

ZELKOR_INLINE const int NO_ELEMENT = INT_MAX;

// The index of the next element. An array numbered up to the largest int goes on from
// the smallest one, as the int wraps, instead of overflowing.
inline int nextElementIndex(int index) { return index == INT_MAX ? INT_MIN : index + 1; }
ZELKOR_INLINE const char* const DQ = "\"";

}  // namespace

// ---------------------------------------------------------------- lines

ZELKOR_INLINE void InStream::readStringTo(std::string& result) {
    if (reader == NULL)
        quit(_pe, "Expected line");
    // A line that ends at a LF at hand in a run ends here as the line end read would end
    // it (eoln, or readEoln where strict): the LF taken, the line number of the line.
    if (onSource([&](auto& source) __attribute__((always_inline)) {
            if (!readLineFrom(source, result))
                return false;
            if (strict)
                lastReadLine = source.lineNumber();
            source.takeRun(1, 1);
            return true;
        }))
        return;
    if (strict)
        readEoln();
    else
        eoln();
}

// The line read: runs of ordinary characters are taken at once, everything else (line
// ends, a CR, the end, a refill) by one step of the character read. True where the
// line ends at a LF at hand in a run, which is left where it is.
template <class Source>
bool InStream::readLineFrom(Source& source, std::string& result) {
    // Until the first character, result keeps what it held: the first run then takes
    // its place in one step, with no emptying and regrowing of the string.
    bool fresh = true;
    for (;;) {
        const unsigned char* run = NULL;
        size_t n = source.lookRun(run);
        if (n > 0) {
            size_t k = lineRunLength(run, n, Source::FF_IS_END);
            if (k > 0) {
                // A run of ordinary characters holds no line end: one line number for all.
                lastReadLine = source.lineNumber();
                bool lineEnd = k < n && run[k] == '\n';
                if (fresh)
                    setWord(result, run, k);
                else
                    result.append(reinterpret_cast<const char*>(run), k);
                fresh = false;
                source.takeRun(k, 0);
                if (lineEnd)
                    return true;
                continue;
            }
            // The line ends at this LF: looking at it, as the character read does,
            // would take it and push it back, which ends in the same state.
            if (run[0] == '\n') {
                if (fresh)
                    result.clear();
                return true;
            }
        }
        // A character at a time from here: whatever it is, the line so far is what
        // result holds.
        if (fresh) {
            result.clear();
            fresh = false;
        }
        int c = source.lookChar();
        if (c == LF || c == EOF_MARK)
            return false;
        if (c == CR) {
            source.takeChar();
            if (source.lookChar() == LF) {
                source.putBack(CR);
                return false;
            }
            lastReadLine = source.lineNumber();
            result += char(CR);
        } else {
            lastReadLine = source.lineNumber();
            result += char(source.takeChar());
        }
    }
}

ZELKOR_INLINE void InStream::readLineInto(std::string& result) {
    onSource([&](auto& source) { readLineFrom(source, result); });
}

ZELKOR_INLINE std::string InStream::readString() {
    readStringTo(readBuffer);
    return readBuffer;
}

ZELKOR_INLINE void InStream::readLineTo(std::string& result) { readStringTo(result); }

ZELKOR_INLINE std::string InStream::readLine() { return readString(); }


// ---------------------------------------------------------------- words and tokens
//
// The reads below are the library's hot path. They keep the exact effect of the
// character operations they are defined by (what is consumed, pushed back, logged and
// counted as lines) but take the bytes a run at a time through the run interface, with
// no virtual call but for a source of another kind.


ZELKOR_INLINE void InStream::tokenTooLong(const std::string& token) {
    // The limit is printed in full: cut to 32 bits a limit set above 2^31 would print
    // wrong. For every limit below that the text is the same.
    quitf(_pe, "Length of token exceeds %llu, token is '%s...'", maxTokenLength, __zelkor_part(token).c_str());
}

// The first character of a token: NOT_TAKEN where it is still at the head of a run
// (the blanks before it taken, on a non-strict stream), otherwise the character taken.
namespace zelkor_detail_text_reads {
ZELKOR_INLINE const int NOT_TAKEN = -2;
}  // namespace zelkor_detail_text_reads

template <class Source>
int InStream::tokenStart(Source& source, const char* eofMessage) {
    const unsigned char* run = NULL;
    if (strict) {
        lastReadLine = source.lineNumber();
        size_t n = source.lookRun(run);
        return n > 0 && isTokenByte<Source>(run[0]) ? zelkor_detail_text_reads::NOT_TAKEN : source.takeChar();
    }
    // Skipping by taking characters is the same as looking and skipping: the first
    // character that is not a blank is taken next anyway, and it is no line end.
    int c;
    for (;;) {
        size_t n = source.lookRun(run);
        if (n > 0) {
            int lineEnds = 0;
            size_t k = blankRun(run, n, lineEnds);
            source.takeRun(k, lineEnds);
            if (k < n) {
                // A byte that reads as the end is no token's first: taken as the end,
                // as the character read takes it.
                c = Source::FF_IS_END && run[k] == 0xFF ? source.takeChar() : zelkor_detail_text_reads::NOT_TAKEN;
                break;
            }
            continue;
        }
        c = source.takeChar();
        if (!isBlanks(c))
            break;
    }
    if (c == EOF_MARK && eofMessage != NULL)
        quit(_unexpected_eof, eofMessage);
    lastReadLine = source.lineNumber();
    return c;
}

// The token read, taking a run at a time what the character read takes one character
// at a time. The byte that ends a token is left where it is: taking it and pushing it
// back, as the character read does, ends in the same state. Wherever no run is at hand
// one character is taken as the character read takes it.
template <class Source>
void InStream::readTokenFrom(Source& source, std::string& result, const char* eofMessage) {
    int c = tokenStart(source, eofMessage);
    if (c == EOF_MARK)
        quit(_unexpected_eof, "Unexpected end of file - token expected");
    if (isBlanks(c))
        quit(_pe, "Unexpected white-space - token expected");
    result.clear();
    if (c != zelkor_detail_text_reads::NOT_TAKEN) {
        result += char(c);
        if (result.size() > maxTokenLength)
            tokenTooLong(result);
    }
    tokenRest(source, result);
}

// The rest of a token, after its first character.
template <class Source>
void InStream::tokenRest(Source& source, std::string& result) {
    for (;;) {
        const unsigned char* run = NULL;
        size_t n = source.lookRun(run);
        if (n > 0) {
            size_t k = tokenEnd<Source>(run, 0, n);
            if (k > maxTokenLength - result.size()) {
                size_t keep = size_t(maxTokenLength - result.size()) + 1;
                result.append(reinterpret_cast<const char*>(run), keep);
                source.takeRun(keep, 0);
                tokenTooLong(result);
            }
            result.append(reinterpret_cast<const char*>(run), k);
            source.takeRun(k, 0);
            if (k < n)
                return;
        }
        int c = source.takeChar();
        if (c == EOF_MARK || isBlanks(c)) {
            source.putBack(c);
            return;
        }
        result += char(c);
        if (result.size() > maxTokenLength)
            tokenTooLong(result);
    }
}

// A token that lies whole in the run at hand, into result: what the token read would
// do, in one pass. Otherwise false, with at most blanks taken (which the token read
// would skip first anyway), and the token read does it.
template <class Source>
bool InStream::wordFromRun(Source& source, std::string& result) {
    const unsigned char* run = NULL;
    size_t n = source.lookRun(run);
    if (n == 0)
        return false;
    int lineEnds = 0;
    size_t i = strict ? 0 : blankRun(run, n, lineEnds);
    size_t j = tokenEnd<Source>(run, i, n);
    if (j == i || j == n || j - i > maxTokenLength) {
        source.takeRun(i, lineEnds);
        return false;
    }
    source.takeRun(j, lineEnds);
    lastReadLine = source.lineNumber();
    setWord(result, run + i, j - i);
    return true;
}

// A stream without a source reads as an empty input here too: the end of input where
// the token should start.
ZELKOR_INLINE void InStream::readTokenInto(std::string& result, const char* eofMessage) {
    if (reader == NULL) {
        if (!strict && eofMessage != NULL)
            quit(_unexpected_eof, eofMessage);
        lastReadLine = -1;
        quit(_unexpected_eof, "Unexpected end of file - token expected");
    }
    onSource([&](auto& source) __attribute__((always_inline)) {
        if (!wordFromRun(source, result))
            readTokenFrom(source, result, eofMessage);
    });
}

ZELKOR_INLINE void InStream::readWordTo(std::string& result) { readTokenInto(result, NULL); }

ZELKOR_INLINE std::string InStream::readWord() {
    readTokenInto(readBuffer, NULL);
    return readBuffer;
}

ZELKOR_INLINE void InStream::readTokenTo(std::string& result) { readTokenInto(result, NULL); }

ZELKOR_INLINE std::string InStream::readToken() { return readWord(); }

ZELKOR_INLINE void InStream::checkTokenPattern(const std::string& token, const pattern& p, const std::string& variableName,
                                 bool elementForms) {
    if (p.matches(token))
        return;
    std::string t = __zelkor_part(token);
    std::string tail = std::string("doesn't correspond to pattern ") + zelkor_detail_text_reads::DQ + p.src() + zelkor_detail_text_reads::DQ;
    if (!elementForms || elementIndex == zelkor_detail_text_reads::NO_ELEMENT) {
        if (variableName.empty())
            quits(_wa, "Token " + (zelkor_detail_text_reads::DQ + t + zelkor_detail_text_reads::DQ) + " " + tail);
        quits(_wa, "Token parameter [name=" + variableName + "] equals to " + zelkor_detail_text_reads::DQ + t + zelkor_detail_text_reads::DQ + ", " + tail);
    }
    std::string index = std::to_string(elementIndex);
    if (variableName.empty())
        quits(_wa, "Token element [index=" + index + "] equals to " + zelkor_detail_text_reads::DQ + t + zelkor_detail_text_reads::DQ + " " + tail);
    quits(_wa, "Token element " + variableName + "[" + index + "] equals to " + zelkor_detail_text_reads::DQ + t + zelkor_detail_text_reads::DQ + ", " + tail);
}

ZELKOR_INLINE std::string InStream::readWord(const pattern& p, const std::string& variableName) {
    readTokenInto(readBuffer, NULL);
    checkTokenPattern(readBuffer, p, variableName, true);
    return readBuffer;
}

ZELKOR_INLINE std::string InStream::readWord(const std::string& ptrn, const std::string& variableName) {
    pattern p(ptrn);
    return readWord(p, variableName);
}

ZELKOR_INLINE std::string InStream::readToken(const pattern& p, const std::string& variableName) {
    return readWord(p, variableName);
}

ZELKOR_INLINE std::string InStream::readToken(const std::string& ptrn, const std::string& variableName) {
    return readWord(ptrn, variableName);
}

ZELKOR_INLINE void InStream::readWordTo(std::string& result, const pattern& p, const std::string& variableName) {
    readTokenInto(result, NULL);
    checkTokenPattern(result, p, variableName, false);
}

ZELKOR_INLINE void InStream::readWordTo(std::string& result, const std::string& ptrn, const std::string& variableName) {
    pattern p(ptrn);
    readWordTo(result, p, variableName);
}

ZELKOR_INLINE void InStream::readTokenTo(std::string& result, const pattern& p, const std::string& variableName) {
    readWordTo(result, p, variableName);
}

ZELKOR_INLINE void InStream::readTokenTo(std::string& result, const std::string& ptrn, const std::string& variableName) {
    readWordTo(result, ptrn, variableName);
}

namespace zelkor_detail_text_reads {

// A claimed size comes from the input being checked more often than not: the list
// grows as elements arrive, so a short input fails at its end with the read's own
// message instead of first making millions of empty strings.
ZELKOR_INLINE const size_t STRING_LIST_RESERVE = 4096;

}  // namespace

// Every list of strings is read the same way: `size` elements, each taken by readOne
// while elementIndex numbers it for the messages (from indexBase); on a strict stream
// the words and tokens of a list stand on one line, a single space apart.
template <class ReadOne>
std::vector<std::string> readStringList(InStream& in, const char* operation, int size, int indexBase,
                                        bool spaced, ReadOne readOne) {
    // Through the stream's own quit, as every other fault of a read: its message limit holds.
    if (size < 0)
        in.quits(_fail, std::string(operation) + ": size should be non-negative.");
    if (size > 100000000)
        in.quits(_fail, std::string(operation) + ": size should be at most 100000000.");
    std::vector<std::string> result;
    result.reserve(std::min(size_t(size), zelkor_detail_text_reads::STRING_LIST_RESERVE));
    in.elementIndex = indexBase;
    for (int i = 0; i < size; i++) {
        result.push_back(readOne());
        in.elementIndex = zelkor_detail_text_reads::nextElementIndex(in.elementIndex);
        if (spaced && in.strict && i + 1 < size)
            in.readSpace();
    }
    in.elementIndex = zelkor_detail_text_reads::NO_ELEMENT;
    return result;
}

ZELKOR_INLINE std::vector<std::string> InStream::readWords(int size, const pattern& p, const std::string& variablesName,
                                             int indexBase) {
    return readStringList(*this, "readWords", size, indexBase, true, [&] { return readWord(p, variablesName); });
}

ZELKOR_INLINE std::vector<std::string> InStream::readWords(int size, const std::string& ptrn, const std::string& variablesName,
                                             int indexBase) {
    pattern p(ptrn);
    return readWords(size, p, variablesName, indexBase);
}

ZELKOR_INLINE std::vector<std::string> InStream::readWords(int size, int indexBase) {
    return readStringList(*this, "readWords", size, indexBase, true, [&] { return readWord(); });
}

ZELKOR_INLINE std::vector<std::string> InStream::readTokens(int size, const pattern& p, const std::string& variablesName,
                                              int indexBase) {
    return readStringList(*this, "readTokens", size, indexBase, true, [&] { return readToken(p, variablesName); });
}

ZELKOR_INLINE std::vector<std::string> InStream::readTokens(int size, const std::string& ptrn, const std::string& variablesName,
                                              int indexBase) {
    pattern p(ptrn);
    return readTokens(size, p, variablesName, indexBase);
}

ZELKOR_INLINE std::vector<std::string> InStream::readTokens(int size, int indexBase) {
    return readStringList(*this, "readTokens", size, indexBase, true, [&] { return readToken(); });
}

// ---------------------------------------------------------------- checked lines

ZELKOR_INLINE void InStream::checkLinePattern(const std::string& line, const pattern& p, const std::string& variableName) {
    if (p.matches(line))
        return;
    std::string t = __zelkor_part(line);
    std::string tail = std::string("doesn't correspond to pattern ") + zelkor_detail_text_reads::DQ + p.src() + zelkor_detail_text_reads::DQ;
    if (elementIndex == zelkor_detail_text_reads::NO_ELEMENT) {
        if (variableName.empty())
            quits(_wa, "Line " + (zelkor_detail_text_reads::DQ + t + zelkor_detail_text_reads::DQ) + " " + tail);
        quits(_wa, "Line [name=" + variableName + "] equals to " + zelkor_detail_text_reads::DQ + t + zelkor_detail_text_reads::DQ + ", " + tail);
    }
    std::string index = std::to_string(elementIndex);
    if (variableName.empty())
        quits(_wa, "Line element [index=" + index + "] equals to " + zelkor_detail_text_reads::DQ + t + zelkor_detail_text_reads::DQ + " " + tail);
    quits(_wa, "Line element " + variableName + "[" + index + "] equals to " + zelkor_detail_text_reads::DQ + t + zelkor_detail_text_reads::DQ + ", " + tail);
}

ZELKOR_INLINE void InStream::readStringTo(std::string& result, const pattern& p, const std::string& variableName) {
    readStringTo(result);
    checkLinePattern(result, p, variableName);
}

ZELKOR_INLINE void InStream::readStringTo(std::string& result, const std::string& ptrn, const std::string& variableName) {
    pattern p(ptrn);
    readStringTo(result, p, variableName);
}

ZELKOR_INLINE std::string InStream::readString(const pattern& p, const std::string& variableName) {
    readStringTo(readBuffer, p, variableName);
    return readBuffer;
}

ZELKOR_INLINE std::string InStream::readString(const std::string& ptrn, const std::string& variableName) {
    readStringTo(readBuffer, ptrn, variableName);
    return readBuffer;
}

ZELKOR_INLINE void InStream::readLineTo(std::string& result, const pattern& p, const std::string& variableName) {
    readStringTo(result, p, variableName);
}

ZELKOR_INLINE void InStream::readLineTo(std::string& result, const std::string& ptrn, const std::string& variableName) {
    readStringTo(result, ptrn, variableName);
}

ZELKOR_INLINE std::string InStream::readLine(const pattern& p, const std::string& variableName) {
    return readString(p, variableName);
}

ZELKOR_INLINE std::string InStream::readLine(const std::string& ptrn, const std::string& variableName) {
    return readString(ptrn, variableName);
}

ZELKOR_INLINE std::vector<std::string> InStream::readStrings(int size, int indexBase) {
    return readStringList(*this, "readStrings", size, indexBase, false, [&] { return readString(); });
}

ZELKOR_INLINE std::vector<std::string> InStream::readStrings(int size, const pattern& p, const std::string& variablesName,
                                               int indexBase) {
    return readStringList(*this, "readStrings", size, indexBase, false,
                          [&] { return readString(p, variablesName); });
}

ZELKOR_INLINE std::vector<std::string> InStream::readStrings(int size, const std::string& ptrn, const std::string& variablesName,
                                               int indexBase) {
    pattern p(ptrn);
    return readStrings(size, p, variablesName, indexBase);
}

ZELKOR_INLINE std::vector<std::string> InStream::readLines(int size, int indexBase) {
    return readStringList(*this, "readLines", size, indexBase, false, [&] { return readString(); });
}

ZELKOR_INLINE std::vector<std::string> InStream::readLines(int size, const pattern& p, const std::string& variablesName,
                                             int indexBase) {
    return readStringList(*this, "readLines", size, indexBase, false, [&] { return readString(p, variablesName); });
}

ZELKOR_INLINE std::vector<std::string> InStream::readLines(int size, const std::string& ptrn, const std::string& variablesName,
                                             int indexBase) {
    pattern p(ptrn);
    return readLines(size, p, variablesName, indexBase);
}
