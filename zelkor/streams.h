// Checked input streams and their character sources.
#ifndef ZELKOR_STREAMS_H
#define ZELKOR_STREAMS_H

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "zelkor/base.h"
#include "zelkor/sources.h"
#include "zelkor/verdicts.h"

class pattern;

#define ZELKOR_MEMBER_PRINTF(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex + 1, firstArg + 1)))

// The checked input stream.
struct InStream {
    InputStreamReader* reader;
    int lastReadLine;
    std::string name;
    TMode mode;
    bool isOpen;
    bool onStandardHandle;
    bool strict;
    std::string readBuffer;
    int elementIndex;
    unsigned long long maxFileSize;
    unsigned long long maxTokenLength;
    unsigned long long maxMessageLength;

    InStream();
    InStream(const InStream& base, std::string content);
    ~InStream();
    InStream(const InStream&) = delete;
    InStream& operator=(const InStream&) = delete;

    void init(std::string fileName, TMode mode);
    void init(FILE* file, TMode mode);
    void reset(FILE* file = NULL);
    void close();
    void skipBom();

    // characters
    char curChar();
    char nextChar();
    char readChar();
    char readChar(char c);
    void readSpace();
    void unreadChar(char c);
    void skipChar();
    void skipBlanks();

    // line and end tests
    bool eof();
    bool seekEof();
    bool eoln();
    void readEoln();
    void readEof();
    bool seekEoln();
    void nextLine();

    // whole lines
    void readStringTo(std::string& result);
    std::string readString();
    void readLineTo(std::string& result);
    std::string readLine();

    // validator test cases
    void setTestCase(int testCase);
    std::vector<int> getReadChars();
    // The current source's read-character log without copying it: nullptr unless the
    // source is the unbuffered one with its log kept (inf on a standard handle in
    // validator mode). Valid until the stream is closed or reset.
    const ReadCharsLog* readCharsLog() const;

    // the quit procedure and its front-ends; none of them returns. The procedure runs
    // once, at the end: it is cold, and GCC compiles it without optimisation (see
    // ZELKOR_RARE_CODE_BEGIN).
    [[noreturn]] [[gnu::cold]] void quit(TResult result, const char* msg);
    [[noreturn]] void quits(TResult result, std::string msg);
    [[noreturn]] void quitf(TResult result, const char* fmt, ...) ZELKOR_MEMBER_PRINTF(2, 3);

    // conditional quit and checks (return when the condition allows)
    void quitif(bool cond, TResult result, const char* fmt, ...) ZELKOR_MEMBER_PRINTF(3, 4);
    void __zelkor_ensure(bool cond, const std::string& msg);
    void ensuref(bool cond, const char* fmt, ...) ZELKOR_MEMBER_PRINTF(2, 3);

    // Reads of words, tokens, checked lines and numbers are declared below this line.
    //
    // A name, where a read takes one, serves the messages (and, for numbers in strict
    // mode, the validator's bounds records); it is empty when not given. Array reads
    // number their elements from indexBase in messages, 1 when not given.

    // ---- words and tokens: a maximal run of characters that are neither blanks nor the end
    void readWordTo(std::string& result);
    std::string readWord();
    void readTokenTo(std::string& result);
    std::string readToken();
    std::string readWord(const pattern& p, const std::string& variableName = "");
    std::string readWord(const std::string& ptrn, const std::string& variableName = "");
    std::string readToken(const pattern& p, const std::string& variableName = "");
    std::string readToken(const std::string& ptrn, const std::string& variableName = "");
    void readWordTo(std::string& result, const pattern& p, const std::string& variableName = "");
    void readWordTo(std::string& result, const std::string& ptrn, const std::string& variableName = "");
    void readTokenTo(std::string& result, const pattern& p, const std::string& variableName = "");
    void readTokenTo(std::string& result, const std::string& ptrn, const std::string& variableName = "");
    std::vector<std::string> readWords(int size, const pattern& p, const std::string& variablesName = "",
                                       int indexBase = 1);
    std::vector<std::string> readWords(int size, const std::string& ptrn, const std::string& variablesName = "",
                                       int indexBase = 1);
    std::vector<std::string> readWords(int size, int indexBase = 1);
    std::vector<std::string> readTokens(int size, const pattern& p, const std::string& variablesName = "",
                                        int indexBase = 1);
    std::vector<std::string> readTokens(int size, const std::string& ptrn, const std::string& variablesName = "",
                                        int indexBase = 1);
    std::vector<std::string> readTokens(int size, int indexBase = 1);

