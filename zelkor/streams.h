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
#include "zelkor/read_log.h"
#include "zelkor/verdicts.h"

class pattern;

#define ZELKOR_MEMBER_PRINTF(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex + 1, firstArg + 1)))

bool isBlanks(char c);
bool isBlanks(int c);
bool isEoln(char c);
bool isEoln(int c);

// Quoting form of a value in messages: NUL shown as '~', long texts cut to 30 + "..." + 31.
std::string __zelkor_part(const std::string& s);
void __zelkor_set_binary(FILE* file);

// The one virtual interface: where a stream's characters come from.
class InputStreamReader {
public:
    virtual void setTestCase(int testCase) = 0;
    virtual std::vector<int> getReadChars() = 0;
    virtual int curChar() = 0;
    virtual int nextChar() = 0;
    virtual void skipChar() = 0;
    virtual void unreadChar(int c) = 0;
    virtual std::string getName() = 0;
    virtual bool eof() = 0;
    virtual void close() = 0;
    virtual int getLine() = 0;
    virtual ~InputStreamReader() = 0;
};

class StringInputStreamReader : public InputStreamReader {
public:
    explicit StringInputStreamReader(const std::string& content);
    void setTestCase(int testCase) override;
    std::vector<int> getReadChars() override;
    int curChar() override;
    int nextChar() override;
    void skipChar() override;
    void unreadChar(int c) override;
    std::string getName() override;
    bool eof() override;
    void close() override;
    int getLine() override;

private:
    std::string content;
    unsigned long long position;
};

class FileInputStreamReader : public InputStreamReader {
public:
    // keepLog: keep the read-character log. A stream switches it on only for inf in
    // validator mode, the one place it can be asked for; a source made directly keeps it.
    // mayMirror: where the file is a regular file, the log may mirror it instead of
    // holding a copy of its bytes (see ReadCharsLog); inf in validator mode allows it.
    FileInputStreamReader(FILE* file, const std::string& name, bool keepLog = true, bool mayMirror = false);
    void setTestCase(int testCase) override;
    std::vector<int> getReadChars() override;
    int curChar() override;
    int nextChar() override;
    void skipChar() override;
    void unreadChar(int c) override;
    std::string getName() override;
    bool eof() override;
    void close() override;
    int getLine() override;

    // The read-character log, or nullptr while it is not kept. A mirrored log is first
    // checked to still be what was read (the run fails if it is not).
    const ReadCharsLog* log() const {
        if (logging && mirrorState == MIRROR_ON)
            confirmMirror();
        return logging ? &readChars : nullptr;
    }
    FILE* handle() const { return file; }
    // getLine without the virtual call.
    int lineNumber() const { return line; }

    // The bytes that standard I/O already holds for this file: the next getc calls
    // would return them one by one without reading the file. Sets run to them and
    // returns their count; 0 while characters are pushed back, after the end of file
    // was met, when nothing is held, or where the C library does not show its buffer.
    // These three are defined in zelkor/stdio_source.h, for the library's own hot loops.
    inline size_t bufferedRun(const unsigned char*& run) const;
    // Takes the first count bytes of bufferedRun, lineEnds of them LF: the same as
    // count getc calls, with the same log entries and line count.
    inline void takeRun(size_t count, int lineEnds);
    // nextChar without the virtual call, for the stream's hot loops: the same steps.
    inline int takeChar();

private:
    FILE* file;
    std::string name;
    int line;
    std::vector<int> pushback;
    bool logging;
    bool touched;  // a character was taken or pushed back: too late to start the log
    ReadCharsLog readChars;
    // Log entries taken back by unreads, one per pushback entry (see ungetc).
    ReadCharsLog pushbackLog;

    // Whether the log mirrors the file. PENDING until the first byte is taken: it
    // then becomes ON where the file allows it, OFF otherwise. While ON, mirrorPtr
    // is where this source left standard I/O's read pointer, and the other fields
    // are what standard I/O's buffer looked like after this source last filled it:
    // finding any of them changed before a take means that another reader took
    // bytes of the file, and the log is copied into memory (OFF) before the byte
    // that takes them is logged.
    //
    // The read pointer alone cannot tell: a reader that takes a whole number of
    // buffers (a getchar loop, an fread, a seek past the buffer) refills the same
    // buffer with other bytes and can leave the pointer just where it was. So after
    // each fill of its own this source sets standard I/O's read base (the lowest
    // byte that its ungetc may step back to) past the start of the buffer, where
    // every refill or seek of standard I/O sets it back; it also notes the end of
    // the bytes read and standard I/O's pushback area, which a refill frees. An
    // ungetc of the program at that base then goes to standard I/O's pushback
    // area, as an ungetc of another byte than the one read does anyway.
    enum { MIRROR_OFF, MIRROR_PENDING, MIRROR_ON };
    bool mayMirror;
    int mirrorState;
    const char* mirrorPtr;
    const char* mirrorBase;  // NULL: a fill of this source's own, to note at the end of the take
    const char* mirrorEnd;
    const char* mirrorSave;
    inline bool mirrorUntouched() const;
    // At the end of each take while mirroring.
    inline void leaveMirror();
    void noteFill();
    bool startMirrorAt(const char* from);
    void resyncMirror();
    int takeFromFileMirrored();
    void confirmMirror() const;
    // One getc of the file, logged: every byte this source takes from the file (but
    // those of takeRun) passes here.
    inline int takeFromFile();
    void startLogIfUntouched(const char* caller);
    int getc(FILE* f);
    int ungetc(int c);
    int postprocessGetc(int c);
};