    // ---- lines checked against a pattern
    void readStringTo(std::string& result, const pattern& p, const std::string& variableName = "");
    void readStringTo(std::string& result, const std::string& ptrn, const std::string& variableName = "");
    std::string readString(const pattern& p, const std::string& variableName = "");
    std::string readString(const std::string& ptrn, const std::string& variableName = "");
    void readLineTo(std::string& result, const pattern& p, const std::string& variableName = "");
    void readLineTo(std::string& result, const std::string& ptrn, const std::string& variableName = "");
    std::string readLine(const pattern& p, const std::string& variableName = "");
    std::string readLine(const std::string& ptrn, const std::string& variableName = "");
    std::vector<std::string> readStrings(int size, int indexBase = 1);
    std::vector<std::string> readStrings(int size, const pattern& p, const std::string& variablesName = "",
                                         int indexBase = 1);
    std::vector<std::string> readStrings(int size, const std::string& ptrn, const std::string& variablesName = "",
                                         int indexBase = 1);
    std::vector<std::string> readLines(int size, int indexBase = 1);
    std::vector<std::string> readLines(int size, const pattern& p, const std::string& variablesName = "",
                                       int indexBase = 1);
    std::vector<std::string> readLines(int size, const std::string& ptrn, const std::string& variablesName = "",
                                       int indexBase = 1);

    // ---- integers
    int readInteger();
    int readInt();
    long long readLong();
    unsigned long long readUnsignedLong();
    // A named read takes the name as a string or as a pointer to characters: a read named
    // by a literal (readInt(1, n, "n")) then builds no string each time, and a read with
    // no name is the pointer form with "". The two forms are one name: the same bounds
    // records and messages. A null pointer is no name.
    int readInteger(int minv, int maxv, const std::string& variableName);
    int readInteger(int minv, int maxv, const char* variableName = "");
    int readInt(int minv, int maxv, const std::string& variableName);
    int readInt(int minv, int maxv, const char* variableName = "");
    long long readLong(long long minv, long long maxv, const std::string& variableName);
    long long readLong(long long minv, long long maxv, const char* variableName = "");
    unsigned long long readUnsignedLong(unsigned long long minv, unsigned long long maxv,
                                        const std::string& variableName);
    unsigned long long readUnsignedLong(unsigned long long minv, unsigned long long maxv,
                                        const char* variableName = "");
    unsigned long long readLong(unsigned long long minv, unsigned long long maxv, const std::string& variableName);
    unsigned long long readLong(unsigned long long minv, unsigned long long maxv, const char* variableName = "");
    // Bounds of other integer types (readLong(1, 10)): the two forms above would both
    // need a conversion and the call would not compile. Unsigned 64-bit bounds read an
    // unsigned value, any other a signed one.
    template <typename A, typename B>
    typename std::enable_if<std::is_integral<A>::value && std::is_integral<B>::value,
                            typename std::conditional<(std::is_unsigned<A>::value && sizeof(A) == 8) ||
                                                          (std::is_unsigned<B>::value && sizeof(B) == 8),
                                                      unsigned long long, long long>::type>::type
    readLong(A minv, B maxv, const std::string& variableName) {
        typedef typename std::conditional<(std::is_unsigned<A>::value && sizeof(A) == 8) ||
                                              (std::is_unsigned<B>::value && sizeof(B) == 8),
                                          unsigned long long, long long>::type Value;
        return readLong(Value(minv), Value(maxv), variableName);
    }
    template <typename A, typename B>
    typename std::enable_if<std::is_integral<A>::value && std::is_integral<B>::value,
                            typename std::conditional<(std::is_unsigned<A>::value && sizeof(A) == 8) ||
                                                          (std::is_unsigned<B>::value && sizeof(B) == 8),
                                                      unsigned long long, long long>::type>::type
    readLong(A minv, B maxv, const char* variableName = "") {
        typedef typename std::conditional<(std::is_unsigned<A>::value && sizeof(A) == 8) ||
                                              (std::is_unsigned<B>::value && sizeof(B) == 8),
                                          unsigned long long, long long>::type Value;
        return readLong(Value(minv), Value(maxv), variableName);
    }

    std::vector<int> readInts(int size, int minv, int maxv, const std::string& variablesName = "",
                              int indexBase = 1);
    std::vector<int> readInts(int size, int indexBase = 1);
    std::vector<int> readIntegers(int size, int minv, int maxv, const std::string& variablesName = "",
                                  int indexBase = 1);
    std::vector<int> readIntegers(int size, int indexBase = 1);
    std::vector<long long> readLongs(int size, long long minv, long long maxv, const std::string& variablesName = "",
                                     int indexBase = 1);
    std::vector<long long> readLongs(int size, int indexBase = 1);
    std::vector<unsigned long long> readUnsignedLongs(int size, unsigned long long minv, unsigned long long maxv,
                                                      const std::string& variablesName = "", int indexBase = 1);
    std::vector<unsigned long long> readUnsignedLongs(int size, int indexBase = 1);

    // ---- reals
    double readReal();
    double readDouble();
    double readReal(double minv, double maxv, const std::string& variableName);
    double readReal(double minv, double maxv, const char* variableName = "");
    double readDouble(double minv, double maxv, const std::string& variableName);
    double readDouble(double minv, double maxv, const char* variableName = "");
    double readStrictReal(double minv, double maxv, int minAfterPointDigitCount, int maxAfterPointDigitCount,
                          const std::string& variableName);
    double readStrictReal(double minv, double maxv, int minAfterPointDigitCount, int maxAfterPointDigitCount,
                          const char* variableName = "");
    double readStrictDouble(double minv, double maxv, int minAfterPointDigitCount, int maxAfterPointDigitCount,
                            const std::string& variableName);
    double readStrictDouble(double minv, double maxv, int minAfterPointDigitCount, int maxAfterPointDigitCount,
                            const char* variableName = "");
    std::vector<double> readReals(int size, double minv, double maxv, const std::string& variablesName = "",
                                  int indexBase = 1);
    std::vector<double> readReals(int size, int indexBase = 1);
    std::vector<double> readDoubles(int size, double minv, double maxv, const std::string& variablesName = "",
                                    int indexBase = 1);
    std::vector<double> readDoubles(int size, int indexBase = 1);
    std::vector<double> readStrictReals(int size, double minv, double maxv, int minAfterPointDigitCount,
                                        int maxAfterPointDigitCount, const std::string& variablesName = "",
                                        int indexBase = 1);
    std::vector<double> readStrictDoubles(int size, double minv, double maxv, int minAfterPointDigitCount,
                                          int maxAfterPointDigitCount, const std::string& variablesName = "",
                                          int indexBase = 1);

    static void textColor(unsigned short colour);
    static void quitscr(unsigned short colour, const char* text);
    static void quitscrS(unsigned short colour, std::string text);
    [[gnu::cold]] void xmlSafeWrite(FILE* file, const char* text);

private:
    // The file under the current source, so that re-attaching the same handle does not
    // close it; the current source with its own type, so that the reads reach it
    // without virtual calls (each null unless it is that kind of source).
    FILE* sourceFile;
    // The size limit that init by name measured the file against, held for its reads:
    // a file that grows past it, or has no size to measure, fails as a measured one.
    // A source attached otherwise (init or reset with a file) is never measured, and a
    // change of maxFileSize after init does not reach a file already open.
    unsigned long long openedSizeLimit;
    FileInputStreamReader* unbufferedSource;
    BufferedFileInputStreamReader* bufferedSource;
    StringInputStreamReader* stringSource;
    void releaseSource(FILE* keep);
    static void widenStdioBlock(FILE* file);
    int sourceLine() const;

    // Calls read(source) with the current source as its own type, for a read written
    // once over the run interface (zelkor/source_runs.h). The stream must have a source.
    template <class Read>
    auto onSource(Read read);
    // The token read behind every word and number read. eofMessage, when given, is the
    // number read's own end-of-input failure (non-strict streams only).
    void readTokenInto(std::string& result, const char* eofMessage);
    template <class Source>
    void readTokenFrom(Source& source, std::string& result, const char* eofMessage);
    template <class Source>
    int tokenStart(Source& source, const char* eofMessage);
    template <class Source>
    void tokenRest(Source& source, std::string& result);
    // The token read's one pass where the token lies whole in the run at hand.
    template <class Source>
    bool wordFromRun(Source& source, std::string& result);
    // The elements of an integer array that lie whole in the run at hand, in one pass:
    // appended to result, their count returned (0: the next one is read the usual way).
    template <typename T>
    int quickIntegerElements(std::vector<T>& result, int wanted, long long minv, long long maxv,
                             const std::string* boundsName);
    template <class Source>
    bool takeExpectedFrom(Source& source, char c);
    __attribute__((noinline)) char readExpectedChar(char c);
    __attribute__((noinline)) bool eolnSlowly();
    __attribute__((noinline)) void readSpaceSlowly();
    [[noreturn]] void tokenTooLong(const std::string& token);
    void readLineInto(std::string& result);
    template <class Source>
    bool readLineFrom(Source& source, std::string& result);
    __attribute__((noinline)) long long readSignedWord(const char* eofMessage);
    // The signed reads' fast path (zelkor/reads.cpp): the common word lying whole in a
    // run of a file source, parsed and taken, its bytes left at `word` for readBuffer;
    // false, with nothing taken, for everything else, which the full reads below take.
    bool quickSignedTake(long long& value, const unsigned char*& word, size_t& length);
    template <class Source>
    bool quickSignedTakeFrom(Source& source, long long& value, const unsigned char*& word, size_t& length);
    __attribute__((noinline)) int readInt32Slowly();
    __attribute__((noinline)) int readIntSlowly(int minv, int maxv, const char* variableName);
    __attribute__((noinline)) long long readLongSlowly(long long minv, long long maxv, const char* variableName);
    unsigned long long readUnsignedWord(const char* eofMessage);
    double readRealWord(const char* eofMessage);
    double readStrictRealWord(int minAfterPointDigitCount, int maxAfterPointDigitCount);
    void checkTokenPattern(const std::string& token, const pattern& p, const std::string& variableName, bool elementForms);
    void checkLinePattern(const std::string& line, const pattern& p, const std::string& variableName);
};

// Distance of a value from a bound for the validator's bound hits: the smaller of the
// absolute and the relative difference, the absolute one alone near a bound of zero.
double doubleDelta(double reference, double value);

template <typename T>
T __zelkor_abs(const T& x) {
    return x > 0 ? x : -x;
}

template <typename T>
T __zelkor_min(const T& a, const T& b) {
    return a < b ? a : b;
}

extern InStream inf;
extern InStream ouf;
extern InStream ans;

#endif