class BufferedFileInputStreamReader : public InputStreamReader {
public:
    static const unsigned long long BUFFER_SIZE = 2000000;
    static const unsigned long long MAX_UNREAD_COUNT = 1000000;

    BufferedFileInputStreamReader(FILE* file, const std::string& name);
    ~BufferedFileInputStreamReader() override;
    void setTestCase(int testCase) override;
    std::vector<int> getReadChars() override;
    int curChar() override;
    int nextChar() override;
    void skipChar() override;
    void unreadChar(int c) override;
    std::string getName() override;
    bool eof() override;
    void close() override;
    int getLine() override;

    FILE* handle() const { return file; }

private:
    friend struct InStream;  // its hot loops scan the block directly

    FILE* file;
    std::string name;
    int line;
    char* buffer;
    bool* endMarks;
    int position;
    unsigned long long filled;
    // No slot at or above this one (and at or above `position`) holds an end mark: only
    // an unread of EOF_MARK sets a mark, and after a refill every readable slot is either
    // fresh data or rewritten by an unread. Flags are read only below it, where each slot
    // has been written by an unread since the last refill (the position goes down only by
    // unreads): so the flags are never cleared, neither at construction (two untouched
    // megabytes cost a process nothing at start-up) nor at a refill.
    int endMarkLimit;
    bool refill();
    int increment();
    BufferedFileInputStreamReader(const BufferedFileInputStreamReader&) = delete;
    BufferedFileInputStreamReader& operator=(const BufferedFileInputStreamReader&) = delete;
};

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

    // the quit procedure and its front-ends; none of them returns
    [[noreturn]] void quit(TResult result, const char* msg);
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
    int readInteger(int minv, int maxv, const std::string& variableName = "");
    int readInt(int minv, int maxv, const std::string& variableName = "");
    long long readLong(long long minv, long long maxv, const std::string& variableName = "");
    unsigned long long readUnsignedLong(unsigned long long minv, unsigned long long maxv,
                                        const std::string& variableName = "");
    unsigned long long readLong(unsigned long long minv, unsigned long long maxv,
                                const std::string& variableName = "");
    // Bounds of other integer types (readLong(1, 10)): the two forms above would both
    // need a conversion and the call would not compile. Unsigned 64-bit bounds read an
    // unsigned value, any other a signed one.
    template <typename A, typename B>
    typename std::enable_if<std::is_integral<A>::value && std::is_integral<B>::value,
                            typename std::conditional<(std::is_unsigned<A>::value && sizeof(A) == 8) ||
                                                          (std::is_unsigned<B>::value && sizeof(B) == 8),
                                                      unsigned long long, long long>::type>::type
    readLong(A minv, B maxv, const std::string& variableName = "") {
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
    double readReal(double minv, double maxv, const std::string& variableName = "");
    double readDouble(double minv, double maxv, const std::string& variableName = "");
    double readStrictReal(double minv, double maxv, int minAfterPointDigitCount, int maxAfterPointDigitCount,
                          const std::string& variableName = "");
    double readStrictDouble(double minv, double maxv, int minAfterPointDigitCount, int maxAfterPointDigitCount,
                            const std::string& variableName = "");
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
    void xmlSafeWrite(FILE* file, const char* text);

private:
    // The file under the current source, so that re-attaching the same handle does not
    // close it; the unbuffered source itself, for its log.
    FILE* sourceFile;
    FileInputStreamReader* unbufferedSource;
    BufferedFileInputStreamReader* bufferedSource;
    void releaseSource(FILE* keep);
    static void widenStdioBlock(FILE* file);
    int sourceLine() const;

    // The token read behind every word and number read. eofMessage, when given, is the
    // number read's own end-of-input failure (non-strict streams only).
    void readTokenInto(std::string& result, const char* eofMessage);
    template <class Source>
    void readTokenFrom(Source source, std::string& result, const char* eofMessage);
    void readTokenFromStdio(FileInputStreamReader& source, std::string& result, const char* eofMessage);
    void readLineFromStdio(FileInputStreamReader& source, std::string& result);
    // The word of a number read, into readBuffer; the same as readTokenInto(readBuffer).
    void readNumberWord(const char* eofMessage);
    bool wordFromStdioRun(FileInputStreamReader& source);
    bool wordFromBlock(BufferedFileInputStreamReader& source);
    // The common integer word, read and parsed in one pass where it lies whole in the
    // run at hand; false, with nothing taken, for everything else.
    bool quickSignedWord(long long& value);
    __attribute__((noinline)) char readExpectedChar(char c);
    void readTokenFromBlock(BufferedFileInputStreamReader& source, std::string& result, const char* eofMessage);
    [[noreturn]] void tokenTooLong(const std::string& token);
    void readLineInto(std::string& result);
    template <class Source>
    void readLineFrom(Source source, std::string& result);
    void readLineFromBlock(BufferedFileInputStreamReader& source, std::string& result);
    long long readSignedWord(const char* eofMessage);
    unsigned long long readUnsignedWord(const char* eofMessage);
    double readRealWord(const char* eofMessage);
    void checkTokenPattern(const std::string& token, const pattern& p, const std::string& name, bool elementForms);
    void checkLinePattern(const std::string& line, const pattern& p, const std::string& name);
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
