// Zelkor 0.9.41-QUORVEL: the whole library in one file.
//
// Put this file beside your program, include it as "zelkor.h", and build with one
// call, e.g. g++ -std=c++17 -O2 checker.cpp -o checker. It may be included in
// several files of one program.
//
// Generated from zelkor/ by tools/make_single_header.py: do not edit it here.
#ifndef ZELKOR_SINGLE_HEADER_H
#define ZELKOR_SINGLE_HEADER_H
#define ZELKOR_ONE_FILE 1

// ---------------------------------------------------------------- zelkor/base.h
// Basic types shared by every part of the library: verdict codes, stream roles,
// run modes and a few constants. Kept free of other includes so that streams and
// verdicts can both see them without an include cycle.
#ifndef ZELKOR_BASE_H
#define ZELKOR_BASE_H

// The one-file header defines ZELKOR_ONE_FILE before this point. There every
// definition at namespace scope of the sources is inline, so that several files of one
// program may include it and the program still holds one of each; in the library they
// are ordinary definitions.
#ifdef ZELKOR_ONE_FILE
#define ZELKOR_INLINE inline
#else
#define ZELKOR_INLINE
#endif

// Code that a run goes through once or not at all (registration, the quit procedure
// and its messages, the result files, the options, the calls to the operating system)
// is compiled by GCC without optimisation between ZELKOR_RARE_CODE_BEGIN and
// ZELKOR_RARE_CODE_END. Its speed never shows, while optimising its string-building
// code cost about a tenth of a small checker's whole build. The standard library's
// templates and the bodies written in the headers keep the program's own flags, and
// so does every read path.
// Defining ZELKOR_OPTIMIZE_RARE_CODE compiles it with the program's flags too.
#if defined(__GNUC__) && !defined(__clang__) && !defined(ZELKOR_OPTIMIZE_RARE_CODE)
#define ZELKOR_RARE_CODE_BEGIN _Pragma("GCC push_options") _Pragma("GCC optimize(\"O0\")")
#define ZELKOR_RARE_CODE_END _Pragma("GCC pop_options")
#else
#define ZELKOR_RARE_CODE_BEGIN
#define ZELKOR_RARE_CODE_END
#endif

#define ZELKOR_VERSION "0.9.41-QUORVEL"

// Verdict codes. A partially-correct verdict k is _partially + k (see _pc).
enum TResult : int {
    _ok = 0,
    _wa = 1,
    _pe = 2,
    _fail = 3,
    _dirt = 4,
    _points = 5,
    _unexpected_eof = 8,
    _partially = 16
};

constexpr TResult _pc(int k) { return TResult(_partially + k); }

// Role of a stream: decides the verdict of a failed read.
enum TMode { _input = 0, _output = 1, _answer = 2 };

// Which registration routine ran.
enum RunMode { _none = 0, _checker = 1, _validator = 2, _generator = 3, _interactor = 4, _scorer = 5 };

const int EOF_MARK = 255;
const int LF = 10;
const int CR = 13;
const int TAB = 9;
const int SPACE = 32;

const int __ZELKOR_MAX_TEST_CASE = 1073741823;

#endif
// ---------------------------------------------------------------- zelkor/strings.h
// Text helpers: splitting, tokenizing, trimming, lower-casing, shortening.
// All of them work on bytes and ignore the locale.
#ifndef ZELKOR_STRINGS_H
#define ZELKOR_STRINGS_H

#include <string>
#include <vector>

// Pieces between separators, empty pieces kept: k separators give k + 1 pieces.
std::vector<std::string> split(const std::string& s, char separator);
std::vector<std::string> split(const std::string& s, const std::string& separators);
// The same, empty pieces dropped.
std::vector<std::string> tokenize(const std::string& s, char separator);
std::vector<std::string> tokenize(const std::string& s, const std::string& separators);

std::string lowerCase(std::string s);
// Without blanks (space, tab, LF, CR) at both ends.
std::string trim(const std::string& s);
// The quoting form of messages: NUL bytes as '~'; over 64 characters cut to 30 + "..." + 31.
std::string compress(const std::string& s);

#endif
// ---------------------------------------------------------------- zelkor/verdicts.h
// Verdicts, the quit procedure's globals, the shared formatting buffer, the basic
// and further verdict calls, and the run-end guard's record.
#ifndef ZELKOR_VERDICTS_H
#define ZELKOR_VERDICTS_H

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <type_traits>


#define ZELKOR_PRINTF(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))

// ---- run state shared by the quit procedure, the registrations and the guard ----
extern std::string outcomes[17];       // outcome names of the XML result file
extern std::string resultName;         // path of the result file; empty: report on the console
extern bool appesMode;                 // write the result file in the XML form
extern std::string appesModeEncoding;  // encoding named in the XML header
extern bool __zelkor_hasTestCase;
extern int __zelkor_testCase;
extern double __zelkor_points;
extern RunMode zelkorMode;
extern int __zelkor_exitCode;
extern std::ofstream tout;             // the interactor's output; closed unless opened by it
extern std::string __zelkor_toutPath;  // the path tout was opened on

// ---- an uncaught std::bad_alloc ends the run through the quit procedure ----
// Memory held back from the start of the run and given up only then, so that the
// report can still be written when nothing else is left.
const int __ZELKOR_MEMORY_RESERVE_BLOCKS = 16;
extern void* __zelkor_memoryReserve[__ZELKOR_MEMORY_RESERVE_BLOCKS];
extern std::terminate_handler __zelkor_previousTerminate;
void __zelkor_armOutOfMemoryReport();

// ---- the shared formatting buffer ----
const int __ZELKOR_FORMAT_BUFFER_SIZE = 16777216;
extern char __zelkor_format_buffer[__ZELKOR_FORMAT_BUFFER_SIZE];
extern int __zelkor_format_buffer_usage_count;

// Formats through the shared buffer (printf rules, cut at 16777215 bytes).
std::string format(const char* fmt, ...) ZELKOR_PRINTF(1, 2);
std::string format(const std::string fmt, ...);
// Same, from a va_list: the one place that touches the buffer.
std::string __zelkor_vformat(const char* fmt, va_list ap);

std::string removeDoubleTrailingZeroes(std::string value);

// ---- verdict helpers ----
int resultExitCode(TResult r);
bool __zelkor_shouldCheckDirt(TResult r);
// Cold, as the whole quit procedure: it runs once, at the end (and GCC compiles it
// without optimisation, see ZELKOR_RARE_CODE_BEGIN).
[[gnu::cold]] std::string __zelkor_appendMessage(const std::string& message, const std::string& extra);
[[gnu::cold]] std::string __zelkor_toPrintableMessage(const std::string& message);

// Records the exit code and ends the process; at-exit handlers (the run-end guard) run.
// Once the process is exiting (see __zelkor_processExiting) it ends it directly instead.
[[noreturn]] [[gnu::cold]] void halt(int code);
// True from the moment the process has started to exit (a halt, or the run-end guard
// running after main returned). A second `exit` is not allowed then, so halt flushes
// every output and ends the process with `_exit`.
extern bool __zelkor_processExiting;
void disableFinalizeGuard();

// ---- basic verdict calls: all end the process through the quit procedure on ouf ----
[[noreturn]] void quit(TResult r, const char* msg);
[[noreturn]] void quit(TResult r, const std::string& msg);
[[noreturn]] void quitf(TResult r, const char* fmt, ...) ZELKOR_PRINTF(2, 3);
[[noreturn]] void __zelkor_fail(const std::string& msg);

// ---- the run-end guard's record; its exit check runs in the destructor ----
class ZelkorFinalizeGuard {
public:
    static bool alive;
    static bool registered;
    int quitCount;
    int readEofCount;

    ZelkorFinalizeGuard();
    ~ZelkorFinalizeGuard();
    void autoEnsureNoUnusedOpts();

    // Steps of the check that belong to higher rooms, installed by them so that this
    // one includes none of them: the option table's unused-option check (by has_opt)
    // and the validator's report writer (by the validator object). Null until then.
    static void (*unusedOptionsCheck)();
    static void (*writeValidatorReports)();
};

extern ZelkorFinalizeGuard zelkorFinalizeGuard;

// Every program that includes the library links the unit that holds the global
// objects and the guard, even when it references nothing else of it: without this
// a static library would drop that unit and the run-end check with it.
static ZelkorFinalizeGuard* const __zelkor_guard_anchor __attribute__((used)) = &zelkorFinalizeGuard;

// ---- further verdict calls ----
// The calls that take a condition format their message only when they go on to
// quit, so a passing check costs nothing and never touches the shared buffer.

// Quits on ouf when `cond` holds (InStream::quitif does the same on one stream).
void quitif(bool cond, TResult result, const char* fmt, ...) ZELKOR_PRINTF(3, 4);

// A failed check is the program's own fault here (_fail); the stream forms
// InStream::__zelkor_ensure and InStream::ensuref give the stream's _wa instead.
void __zelkor_ensure(bool cond, const std::string& msg);
void ensuref(bool cond, const char* fmt, ...) ZELKOR_PRINTF(2, 3);

// Points verdicts: the message is the points, then " " and the message if any.
[[noreturn]] void __zelkor_quitp(double points, const char* message);
[[noreturn]] void __zelkor_quitp(int points, const char* message);
[[noreturn]] void quitp(float points, const std::string& message = "");
[[noreturn]] void quitp(double points, const std::string& message = "");
[[noreturn]] void quitp(long double points, const std::string& message = "");
[[noreturn]] void quitp(int points, const std::string& message = "");
[[noreturn]] void quitpi(const std::string& points_info, const std::string& message = "");

// Integer types beyond the designed forms (quitp(int), expectedButFound of reals and
// texts), for which a call would otherwise be ambiguous and not compile: an integer of
// at least int's width other than int, and any integer value, written in decimal.
// Types that convert to int by promotion (short, char) still reach quitp(int).
template <typename T>
struct __zelkor_isIntegerValue
    : std::integral_constant<bool, std::is_integral<T>::value && !std::is_same<T, bool>::value &&
                                       !std::is_same<T, char>::value && !std::is_same<T, signed char>::value &&
                                       !std::is_same<T, unsigned char>::value && !std::is_same<T, wchar_t>::value &&
                                       !std::is_same<T, char16_t>::value && !std::is_same<T, char32_t>::value> {};

template <typename T, typename std::enable_if<__zelkor_isIntegerValue<T>::value && !std::is_same<T, int>::value &&
                                                  sizeof(T) >= sizeof(int),
                                              int>::type = 0>
[[noreturn]] void quitp(T points, const std::string& message = "") {
    __zelkor_points = double(points);
    // The message up to its first NUL, as the designed forms take it.
    const char* text = message.c_str();
    if (*text == '\0')
        quit(_points, std::to_string(points));
    quit(_points, std::to_string(points) + " " + text);
}

// "[prepend: ]expected 'E', but found 'F'" on ouf, every piece quoted through compress.
// The printf-style forms build the prepend from fmt and its arguments.
[[noreturn]] void __zelkor_expectedButFound(TResult result, std::string expected, std::string found,
                                            const char* prepend);
[[noreturn]] void __zelkor_expectedButFound(TResult result, double expected, double found, const char* prepend);
[[noreturn]] void expectedButFound(TResult result, std::string expected, std::string found, const char* fmt = "",
                                   ...);
[[noreturn]] void expectedButFound(TResult result, const char* expected, const char* found, const char* fmt = "",
                                   ...);
[[noreturn]] void expectedButFound(TResult result, double expected, double found, const char* fmt = "", ...);
[[noreturn]] void expectedButFound(TResult result, float expected, float found, const char* fmt = "", ...);
[[noreturn]] void expectedButFound(TResult result, long double expected, long double found,
                                   const char* fmt = "", ...);
template <typename T, typename std::enable_if<__zelkor_isIntegerValue<T>::value, int>::type = 0>
[[noreturn]] void expectedButFound(TResult result, T expected, T found, const char* fmt = "", ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string prepend = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_expectedButFound(result, std::to_string(expected), std::to_string(found), prepend.c_str());
}

// Standard-output helpers: "a b\n" flushed; s as it is.
void println(const char* a, const char* b);
void __zelkor_print_one(const std::string& s);

// Encoding named in the XML result file; only the names of a fixed table, in any case.
void setAppesModeEncoding(std::string encoding);

#endif
// ---------------------------------------------------------------- zelkor/read_log.h
// The read-character log: what the unbuffered source took, for the validator's
// test-case files, held in memory or mirrored from the file it was read from.
#ifndef ZELKOR_READ_LOG_H
#define ZELKOR_READ_LOG_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The read-character log of the unbuffered source, from which validators cut their
// test-case files. An entry is a byte value 0..255 (a character taken from the file),
// -1 (an end of file consumed) or 256 + t (test case t starts here).
//
// Almost every entry is a byte, so bytes are stored one per entry in fixed chunks (no
// reallocation copies while the log grows); the rare other entries are kept aside,
// each with the number of bytes logged before it. 100 MB of input costs about 100 MB
// of log, and push/pop of the last entry are O(1).
//
// Walk it in order with forEach (one call per entry) or, faster, forEachRun (one call
// per run of consecutive bytes, one per other entry); toVector builds the plain list.
//
// A log may instead mirror a regular file: when its byte entries are known to be the
// file's bytes from a fixed offset on, in order, it keeps only their count and reads
// them back from the file when it is walked. A validator reading 100 MB from a file
// then neither copies nor holds them. The source that starts a mirror vouches for
// that order (see FileInputStreamReader), and a walk first checks that the file is
// still the one it was (device, inode, size and modification time); if not, the run
// fails, since the bytes that were read are no longer there to report.
//
// A log that holds its bytes (read from a pipe) keeps only the last few chunks in
// memory: older ones go to an unnamed temporary file and are read back from it when
// the log is walked, so that a validator reading 1 GB from a pipe does not hold it.
// Where no temporary file can be made or written, the bytes stay in memory.
class ReadCharsLog {
public:
    // What pop() returns for a byte entry of a mirrored log, whose value is known by
    // its place; pushed back it stands for that byte again. Never a value of a plain log.
    static const int MIRRORED_BYTE = -2147483647;

    ReadCharsLog();
    ~ReadCharsLog();
    ReadCharsLog(const ReadCharsLog&) = delete;
    ReadCharsLog& operator=(const ReadCharsLog&) = delete;

    // Starts mirroring the regular file open on fd (a copy of the descriptor is kept),
    // byte entry k being the file's byte at origin + k. Only while no byte is logged;
    // returns false, and stays a plain log, where it cannot. `name` names the file in
    // the failure of a walk.
    bool startMirror(int fd, unsigned long long origin, const std::string& name);
    // Copies the mirrored bytes into the log's own memory and stops mirroring.
    void stopMirror();
    bool mirrored() const { return mirrorFd >= 0; }
    // The file offset of the next byte entry of a mirrored log.
    unsigned long long nextMirrorOffset() const { return mirrorOrigin + byteCount; }
    // Fails the run: the mirrored bytes cannot be reported as they were read.
    [[noreturn]] void mirrorLost() const;
    // Fails the run if the mirrored file is no longer what it was. Only while mirrored.
    void checkMirror() const { checkMirrorStep(*this); }

    void push(int entry) {
        // Nearly every entry is a byte that fits the current chunk.
        if (static_cast<unsigned>(entry) <= 255u && tail != tailEnd) {
            *tail++ = static_cast<unsigned char>(entry);
            byteCount++;
            return;
        }
        pushSlow(entry);
    }
    // Appends count byte entries at once.
    __attribute__((always_inline)) void pushBytes(const unsigned char* data, size_t count) {
        // The runs of a token read are short: copied in place while the chunk has room.
        if (count <= 32 && roomFor(count)) {
            pushBytesInPlace(data, count);
            return;
        }
        if (mirrorFd >= 0) {
            byteCount += count;  // the file holds them
            return;
        }
        pushBytesSlow(data, count);
    }
    // Whether count byte entries fit the current chunk.
    bool roomFor(size_t count) const { return size_t(tailEnd - tail) >= count; }
    // pushBytes of at most 32 entries that fit the current chunk: no call.
    __attribute__((always_inline)) void pushBytesInPlace(const unsigned char* data, size_t count) {
        unsigned char* to = tail;  // a local: stores through it cannot move it
        if (count >= 8) {
            // A number's word: moves of eight bytes, the last one overlapping.
            std::memcpy(to, data, 8);
            if (count > 16)
                for (size_t i = 8; i + 8 < count; i += 8)
                    std::memcpy(to + i, data + i, 8);
            std::memcpy(to + count - 8, data + count - 8, 8);
        } else {
            for (size_t i = 0; i < count; i++)
                to[i] = data[i];
        }
        tail = to + count;
        byteCount += count;
    }
    // Appends count byte entries of a mirrored log: the file holds them.
    void pushMirroredBytes(size_t count) { byteCount += count; }
    // Removes and returns the last entry; the log must not be empty.
    int pop();
    bool empty() const { return byteCount == 0 && specials.empty(); }
    unsigned long long size() const { return byteCount + specials.size(); }
    std::vector<int> toVector() const;

    // bytes(const unsigned char* data, size_t count) for each run of byte entries,
    // other(int entry) for each -1 or marker entry, all in log order.
    template <class Bytes, class Other>
    void forEachRun(Bytes bytes, Other other) const {
        // A mirrored log hands out its bytes from a block read back from the file, and
        // so does a log for the chunks it moved to its temporary file.
        std::vector<unsigned char> block;
        if (mirrored() && byteCount > 0) {
            checkMirror();
            block.resize(size_t(std::min<unsigned long long>(byteCount, MIRROR_BLOCK_SIZE)));
        }
        std::vector<unsigned char> spilled;
        if (spilledChunks > 0)
            spilled.resize(CHUNK_SIZE);
        unsigned long long done = 0;
        for (const Special& sp : specials) {
            emitBytes(done, sp.at, bytes, block, spilled);
            done = sp.at;
            other(sp.value);
        }
        emitBytes(done, byteCount, bytes, block, spilled);
    }
    // f(int entry) for each entry, in log order.
    template <class F>
    void forEach(F f) const {
        forEachRun([&f](const unsigned char* data, size_t count) {
            for (size_t i = 0; i < count; i++)
                f(int(data[i]));
        }, [&f](int entry) { f(entry); });
    }

private:
    // The size of a huge page on the usual platform: a chunk then costs one page fault.
    static const size_t CHUNK_SIZE = size_t(1) << 21;
    static const size_t MIRROR_BLOCK_SIZE = size_t(1) << 20;
    // Chunks kept in memory before the oldest goes to the temporary file: 4 MiB, so
    // that the pushbacks of a read never reach back into the file in practice.
    static const size_t CHUNKS_IN_MEMORY = 2;
    struct Special {
        unsigned long long at;  // byte entries logged before this one
        int value;
    };
    struct FreeChunk {
        void operator()(unsigned char* chunk) const;
    };
    std::vector<std::unique_ptr<unsigned char[], FreeChunk>> chunks;
    unsigned long long byteCount;
    std::vector<Special> specials;
    // Where the next byte entry goes in its chunk, and the end of that chunk; both null
    // until the first byte and whenever the last chunk is full.
    unsigned char* tail;
    unsigned char* tailEnd;
    // The mirrored file: a descriptor of its own (-1 for a plain log), the offset of
    // byte entry 0, and what the file was when the mirror started.
    int mirrorFd;
    unsigned long long mirrorOrigin;
    unsigned long long mirrorDev, mirrorIno;
    long long mirrorSize, mirrorMtimeSec, mirrorMtimeNsec;
    std::string mirrorName;
    // The temporary file (null until the first chunk goes there) and its descriptor;
    // chunks [0, spilledChunks) are there, chunk k at offset k * CHUNK_SIZE, and their
    // memory is given to newer chunks. spillDisabled: no file could be made or
    // written, so the chunks stay in memory.
    FILE* spillFile;
    int spillFd;
    size_t spilledChunks;
    bool spillDisabled;
    // Moves the oldest chunk in memory to the temporary file and returns its memory,
    // or returns null where it cannot.
    unsigned char* spillOldestChunk();
    // Puts the last spilled chunk back into memory, for a pop that reaches it.
    void unspillLastChunk();
    void readSpill(unsigned long long from, unsigned char* to, size_t count) const;
    void pushSlow(int entry);
    void pushBytesSlow(const unsigned char* data, size_t count);
    void placeTail();
    // Reads count mirrored bytes from entry `from` on into `to`; fails the run where
    // the file no longer holds them.
    void readMirrorNow(unsigned long long from, unsigned char* to, size_t count) const;
    void readMirror(unsigned long long from, unsigned char* to, size_t count) const {
        readMirrorStep(*this, from, to, count);
    }
    void checkMirrorNow() const;
    // The mirror's steps that a walk calls, set by startMirror: only a log that mirrors
    // reaches them, so a program that never starts a mirror compiles none of them.
    static void (*checkMirrorStep)(const ReadCharsLog& log);
    static void (*readMirrorStep)(const ReadCharsLog& log, unsigned long long from, unsigned char* to, size_t count);

    template <class Bytes>
    void emitBytes(unsigned long long from, unsigned long long to, Bytes& bytes, std::vector<unsigned char>& block,
                   std::vector<unsigned char>& spilled) const {
        if (!block.empty()) {
            while (from < to) {
                size_t count = size_t(std::min<unsigned long long>(to - from, block.size()));
                readMirror(from, block.data(), count);
                bytes(static_cast<const unsigned char*>(block.data()), count);
                from += count;
            }
            return;
        }
        while (from < to) {
            size_t offset = size_t(from % CHUNK_SIZE);
            size_t count = size_t(std::min<unsigned long long>(to - from, CHUNK_SIZE - offset));
            size_t chunk = size_t(from / CHUNK_SIZE);
            if (chunk < spilledChunks) {
                readSpill(from, spilled.data(), count);
                bytes(static_cast<const unsigned char*>(spilled.data()), count);
            } else {
                bytes(chunks[chunk].get() + offset, count);
            }
            from += count;
        }
    }
};

#endif
// ---------------------------------------------------------------- zelkor/sources.h
// The character sources of the checked input stream: the one virtual interface and its
// three implementations, each also offering the run interface that the reads use.
#ifndef ZELKOR_SOURCES_H
#define ZELKOR_SOURCES_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>


bool isBlanks(char c);
bool isBlanks(int c);
bool isEoln(char c);
bool isEoln(int c);

// Quoting form of a value in messages: NUL shown as '~', long texts cut to 30 + "..." + 31.
std::string __zelkor_part(const std::string& s);
void __zelkor_set_binary(FILE* file);

struct InStream;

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
    ZELKOR_INLINE void setTestCase(int testCase) override;
    ZELKOR_INLINE std::vector<int> getReadChars() override;
    ZELKOR_INLINE int curChar() override;
    ZELKOR_INLINE int nextChar() override;
    ZELKOR_INLINE void skipChar() override;
    ZELKOR_INLINE void unreadChar(int c) override;
    ZELKOR_INLINE std::string getName() override;
    ZELKOR_INLINE bool eof() override;
    ZELKOR_INLINE void close() override;
    ZELKOR_INLINE int getLine() override;

    // ---- the run interface, through which the library's reads take their bytes a run
    // at a time (see docs/layers.md); the same names on every source.
    // The bytes at hand that the next nextChar calls would return as they are (0xFF
    // aside where FF_IS_END): sets run to them and returns their count, 0 where none
    // are at hand and the character operations below must go on.
    inline size_t lookRun(const unsigned char*& run) const;
    // Takes the first count bytes of lookRun, lineEnds of them LF: the same as count
    // nextChar calls.
    inline void takeRun(size_t count, int lineEnds);
    // What lookRun shows, for a look that takes nothing (a takeRun needs a lookRun first).
    inline size_t peekRun(const unsigned char*& run) const;
    // What taking the first byte of lookRun and pushing it back leaves besides the bytes.
    inline void lookedAt();
    // nextChar, curChar, unreadChar and getLine without the virtual call.
    inline int takeChar();
    inline int lookChar();
    inline void putBack(int c);
    inline int lineNumber() const;
    static constexpr bool FF_IS_END = false;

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
    // Lets the sources made from here on mirror their log (mayMirror); the validator's
    // registration calls it.
    static void allowMirrors();
    ZELKOR_INLINE void setTestCase(int testCase) override;
    ZELKOR_INLINE std::vector<int> getReadChars() override;
    ZELKOR_INLINE int curChar() override;
    ZELKOR_INLINE int nextChar() override;
    ZELKOR_INLINE void skipChar() override;
    ZELKOR_INLINE void unreadChar(int c) override;
    ZELKOR_INLINE std::string getName() override;
    ZELKOR_INLINE bool eof() override;
    ZELKOR_INLINE void close() override;
    ZELKOR_INLINE int getLine() override;

    // The read-character log, or nullptr while it is not kept. A mirrored log is first
    // checked to still be what was read (the run fails if it is not).
    const ReadCharsLog* log() const {
        if (logging && mirrorState == MIRROR_ON)
            confirmMirror();
        return logging ? &readChars : nullptr;
    }
    FILE* handle() const { return file; }

    // Asked where eof() has just said true: whether that end is the file's own, and not
    // a 0xFF byte with more bytes after it (which are then left to be read).
    bool atFinalEnd();

    // ---- the run interface, through which the library's reads take their bytes a run
    // at a time (see docs/layers.md); the same names on every source.
    // The bytes at hand that the next nextChar calls would return as they are (0xFF
    // aside where FF_IS_END): sets run to them and returns their count, 0 where none
    // are at hand and the character operations below must go on.
    inline size_t lookRun(const unsigned char*& run) const;
    // Takes the first count bytes of lookRun, lineEnds of them LF: the same as count
    // nextChar calls.
    inline void takeRun(size_t count, int lineEnds);
    // What lookRun shows, for a look that takes nothing (a takeRun needs a lookRun first).
    inline size_t peekRun(const unsigned char*& run) const;
    // What taking the first byte of lookRun and pushing it back leaves besides the bytes.
    inline void lookedAt();
    // nextChar, curChar, unreadChar and getLine without the virtual call.
    inline int takeChar();
    inline int lookChar();
    inline void putBack(int c);
    inline int lineNumber() const;
    // Here a run is what standard I/O already holds for the file: the next getc calls
    // would return it one by one without reading the file. None is at hand while
    // characters are pushed back, after the end of file was met, or where the C library
    // does not show its buffer. A 0xFF byte reads as the end of input.
    static constexpr bool FF_IS_END = true;
    // lookRun and takeRun in the three usual states, where a take needs no choice: the
    // log mirroring the file as the last take left it, a log that holds its bytes (a
    // pipe), or no log. Elsewhere quickRun shows no run, and lookRun and takeRun must
    // be asked.
    // A quickTake takes at most this many bytes: a blank, a minus and 18 digits.
    static const size_t QUICK_TAKE_LIMIT = 20;
    inline size_t quickRun(const unsigned char*& run) const;
    inline void quickTake(size_t count, int lineEnds);
    // Standard I/O's buffer ends where its bytes end: a read must not look past a run.
    static constexpr size_t STOP_ROOM = 0;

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
    inline bool mirrorKeyHolds() const;
    // The validator's usual state, in one field: where standard I/O's read pointer stood
    // when this source last took bytes while the log mirrored the file and nothing was
    // pushed back; NULL when any of that may no longer hold. A run is at hand at once
    // while the pointer and the buffer are still as that take left them.
    mutable const char* mirrorKey;
    // At the end of each take while mirroring.
    inline void leaveMirror();
    void noteFill();
    bool startMirrorAt(const char* from);
    // The mirror's two steps that the takes call are reached through these pointers,
    // which allowMirrors sets: a program that never registers a validator compiles none
    // of the mirror's code, and a source it makes never mirrors (its log stays plain).
    static void (*resyncStep)(FileInputStreamReader& source);
    static int (*takeMirroredStep)(FileInputStreamReader& source);
    void resyncMirror() { resyncStep(*this); }
    int takeFromFileMirrored() { return takeMirroredStep(*this); }
    void resyncMirrorNow();
    int takeFromFileMirroredNow();
    void confirmMirror() const;
    // One getc of the file, logged: every byte this source takes from the file (but
    // those of takeRun) passes here.
    inline int takeFromFile();
    void startLogIfUntouched(const char* caller);
    // A read error is no end of input: the run fails instead of judging a cut input.
    [[noreturn]] void failRead() const;
    // Out of line: the character operations that call it would each carry a copy.
    __attribute__((noinline)) int getc(FILE* f);
    int ungetc(int c);
    int postprocessGetc(int c);
};

class BufferedFileInputStreamReader : public InputStreamReader {
public:
    static const unsigned long long BUFFER_SIZE = 2000000;
    static const unsigned long long MAX_UNREAD_COUNT = 1000000;

    BufferedFileInputStreamReader(FILE* file, const std::string& name);
    ZELKOR_INLINE ~BufferedFileInputStreamReader() override;
    ZELKOR_INLINE void setTestCase(int testCase) override;
    ZELKOR_INLINE std::vector<int> getReadChars() override;
    ZELKOR_INLINE int curChar() override;
    ZELKOR_INLINE int nextChar() override;
    ZELKOR_INLINE void skipChar() override;
    ZELKOR_INLINE void unreadChar(int c) override;
    ZELKOR_INLINE std::string getName() override;
    ZELKOR_INLINE bool eof() override;
    ZELKOR_INLINE void close() override;
    ZELKOR_INLINE int getLine() override;

    FILE* handle() const { return file; }

    // Counts the bytes read against *limit (the limit that the stream measured its
    // named file against at opening, read at every refill) and ends the run through
    // `exceeded` (the stream's own report, so that this room calls none above it) once
    // more than that was read: a file with no size to measure at opening (a pipe, a
    // device such as /dev/zero) is held to the same limit as a regular one.
    typedef void (*SizeExceeded)(InStream& stream, unsigned long long limit, unsigned long long size);
    void limitSize(const unsigned long long* limit, InStream* stream, SizeExceeded exceeded) {
        sizeLimit = limit;
        limitedStream = stream;
        sizeExceeded = exceeded;
    }

    // ---- the run interface, through which the library's reads take their bytes a run
    // at a time (see docs/layers.md); the same names on every source.
    // The bytes at hand that the next nextChar calls would return as they are (0xFF
    // aside where FF_IS_END): sets run to them and returns their count, 0 where none
    // are at hand and the character operations below must go on.
    inline size_t lookRun(const unsigned char*& run) const;
    // Takes the first count bytes of lookRun, lineEnds of them LF: the same as count
    // nextChar calls.
    inline void takeRun(size_t count, int lineEnds);
    // What lookRun shows, for a look that takes nothing (a takeRun needs a lookRun first).
    inline size_t peekRun(const unsigned char*& run) const;
    // What taking the first byte of lookRun and pushing it back leaves besides the bytes.
    inline void lookedAt();
    // nextChar, curChar, unreadChar and getLine without the virtual call.
    inline int takeChar();
    inline int lookChar();
    inline void putBack(int c);
    inline int lineNumber() const;
    // Here a run is the rest of the block, where no slot of it may hold an end mark.
    static constexpr bool FF_IS_END = false;
    // The same as lookRun and takeRun here: none of them makes a call.
    // A quickTake takes at most this many bytes: a blank, a minus and 18 digits.
    static const size_t QUICK_TAKE_LIMIT = 20;
    inline size_t quickRun(const unsigned char*& run) const;
    inline void quickTake(size_t count, int lineEnds);
    // A run here stops at a NUL byte behind its last byte, and this many bytes from that
    // one on may be read (they are the buffer's own, set at each refill): a parse may
    // look at a word eight bytes at a time and find the end of the run by the NUL,
    // with no test of the length.
    static constexpr size_t STOP_ROOM = 8;

private:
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
    // megabytes cost a process nothing at start-up) nor at a refill. A closed source
    // has it at INT_MAX, so that it shows no run; its character operations fail on the
    // missing file before they look at a flag.
    int endMarkLimit;
    [[noreturn]] void failSize() const;
    const unsigned long long* sizeLimit;  // null: no limit
    InStream* limitedStream;
    SizeExceeded sizeExceeded;
    unsigned long long bytesRead;
    bool refill();
    int increment();
    BufferedFileInputStreamReader(const BufferedFileInputStreamReader&) = delete;
    BufferedFileInputStreamReader& operator=(const BufferedFileInputStreamReader&) = delete;
};

#endif
// ---------------------------------------------------------------- zelkor/streams.h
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
// ---------------------------------------------------------------- zelkor/startup.h
// Checker start-up: the precondition check, checker registration under the
// judge's convention, the help, and the checker settings object.
#ifndef ZELKOR_STARTUP_H
#define ZELKOR_STARTUP_H

#include <string>


extern std::string checkerName;
extern std::string __zelkor_testset;
extern std::string __zelkor_group;

// Settings object: registration fills it, nothing reads it.
class Checker {
public:
    Checker();
    void initialize();
    void setTestset(const char* testset);
    void setGroup(const char* group);

private:
    bool initialized;
    std::string testset;
    std::string group;
};

extern Checker checker;

const int __ZELKOR_LATEST_FEATURES_COUNT = 91;
extern const char* latestFeatures[__ZELKOR_LATEST_FEATURES_COUNT];

double __zelkor_nan();
bool __zelkor_prelimIsNaN(double r);
bool __zelkor_isNaN(double r);
bool __zelkor_isInfinite(double r);

void __zelkor_ensuresPreconditions();
// Called first by the precondition check, so by every registration: closed standard
// descriptors opened on the null device, the file-size signal ignored, the report of
// an uncaught std::bad_alloc armed.
void __zelkor_prepareProcess();
// Bit k set: descriptor k was closed when the program started.
extern unsigned __zelkor_closedStandardDescriptors;
// Ends the run with _fail when descriptor fd (0, 1 or 2), which the mode needs, was
// closed at start.
void __zelkor_requireStandardDescriptor(int fd);
void setName(const char* format, ...) ZELKOR_PRINTF(1, 2);
void __zelkor_set_testset_and_group(int argc, char* argv[]);
void registerZelkorCmd(int argc, char* argv[]);
void registerZelkor(int count, ...);
std::string getTestset();
std::string getGroup();
std::string make_new_file_in_a_dir(std::string dir, std::string file);
[[noreturn]] void __zelkor_help();

#endif
// ---------------------------------------------------------------- zelkor/icpc.h
// The convention of ICPC-format judges, taken on by one call before the
// register-function:
//
//   useIcpcConvention();
//   registerValidation(argc, argv);      // or registerZelkorCmd, registerInteraction
//
// Without that call nothing here changes any behaviour of the library.
//
// With it:
//   - a validator ends with 42 on a valid input (its report files are written as
//     they are on a designed exit 0) and with 43 on every rejection (every verdict
//     it gives, all of them designed failures), its message still on standard error. Faults of the validator program that the library
//     itself detects (__zelkor_fail: a missing readEof, a misused feature, a report
//     file that cannot be written, ...) and a malformed command line keep exit
//     code 3, so a broken validator never reads as "input rejected";
//   - checkers and interactors take the judge's flags after the feedback directory
//     and still write judgemessage.txt there; validators take every argument that
//     is not one of their own flags. Either way the words are in judgeFlags();
//   - teamMessage() writes teammessage.txt in the feedback directory.
#ifndef ZELKOR_ICPC_H
#define ZELKOR_ICPC_H

#include <string>
#include <vector>


// ---- the program's side ----

// Opt-in; before the register-function (after it, the run fails with exit code 3).
void useIcpcConvention();
bool usingIcpcConvention();

// The judge's flags, in the order given.
const std::vector<std::string>& judgeFlags();
bool hasJudgeFlag(const std::string& name);
// The word after `name` ("float_tolerance 1e-6"); the last such pair wins. An absent
// flag gives the default; a flag that is the last word, with no value, fails the run.
std::string judgeFlagValue(const std::string& name, const std::string& defaultValue = "");
// The same value as a number (strtod form); text that is not one whole number fails the run.
double judgeFlagDouble(const std::string& name, double defaultValue);

// The feedback directory a checker or interactor was given, empty when none.
std::string feedbackDirectory();

// Feedback for the team: the first call of a run creates teammessage.txt in the
// feedback directory, later calls append to it. Without a feedback directory
// nothing is written.
void teamMessage(const std::string& text);
void teamMessagef(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// ---- the library's side: registrations and the quit procedure consult these ----

extern bool __zelkor_icpc;
extern bool __zelkor_icpcRegistered;
extern bool __zelkor_libraryFault;
extern int __zelkor_mainExitStatus;
extern bool __zelkor_teamMessageStarted;
extern std::vector<std::string> __zelkor_judgeFlags;
extern bool __zelkor_hasFeedbackDir;   // an empty directory argument is the current one
extern std::string __zelkor_feedbackDir;

// Called by the registrations once their own arguments are taken.
void __zelkor_icpcTakePositional(const std::vector<std::string>& args, size_t positional);
void __zelkor_icpcTakeValidatorArgs(int argc, char* argv[]);
// The exit code the quit procedure ends with, given the designed one.
int __zelkor_icpcExitCode(int designedCode);
// True when a run that ended normally is a valid input under the convention.
bool __zelkor_icpcValidAtExit();

#endif
// ---------------------------------------------------------------- zelkor/numbers.h
// Number text in both directions: strict text-to-number conversions that end the
// run through a stream on a malformed word, and the number-to-text forms used in
// messages and file names.
#ifndef ZELKOR_NUMBERS_H
#define ZELKOR_NUMBERS_H

#include <sstream>
#include <string>
#include <type_traits>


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
// ---------------------------------------------------------------- zelkor/compare.h
// Comparing a found real with the expected one, for checkers.
#ifndef ZELKOR_COMPARE_H
#define ZELKOR_COMPARE_H

#include <string>

// Whether `found` is within `absoluteTolerance` of `expected`, or within
// `relativeTolerance` times |expected| of it (either suffices). Non-finite values are
// close only to themselves (NaN to NaN). Ends the run with _fail for a negative or NaN
// tolerance: that is the program's own fault.
bool realsClose(double expected, double found, double absoluteTolerance, double relativeTolerance);
// The same tolerance for both.
bool realsClose(double expected, double found, double tolerance);

// Ends the run with _wa unless realsClose(expected, found, tolerance): the message is
// "[what: ]expected E, found F, absolute error A, relative error R", the values with up
// to 15 significant digits, the errors with 6.
void ensureRealsClose(double expected, double found, double tolerance, const std::string& what = "");
void ensureRealsClose(double expected, double found, double absoluteTolerance, double relativeTolerance,
                      const std::string& what);

// The message above, for a program that reports through its own call.
std::string realsDifferMessage(double expected, double found, const std::string& what = "");

#endif
// ---------------------------------------------------------------- zelkor/random.h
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
// ---------------------------------------------------------------- zelkor/patterns.h
// Token patterns: matching tokens and producing random strings.
#ifndef ZELKOR_PATTERNS_H
#define ZELKOR_PATTERNS_H

#include <cstddef>
#include <string>
#include <vector>


// A small regular-expression language: characters, sets '[a-z]' '[^0-9]', counts
// '? * + {n} {n,m}', alternation '|' and groups '( )'. Matching is greedy and never
// gives characters back. An illegal text ends the run when the pattern is built.
class pattern {
public:
    pattern(std::string s);

    std::string src() const;

    // Whether the whole of s (from pos on) matches.
    bool matches(const std::string& s) const;
    bool matches(const std::string& s, size_t pos) const;

    // A random string of the pattern; the same generator state always gives the same string.
    std::string next(random_t& gen) const;

private:
    // One element of a sequence: a character set with its repetition counts. The sets
    // of a node live in one sorted pool (`chars`); duplicates are kept because they
    // weigh the characters when generating.
    struct Element {
        int minCount;
        int maxCount;
        size_t setBegin;
        size_t setSize;
        size_t table;  // sets of more than one character: their membership bits in `tables`
    };

    struct CharTable {
        unsigned long long bits[4];
    };

    pattern();
    friend struct __pattern_compiler;

    bool matchesFrom(const std::string& s, size_t pos) const;
    void generate(random_t& gen, std::string& out) const;

    std::string sourceText;  // kept for the pattern that was built from text only
    // A sequence is stored as the run of its elements rather than as a chain of one-element
    // patterns, so that long patterns cost neither stack depth nor quadratic copies.
    // After the last element (or, with no elements, in place of them) come the group's
    // inside or the alternatives, of which one is taken.
    std::vector<Element> elements;
    std::string chars;
    std::vector<CharTable> tables;
    std::vector<pattern> subpatterns;
};

#endif
// ---------------------------------------------------------------- zelkor/structures.h
// Random trees and graphs for generators, drawn from rnd.
#ifndef ZELKOR_STRUCTURES_H
#define ZELKOR_STRUCTURES_H

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// In a namespace of its own, so that a program's own Tree or Graph does not clash.
namespace zelkor {

typedef std::vector<std::pair<int, int>> EdgeList;

// Tree and Graph are the one instance of a class template whose parameter is never
// used: a template's members are compiled only into the programs that call them, so the
// programs that draw no tree or graph (nearly all) do not compile these, nor what they
// need of the standard library.
template <class Unused = void>
class BasicTree;
template <class Unused = void>
class BasicGraph;
typedef BasicTree<> Tree;
typedef BasicGraph<> Graph;

// A tree on the vertices 1 .. n. The named shapes come with fixed labels and edge
// order (shuffled() draws them); random() is uniform over the n^(n-2) labelled trees.
template <class Unused>
class BasicTree {
public:
    // Uniform: a Prufer sequence of n - 2 draws of rnd.next(n), decoded; each edge is
    // written (leaf, its neighbour) in the order the leaves are removed.
    static BasicTree random(int n);
    // 1-2, 2-3, ..., (n-1)-n.
    static BasicTree path(int n);
    // 1-2, 1-3, ..., 1-n.
    static BasicTree star(int n);
    // The path 1 .. spine, then each of spine + 1 .. n in turn joined to a spine vertex
    // drawn with rnd.next(spine) (vertex 1 + the draw). 1 <= spine <= n.
    static BasicTree caterpillar(int n, int spine);
    // Heap order: the parent of i is i / 2; edges (i / 2, i) for i = 2 .. n.
    static BasicTree binary(int n);

    int vertices() const { return n_; }
    // 1-based (u, v) pairs, n - 1 of them.
    const EdgeList& edges() const { return edges_; }
    // The same tree with labels, edge order and the two ends of each edge drawn at random
    // (the draw order is that of zelkor::Graph::shuffled).
    BasicTree shuffled() const;

    // "n m" (m = n - 1) and one "u v" line per edge, each line ending with "\n".
    std::string toString() const;
    // Only the "u v" lines: for problems that give n alone, or parents, on the first line.
    std::string edgesString() const;
    void print(std::FILE* out = stdout) const;

private:
    BasicTree(int n, EdgeList edges) : n_(n), edges_(std::move(edges)) {}
    int n_;
    EdgeList edges_;
};

// A simple undirected graph on the vertices 1 .. n: no loops, no multiple edges.
template <class Unused>
class BasicGraph {
public:
    // Without `connected`: uniform over all graphs with m edges (m distinct edges of the
    // n(n-1)/2 chosen as rnd.sample does, in the sample's random order, each written
    // (u, v) with u < v). With it: first Tree::random(n)'s edges, then m - n + 1 further
    // edges chosen in the same way among the edges not in the tree. Ends the run for
    // n < 1, m < 0, m > n(n-1)/2, or a connected graph with m < n - 1.
    static BasicGraph random(int n, long long m, bool connected = false);

    int vertices() const { return n_; }
    const EdgeList& edges() const { return edges_; }
    // Draw order: a label for every vertex (rnd.permutation(n)), then the edge order
    // (rnd.shuffle), then for each edge in its new order one rnd.next(2), 1 swapping its ends.
    BasicGraph shuffled() const;

    // "n m" and one "u v" line per edge, each line ending with "\n".
    std::string toString() const;
    std::string edgesString() const;
    void print(std::FILE* out = stdout) const;

    // Any edge list on 1 .. n, e.g. a tree with extra edges a setter adds.
    BasicGraph(int n, EdgeList edges) : n_(n), edges_(std::move(edges)) {}
    explicit BasicGraph(const BasicTree<Unused>& tree) : n_(tree.vertices()), edges_(tree.edges()) {}

private:
    int n_;
    EdgeList edges_;
};

template <class Unused>
std::ostream& operator<<(std::ostream& out, const BasicTree<Unused>& tree);
template <class Unused>
std::ostream& operator<<(std::ostream& out, const BasicGraph<Unused>& graph);

}  // namespace zelkor

#endif
// ---------------------------------------------------------------- zelkor/validator.h
// Validator registration, test cases, bounds-hit and feature bookkeeping.
#ifndef ZELKOR_VALIDATOR_H
#define ZELKOR_VALIDATOR_H

#include <cstdio>
#include <map>
#include <set>
#include <string>


// Whether some value read for one variable equalled its lower or upper bound.
class ValidatorBoundsHit {
public:
    static const double EPS;

    bool minHit;
    bool maxHit;

    ValidatorBoundsHit(bool hitMin = false, bool hitMax = false) : minHit(hitMin), maxHit(hitMax) {}
    // A bound once hit stays hit; a "~" marker on the name counts as a hit of its bound.
    ValidatorBoundsHit merge(const ValidatorBoundsHit& other, bool ignoreMinBound, bool ignoreMaxBound) const {
        return ValidatorBoundsHit(minHit || other.minHit || ignoreMinBound, maxHit || other.maxHit || ignoreMaxBound);
    }
};

// Facts a validator collects about one test, and the three report files written
// from them at the end of an accepted run.
class Validator {
public:
    static const std::string TEST_MARKUP_HEADER;
    static const std::string TEST_CASE_OPEN_TAG;
    static const std::string TEST_CASE_CLOSE_TAG;

    Validator();

    void initialize();
    void setTestset(const char* testset);
    void setGroup(const char* group);
    void setTestOverviewLogFileName(const char* fileName);
    void setTestMarkupFileName(const char* fileName);
    void setTestCase(int testCase);
    void setTestCaseFileName(const char* fileName);

    // Read-only views of what registration stored; nothing in the library reads
    // them, they let a validator (or its tests) see what the command line said.
    bool isInitialized() const;
    std::string getTestset() const;
    std::string getGroup() const;

    bool isVariableNameBoundsAnalyzable(const std::string& name) const;
    bool isFeatureNameAnalyzable(const std::string& name) const;
    std::string prepVariableName(const std::string& name) const;
    bool ignoreMinBound(const std::string& name) const;
    bool ignoreMaxBound(const std::string& name) const;

    // A validator reads one variable many times in a row: its record is at hand, and
    // already holds the bounds that the name exempts, so that a value at neither bound
    // changes nothing.
    void addBoundsHit(const std::string& name, ValidatorBoundsHit hit) {
        if (!addBoundsHitOfLatestName(name, hit))
            addBoundsHitOfNewName(name, hit);
    }
    // The same for a name given as characters (the reads named by a literal).
    void addBoundsHit(const char* name, ValidatorBoundsHit hit) {
        if (!addBoundsHitOfLatestName(name, hit))
            addBoundsHitOfNewName(name, hit);
    }
    // addBoundsHit where the name is the latest one given, which needs no call (the
    // integer reads' fast path); false, with nothing recorded, for any other name.
    template <typename Name>
    bool addBoundsHitOfLatestName(const Name& name, ValidatorBoundsHit hit) {
        if (lastBoundsHit.record == nullptr || !sameName(name, lastBoundsHit.name))
            return false;
        if (hit.minHit || hit.maxHit)
            *lastBoundsHit.record = hit.merge(*lastBoundsHit.record, false, false);
        return true;
    }
    std::string getBoundsHitLog() const;
    std::string getFeaturesLog() const;

    void writeTestOverviewLog();
    void writeTestMarkup();
    void writeTestCase();

    void addFeature(const std::string& feature);
    void feature(const std::string& feature);

private:
    bool initialized;
    std::string testset;
    std::string group;
    std::string testOverviewLogFileName;
    std::string testMarkupFileName;
    int testCase;
    std::string testCaseFileName;
    std::map<std::string, ValidatorBoundsHit> boundsHitByVariableName;
    // The record of the latest name given to addBoundsHit: a validator reads the same
    // variable many times in a row, and records are never removed, so the pointer stays
    // valid. A copy of the validator starts without it: it would point into the
    // original's records.
    struct BoundsHitCache {
        std::string name;
        ValidatorBoundsHit* record = nullptr;
        bool ignoreMin = false;
        bool ignoreMax = false;
        BoundsHitCache() {}
        BoundsHitCache(const BoundsHitCache&) {}
        BoundsHitCache& operator=(const BoundsHitCache&) {
            record = nullptr;
            return *this;
        }
    };
    BoundsHitCache lastBoundsHit;
    void addBoundsHitOfNewName(const std::string& name, ValidatorBoundsHit hit);
    void addBoundsHitOfNewName(const char* name, ValidatorBoundsHit hit);
    // Names are short: compared in place, without a call.
    static bool sameName(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); i++)
            if (a[i] != b[i]) return false;
        return true;
    }
    static bool sameName(const char* a, const std::string& b) {
        for (size_t i = 0; i < b.size(); i++)
            if (a[i] != b[i] || a[i] == '\0') return false;
        return a[b.size()] == '\0';
    }
    std::set<std::string> features;
    std::set<std::string> hitFeatures;
};

extern Validator validator;

// Registration: validator mode, inf on standard input in strict mode.
void registerValidation();
// The same, then the validator's flags (test set, group, report files, test case).
void registerValidation(int argc, char* argv[]);

void addFeature(const std::string& feature);
void feature(const std::string& feature);

// Makes a test case current for messages and, in validator mode, marks it in the
// read-character log of inf. A first call with 0 switches to zero-based numbers.
void setTestCase(int testCase);
void unsetTestCase();

#endif
// ---------------------------------------------------------------- zelkor/options.h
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
// ---------------------------------------------------------------- zelkor/generator.h
// Generator registration, numbered test files and the rand/srand traps.
#ifndef ZELKOR_GENERATOR_H
#define ZELKOR_GENERATOR_H

// The traps are defined under the C library's own declarations of rand and srand.
#include <cstdlib>


// Fixes the random generator version (0 or 1), enters generator mode, seeds rnd
// from the command line and parses it as options. Ends the run on a bad version.
void registerGen(int argc, char* argv[], int randomGeneratorVersion);
// The same with version 0, after a warning on stderr to choose a version.
void registerGen(int argc, char* argv[]);

// Sends standard output to the file named by the test number (in the current
// directory), closing the previous test's file. Ends the run if it cannot.
void startTest(int test);

// rand() and srand() end the run: a generator draws from rnd only, so that its
// output depends on nothing but its command line. The traps take the place of the
// C library's functions at link time, so they must be in every program, also one
// linked against the static library whose own code never calls either: this
// reference pulls their unit in, as verdicts.h does for the global objects.
static int (*const __zelkor_rand_trap_anchor)() __attribute__((used)) = &rand;

#endif
// ---------------------------------------------------------------- zelkor/interactor.h
// Interactor registration.
#ifndef ZELKOR_INTERACTOR_H
#define ZELKOR_INTERACTOR_H

// Puts the library into interactor mode under the judge's convention:
// program <input-file> [<answer-file> [<feedback-dir>]].
// With the feedback directory the verdict goes to its "judgemessage.txt" and
// `tout` is open on its "nextpass.in". Ends the run on any fault.
void registerInteraction(int argc, char* argv[]);

#endif
// ---------------------------------------------------------------- zelkor/scorer.h
// Test-result records, their one-line text form and the scorer run.
#ifndef ZELKOR_SCORER_H
#define ZELKOR_SCORER_H

#include <functional>
#include <limits>
#include <string>
#include <vector>


enum TestResultVerdict {
    SKIPPED = 0,
    OK = 1,
    WRONG_ANSWER = 2,
    RUNTIME_ERROR = 3,
    TIME_LIMIT_EXCEEDED = 4,
    IDLENESS_LIMIT_EXCEEDED = 5,
    MEMORY_LIMIT_EXCEEDED = 6,
    COMPILATION_ERROR = 7,
    CRASHED = 8,
    FAILED = 9
};

// One test's result. Field order is the order of the items in the text form.
// A default-constructed record holds zeros, empty texts, SKIPPED and no points
// (NaN), so that a record nobody filled never claims points it was not given.
struct TestResult {
    int number1 = 0;
    std::string text1;
    std::string text2;
    TestResultVerdict verdict = SKIPPED;
    double points = std::numeric_limits<double>::quiet_NaN();
    long long count1 = 0;
    long long count2 = 0;
    std::string text3;
    std::string text4;
    std::string text5;
    int number2 = 0;
    std::string text6;
};

std::string serializeVerdict(TestResultVerdict verdict);
TestResultVerdict deserializeTestResultVerdict(std::string s);
std::string serializePoints(double points);
double deserializePoints(std::string s);
std::string escapeTestResultString(std::string s);
std::string unescapeTestResultString(std::string s);
std::string serializeTestResult(TestResult tr);
TestResult deserializeTestResult(std::string line);
std::vector<TestResult> readTestResults(std::string fileName);

typedef std::function<double(std::vector<TestResult>)> ZelkorScorerFunction;

// Records the scoring function; the score is computed and printed at exit.
void registerScorer(int argc, char* argv[], ZelkorScorerFunction scorer);

// Its destruction at exit reads the result lines from standard input, runs the
// scoring function and prints the score.
class ZelkorScorerGuard {
public:
    ~ZelkorScorerGuard();
    // The scoring run, installed by registerScorer: a program that never registers
    // as a scorer does not carry the result-file reader.
    static void (*scoreAtExit)();
};

extern ZelkorScorerFunction __zelkor_scorer;
extern ZelkorScorerGuard __zelkor_scorer_guard;

#endif
// ---------------------------------------------------------------- zelkor/zelkor.h
// The whole library: one include for every program.
#ifndef ZELKOR_ZELKOR_H
#define ZELKOR_ZELKOR_H

// The standard headers that the programs of a problem package reach for, guaranteed by
// the one include line in every build form and over every standard library, whatever
// the library's own parts need: a program that builds from the one file also builds
// with the library's sources, and over libc++ as over libstdc++. The heavier
// containers (<queue>, <deque>, <stack>, <list>, <bitset>) are left to the programs,
// for the compile time of the one file.
#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>


#endif
// ---------------------------------------------------------------- zelkor/os.h
// The operating system, behind one set of calls: the POSIX and the Windows forms live
// in zelkor/os.cpp, and no other file of the library includes an operating-system
// header. Only the library's sources include this header; programs never need it.
#ifndef ZELKOR_OS_H
#define ZELKOR_OS_H

#include <cstddef>
#include <cstdio>
#include <string>

namespace zelkor_os {

// What tells a file apart from every other one, and from itself after a change.
struct FileIdentity {
    unsigned long long device;
    unsigned long long inode;  // on Windows the file index of its volume
    long long size;
    long long mtimeSec;
    long long mtimeNsec;  // on Windows in steps of 100 ns
};
bool sameFile(const FileIdentity& a, const FileIdentity& b);

// The identity of the regular file open on fd; false for anything else (a pipe, a
// terminal, a directory) or where the system cannot tell.
bool regularFileIdentity(int fd, FileIdentity& identity);
// The size of the regular file behind `file`; false where it is not one.
bool regularFileSize(FILE* file, unsigned long long& size);

// fopen(name, "rb"), except that a folder opens everywhere as it does on POSIX
// systems, and fails at the first read instead.
FILE* openForReading(const char* name);

int descriptorOf(FILE* file);
// A descriptor of its own for the file open on fd, not passed on to child processes;
// -1 where there is none to have.
int copyDescriptor(int fd);
void closeDescriptor(int fd);
// Reads count bytes at offset without using or moving the descriptor's own offset,
// retrying short reads; false where the file holds fewer.
bool readAt(int fd, unsigned long long offset, unsigned char* to, size_t count);
// Writes count bytes at offset, the same way; false where not all of them went.
bool writeAt(int fd, unsigned long long offset, const unsigned char* from, size_t count);
// A file of the system's temporary directory that has no name (or loses it at once)
// and goes when it is closed or the process ends; nullptr where none can be made.
FILE* openUnnamedTemporaryFile();
// The descriptor's current offset, or -1 where it has none (a pipe).
long long descriptorOffset(int fd);
bool isTerminal(int fd);

// Memory aligned to `alignment` (a power of two), freed with freeAligned; nullptr
// when there is none to give.
void* allocateAligned(size_t alignment, size_t size);
void freeAligned(void* block);
// Offers the whole huge pages inside [data, data + bytes) to the system as such,
// where it has them; what the memory holds does not change.
void adviseHugePages(void* data, size_t bytes);

// A write to a pipe whose reader is gone fails instead of ending the process.
void ignoreBrokenPipe();
// Bytes of the file are read as they are: no line-end translation (Windows).
void setBinaryMode(FILE* file);
// Ends the process at once, running nothing registered with atexit.
[[noreturn]] void exitNow(int code);

// A write past the file-size limit fails with an error instead of killing the process.
void ignoreFileSizeSignal();

// Descriptors 0, 1 and 2 that are closed are opened on the null device, so that no
// file opened later lands on one of them. Bit k of the result is set when
// descriptor k was closed.
unsigned openClosedStandardDescriptors();

// A file that is written whole or not at all: the bytes go to a new file in the same
// directory, which replaces the target only once everything reached it. Where that
// cannot work (a device, a FIFO, a link, a file with several names or another owner,
// or a directory the process may not write), the target is written in place.
struct OutputFile {
    FILE* file = nullptr;
    std::string path;       // where the bytes belong
    std::string temporary;  // written here, renamed over path; empty: written in place
};
// False when no file could be opened; out.file is then null. Both are cold: a run
// writes its few files once, at its end (GCC compiles them without optimisation, see
// ZELKOR_RARE_CODE_BEGIN).
[[gnu::cold]] bool openOutputFile(const std::string& path, const char* mode, OutputFile& out);
// Flushes and closes; false when any byte failed to reach its file, in which case
// the temporary file is removed and the target is as it was.
[[gnu::cold]] bool closeOutputFile(OutputFile& out);

}  // namespace zelkor_os

#endif
// ---------------------------------------------------------------- zelkor/stdio_buffer.h
// The C library's stdio read buffer, for the unbuffered source. Only the library's
// sources include this header: it reads the C library's own FILE fields, which no
// public header may show.
//
// The GNU C library shows where its buffer stands (the fields that its getc macro
// reads), so the unbuffered source can take a run of bytes that getc would hand out
// one by one, without asking for more than getc would, and can tell when another
// reader of the FILE took bytes. Elsewhere, or built with ZELKOR_NO_STDIO_RUNS, the
// portable form shows no buffer: every byte is taken with getc.
#ifndef ZELKOR_STDIO_BUFFER_H
#define ZELKOR_STDIO_BUFFER_H

#include <cstddef>
#include <cstdio>

#if defined(__GLIBC__) && !defined(ZELKOR_NO_STDIO_RUNS)
#define ZELKOR_STDIO_RUNS 1
#endif

namespace zelkor_stdio {

// One byte as getc gives it, without the stream lock: the library is single-threaded.
inline int take(FILE* file) {
#if defined(__GLIBC__) || (defined(_POSIX_C_SOURCE) && !defined(_WIN32))
    return getc_unlocked(file);
#elif defined(_WIN32)
    return _getc_nolock(file);
#else
    return getc(file);
#endif
}

inline bool atEnd(FILE* file) {
#if defined(__GLIBC__)
    return feof_unlocked(file) != 0;
#else
    return feof(file) != 0;
#endif
}

#ifdef ZELKOR_STDIO_RUNS

const bool SHOWS_BUFFER = true;

// The bytes held in the buffer that the next getc calls would hand out: [readPtr, readEnd).
inline const char* readPtr(FILE* file) { return file->_IO_read_ptr; }
inline const char* readEnd(FILE* file) { return file->_IO_read_end; }
// The lowest byte that the C library's ungetc may step back to; every refill or seek
// sets it back to the start of the bytes read.
inline const char* readBase(FILE* file) { return file->_IO_read_base; }
inline void setReadBase(FILE* file, const char* base) { file->_IO_read_base = const_cast<char*>(base); }
// The C library's pushback area, which a refill frees.
inline const char* saveBase(FILE* file) { return file->_IO_save_base; }
inline const char* bufferBase(FILE* file) { return file->_IO_buf_base; }
inline const char* bufferEnd(FILE* file) { return file->_IO_buf_end; }
// Takes count bytes of [readPtr, readEnd) at once, as count getc calls would.
inline void skip(FILE* file, size_t count) { file->_IO_read_ptr += count; }
// Whether the FILE has no buffer yet (nothing was read through it).
inline bool noBufferYet(FILE* file) { return file->_IO_buf_base == NULL; }

#else

const bool SHOWS_BUFFER = false;

inline const char* readPtr(FILE*) { return NULL; }
inline const char* readEnd(FILE*) { return NULL; }
inline const char* readBase(FILE*) { return NULL; }
inline void setReadBase(FILE*, const char*) {}
inline const char* saveBase(FILE*) { return NULL; }
inline const char* bufferBase(FILE*) { return NULL; }
inline const char* bufferEnd(FILE*) { return NULL; }
inline void skip(FILE*, size_t) {}
// Unknown: the buffer is left as the C library chose it.
inline bool noBufferYet(FILE*) { return false; }

#endif

// The bytes held for the next getc calls: sets run to them and returns their count
// (0 where the buffer is not shown).
inline size_t held(FILE* file, const unsigned char*& run) {
    const char* at = readPtr(file);
    const char* end = readEnd(file);
    if (at >= end)
        return 0;
    run = reinterpret_cast<const unsigned char*>(at);
    return size_t(end - at);
}

// Gives standard input a larger block than the C library's default, where nothing was
// read through it yet.
void widenBlock(FILE* file);

}  // namespace zelkor_stdio

#endif
// ---------------------------------------------------------------- zelkor/source_runs.h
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

#include <cstdint>
#include <cstring>
#include <string>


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
// ---------------------------------------------------------------- zelkor/stream_runs.h
// The stream's way to reach its current source with that source's own type, for the
// reads written once over the run interface (zelkor/source_runs.h). Only the library's
// sources include this header.
#ifndef ZELKOR_STREAM_RUNS_H
#define ZELKOR_STREAM_RUNS_H


template <class Read>
__attribute__((always_inline)) inline auto InStream::onSource(Read read) {
    if (reader == static_cast<InputStreamReader*>(bufferedSource))
        return read(*bufferedSource);
    if (reader == static_cast<InputStreamReader*>(unbufferedSource))
        return read(*unbufferedSource);
    if (reader == static_cast<InputStreamReader*>(stringSource))
        return read(*stringSource);
    VirtualSource other{reader};
    return read(other);
}

#endif

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"

// ---------------------------------------------------------------- zelkor/zelkor.cpp
// Every library object with static lifetime is defined here, in one translation
// unit, so that their construction order is fixed by this file alone and does not
// depend on the order in which sources are given to the compiler or linker.
//
// Objects are built top to bottom and destroyed bottom to top. The run-end guard
// is built last of all: its destructor runs first at exit and reports through the
// streams, the result-file globals, the validator and the option table, which must
// all still be alive then.

#include <cmath>
#include <limits>

// Plain flags and counters: constant-initialised, so their place does not matter.
ZELKOR_INLINE bool appesMode = false;
ZELKOR_INLINE bool __zelkor_hasTestCase = false;
ZELKOR_INLINE int __zelkor_testCase = -1;
ZELKOR_INLINE double __zelkor_points = std::numeric_limits<double>::infinity();
ZELKOR_INLINE RunMode zelkorMode = _none;
ZELKOR_INLINE int __zelkor_exitCode = 0;
ZELKOR_INLINE bool __zelkor_processExiting = false;
ZELKOR_INLINE char __zelkor_format_buffer[__ZELKOR_FORMAT_BUFFER_SIZE];
ZELKOR_INLINE int __zelkor_format_buffer_usage_count = 0;
ZELKOR_INLINE bool ZelkorFinalizeGuard::alive = true;
ZELKOR_INLINE bool ZelkorFinalizeGuard::registered = false;
ZELKOR_INLINE void (*ZelkorFinalizeGuard::unusedOptionsCheck)() = NULL;
ZELKOR_INLINE void (*ZelkorFinalizeGuard::writeValidatorReports)() = NULL;
ZELKOR_INLINE void (*ZelkorScorerGuard::scoreAtExit)() = NULL;
ZELKOR_INLINE void (*FileInputStreamReader::resyncStep)(FileInputStreamReader&) = NULL;
ZELKOR_INLINE int (*FileInputStreamReader::takeMirroredStep)(FileInputStreamReader&) = NULL;
ZELKOR_INLINE void (*ReadCharsLog::checkMirrorStep)(const ReadCharsLog&) = NULL;
ZELKOR_INLINE void (*ReadCharsLog::readMirrorStep)(const ReadCharsLog&, unsigned long long, unsigned char*, size_t) = NULL;
ZELKOR_INLINE unsigned __zelkor_closedStandardDescriptors = 0;
ZELKOR_INLINE void* __zelkor_memoryReserve[__ZELKOR_MEMORY_RESERVE_BLOCKS] = {};
ZELKOR_INLINE std::terminate_handler __zelkor_previousTerminate = nullptr;
ZELKOR_INLINE bool __zelkor_icpc = false;
ZELKOR_INLINE bool __zelkor_icpcRegistered = false;
ZELKOR_INLINE bool __zelkor_libraryFault = false;
ZELKOR_INLINE int __zelkor_mainExitStatus = -1;
ZELKOR_INLINE bool __zelkor_teamMessageStarted = false;
ZELKOR_INLINE bool __zelkor_hasFeedbackDir = false;

// 1. Outcome names of the XML result file.
ZELKOR_INLINE std::string outcomes[17] = {
    "accepted", "wrong-answer", "presentation-error", "fail", "fail", "points", "reserved", "reserved",
    "unexpected-eof", "reserved", "reserved", "reserved", "reserved", "reserved", "reserved", "reserved",
    "partially-correct"};

// 2. The three streams.
ZELKOR_INLINE InStream inf;
ZELKOR_INLINE InStream ouf;
ZELKOR_INLINE InStream ans;

// 3. Result-file and checker names.
ZELKOR_INLINE std::string appesModeEncoding = "windows-1251";
ZELKOR_INLINE std::string resultName;
ZELKOR_INLINE std::string checkerName = "untitled checker";

// 4. The random generator.
ZELKOR_INLINE random_t rnd;

// 5. The validator and its markup constants.
ZELKOR_INLINE const std::string Validator::TEST_MARKUP_HEADER("MU\xF3\x01", 4);
ZELKOR_INLINE const std::string Validator::TEST_CASE_OPEN_TAG = "!c";
ZELKOR_INLINE const std::string Validator::TEST_CASE_CLOSE_TAG = ";";
ZELKOR_INLINE Validator validator;

// 6. The interactor's output stream.
ZELKOR_INLINE std::ofstream tout;
ZELKOR_INLINE std::string __zelkor_toutPath;

// 7. Test set and group, and the checker settings object.
ZELKOR_INLINE std::string __zelkor_testset;
ZELKOR_INLINE std::string __zelkor_group;
ZELKOR_INLINE Checker checker;

// 8. The argument list and the option table.
ZELKOR_INLINE std::vector<std::string> __zelkor_argv;
ZELKOR_INLINE std::map<std::string, ZelkorOpt> __zelkor_opts;

// 9. The scorer function and the scorer guard. The guard is built before the
// run-end guard, so at exit the run-end check runs first and the scorer after it.
ZELKOR_INLINE ZelkorScorerFunction __zelkor_scorer;
ZELKOR_INLINE ZelkorScorerGuard __zelkor_scorer_guard;

// 9a. The judge's flags and feedback directory of the opt-in ICPC convention; no
// destructor reads them, the place only keeps them with the other registration state.
ZELKOR_INLINE std::vector<std::string> __zelkor_judgeFlags;
ZELKOR_INLINE std::string __zelkor_feedbackDir;

// 10. The run-end guard, last: see the note at the top.
ZELKOR_INLINE ZelkorFinalizeGuard zelkorFinalizeGuard;
// ---------------------------------------------------------------- zelkor/compare.cpp

#include <cmath>
#include <cstdio>


namespace zelkor_detail_compare {

ZELKOR_INLINE std::string printed(const char* form, double value) {
    char text[64];
    std::snprintf(text, sizeof text, form, value);
    return text;
}

}  // namespace

ZELKOR_INLINE bool realsClose(double expected, double found, double absoluteTolerance, double relativeTolerance) {
    if (!(absoluteTolerance >= 0) || !(relativeTolerance >= 0))
        __zelkor_fail("realsClose: the tolerances must not be negative, but they are " +
                      zelkor_detail_compare::printed("%g", absoluteTolerance) + " and " + zelkor_detail_compare::printed("%g", relativeTolerance));
    if (std::isnan(expected) || std::isnan(found))
        return std::isnan(expected) && std::isnan(found);
    if (std::isinf(expected) || std::isinf(found))
        return expected == found;
    // Both finite: the difference may still overflow (1e308 against -1e308), and an
    // infinite difference is beyond any finite tolerance, as it should be.
    const double error = std::fabs(found - expected);
    return error <= absoluteTolerance || error <= relativeTolerance * std::fabs(expected);
}

ZELKOR_INLINE bool realsClose(double expected, double found, double tolerance) {
    return realsClose(expected, found, tolerance, tolerance);
}

ZELKOR_INLINE std::string realsDifferMessage(double expected, double found, const std::string& what) {
    const double error = std::fabs(found - expected);
    std::string message = what.empty() ? std::string() : what + ": ";
    message += "expected " + zelkor_detail_compare::printed("%.15g", expected) + ", found " + zelkor_detail_compare::printed("%.15g", found);
    message += ", absolute error " + zelkor_detail_compare::printed("%.6g", error);
    message += ", relative error " + zelkor_detail_compare::printed("%.6g", error / std::fabs(expected));
    return message;
}

ZELKOR_INLINE void ensureRealsClose(double expected, double found, double absoluteTolerance, double relativeTolerance,
                      const std::string& what) {
    if (!realsClose(expected, found, absoluteTolerance, relativeTolerance))
        quit(_wa, realsDifferMessage(expected, found, what));
}

ZELKOR_INLINE void ensureRealsClose(double expected, double found, double tolerance, const std::string& what) {
    ensureRealsClose(expected, found, tolerance, tolerance, what);
}
// ---------------------------------------------------------------- zelkor/generator.cpp

#include <cstdio>
#include <string>


ZELKOR_RARE_CODE_BEGIN

ZELKOR_INLINE void registerGen(int argc, char* argv[], int randomGeneratorVersion) {
    // Before anything is set: the run still ends in the mode it had before the call.
    if (randomGeneratorVersion < 0 || randomGeneratorVersion > 1)
        quitf(_fail, "Random generator version is expected to be 0 or 1.");
    random_t::version = randomGeneratorVersion;

    __zelkor_ensuresPreconditions();
    ZelkorFinalizeGuard::registered = true;
    zelkorMode = _generator;
    __zelkor_set_binary(stdin);

    // Every argument, options included, takes part in the seed.
    rnd.setSeed(argc, argv);
    prepareOpts(argc, argv);
}

ZELKOR_INLINE void registerGen(int argc, char* argv[]) {
    static const char warning[] =
        "Use registerGen(argc, argv, 0) or registerGen(argc, argv, 1). The third parameter stands for the "
        "random generator version. If you are trying to compile old generator use macro "
        "-DUSE_RND_AS_BEFORE_087 or registerGen(argc, argv, 0). Version 1 has been released on Spring, 2013. "
        "Use it to write new generators.\n\n";
    static_assert(sizeof(warning) - 1 == 309, "the warning is written as one block of 309 bytes");
    std::fwrite(warning, 1, sizeof(warning) - 1, stderr);
    registerGen(argc, argv, 0);
}

ZELKOR_INLINE void startTest(int test) {
    std::string name = std::to_string(test);
    if (std::freopen(name.c_str(), "wt", stdout) == nullptr)
        __zelkor_fail("Unable to write file '" + name + "'");
}

extern "C" ZELKOR_INLINE int rand(void) noexcept {
    quitf(_fail, "Don't use rand(), use rnd.next() instead");
}

extern "C" ZELKOR_INLINE void srand(unsigned int seed) noexcept {
    quitf(_fail,
          "Don't use srand(), you should use 'registerGen(argc, argv, 1);' to initialize generator seed by hash code "
          "of the command line params. The third parameter is randomGeneratorVersion (currently the latest is 1) "
          "[ignored seed=%u].",
          seed);
}

ZELKOR_RARE_CODE_END
// ---------------------------------------------------------------- zelkor/icpc.cpp
// The ICPC judges' convention, opt-in. Its state is defined with the other static
// objects in zelkor.cpp.

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>


ZELKOR_RARE_CODE_BEGIN

namespace zelkor_detail_icpc {

// The exit status given to exit() (or returned from main) is what tells a valid
// input (0) from a program that ended on its own with another code. Only glibc
// hands it to a handler; registered from main, the handler runs before the static
// objects are destroyed, so the run-end guard already knows it.
#if defined(__GLIBC__)
ZELKOR_INLINE void recordExitStatus(int status, void*) { __zelkor_mainExitStatus = status; }
#endif

ZELKOR_INLINE std::string joinPath(const std::string& dir, const std::string& file) {
    if (dir.empty())
        return file;
    return dir.back() == '/' ? dir + file : dir + "/" + file;
}

}  // namespace

ZELKOR_INLINE void useIcpcConvention() {
    if (zelkorMode != _none)
        __zelkor_fail("useIcpcConvention() must be called before the register-function");
    if (__zelkor_icpc)
        return;
    __zelkor_icpc = true;
#if defined(__GLIBC__)
    on_exit(zelkor_detail_icpc::recordExitStatus, NULL);
#endif
}

ZELKOR_INLINE bool usingIcpcConvention() { return __zelkor_icpc; }

ZELKOR_INLINE const std::vector<std::string>& judgeFlags() { return __zelkor_judgeFlags; }

ZELKOR_INLINE bool hasJudgeFlag(const std::string& name) {
    for (const std::string& word : __zelkor_judgeFlags)
        if (word == name)
            return true;
    return false;
}

ZELKOR_INLINE std::string judgeFlagValue(const std::string& name, const std::string& defaultValue) {
    std::string value = defaultValue;
    for (size_t i = 0; i < __zelkor_judgeFlags.size(); i++) {
        if (__zelkor_judgeFlags[i] != name)
            continue;
        if (i + 1 == __zelkor_judgeFlags.size())
            __zelkor_fail("Judge flag '" + name + "' must be followed by a value");
        value = __zelkor_judgeFlags[++i];
    }
    return value;
}

ZELKOR_INLINE double judgeFlagDouble(const std::string& name, double defaultValue) {
    if (!hasJudgeFlag(name))
        return defaultValue;
    std::string text = judgeFlagValue(name);
    const char* begin = text.c_str();
    char* end = NULL;
    errno = 0;
    double value = std::strtod(begin, &end);
    // strtod skips leading blanks and stops at the first character it cannot use:
    // only a value that is one whole number, and a finite one, is taken.
    bool blankFirst = !text.empty() && std::strchr(" \t\n\r\f\v", text[0]) != NULL;
    if (text.empty() || blankFirst || *end != '\0' || errno == ERANGE || value != value || value > 1e300 ||
        value < -1e300)
        __zelkor_fail("Judge flag '" + name + "' expects a number, found '" + text + "'");
    return value;
}

ZELKOR_INLINE std::string feedbackDirectory() { return __zelkor_feedbackDir; }

ZELKOR_INLINE void teamMessage(const std::string& text) {
    if (!__zelkor_icpc)
        __zelkor_fail("teamMessage needs useIcpcConvention() before the register-function");
    if (!__zelkor_hasFeedbackDir)
        return;
    std::string path = zelkor_detail_icpc::joinPath(__zelkor_feedbackDir, "teammessage.txt");
    FILE* file = fopen(path.c_str(), __zelkor_teamMessageStarted ? "ab" : "wb");
    if (file == NULL)
        __zelkor_fail("Can not write to the team message file '" + path + "'");
    __zelkor_teamMessageStarted = true;
    fwrite(text.data(), 1, text.size(), file);
    bool writeFailed = ferror(file) != 0;
    if (fclose(file) != 0 || writeFailed)
        __zelkor_fail("Can not write to the team message file '" + path + "'");
}

ZELKOR_INLINE void teamMessagef(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string text = __zelkor_vformat(fmt, ap);
    va_end(ap);
    teamMessage(text);
}

// ---------------------------------------------------------------- the library's side

ZELKOR_INLINE void __zelkor_icpcTakePositional(const std::vector<std::string>& args, size_t positional) {
    if (!__zelkor_icpc)
        return;
    if (args.size() > positional) {
        __zelkor_hasFeedbackDir = true;
        __zelkor_feedbackDir = args[positional];
        __zelkor_judgeFlags.assign(args.begin() + static_cast<std::ptrdiff_t>(positional) + 1, args.end());
    }
    __zelkor_icpcRegistered = true;
}

// The validator's own flags, with their values, are not the judge's. The walk
// mirrors the registration's scan: each of its tests looks at the argument at the
// current position, so a value that spells a later flag is taken as that flag too.
ZELKOR_INLINE void __zelkor_icpcTakeValidatorArgs(int argc, char* argv[]) {
    if (!__zelkor_icpc)
        return;
    const char* const OWN_FLAGS[] = {"--testset",          "--group",    "--testOverviewLogFileName",
                                            "--testMarkupFileName", "--testCase", "--testCaseFileName"};
    std::vector<bool> own(argc > 0 ? static_cast<size_t>(argc) : 0, false);
    for (int i = 1; i < argc; i++)
        for (const char* flag : OWN_FLAGS)
            if (i + 1 < argc && std::strcmp(argv[i], flag) == 0) {
                own[static_cast<size_t>(i)] = own[static_cast<size_t>(i) + 1] = true;
                i++;
            }
    __zelkor_judgeFlags.clear();
    for (int i = 1; i < argc; i++)
        if (!own[static_cast<size_t>(i)])
            __zelkor_judgeFlags.push_back(argv[i]);
    __zelkor_icpcRegistered = true;
}

ZELKOR_INLINE int __zelkor_icpcExitCode(int designedCode) {
    // Before its registration is complete a validator has read nothing, so a
    // failure then is its command line's, never the input's.
    if (!__zelkor_icpc || zelkorMode != _validator || !__zelkor_icpcRegistered || __zelkor_libraryFault)
        return designedCode;
    // Every verdict of a validator is a designed failure (even _ok: the validator's
    // ouf is no output stream, so it becomes _fail); a valid input is a normal end,
    // which the run-end guard turns into 42 after the report files.
    return 43;
}

ZELKOR_INLINE bool __zelkor_icpcValidAtExit() {
    return __zelkor_icpc && zelkorMode == _validator && (__zelkor_mainExitStatus == 0 || __zelkor_mainExitStatus == -1);
}

ZELKOR_RARE_CODE_END
// ---------------------------------------------------------------- zelkor/interactor.cpp

#include <cstring>
#include <string>
#include <vector>


ZELKOR_RARE_CODE_BEGIN

ZELKOR_INLINE void registerInteraction(int argc, char* argv[]) {
    __zelkor_ensuresPreconditions();
    __zelkor_set_testset_and_group(argc, argv);
    ZelkorFinalizeGuard::registered = true;
    zelkorMode = _interactor;
    __zelkor_set_binary(stdin);

    // The contestant's program may end at any moment, closing the pipe that our
    // standard output writes into. By default that write kills the interactor with
    // SIGPIPE, and the judge then gets neither a verdict nor a message. Ignored,
    // the write merely fails (the stream's error flag is set and later output is
    // dropped), and the next read from the contestant meets the end of input and
    // ends the run with its own verdict.
    zelkor_os::ignoreBrokenPipe();

    if (argc > 1 && std::strcmp("--help", argv[1]) == 0)
        __zelkor_help();

    // Without a test input there is nothing to interact on. Rather than read an
    // argument that is not there, fail the run with the usage line; with fewer
    // than four entries there is no result file, so this goes to the console.
    if (argc < 2)
        quit(_fail, "Program must be run with the following arguments: "
                    "<input-file> [<answer-file> [<feedback-dir>]]");

    // Under the ICPC convention the judge's flags follow the feedback directory.
    bool hasFeedbackDirectory = argc == 4 || (__zelkor_icpc && argc > 4);
    if (hasFeedbackDirectory)
        resultName = make_new_file_in_a_dir(argv[3], "judgemessage.txt");

    // The solution's output comes on standard input and the replies go out on
    // standard output: with either one closed there is no dialogue to judge (and
    // the replies would land in a file opened later).
    __zelkor_requireStandardDescriptor(0);
    __zelkor_requireStandardDescriptor(1);

    if (hasFeedbackDirectory) {
        std::string path = make_new_file_in_a_dir(argv[3], "nextpass.in");
        __zelkor_toutPath = path;
        tout.open(path.c_str(), std::ios_base::out | std::ios_base::trunc);
        if (tout.fail() || !tout.is_open())
            quit(_fail, std::string("Can not write to the test-output-file '") + path + "'");
        appesMode = false;
    }

    inf.init(argv[1], _input);
    ouf.init(stdin, _output);
    if (argc <= 2)
        ans.name = "unopened answer stream";
    else
        ans.init(argv[2], _answer);
    __zelkor_icpcTakePositional(std::vector<std::string>(argv, argv + argc), 3);
}

ZELKOR_RARE_CODE_END
// ---------------------------------------------------------------- zelkor/numbers.cpp

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>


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
// ---------------------------------------------------------------- zelkor/options.cpp

ZELKOR_RARE_CODE_BEGIN

// The argument list and the option table have constructors and live in zelkor.cpp;
// the two flags are plain and live here.
ZELKOR_INLINE bool __zelkor_ensureNoUnusedOptsFlag = false;
ZELKOR_INLINE bool __zelkor_ensureNoUnusedOptsSuppressed = false;

namespace zelkor_detail_options {

ZELKOR_INLINE bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

ZELKOR_INLINE bool isDigit(char c) { return c >= '0' && c <= '9'; }

// argv entries below argc are never null in a started process, but parseOpt and
// prepareOpts are public: a null entry reads as an empty argument.
ZELKOR_INLINE std::string argumentText(const char* s) { return s != nullptr ? std::string(s) : std::string(); }

[[noreturn]] ZELKOR_INLINE void failBool(const std::string& subject, const std::string& text) {
    __zelkor_fail("Opts: " + subject + ": expected bool true/false or 0/1 but '" + compress(text) + "' found");
}

ZELKOR_INLINE bool textToBool(const std::string& text, bool& value) {
    if (text == "true" || text == "1") {
        value = true;
        return true;
    }
    if (text == "false" || text == "0") {
        value = false;
        return true;
    }
    return false;
}

}  // namespace

ZELKOR_INLINE int getOptType(const char* s) {
    if (s == nullptr || s[0] != '-' || s[1] == '\0')
        return 0;
    if (zelkor_detail_options::isAsciiLetter(s[1]))
        return 1;
    if (s[1] == '-' && zelkor_detail_options::isAsciiLetter(s[2]))
        return 2;
    return 0;
}

ZELKOR_INLINE int parseOpt(int argc, char* argv[], int index, std::map<std::string, ZelkorOpt>& opts) {
    if (index >= argc)
        return 0;
    int type = getOptType(argv[index]);
    if (type == 0)
        return 1;

    std::string key = std::string(argv[index]).substr(type);
    std::string value;
    int consumed = 1;
    std::string::size_type equals = key.find('=');
    if (equals != std::string::npos) {
        value = key.substr(equals + 1);
        key.resize(equals);
    } else if (index + 1 < argc && getOptType(argv[index + 1]) == 0) {
        // A following value wins over the glued digit form: '-n7' 'x' sets n7.
        value = zelkor_detail_options::argumentText(argv[index + 1]);
        consumed = 2;
    } else if (key.size() >= 2 && zelkor_detail_options::isDigit(key[1])) {
        value = key.substr(1);
        key.resize(1);
    } else {
        value = "true";
    }
    opts[key].value = value;
    return consumed;
}

namespace zelkor_detail_options {
ZELKOR_INLINE void checkUnusedOptsAtExit();
}  // namespace zelkor_detail_options

// An empty argument vector (argc 0, possible with a bare execve) is accepted: both
// tables stay empty, every index and key is then unknown and the defaults apply.
// The run-end check of unused options is installed here too, not only by has_opt:
// the flag that arms it is a plain global, and a program that sets it itself must
// get the check over the table filled here.
ZELKOR_INLINE void prepareOpts(int argc, char* argv[]) {
    if (argc < 0)
        __zelkor_fail("Opts: expected argc>=0 but found " + std::to_string(argc));
    ZelkorFinalizeGuard::unusedOptionsCheck = zelkor_detail_options::checkUnusedOptsAtExit;
    __zelkor_opts.clear();
    for (int index = 1; index < argc;)
        index += parseOpt(argc, argv, index, __zelkor_opts);
    std::vector<std::string> arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; i++)
        arguments.push_back(zelkor_detail_options::argumentText(argv[i]));
    __zelkor_argv.swap(arguments);
}

ZELKOR_INLINE std::string __zelkor_indexToArgv(int index) {
    if (index < 0 || index >= int(__zelkor_argv.size()))
        __zelkor_fail("Opts: index '" + std::to_string(index) + "' is out of range [0," +
                      std::to_string(__zelkor_argv.size()) + ")");
    return __zelkor_argv[index];
}

ZELKOR_INLINE std::string __zelkor_keyToOpts(const std::string& key) {
    std::map<std::string, ZelkorOpt>::iterator it = __zelkor_opts.find(key);
    if (it == __zelkor_opts.end())
        __zelkor_fail("Opts: unknown key '" + compress(key) + "'");
    it->second.used = true;
    return it->second.value;
}

ZELKOR_INLINE bool has_opt(const std::string& key) {
    __zelkor_ensureNoUnusedOptsFlag = true;
    ZelkorFinalizeGuard::unusedOptionsCheck = zelkor_detail_options::checkUnusedOptsAtExit;
    return __zelkor_opts.count(key) != 0;
}

ZELKOR_INLINE bool __zelkor_indexToBool(int index) {
    std::string text = __zelkor_indexToArgv(index);
    bool value = false;
    if (!zelkor_detail_options::textToBool(text, value))
        zelkor_detail_options::failBool("opt by index '" + std::to_string(index) + "'", text);
    return value;
}

ZELKOR_INLINE bool __zelkor_keyToBool(const std::string& key) {
    if (!has_opt(key))
        return false;
    std::string text = __zelkor_keyToOpts(key);
    bool value = false;
    if (!zelkor_detail_options::textToBool(text, value))
        zelkor_detail_options::failBool("key '" + compress(key) + "'", text);
    return value;
}

// Moving the point digit by digit, as the notation is defined, costs time and memory
// in proportion to the exponent (1e2000000000 would be a 2 GB text, and each step of
// a negative exponent may shift the whole text). The result is the canonical decimal
// form of the mantissa's digits with the point moved by the exponent: no leading
// zeros before the point, no trailing zeros after it, no bare point, "0" for zero.
// It is therefore built directly from where the point lands, and never once it would
// exceed __ZELKOR_MAX_PLAIN_NUMBER_LENGTH: parseExponentialOptValue then refuses the
// text, while the converters, told only which side is too long (see the header), give
// the outcome that the digit-by-digit reading of that text would give.
ZELKOR_INLINE std::string __zelkor_plainOptValue(const std::string& s, int& oversize) {
    oversize = 0;
    const std::string failure = "Opts: expected typical exponential notation but '" + compress(s) + "' found";

    std::string::size_type letter = std::string::npos;
    for (std::string::size_type i = 0; i < s.size(); i++) {
        if (s[i] == 'e' || s[i] == 'E') {
            if (letter != std::string::npos)
                __zelkor_fail(failure);
            letter = i;
        }
    }
    if (letter == std::string::npos)
        return s;

    std::string exponentText = s.substr(letter + 1);
    if (!exponentText.empty() && exponentText[0] == '+')
        exponentText.erase(0, 1);
    if (exponentText.empty() || exponentText.size() > 20)
        __zelkor_fail(failure);
    long long exponent = optValueToIntegral<int>(exponentText, false);

    std::string mantissa = s.substr(0, letter);
    if (mantissa.size() > 20)
        __zelkor_fail(failure);
    if (!mantissa.empty() && mantissa[0] == '+')
        mantissa.erase(0, 1);
    optValueToLongDouble(mantissa);

    // From here on the mantissa is digits with at most one point (possibly neither:
    // '-' alone passes as negative zero).
    bool negative = false;
    if (!mantissa.empty() && mantissa[0] == '-') {
        negative = true;
        mantissa.erase(0, 1);
    }
    std::string digits;
    long long point = -1;
    for (char c : mantissa) {
        if (c == '.')
            point = (long long)digits.size();
        else
            digits += c;
    }
    const long long n = (long long)digits.size();
    if (point < 0)
        point = n;
    // Digit i of the result's digit sequence is digits[i] for 0 <= i < n and '0'
    // elsewhere; the point now stands before digit `at`.
    const long long at = point + exponent;

    std::string::size_type firstNonZero = digits.find_first_not_of('0');
    std::string text;
    if (firstNonZero == std::string::npos) {
        text = "0";
    } else {
        const long long first = (long long)firstNonZero;
        const long long last = (long long)digits.find_last_not_of('0');
        const long long integerLength = at > first ? at - first : 0;
        const long long fractionLength = at <= last ? last + 1 - at : 0;
        const long long length = (integerLength > 0 ? integerLength : 1) + (fractionLength > 0 ? fractionLength + 1 : 0);
        if (length > __ZELKOR_MAX_PLAIN_NUMBER_LENGTH) {
            // Too long on one side only: the mantissa's digits lie within 20 places,
            // so a long integer part has no fraction and a long fraction has "0" before it.
            oversize = integerLength > 0 ? 1 : -1;
            return negative ? "-" : "";
        }
        text.reserve(std::string::size_type(length));
        auto digitAt = [&](long long i) { return i >= 0 && i < n ? digits[std::string::size_type(i)] : '0'; };
        if (integerLength == 0)
            text += '0';
        for (long long i = first; i < at; i++)
            text += digitAt(i);
        if (fractionLength > 0) {
            text += '.';
            for (long long i = at; i <= last; i++)
                text += digitAt(i);
        }
    }
    return negative ? "-" + text : text;
}

ZELKOR_INLINE std::string parseExponentialOptValue(const std::string& s) {
    int oversize = 0;
    std::string plain = __zelkor_plainOptValue(s, oversize);
    if (oversize != 0)
        __zelkor_fail("Opts: expected typical exponential notation but '" + compress(s) + "' found");
    return plain;
}

ZELKOR_INLINE long double optValueToLongDouble(const std::string& s) {
    int oversize = 0;
    std::string t = __zelkor_plainOptValue(s, oversize);
    const std::string failure = "Opts: expected float number but '" + compress(s) + "' found";
    // Digit by digit, an integer part of a million digits sums to infinity, and a
    // fraction with a million zeros before its first digit adds nothing to 0.
    if (oversize != 0) {
        long double magnitude = oversize > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
        return t == "-" ? -magnitude : magnitude;
    }
    if (t.empty())
        __zelkor_fail(failure);

    long double result = 0;
    long double sign = 1;
    std::string::size_type i = 0;
    if (t[0] == '-') {
        sign = -1;
        i = 1;
    }
    bool fraction = false;
    long double scale = 1;
    for (; i < t.size(); i++) {
        char c = t[i];
        if (c == '.') {
            if (fraction)
                __zelkor_fail(failure);
            fraction = true;
            continue;
        }
        if (!zelkor_detail_options::isDigit(c))
            __zelkor_fail(failure);
        int digit = c - '0';
        if (!fraction) {
            result = result * 10 + digit;
        } else {
            scale *= 10;
            result += digit / scale;
        }
    }
    return sign * result;
}

ZELKOR_INLINE void ensureNoUnusedOpts() {
    for (std::map<std::string, ZelkorOpt>::const_iterator it = __zelkor_opts.begin(); it != __zelkor_opts.end(); ++it)
        if (!it->second.used)
            __zelkor_fail(format("Opts: unused key '%s'", compress(it->first).c_str()));
}

ZELKOR_INLINE void suppressEnsureNoUnusedOpts() { __zelkor_ensureNoUnusedOptsSuppressed = true; }

// The run-end check's option step: only when has_opt asked for it and the program
// did not opt out.
namespace zelkor_detail_options {
ZELKOR_INLINE void checkUnusedOptsAtExit() {
    if (__zelkor_ensureNoUnusedOptsFlag && !__zelkor_ensureNoUnusedOptsSuppressed)
        ensureNoUnusedOpts();
}
}  // namespace zelkor_detail_options

ZELKOR_RARE_CODE_END
// ---------------------------------------------------------------- zelkor/os.cpp
// The operating system's calls: POSIX (Linux, macOS, the BSDs) and Windows (MinGW-w64
// and the Microsoft runtime).

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
// Without these, <windows.h> defines min and max as macros, and much else besides.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <malloc.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

ZELKOR_RARE_CODE_BEGIN

ZELKOR_INLINE bool zelkor_os::sameFile(const FileIdentity& a, const FileIdentity& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.mtimeSec == b.mtimeSec &&
           a.mtimeNsec == b.mtimeNsec;
}

ZELKOR_INLINE bool zelkor_os::regularFileSize(FILE* file, unsigned long long& size) {
    FileIdentity identity;
    if (!regularFileIdentity(descriptorOf(file), identity))
        return false;
    size = static_cast<unsigned long long>(identity.size);
    return true;
}

ZELKOR_INLINE void zelkor_os::adviseHugePages(void* data, size_t bytes) {
#if !defined(_WIN32) && defined(MADV_HUGEPAGE)
    const uintptr_t HUGE_PAGE = uintptr_t(1) << 21;
    uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(HUGE_PAGE - 1);
    if (begin < end)
        madvise(reinterpret_cast<void*>(begin), size_t(end - begin), MADV_HUGEPAGE);
#else
    // Large pages on Windows need a privilege that a judge's process does not hold.
    (void)data;
    (void)bytes;
#endif
}

#ifdef _WIN32

ZELKOR_INLINE bool zelkor_os::regularFileIdentity(int fd, FileIdentity& identity) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    identity.device = info.dwVolumeSerialNumber;
    identity.inode = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.size = static_cast<long long>((static_cast<unsigned long long>(info.nFileSizeHigh) << 32) |
                                           info.nFileSizeLow);
    // FILETIME counts steps of 100 ns; kept as seconds and the steps' remainder in ns.
    unsigned long long ticks =
        (static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime) << 32) |
        info.ftLastWriteTime.dwLowDateTime;
    identity.mtimeSec = static_cast<long long>(ticks / 10000000ULL);
    identity.mtimeNsec = static_cast<long long>(ticks % 10000000ULL) * 100;
    return true;
}

// The C runtime refuses to open a folder. Opened through the system instead, it reads
// as on POSIX systems: the first read fails, and a program says what it says there.
ZELKOR_INLINE FILE* zelkor_os::openForReading(const char* name) {
    FILE* file = std::fopen(name, "rb");
    if (file != NULL)
        return file;
    int refusal = errno;
    DWORD attributes = GetFileAttributesA(name);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        HANDLE handle = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
        if (handle != INVALID_HANDLE_VALUE) {
            int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
            if (fd < 0)
                CloseHandle(handle);
            else if ((file = _fdopen(fd, "rb")) != NULL)
                return file;
            else
                _close(fd);
        }
    }
    errno = refusal;
    return NULL;
}

ZELKOR_INLINE int zelkor_os::descriptorOf(FILE* file) { return _fileno(file); }

ZELKOR_INLINE int zelkor_os::copyDescriptor(int fd) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    HANDLE copy;
    if (handle == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return -1;
    int result = _open_osfhandle(reinterpret_cast<intptr_t>(copy), _O_RDONLY | _O_BINARY);
    if (result < 0)
        CloseHandle(copy);
    return result;
}

ZELKOR_INLINE void zelkor_os::closeDescriptor(int fd) { _close(fd); }

// A read with an offset of its own leaves the descriptor's offset alone only on a
// handle opened for overlapped I/O. The C runtime's handles are not, so the offset is
// put back after the read: the copies of a descriptor share it.
ZELKOR_INLINE bool zelkor_os::readAt(int fd, unsigned long long offset, unsigned char* to, size_t count) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER zero, saved;
    zero.QuadPart = 0;
    if (!SetFilePointerEx(handle, zero, &saved, FILE_CURRENT))
        return false;
    bool complete = true;
    while (count > 0) {
        OVERLAPPED at = {};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFULL);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD wanted = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
        DWORD got = 0;
        if (!ReadFile(handle, to, wanted, &got, &at) || got == 0) {
            complete = false;
            break;
        }
        to += got;
        count -= got;
        offset += got;
    }
    SetFilePointerEx(handle, saved, NULL, FILE_BEGIN);
    return complete;
}

ZELKOR_INLINE bool zelkor_os::writeAt(int fd, unsigned long long offset, const unsigned char* from, size_t count) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    while (count > 0) {
        OVERLAPPED at = {};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFULL);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD wanted = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
        DWORD put = 0;
        if (!WriteFile(handle, from, wanted, &put, &at) || put == 0)
            return false;
        from += put;
        count -= put;
        offset += put;
    }
    return true;
}

ZELKOR_INLINE long long zelkor_os::descriptorOffset(int fd) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK)
        return -1;
    return static_cast<long long>(_lseeki64(fd, 0, SEEK_CUR));
}

ZELKOR_INLINE bool zelkor_os::isTerminal(int fd) { return _isatty(fd) != 0; }

ZELKOR_INLINE void* zelkor_os::allocateAligned(size_t alignment, size_t size) { return _aligned_malloc(size, alignment); }

ZELKOR_INLINE void zelkor_os::freeAligned(void* block) { _aligned_free(block); }

// Windows has no such signal: a write to a closed pipe fails with an error.
ZELKOR_INLINE void zelkor_os::ignoreBrokenPipe() {}

ZELKOR_INLINE void zelkor_os::setBinaryMode(FILE* file) {
    if (file != NULL)
        _setmode(_fileno(file), _O_BINARY);
}

[[noreturn]] ZELKOR_INLINE void zelkor_os::exitNow(int code) { _exit(code); }

#else  // POSIX

ZELKOR_INLINE bool zelkor_os::regularFileIdentity(int fd, FileIdentity& identity) {
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    identity.device = static_cast<unsigned long long>(st.st_dev);
    identity.inode = static_cast<unsigned long long>(st.st_ino);
    identity.size = static_cast<long long>(st.st_size);
#ifdef __APPLE__
    identity.mtimeSec = static_cast<long long>(st.st_mtimespec.tv_sec);
    identity.mtimeNsec = static_cast<long long>(st.st_mtimespec.tv_nsec);
#else
    identity.mtimeSec = static_cast<long long>(st.st_mtim.tv_sec);
    identity.mtimeNsec = static_cast<long long>(st.st_mtim.tv_nsec);
#endif
    return true;
}

ZELKOR_INLINE FILE* zelkor_os::openForReading(const char* name) { return std::fopen(name, "rb"); }

ZELKOR_INLINE int zelkor_os::descriptorOf(FILE* file) { return fileno(file); }

ZELKOR_INLINE int zelkor_os::copyDescriptor(int fd) {
#ifdef F_DUPFD_CLOEXEC
    return fcntl(fd, F_DUPFD_CLOEXEC, 0);
#else
    int copy = dup(fd);
    if (copy >= 0)
        fcntl(copy, F_SETFD, FD_CLOEXEC);
    return copy;
#endif
}

ZELKOR_INLINE void zelkor_os::closeDescriptor(int fd) { ::close(fd); }

ZELKOR_INLINE bool zelkor_os::readAt(int fd, unsigned long long offset, unsigned char* to, size_t count) {
    while (count > 0) {
        ssize_t n = pread(fd, to, count, off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        to += n;
        count -= size_t(n);
        offset += static_cast<unsigned long long>(n);
    }
    return true;
}

ZELKOR_INLINE bool zelkor_os::writeAt(int fd, unsigned long long offset, const unsigned char* from, size_t count) {
    while (count > 0) {
        ssize_t n = pwrite(fd, from, count, off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        from += n;
        count -= size_t(n);
        offset += static_cast<unsigned long long>(n);
    }
    return true;
}

ZELKOR_INLINE long long zelkor_os::descriptorOffset(int fd) { return static_cast<long long>(lseek(fd, 0, SEEK_CUR)); }

ZELKOR_INLINE bool zelkor_os::isTerminal(int fd) { return isatty(fd) != 0; }

ZELKOR_INLINE void* zelkor_os::allocateAligned(size_t alignment, size_t size) {
    void* block = NULL;
    return posix_memalign(&block, alignment, size) == 0 ? block : NULL;
}

ZELKOR_INLINE void zelkor_os::freeAligned(void* block) { std::free(block); }

ZELKOR_INLINE void zelkor_os::ignoreBrokenPipe() { std::signal(SIGPIPE, SIG_IGN); }

// Text and binary modes are the same here.
ZELKOR_INLINE void zelkor_os::setBinaryMode(FILE*) {}

[[noreturn]] ZELKOR_INLINE void zelkor_os::exitNow(int code) { _exit(code); }

#endif

// The C library's own: an unnamed file on POSIX systems, one removed at close on Windows.
ZELKOR_INLINE FILE* zelkor_os::openUnnamedTemporaryFile() { return std::tmpfile(); }

// ---------------------------------------------------------------- the process's own safety

namespace zelkor_detail_os {

// The directory part of a path with its separator ("" for a bare name) and the name.
ZELKOR_INLINE void splitPath(const std::string& path, std::string& directory, std::string& name) {
#ifdef _WIN32
    std::string::size_type slash = path.find_last_of("/\\");
#else
    std::string::size_type slash = path.rfind('/');
#endif
    directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Names of temporary files differ by process and by call, so that two programs
// writing into one directory never share one.
ZELKOR_INLINE std::string temporaryName(const std::string& directory, const std::string& name, unsigned attempt) {
#ifdef _WIN32
    long long pid = _getpid();
#else
    long long pid = getpid();
#endif
    // Built in place: a chain of string sums costs every program that includes the
    // one-file header a page of code for a name made once per run.
    std::string result = directory;
    result += '.';
    result += name;
    char tail[64];
    std::snprintf(tail, sizeof tail, ".%lld.%u.tmp", pid, attempt);
    result += tail;
    return result;
}

ZELKOR_INLINE bool noRoomLeft(int error) {
#ifdef EDQUOT
    if (error == EDQUOT)
        return true;
#endif
    return error == ENOSPC;
}

ZELKOR_INLINE bool openInPlace(const std::string& path, const char* mode, zelkor_os::OutputFile& out) {
    out.temporary.clear();
    out.file = std::fopen(path.c_str(), mode);
    return out.file != nullptr;
}

}  // namespace

#ifdef _WIN32

ZELKOR_INLINE void zelkor_os::ignoreFileSizeSignal() {}

ZELKOR_INLINE unsigned zelkor_os::openClosedStandardDescriptors() {
    unsigned closed = 0;
    FILE* streams[3] = {stdin, stdout, stderr};
    for (int fd = 0; fd < 3; fd++) {
        intptr_t handle = _get_osfhandle(fd);
        if (handle != -1 && handle != -2)
            continue;
        closed |= 1u << fd;
        FILE* reopened = std::freopen("NUL", fd == 0 ? "rb" : "wb", streams[fd]);
        (void)reopened;
    }
    return closed;
}

ZELKOR_INLINE bool zelkor_os::openOutputFile(const std::string& path, const char* mode, OutputFile& out) {
    out.path = path;
    out.file = nullptr;
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return zelkor_detail_os::openInPlace(path, mode, out);
    } else if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return zelkor_detail_os::openInPlace(path, mode, out);
    }
    std::string directory, name;
    zelkor_detail_os::splitPath(path, directory, name);
    if (name.empty())
        return zelkor_detail_os::openInPlace(path, mode, out);
    bool binary = std::string(mode).find('b') != std::string::npos;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; attempt++) {
        out.temporary = zelkor_detail_os::temporaryName(directory, name, attempt);
        fd = _open(out.temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | (binary ? _O_BINARY : _O_TEXT),
                   _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        if (zelkor_detail_os::noRoomLeft(errno))
            return false;
        return zelkor_detail_os::openInPlace(path, mode, out);
    }
    out.file = _fdopen(fd, mode);
    if (out.file == nullptr) {
        _close(fd);
        _unlink(out.temporary.c_str());
        return false;
    }
    return true;
}

namespace zelkor_detail_os {
ZELKOR_INLINE bool replaceFile(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

ZELKOR_INLINE void removeFile(const std::string& path) { _unlink(path.c_str()); }
}  // namespace zelkor_detail_os

#else

ZELKOR_INLINE void zelkor_os::ignoreFileSizeSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

ZELKOR_INLINE unsigned zelkor_os::openClosedStandardDescriptors() {
    unsigned closed = 0;
    for (int fd = 0; fd < 3; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        closed |= 1u << fd;
        // The lower descriptors are open by now, so the null device gets this one.
        int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
    return closed;
}

ZELKOR_INLINE bool zelkor_os::openOutputFile(const std::string& path, const char* mode, OutputFile& out) {
    out.path = path;
    out.file = nullptr;
    struct stat st;
    bool exists = lstat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        return zelkor_detail_os::openInPlace(path, mode, out);
    // Replacing such a file would change what it is: a device or FIFO would become a
    // plain file, a link would lose its target, a file with several names or another
    // owner would lose them.
    if (exists && (!S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_uid != geteuid()))
        return zelkor_detail_os::openInPlace(path, mode, out);
    std::string directory, name;
    zelkor_detail_os::splitPath(path, directory, name);
    if (name.empty())
        return zelkor_detail_os::openInPlace(path, mode, out);
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; attempt++) {
        out.temporary = zelkor_detail_os::temporaryName(directory, name, attempt);
        // 0666 less the umask: the mode a plain create gives.
        fd = open(out.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        // A directory that is full has no room for the target either; one that may
        // not be written (while the file may) is written in place, as before.
        if (zelkor_detail_os::noRoomLeft(errno))
            return false;
        return zelkor_detail_os::openInPlace(path, mode, out);
    }
    // A file that is rewritten keeps its own mode.
    if (exists)
        fchmod(fd, st.st_mode & 07777);
    out.file = fdopen(fd, mode);
    if (out.file == nullptr) {
        close(fd);
        unlink(out.temporary.c_str());
        return false;
    }
    return true;
}

namespace zelkor_detail_os {
ZELKOR_INLINE bool replaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

ZELKOR_INLINE void removeFile(const std::string& path) { unlink(path.c_str()); }
}  // namespace zelkor_detail_os

#endif

ZELKOR_INLINE bool zelkor_os::closeOutputFile(OutputFile& out) {
    if (out.file == nullptr)
        return false;
    bool ok = std::fflush(out.file) == 0;
    ok = std::ferror(out.file) == 0 && ok;
    ok = std::fclose(out.file) == 0 && ok;
    out.file = nullptr;
    if (out.temporary.empty())
        return ok;
    if (ok && zelkor_detail_os::replaceFile(out.temporary, out.path)) {
        out.temporary.clear();
        return true;
    }
    zelkor_detail_os::removeFile(out.temporary);
    out.temporary.clear();
    return false;
}

ZELKOR_RARE_CODE_END
// ---------------------------------------------------------------- zelkor/patterns.cpp

#include <algorithm>
#include <utility>


namespace zelkor_detail_patterns {

ZELKOR_INLINE const int __PATTERN_UNBOUNDED = 2147483647;

// Groups and alternatives are compiled, matched, generated, copied and destroyed by
// recursion, one level per group or alternative; the bound keeps all of that far from
// the end of the stack. Real patterns nest a handful of levels.
ZELKOR_INLINE const int __PATTERN_MAX_DEPTH = 1000;

ZELKOR_INLINE const size_t NONE = static_cast<size_t>(-1);

ZELKOR_INLINE bool __pattern_charLess(char a, char b) {
    return static_cast<signed char>(a) < static_cast<signed char>(b);
}

[[noreturn]] ZELKOR_INLINE void __pattern_illegal(const std::string& part) {
    __zelkor_fail("pattern: Illegal pattern (or part) \"" + part + "\"");
}

[[noreturn]] ZELKOR_INLINE void __pattern_generationFail(const std::string& what) {
    __zelkor_fail("pattern::next(random_t& rnd): " + what);
}

// The bytes of s from pos on that are in a set (its one character, or its membership
// bits), counted no further than limit: the element keeps at most that many anyway, and
// every count of at least its minimum compares the same, so the answer is unchanged and a
// long input is not scanned in full by every element.
ZELKOR_INLINE size_t __pattern_greedyMatch(const std::string& s, size_t pos, char single, const unsigned long long* bits,
                             size_t setSize, size_t limit) {
    size_t n = 0;
    if (setSize == 1) {
        while (pos + n < s.size() && n < limit && s[pos + n] == single)
            n++;
    } else if (setSize > 1) {
        while (pos + n < s.size() && n < limit) {
            unsigned char b = static_cast<unsigned char>(s[pos + n]);
            if (!((bits[b >> 6] >> (b & 63)) & 1))
                break;
            n++;
        }
    }
    return n;
}

// A count part read the way "%d" reads it: leading white space, an optional sign, at
// least one digit, anything after the number ignored. A number outside the range of int
// makes the count illegal rather than silently becoming some other count.
ZELKOR_INLINE bool __pattern_readCount(const std::string& part, int& value) {
    size_t i = 0;
    while (i < part.size() && (part[i] == ' ' || (part[i] >= '\t' && part[i] <= '\r')))
        i++;
    bool negative = false;
    if (i < part.size() && (part[i] == '+' || part[i] == '-'))
        negative = part[i++] == '-';
    if (i == part.size() || part[i] < '0' || part[i] > '9')
        return false;
    long long v = 0;
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; i++) {
        v = v * 10 + (part[i] - '0');
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    if (v < -2147483648LL || v > 2147483647LL)
        return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

// Compiles the text of one pattern after its unescaped spaces are gone.
//
// Every part compiled below the top (a group's inside, an alternative, the rest of a
// sequence after an element) is a piece of this one text, and its escapes read the same
// inside the piece as in the whole (a piece never starts inside a run of backslashes
// except after complete escape pairs). So the pieces are handled as ranges [l, r) of one
// text, with the parenthesis structure worked out once, instead of as copied strings.
struct __pattern_compiler {
    std::string t;
    std::vector<bool> escaped;                     // the byte follows an odd run of backslashes
    std::vector<size_t> closing;                   // at an unescaped '(': its partner ')', or NONE
    std::vector<std::pair<long, size_t>> bars;     // unescaped '|': (depth, position), sorted

    explicit __pattern_compiler(std::string text) : t(std::move(text)), escaped(t.size()), closing(t.size(), zelkor_detail_patterns::NONE) {
        size_t slashes = 0;
        for (size_t i = 0; i < t.size(); i++) {
            escaped[i] = slashes % 2 == 1;
            slashes = t[i] == '\\' ? slashes + 1 : 0;
        }
        std::vector<size_t> open;
        long d = 0;
        for (size_t i = 0; i < t.size(); i++) {
            if (isCommandChar(t.size(), i, '(')) {
                open.push_back(i);
                d++;
            } else if (isCommandChar(t.size(), i, ')')) {
                if (!open.empty()) {
                    closing[open.back()] = i;
                    open.pop_back();
                }
                d--;
            } else if (isCommandChar(t.size(), i, '|')) {
                bars.push_back(std::make_pair(d, i));
            }
        }
        std::sort(bars.begin(), bars.end());
    }

    std::string part(size_t l, size_t r) const { return t.substr(l, r - l); }
    [[noreturn]] void illegal(size_t l, size_t r) const { zelkor_detail_patterns::__pattern_illegal(part(l, r)); }

    bool isSlash(size_t pos) const { return t[pos] == '\\'; }

    bool isCommandChar(size_t end, size_t pos, char c) const { return pos < end && t[pos] == c && !escaped[pos]; }

    char getChar(size_t end, size_t& pos) const {
        if (isSlash(pos)) {
            char c = pos + 1 < end ? t[pos + 1] : '\0';
            pos += 2;
            return c;
        }
        return t[pos++];
    }

    long parenDelta(size_t from, size_t to) const {
        long d = 0;
        for (size_t i = from; i < to; i++) {
            if (isCommandChar(to, i, '('))
                d++;
            else if (isCommandChar(to, i, ')'))
                d--;
        }
        return d;
    }

    // The top text: parentheses balanced, nothing but parentheses below depth 0.
    void checkBalance() const {
        long d = 0;
        for (size_t i = 0; i < t.size(); i++) {
            if (isCommandChar(t.size(), i, '('))
                d++;
            else if (isCommandChar(t.size(), i, ')'))
                d--;
            else if (d < 0)
                illegal(0, t.size());
        }
        if (d != 0)
            illegal(0, t.size());
    }

    // One set at pos, appended to out unsorted; [from, end) is the part being compiled.
    void scanCharSet(size_t from, size_t end, size_t& pos, std::string& out) const {
        if (pos >= end)
            illegal(from, end);
        if (!isCommandChar(end, pos, '[')) {
            out.push_back(getChar(end, pos));
            return;
        }
        pos++;
        bool negated = false;
        if (isCommandChar(end, pos, '^')) {
            negated = true;
            pos++;
        }
        std::string set;
        bool pending = false;
        char p = 0;
        while (pos < end && !isCommandChar(end, pos, ']')) {
            if (pending && isCommandChar(end, pos, '-')) {
                pos++;
                if (pos + 1 >= end || isCommandChar(end, pos, ']')) {
                    set.push_back(p);
                    p = '-';
                    continue;
                }
                char e = getChar(end, pos);
                if (zelkor_detail_patterns::__pattern_charLess(e, p))
                    illegal(from, end);
                for (int c = static_cast<signed char>(p); c <= static_cast<signed char>(e); c++)
                    set.push_back(static_cast<char>(c));
                pending = false;
            } else {
                if (pending)
                    set.push_back(p);
                p = getChar(end, pos);
                pending = true;
            }
        }
        if (pending)
            set.push_back(p);
        if (pos >= end)
            illegal(from, end);
        pos++;
        if (negated) {
            bool in[256] = {};
            for (char c : set)
                in[static_cast<unsigned char>(c)] = true;
            // 255 values on purpose: the byte 0xFF is the end-of-input mark of the
            // streams and never belongs to a negated set.
            set.clear();
            for (int v = 0; v < 255; v++)
                if (!in[v])
                    set.push_back(static_cast<char>(v));
        }
        out += set;
    }

    void scanCounts(size_t from, size_t end, size_t& pos, int& minCount, int& maxCount) const {
        minCount = maxCount = 1;
        if (pos >= end)
            return;
        if (isCommandChar(end, pos, '{')) {
            pos++;
            std::string parts[2];
            size_t count = 0;
            std::string current;
            while (pos < end && !isCommandChar(end, pos, '}')) {
                if (isCommandChar(end, pos, ',')) {
                    // A third part makes the count illegal whatever follows.
                    if (count == 2)
                        illegal(from, end);
                    parts[count++] = current;
                    current.clear();
                    pos++;
                } else {
                    current.push_back(getChar(end, pos));
                }
            }
            if (pos >= end)
                illegal(from, end);
            pos++;
            if (!current.empty()) {
                if (count == 2)
                    illegal(from, end);
                parts[count++] = current;
            }
            int values[2] = {0, 0};
            if (count == 0)
                illegal(from, end);
            for (size_t i = 0; i < count; i++)
                if (parts[i].empty() || !zelkor_detail_patterns::__pattern_readCount(parts[i], values[i]))
                    illegal(from, end);
            minCount = values[0];
            maxCount = count == 2 ? values[1] : values[0];
            if (maxCount < minCount)
                illegal(from, end);
        } else if (isCommandChar(end, pos, '?')) {
            minCount = 0;
            maxCount = 1;
            pos++;
        } else if (isCommandChar(end, pos, '*')) {
            minCount = 0;
            maxCount = zelkor_detail_patterns::__PATTERN_UNBOUNDED;
            pos++;
        } else if (isCommandChar(end, pos, '+')) {
            minCount = 1;
            maxCount = zelkor_detail_patterns::__PATTERN_UNBOUNDED;
            pos++;
        }
    }

    bool isGroup(size_t l, size_t r) const {
        return r - l >= 2 && isCommandChar(r, l, '(') && closing[l] == r - 1;
    }

    // Compiles [l, r) into node. depth is the nesting level, parenDepth the parenthesis
    // depth of the whole text at l. Only the top text can be unbalanced (checkBalance);
    // every part below it is balanced because its parent was.
    void compile(pattern& node, size_t l, size_t r, int depth, long parenDepth) const {
        if (depth > zelkor_detail_patterns::__PATTERN_MAX_DEPTH)
            __zelkor_fail("pattern: Pattern is nested deeper than " + std::to_string(zelkor_detail_patterns::__PATTERN_MAX_DEPTH) +
                          " levels (or part) \"" + compress(part(l, r)) + "\"");

        if (isGroup(l, r)) {
            node.subpatterns.push_back(pattern());
            compile(node.subpatterns.back(), l + 1, r - 1, depth + 1, parenDepth + 1);
            return;
        }

        // Alternatives: the unescaped '|' at this level's own parenthesis depth.
        auto bar = std::lower_bound(bars.begin(), bars.end(), std::make_pair(parenDepth, l));
        if (bar != bars.end() && bar->first == parenDepth && bar->second < r) {
            size_t pieces = 1;
            for (auto b = bar; b != bars.end() && b->first == parenDepth && b->second < r; ++b)
                pieces++;
            // One push per piece: the vector's fill-insert would be compiled into every
            // program for this one call.
            for (size_t i = 0; i < pieces; i++)
                node.subpatterns.push_back(pattern());
            size_t from = l;
            for (size_t i = 0; i < pieces; i++, ++bar) {
                size_t to = i + 1 < pieces ? bar->second : r;
                compile(node.subpatterns[i], from, to, depth + 1, parenDepth);
                from = to + 1;
            }
            return;
        }

        // A sequence. Each rest after an element would be compiled as a part of its own:
        // it is illegal unless it is balanced on its own, and it is a group when it is
        // one whole group.
        size_t p = l;
        long restDepth = 0;
        for (;;) {
            size_t pos = p;
            pattern::Element e;
            e.setBegin = node.chars.size();
            scanCharSet(p, r, pos, node.chars);
            e.setSize = node.chars.size() - e.setBegin;
            std::sort(node.chars.begin() + e.setBegin, node.chars.end(), zelkor_detail_patterns::__pattern_charLess);
            e.table = 0;
            if (e.setSize > 1) {
                pattern::CharTable table = {{0, 0, 0, 0}};
                for (size_t i = e.setBegin; i < node.chars.size(); i++) {
                    unsigned char b = static_cast<unsigned char>(node.chars[i]);
                    table.bits[b >> 6] |= 1ULL << (b & 63);
                }
                e.table = node.tables.size();
                node.tables.push_back(table);
            }
            scanCounts(p, r, pos, e.minCount, e.maxCount);
            node.elements.push_back(e);
            if (pos >= r)
                return;
            restDepth += parenDelta(p, pos);
            p = pos;
            if (restDepth != 0)
                illegal(p, r);
            if (isGroup(p, r)) {
                node.subpatterns.push_back(pattern());
                pattern& group = node.subpatterns.back();
                group.subpatterns.push_back(pattern());
                compile(group.subpatterns.back(), p + 1, r - 1, depth + 1, parenDepth + 1);
                return;
            }
        }
    }
};

ZELKOR_INLINE pattern::pattern() {}

ZELKOR_INLINE pattern::pattern(std::string s) : sourceText(s) {
    std::string t;
    t.reserve(s.size());
    size_t slashes = 0;
    for (size_t i = 0; i < s.size(); i++) {
        if (!(s[i] == ' ' && slashes % 2 == 0))
            t.push_back(s[i]);
        slashes = s[i] == '\\' ? slashes + 1 : 0;
    }
    __pattern_compiler compiler(std::move(t));
    compiler.checkBalance();
    compiler.compile(*this, 0, compiler.t.size(), 0, 0);
}

ZELKOR_INLINE std::string pattern::src() const {
    return sourceText;
}

ZELKOR_INLINE bool pattern::matches(const std::string& s) const {
    return matchesFrom(s, 0);
}

ZELKOR_INLINE bool pattern::matches(const std::string& s, size_t pos) const {
    return matchesFrom(s, pos);
}

ZELKOR_INLINE bool pattern::matchesFrom(const std::string& s, size_t pos) const {
    for (const Element& e : elements) {
        if (e.maxCount <= 0)
            continue;
        const unsigned long long* table = e.setSize > 1 ? tables[e.table].bits : nullptr;
        size_t n = zelkor_detail_patterns::__pattern_greedyMatch(s, pos, chars[e.setBegin], table, e.setSize,
                                         static_cast<size_t>(e.maxCount));
        if (static_cast<long long>(n) < e.minCount)
            return false;
        pos += n;
    }
    if (subpatterns.empty())
        return pos == s.size();
    for (const pattern& sub : subpatterns)
        if (sub.matchesFrom(s, pos))
            return true;
    return false;
}

ZELKOR_INLINE std::string pattern::next(random_t& gen) const {
    std::string result;
    generate(gen, result);
    return result;
}

// The draws come in a fixed order: per element its count, one draw per character, then
// the choice of what follows (drawn even when there is only one thing to follow, as each
// element of a sequence is followed by the rest of it).
ZELKOR_INLINE void pattern::generate(random_t& gen, std::string& out) const {
    for (size_t i = 0; i < elements.size(); i++) {
        const Element& e = elements[i];
        if (e.maxCount == zelkor_detail_patterns::__PATTERN_UNBOUNDED)
            zelkor_detail_patterns::__pattern_generationFail("can't process character '*' for generation");
        if (e.maxCount > 0) {
            long long range = static_cast<long long>(e.maxCount) - e.minCount + 1;
            if (range > zelkor_detail_patterns::__PATTERN_UNBOUNDED)
                zelkor_detail_patterns::__pattern_generationFail("count range is too wide for generation");
            int count = gen.next(static_cast<int>(range)) + e.minCount;
            if (count > 0) {
                if (e.setSize > static_cast<size_t>(zelkor_detail_patterns::__PATTERN_UNBOUNDED))
                    zelkor_detail_patterns::__pattern_generationFail("character set is too large for generation");
                int size = static_cast<int>(e.setSize);
                for (int k = 0; k < count; k++)
                    out.push_back(chars[e.setBegin + static_cast<size_t>(gen.next(size))]);
            }
        }
        if (i + 1 < elements.size())
            gen.next(1);
    }
    if (!subpatterns.empty())
        subpatterns[static_cast<size_t>(gen.next(static_cast<int>(subpatterns.size())))].generate(gen, out);
}
// ---------------------------------------------------------------- zelkor/quit.cpp
// The quit procedure: every run of a program built on the library ends here, with a
// message written where the judge reads it and an exit code. It is a member of the
// stream (a stream reports its own faults), with the verdict calls that end the run on
// a stream.
#include <cstring>
#include <limits>
#include <string>


ZELKOR_RARE_CODE_BEGIN

// ---------------------------------------------------------------- console and files

ZELKOR_INLINE void InStream::textColor(unsigned short colour) {
    if (!zelkor_os::isTerminal(2))
        return;
    const char* sequence;
    switch (colour) {
        case 10: sequence = "\x1b[1;32m"; break;
        case 11: sequence = "\x1b[1;36m"; break;
        case 12: sequence = "\x1b[1;31m"; break;
        case 14: sequence = "\x1b[1;33m"; break;
        default: sequence = "\x1b[0m"; break;
    }
    fputs(sequence, stderr);
}

ZELKOR_INLINE void InStream::quitscr(unsigned short colour, const char* text) {
    if (!resultName.empty())
        return;
    textColor(colour);
    fputs(text, stderr);
    textColor(7);
}

ZELKOR_INLINE void InStream::quitscrS(unsigned short colour, std::string text) { quitscr(colour, text.c_str()); }

ZELKOR_INLINE void InStream::xmlSafeWrite(FILE* file, const char* text) {
    for (const char* p = text; *p != '\0'; p++) {
        unsigned char c = (unsigned char)*p;
        if (c == '&')
            fputs("&amp;", file);
        else if (c == '<')
            fputs("&lt;", file);
        else if (c == '>')
            fputs("&gt;", file);
        else if (c == '"')
            fputs("&quot;", file);
        else if (c < 0x20)
            fputc('.', file);
        else
            fputc(c, file);
    }
}

// ---------------------------------------------------------------- the quit procedure

ZELKOR_INLINE void InStream::quit(TResult result, const char* msg) {
    if (ZelkorFinalizeGuard::alive)
        zelkorFinalizeGuard.quitCount++;

    // The console line may go to a pipe that nobody reads any more: that write must
    // fail quietly, not end the process by a signal before its exit code is given.
    zelkor_os::ignoreBrokenPipe();

    std::string message = trim(msg == NULL ? "" : msg);

    if (__zelkor_hasTestCase) {
        std::string number = std::to_string(__zelkor_testCase);
        if (result != _ok)
            message = __zelkor_appendMessage(message, "test case " + number);
        else if (__zelkor_testCase == 1)
            message = __zelkor_appendMessage(message, number + " test case");
        else
            message = __zelkor_appendMessage(message, number + " test cases");
    }

    if (message.size() > maxMessageLength) {
        std::string prefix = "message length exceeds " + std::to_string(maxMessageLength) +
                        ", the message is truncated: ";
        // A limit shorter than the prefix itself keeps the prefix alone rather
        // than wrapping the unsigned subtraction round to "keep everything".
        unsigned long long keep = maxMessageLength > prefix.size() ? maxMessageLength - prefix.size() : 0;
        message = prefix + message.substr(0, keep);
    }

    if (result == _unexpected_eof)
        result = _pe;

    if (zelkorMode == _scorer && result != _fail)
        quits(_fail, "Scorer should return points only. Don't use a quit function.");

    // A fault in the test input or the jury's answer is the jury's, never the
    // contestant's: it becomes a checker failure that names the file.
    if (mode != _output && result != _fail) {
        if (mode == _input && zelkorMode == _validator && lastReadLine != -1)
            quits(_fail, __zelkor_appendMessage(__zelkor_appendMessage(message, name),
                                                "line " + std::to_string(lastReadLine)));
        quits(_fail, __zelkor_appendMessage(message, name));
    }

    if (__zelkor_shouldCheckDirt(result) && zelkorMode != _interactor && !ouf.seekEof())
        quit(_dirt, "Extra information in the output file");

    // What the interactor wrote for the judge must be on disk before the verdict
    // says the run went well: a full disk found only when tout is closed would pass
    // unnoticed. A failure already on its way keeps its own message.
    if (tout.is_open()) {
        tout.close();
        if (tout.fail() && result != _fail)
            quits(_fail, "Can not write to the test-output-file '" + __zelkor_toutPath + "'");
    }

    bool isPartially = false;
    int pctype = 0;
    switch (int(result)) {
        case _ok: quitscrS(10, "ok "); break;
        case _wa: quitscrS(12, "wrong answer "); break;
        case _pe: quitscrS(12, "wrong output format "); break;
        case _fail: quitscrS(12, "FAIL "); break;
        case _dirt:
            quitscrS(11, "wrong output format ");
            result = _pe;
            break;
        case _points: quitscrS(14, "points "); break;
        default:
            if (result > 15) {
                quitscrS(14, format("partially correct (%d) ", int(result) - 16));
                isPartially = true;
                pctype = int(result) - 16;
            } else {
                quit(_fail, "What is the code ??? ");
            }
    }

    std::string printable = __zelkor_toPrintableMessage(message);

    if (!resultName.empty()) {
        // Everything that can still fail is decided before the file is opened, so
        // that a nested failure never leaves a half-written file behind it.
        // The header and the element are put together without the shared buffer:
        // a failure that reports the buffer in use must still reach an XML file
        // instead of finding the buffer busy again on its own way out. The texts are
        // taken up to their first zero byte, as "%s" would take them.
        std::string header, element;
        if (appesMode) {
            header = "<?xml version=\"1.0\" encoding=\"" + std::string(appesModeEncoding.c_str()) + "\"?>";
            if (isPartially) {
                element = "<result outcome = \"" + std::string(outcomes[16].c_str()) + "\" pctype = \"" +
                          std::to_string(pctype) + "\">";
            } else if (result == _points) {
                if (__zelkor_points == std::numeric_limits<double>::infinity())
                    quit(_fail, "Expected points, but infinity found");
                std::string points = removeDoubleTrailingZeroes(format("%.10f", __zelkor_points));
                element = "<result outcome = \"" + std::string(outcomes[_points].c_str()) + "\" points = \"" +
                          std::string(points.c_str()) + "\">";
            } else {
                element = "<result outcome = \"" + std::string(outcomes[result].c_str()) + "\">";
            }
        }

        // Written whole or not at all: a judge that finds the file must find the
        // whole message (a full disk or a file-size limit must not leave half of it).
        zelkor_os::OutputFile output;
        if (!zelkor_os::openOutputFile(resultName, "w", output)) {
            resultName = "";
            quit(_fail, "Can not write to the result file");
        }
        FILE* resultFile = output.file;
        if (appesMode) {
            fputs(header.c_str(), resultFile);
            fputs(element.c_str(), resultFile);
            xmlSafeWrite(resultFile, printable.c_str());
            fputs("</result>\n", resultFile);
        } else {
            fwrite(printable.data(), 1, printable.size(), resultFile);
        }
        // A write that failed earlier (a full disk) may leave nothing for fclose to
        // report, so the stream's error flag is asked as well: the judge must never
        // read a cut message as if it were whole.
        if (!zelkor_os::closeOutputFile(output)) {
            resultName = "";
            quit(_fail, "Can not write to the result file");
        }
    }

    quitscr(7, printable.c_str());

    inf.close();
    ouf.close();
    ans.close();
    if (tout.is_open())
        tout.close();

    textColor(7);

    halt(__zelkor_icpcExitCode(resultExitCode(result)));
}

ZELKOR_INLINE void InStream::quits(TResult result, std::string msg) { quit(result, msg.c_str()); }

ZELKOR_INLINE void InStream::quitf(TResult result, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string message = __zelkor_vformat(fmt, ap);
    va_end(ap);
    quit(result, message.c_str());
}

// ---------------------------------------------------------------- basic calls

ZELKOR_INLINE void quit(TResult r, const char* msg) { ouf.quit(r, msg); }

ZELKOR_INLINE void quit(TResult r, const std::string& msg) { ouf.quit(r, msg.c_str()); }

ZELKOR_INLINE void quitf(TResult r, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string message = __zelkor_vformat(fmt, ap);
    va_end(ap);
    ouf.quit(r, message.c_str());
}

// The library's own faults include "the formatting buffer is in use"; formatting
// that report through the same buffer would fail again forever. The text is the
// one formatting "%s" would give (cut where the buffer would cut it), without
// touching the buffer.
ZELKOR_INLINE void __zelkor_fail(const std::string& msg) {
    std::string text = msg.substr(0, strnlen(msg.c_str(), __ZELKOR_FORMAT_BUFFER_SIZE - 1));
    // Marks the failure as the program's own for conventions that tell it apart
    // from a rejected input.
    __zelkor_libraryFault = true;
    ouf.quit(_fail, text.c_str());
}
ZELKOR_RARE_CODE_END

// ---------------------------------------------------------------- verdict calls on a stream
// Calls that take a condition return before formatting when it allows: a check that
// passes must cost nothing and must not touch the shared buffer.

ZELKOR_INLINE void quitif(bool cond, TResult result, const char* fmt, ...) {
    if (!cond)
        return;
    va_list ap;
    va_start(ap, fmt);
    std::string text = __zelkor_vformat(fmt, ap);
    va_end(ap);
    ouf.quit(result, text.c_str());
}

ZELKOR_INLINE void InStream::quitif(bool cond, TResult result, const char* fmt, ...) {
    if (!cond)
        return;
    va_list ap;
    va_start(ap, fmt);
    std::string text = __zelkor_vformat(fmt, ap);
    va_end(ap);
    quit(result, text.c_str());
}

ZELKOR_INLINE void InStream::__zelkor_ensure(bool cond, const std::string& msg) {
    if (!cond)
        quit(_wa, msg.c_str());
}

ZELKOR_INLINE void InStream::ensuref(bool cond, const char* fmt, ...) {
    if (cond)
        return;
    va_list ap;
    va_start(ap, fmt);
    std::string text = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_ensure(cond, text);
}
// ---------------------------------------------------------------- zelkor/random.cpp

#include <algorithm>
#include <cmath>
#include <unordered_set>


namespace zelkor_detail_random {

// Added once after each argument, so that moving a byte from the end of one argument to
// the start of the next changes the seed. It is 0x5DEECE66D / 0xB.
ZELKOR_INLINE const unsigned long long ARGUMENT_SALT = 0x88A12C38ULL;

}  // namespace

ZELKOR_INLINE int random_t::version = -1;

ZELKOR_INLINE void random_t::setSeed(int argc, char* argv[]) {
    unsigned long long h = DEFAULT_SEED;
    for (int i = 1; i < argc; i++) {
        for (const char* p = argv[i]; *p != '\0'; p++) {
            // The byte is taken as a signed char, so bytes from 0x80 on enter as
            // 0xFFFFFF00 + b: this keeps seeds of existing generators unchanged.
            unsigned long long w = static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(*p)));
            h = h * multiplier + w + addend;
        }
        h += zelkor_detail_random::ARGUMENT_SALT;
    }
    seed = h & mask;
}

ZELKOR_INLINE long long random_t::nextBits(int bits) {
    if (bits <= 48) {
        seed = (seed * multiplier + addend) & mask;
        // A count below 1 asks for no bits: it still takes a step, like every other
        // count, and gives 0 (a shift of 48 or more would be undefined in C++).
        if (bits < 1)
            return 0;
        return static_cast<long long>(seed >> (48 - bits));
    }
    if (bits > 63)
        __zelkor_fail("random_t::nextBits(int bits): n must be less than 64");
    int lowBits = version == 0 ? 31 : 32;
    long long left = nextBits(31) << 32;
    long long right = nextBits(lowBits);
    return left ^ right;
}

ZELKOR_INLINE int random_t::next(int n) {
    if (n <= 0)
        __zelkor_fail("random_t::next(int n): n must be positive");
    if ((n & -n) == n)
        return static_cast<int>((static_cast<long long>(n) * nextBits(31)) >> 31);
    const int limit = 2147483647 / n * n;
    long long r;
    do {
        r = nextBits(31);
    } while (r >= limit);
    return static_cast<int>(r % n);
}

ZELKOR_INLINE random_t::result_type random_t::operator()() {
    // The top bits of an LCG state are its best ones: 32 of each of two steps.
    unsigned long long high = static_cast<unsigned long long>(nextBits(32));
    unsigned long long low = static_cast<unsigned long long>(nextBits(32));
    return (high << 32) | low;
}

ZELKOR_INLINE unsigned long long random_t::__zelkor_below(unsigned long long w) {
    if (w != 0 && w <= 2147483647ULL)
        return static_cast<unsigned long long>(next(static_cast<int>(w)));
    if (w == 0)
        return (*this)();
    // 2^64 mod w: the words below it are the surplus that would favour small results.
    const unsigned long long surplus = (0 - w) % w;
    unsigned long long r;
    do {
        r = (*this)();
    } while (r < surplus);
    return r % w;
}

ZELKOR_INLINE void random_t::__zelkor_failMemory(const char* call) {
    __zelkor_fail(std::string(call) + ": the request needs more memory than there is");
}

ZELKOR_INLINE void random_t::__zelkor_failDraw(const std::string& message) {
    __zelkor_fail(message);
}

ZELKOR_INLINE void random_t::__zelkor_failRange(const std::string& lo, const std::string& hi, bool tooWide) {
    if (tooWide)
        __zelkor_fail("random_t::next(lo, hi): the range [" + lo + ", " + hi + "] does not fit the result type");
    __zelkor_fail("random_t::next(lo, hi): empty range [" + lo + ", " + hi + "]");
}

ZELKOR_INLINE double random_t::next(double lo, double hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi))
        __zelkor_fail("random_t::next(double lo, double hi): the bounds must be finite");
    if (!(lo < hi))
        __zelkor_fail("random_t::next(double lo, double hi): empty range [" + vtos(lo) + ", " + vtos(hi) + ")");
    const double x = static_cast<double>((*this)() >> 11) * 0x1p-53;
    const double width = hi - lo;
    // Bounds of opposite signs near the largest double have a width that overflows.
    double r = std::isfinite(width) ? lo + x * width : lo - lo * x + hi * x;
    // Rounding may reach hi (or, in the overflow form, slip below lo): the range is [lo, hi).
    if (r >= hi)
        r = std::nextafter(hi, lo);
    if (r < lo)
        r = lo;
    return r;
}

ZELKOR_INLINE std::vector<int> random_t::permutation(int n, int first) {
    return __zelkor_guardMemory("random_t::permutation(n, first)", [&] { return __zelkor_permutation(n, first); });
}

ZELKOR_INLINE std::vector<int> random_t::__zelkor_permutation(int n, int first) {
    if (n < 0)
        __zelkor_fail("random_t::permutation(n, first): n must not be negative, but n = " + vtos(n));
    if (n > 0 && static_cast<long long>(first) + n - 1 > 2147483647LL)
        __zelkor_fail("random_t::permutation(n, first): the values " + vtos(first) + " .. " +
                      vtos(static_cast<long long>(first) + n - 1) + " do not fit in int");
    std::vector<int> values(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i++)
        values[static_cast<std::size_t>(i)] = first + i;
    shuffle(values.begin(), values.end());
    return values;
}

template <class Set>
ZELKOR_INLINE std::vector<unsigned long long> random_t::__zelkor_floyd(unsigned long long k, unsigned long long size) {
    std::vector<unsigned long long> chosen;
    chosen.reserve(static_cast<std::size_t>(k));
    Set taken;
    taken.reserve(static_cast<std::size_t>(k));
    // Arithmetic modulo 2^64, so a size of 2^64 (0) works as well: j runs over the last k
    // values below the size, and j + 1 = 0 asks for a full 64-bit draw.
    for (unsigned long long i = 0; i < k; i++) {
        unsigned long long j = size - k + i;
        unsigned long long t = __zelkor_below(j + 1);
        if (!taken.insert(t).second) {
            taken.insert(j);
            t = j;
        }
        chosen.push_back(t);
    }
    return chosen;
}

template <class Unused>
ZELKOR_INLINE std::vector<long long> random_t::sample(long long k, long long lo, long long hi) {
    return __zelkor_guardMemory("random_t::sample(k, lo, hi)", [&] { return __zelkor_sample<Unused>(k, lo, hi); });
}

template <class Unused>
ZELKOR_INLINE std::vector<long long> random_t::__zelkor_sample(long long k, long long lo, long long hi) {
    if (k < 0)
        __zelkor_fail("random_t::sample(k, lo, hi): k must not be negative, but k = " + vtos(k));
    if (hi < lo)
        __zelkor_fail("random_t::sample(k, lo, hi): empty range [" + vtos(lo) + ", " + vtos(hi) + "]");
    // 0 for the whole 64-bit range, which has room for any k.
    const unsigned long long size = static_cast<unsigned long long>(hi) - static_cast<unsigned long long>(lo) + 1;
    if (size != 0 && static_cast<unsigned long long>(k) > size)
        __zelkor_fail("random_t::sample(k, lo, hi): k = " + vtos(k) + " is more than the " + vtos(size) +
                      " values of [" + vtos(lo) + ", " + vtos(hi) + "]");
    std::vector<unsigned long long> offsets =
        __zelkor_floyd<std::unordered_set<unsigned long long>>(static_cast<unsigned long long>(k), size);
    // Floyd's choice is a uniform set, but its order is not: the shuffle makes it uniform.
    shuffle(offsets.begin(), offsets.end());
    std::vector<long long> values;
    values.reserve(offsets.size());
    for (unsigned long long offset : offsets)
        values.push_back(static_cast<long long>(static_cast<unsigned long long>(lo) + offset));
    return values;
}

ZELKOR_INLINE void random_t::__zelkor_failWeight(std::size_t index, bool negative) {
    if (!negative && index == 0)
        __zelkor_fail("random_t::weightedIndex(weights): there are no weights");
    if (!negative)
        __zelkor_fail("random_t::weightedIndex(weights): all weights are zero");
    __zelkor_fail("random_t::weightedIndex(weights): weight " + vtos(index) + " is negative");
}

ZELKOR_INLINE std::size_t random_t::__zelkor_weightedRealIndex(const std::vector<double>& weights) {
    double total = 0;
    for (std::size_t i = 0; i < weights.size(); i++) {
        if (std::isnan(weights[i]) || std::isinf(weights[i]))
            __zelkor_fail("random_t::weightedIndex(weights): weight " + vtos(i) + " is not finite");
        if (weights[i] < 0)
            __zelkor_failWeight(i, true);
        total += weights[i];
    }
    if (!std::isfinite(total))
        __zelkor_fail("random_t::weightedIndex(weights): the sum of the weights is not finite");
    if (total == 0)
        __zelkor_failWeight(weights.size(), false);
    const double r = next(0.0, total);
    // The running sum repeats the additions of the total, so its last value is the total
    // itself and some index is always chosen; a zero weight never is.
    double running = 0;
    for (std::size_t i = 0; i < weights.size(); i++) {
        running += weights[i];
        if (r < running)
            return i;
    }
    return weights.size() - 1;
}

template <class Unused>
ZELKOR_INLINE std::vector<long long> random_t::__zelkor_composition(long long n, int k, long long minPart) {
    if (k < 1)
        __zelkor_fail("random_t::composition(n, k, minPart): k must be positive, but k = " + vtos(k));
    long long least = 0;
    long long spare = 0;
    if (__builtin_mul_overflow(static_cast<long long>(k), minPart, &least) ||
        __builtin_sub_overflow(n, least, &spare) || spare < 0)
        __zelkor_fail("random_t::composition(n, k, minPart): n = " + vtos(n) + " is less than k * minPart = " +
                      vtos(k) + " * " + vtos(minPart));
    // One part, or no room to spare: the result is fixed, and nothing is drawn.
    if (k == 1)
        return std::vector<long long>(1, n);
    if (spare == 0)
        return std::vector<long long>(static_cast<std::size_t>(k), minPart);
    // Stars and bars: k - 1 cuts among spare + k - 1 places leave spare stars in k parts.
    long long places = 0;
    if (__builtin_add_overflow(spare, static_cast<long long>(k - 1), &places))
        __zelkor_fail("random_t::composition(n, k, minPart): n - k * minPart + k - 1 does not fit in long long");
    std::vector<unsigned long long> cuts = __zelkor_floyd<std::unordered_set<unsigned long long>>(
        static_cast<unsigned long long>(k - 1), static_cast<unsigned long long>(places));
    std::sort(cuts.begin(), cuts.end());
    std::vector<long long> parts;
    parts.reserve(static_cast<std::size_t>(k));
    long long previous = -1;
    for (unsigned long long cut : cuts) {
        parts.push_back(static_cast<long long>(cut) - previous - 1 + minPart);
        previous = static_cast<long long>(cut);
    }
    parts.push_back(places - previous - 1 + minPart);
    return parts;
}

#ifndef ZELKOR_ONE_FILE
// The library's build compiles the one instance of the draws above for the programs
// that link it.
template std::vector<long long> random_t::sample<void>(long long k, long long lo, long long hi);
template std::vector<long long> random_t::__zelkor_composition<void>(long long n, int k, long long minPart);
#endif
// ---------------------------------------------------------------- zelkor/read_log.cpp
// The read-character log and its file mirror.

#include <cstring>
#include <new>


ZELKOR_INLINE const int ReadCharsLog::MIRRORED_BYTE;
ZELKOR_INLINE const size_t ReadCharsLog::MIRROR_BLOCK_SIZE;

ZELKOR_INLINE ReadCharsLog::ReadCharsLog()
    : byteCount(0), tail(NULL), tailEnd(NULL), mirrorFd(-1), mirrorOrigin(0), mirrorDev(0), mirrorIno(0),
      mirrorSize(0), mirrorMtimeSec(0), mirrorMtimeNsec(0), spillFile(NULL), spillFd(-1), spilledChunks(0),
      spillDisabled(false) {}

ZELKOR_INLINE ReadCharsLog::~ReadCharsLog() {
    if (mirrorFd >= 0)
        zelkor_os::closeDescriptor(mirrorFd);
    if (spillFile != NULL)
        std::fclose(spillFile);
}

ZELKOR_INLINE bool ReadCharsLog::startMirror(int fd, unsigned long long origin, const std::string& name) {
    if (mirrored() || byteCount != 0)
        return false;
    // A descriptor of its own: the stream may close the file before the log is walked.
    int copy = zelkor_os::copyDescriptor(fd);
    if (copy < 0)
        return false;
    zelkor_os::FileIdentity identity;
    if (!zelkor_os::regularFileIdentity(copy, identity)) {
        zelkor_os::closeDescriptor(copy);
        return false;
    }
    checkMirrorStep = [](const ReadCharsLog& log) { log.checkMirrorNow(); };
    readMirrorStep = [](const ReadCharsLog& log, unsigned long long from, unsigned char* to, size_t count) {
        log.readMirrorNow(from, to, count);
    };
    mirrorFd = copy;
    mirrorOrigin = origin;
    mirrorDev = identity.device;
    mirrorIno = identity.inode;
    mirrorSize = identity.size;
    mirrorMtimeSec = identity.mtimeSec;
    mirrorMtimeNsec = identity.mtimeNsec;
    mirrorName = name;
    tail = tailEnd = NULL;  // every byte entry now takes the counting path
    return true;
}

ZELKOR_INLINE void ReadCharsLog::stopMirror() {
    if (!mirrored())
        return;
    if (byteCount > 0)
        checkMirrorNow();
    unsigned long long count = byteCount;
    std::vector<unsigned char> block(size_t(std::min<unsigned long long>(count, MIRROR_BLOCK_SIZE)));
    int fd = mirrorFd;
    mirrorFd = -1;  // from here on pushes store the bytes
    byteCount = 0;
    for (unsigned long long from = 0; from < count;) {
        size_t n = size_t(std::min<unsigned long long>(count - from, block.size()));
        if (!zelkor_os::readAt(fd, mirrorOrigin + from, block.data(), n)) {
            zelkor_os::closeDescriptor(fd);
            mirrorLost();
        }
        pushBytesSlow(block.data(), n);
        from += n;
    }
    zelkor_os::closeDescriptor(fd);
}

[[noreturn]] ZELKOR_INLINE void ReadCharsLog::mirrorLost() const {
    __zelkor_fail("The characters read from " + mirrorName +
                  " are lost: the file was changed, or read elsewhere, while it was read");
}

ZELKOR_INLINE void ReadCharsLog::checkMirrorNow() const {
    zelkor_os::FileIdentity now, then = {mirrorDev, mirrorIno, mirrorSize, mirrorMtimeSec, mirrorMtimeNsec};
    if (!zelkor_os::regularFileIdentity(mirrorFd, now) || !zelkor_os::sameFile(now, then))
        mirrorLost();
}

ZELKOR_INLINE void ReadCharsLog::readMirrorNow(unsigned long long from, unsigned char* to, size_t count) const {
    if (!zelkor_os::readAt(mirrorFd, mirrorOrigin + from, to, count))
        mirrorLost();
}

ZELKOR_INLINE void ReadCharsLog::FreeChunk::operator()(unsigned char* chunk) const { zelkor_os::freeAligned(chunk); }

// Chunks are aligned to their size and, from the second on, offered to the kernel as
// huge pages, so a log of 100 MB takes some fifty page faults instead of some
// twenty-five thousand. The first keeps small pages, touched as the log grows: a small
// input (most tests are small) then costs only the pages it fills, not a cleared 2 MiB.
namespace zelkor_detail_read_log {
ZELKOR_INLINE unsigned char* newLogChunk(size_t size, bool huge) {
    void* chunk = zelkor_os::allocateAligned(size, size);
    if (chunk == NULL)
        throw std::bad_alloc();
    if (huge)
        zelkor_os::adviseHugePages(chunk, size);
    return static_cast<unsigned char*>(chunk);
}
}  // namespace zelkor_detail_read_log

// ---- the temporary file

ZELKOR_INLINE unsigned char* ReadCharsLog::spillOldestChunk() {
    if (spillDisabled)
        return NULL;
    if (spillFile == NULL) {
        spillFile = zelkor_os::openUnnamedTemporaryFile();
        if (spillFile == NULL) {
            spillDisabled = true;
            return NULL;
        }
        spillFd = zelkor_os::descriptorOf(spillFile);
    }
    size_t oldest = spilledChunks;
    if (!zelkor_os::writeAt(spillFd, (unsigned long long)oldest * CHUNK_SIZE, chunks[oldest].get(), CHUNK_SIZE)) {
        // A full temporary directory: what is there stays readable, the rest stays here.
        spillDisabled = true;
        return NULL;
    }
    spilledChunks++;
    return chunks[oldest].release();
}

ZELKOR_INLINE void ReadCharsLog::unspillLastChunk() {
    size_t last = spilledChunks - 1;
    unsigned char* chunk = zelkor_detail_read_log::newLogChunk(CHUNK_SIZE, true);
    chunks[last].reset(chunk);
    spilledChunks--;
    readSpill((unsigned long long)last * CHUNK_SIZE, chunk, CHUNK_SIZE);
}

ZELKOR_INLINE void ReadCharsLog::readSpill(unsigned long long from, unsigned char* to, size_t count) const {
    if (!zelkor_os::readAt(spillFd, from, to, count))
        __zelkor_fail("The read-character log could not be read back from its temporary file");
}

// Points tail at the slot of byte entry number byteCount, making its chunk if needed.
// Past CHUNKS_IN_MEMORY chunks the new one takes the memory of the oldest, which goes
// to the temporary file.
ZELKOR_INLINE void ReadCharsLog::placeTail() {
    size_t chunk = size_t(byteCount / CHUNK_SIZE);
    if (chunk == chunks.size()) {
        unsigned char* reused = chunks.size() - spilledChunks >= CHUNKS_IN_MEMORY ? spillOldestChunk() : NULL;
        chunks.emplace_back(reused != NULL ? reused : zelkor_detail_read_log::newLogChunk(CHUNK_SIZE, !chunks.empty()));
    } else if (chunk < spilledChunks) {
        unspillLastChunk();
    }
    tail = chunks[chunk].get() + size_t(byteCount % CHUNK_SIZE);
    tailEnd = chunks[chunk].get() + CHUNK_SIZE;
}

ZELKOR_INLINE void ReadCharsLog::pushSlow(int entry) {
    if (mirrorFd >= 0 && ((entry >= 0 && entry <= 255) || entry == MIRRORED_BYTE)) {
        byteCount++;  // the file holds it
        return;
    }
    if (entry >= 0 && entry <= 255) {
        placeTail();
        *tail++ = static_cast<unsigned char>(entry);
        byteCount++;
    } else {
        specials.push_back(Special{byteCount, entry});
    }
}

ZELKOR_INLINE void ReadCharsLog::pushBytesSlow(const unsigned char* data, size_t count) {
    if (mirrorFd >= 0) {
        byteCount += count;  // the file holds them
        return;
    }
    while (count > 0) {
        if (tail == tailEnd)
            placeTail();
        size_t room = size_t(tailEnd - tail);
        size_t n = count < room ? count : room;
        std::memcpy(tail, data, n);
        tail += n;
        byteCount += n;
        data += n;
        count -= n;
    }
}

ZELKOR_INLINE int ReadCharsLog::pop() {
    // A special entry logged after the last byte is the last entry.
    if (!specials.empty() && specials.back().at == byteCount) {
        int value = specials.back().value;
        specials.pop_back();
        return value;
    }
    byteCount--;
    if (mirrorFd >= 0)
        return MIRRORED_BYTE;
    // Chunks stay allocated: a pop is nearly always followed by a push.
    if (size_t(byteCount / CHUNK_SIZE) < spilledChunks)
        unspillLastChunk();
    int value = chunks[size_t(byteCount / CHUNK_SIZE)][size_t(byteCount % CHUNK_SIZE)];
    placeTail();
    return value;
}

ZELKOR_INLINE std::vector<int> ReadCharsLog::toVector() const {
    std::vector<int> result;
    result.reserve(size_t(size()));
    forEach([&result](int entry) { result.push_back(entry); });
    return result;
}
// ---------------------------------------------------------------- zelkor/reads.cpp
// Range-checked integer and real reads of InStream.

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>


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
// ---------------------------------------------------------------- zelkor/scorer.cpp

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>


ZELKOR_RARE_CODE_BEGIN

namespace zelkor_detail_scorer {

ZELKOR_INLINE const char* const VERDICT_NAMES[] = {
    "SKIPPED",
    "OK",
    "WRONG_ANSWER",
    "RUNTIME_ERROR",
    "TIME_LIMIT_EXCEEDED",
    "IDLENESS_LIMIT_EXCEEDED",
    "MEMORY_LIMIT_EXCEEDED",
    "COMPILATION_ERROR",
    "CRASHED",
    "FAILED",
};
ZELKOR_INLINE const int VERDICT_COUNT = sizeof(VERDICT_NAMES) / sizeof(VERDICT_NAMES[0]);

ZELKOR_INLINE const int TEST_RESULT_ITEMS = 12;

ZELKOR_INLINE void ensureScorer(bool cond, const std::string& message) {
    if (!cond)
        __zelkor_fail(message);
}

// Integer items are read the way the standard text-to-number conversions read
// them: white space skipped, a sign allowed, anything after the digits ignored.
// Those conversions have no result for an item without digits or with a value
// out of the field's range; a results file like that is broken, so the run fails
// and names the item rather than scoring with a made-up value.
ZELKOR_INLINE long long parseIntegerItem(const std::string& item, int index, long long low, long long high) {
    const char* begin = item.c_str();
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(begin, &end, 10);
    bool valid = end != begin && errno != ERANGE && low <= value && value <= high;
    if (!valid)
        __zelkor_fail(format("Invalid TestResult serialization: item %d is not an integer in range", index));
    return value;
}

}  // namespace

ZELKOR_INLINE std::string serializeVerdict(TestResultVerdict verdict) {
    int index = static_cast<int>(verdict);
    if (index < 0 || index >= zelkor_detail_scorer::VERDICT_COUNT)
        __zelkor_fail("Unexpected verdict");
    return zelkor_detail_scorer::VERDICT_NAMES[index];
}

ZELKOR_INLINE TestResultVerdict deserializeTestResultVerdict(std::string s) {
    for (int i = 0; i < zelkor_detail_scorer::VERDICT_COUNT; i++)
        if (s == zelkor_detail_scorer::VERDICT_NAMES[i])
            return static_cast<TestResultVerdict>(i);
    zelkor_detail_scorer::ensureScorer(false, "Unexpected serialized TestResultVerdict");
    return SKIPPED;
}

ZELKOR_INLINE std::string serializePoints(double points) {
    if (std::isnan(points))
        return "";
    // The whole text, however long: the largest doubles have over 300 digits before
    // the point, and a text cut to a fixed buffer would read back as another number.
    int length = std::snprintf(nullptr, 0, "%.03lf", points);
    std::string text(size_t(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%.03lf", points);
    text.resize(size_t(length));
    return text;
}

ZELKOR_INLINE double deserializePoints(std::string s) {
    if (s.empty())
        return std::numeric_limits<double>::quiet_NaN();
    double result = 0;
    zelkor_detail_scorer::ensureScorer(std::sscanf(s.c_str(), "%lf", &result) == 1, "Invalid serialized points");
    return result;
}

ZELKOR_INLINE std::string escapeTestResultString(std::string s) {
    std::string result;
    result.reserve(s.size());
    for (char c : s) {
        if (c == '\r')
            continue;
        if (c == '\n')
            result += "\\n";
        else if (c == '\\')
            result += "\\\\";
        else if (c == ';')
            result += "\\;";
        else
            result += c;
    }
    return result;
}

ZELKOR_INLINE std::string unescapeTestResultString(std::string s) {
    std::string result;
    result.reserve(s.size());
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char next = s[i + 1];
            if (next == 'n') {
                result += '\n';
                i++;
                continue;
            }
            if (next == ';' || next == '\\') {
                result += next;
                i++;
                continue;
            }
        }
        result += s[i];
    }
    return result;
}

ZELKOR_INLINE std::string serializeTestResult(TestResult tr) {
    std::string result;
    result += std::to_string(tr.number1) + ";";
    result += escapeTestResultString(tr.text1) + ";";
    result += escapeTestResultString(tr.text2) + ";";
    result += serializeVerdict(tr.verdict) + ";";
    result += serializePoints(tr.points) + ";";
    result += std::to_string(tr.count1) + ";";
    result += std::to_string(tr.count2) + ";";
    result += escapeTestResultString(tr.text3) + ";";
    result += escapeTestResultString(tr.text4) + ";";
    result += escapeTestResultString(tr.text5) + ";";
    result += std::to_string(tr.number2) + ";";
    result += escapeTestResultString(tr.text6);
    return result;
}

ZELKOR_INLINE TestResult deserializeTestResult(std::string line) {
    std::vector<std::string> items;
    std::string item;
    for (size_t i = 0; i < line.size(); i++) {
        char c = line[i];
        if (c == '\\') {
            // An escaped separator stays inside its item; unescaping comes later.
            item += c;
            if (i + 1 < line.size())
                item += line[++i];
        } else if (c == ';') {
            items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    items.push_back(item);

    zelkor_detail_scorer::ensureScorer(items.size() == zelkor_detail_scorer::TEST_RESULT_ITEMS,
                 "Invalid TestResult serialization: expected exactly 12 items");

    TestResult tr;
    tr.number1 = static_cast<int>(zelkor_detail_scorer::parseIntegerItem(items[0], 1, INT_MIN, INT_MAX));
    tr.text1 = unescapeTestResultString(items[1]);
    tr.text2 = unescapeTestResultString(items[2]);
    tr.verdict = deserializeTestResultVerdict(items[3]);
    tr.points = deserializePoints(items[4]);
    tr.count1 = zelkor_detail_scorer::parseIntegerItem(items[5], 6, LLONG_MIN, LLONG_MAX);
    tr.count2 = zelkor_detail_scorer::parseIntegerItem(items[6], 7, LLONG_MIN, LLONG_MAX);
    tr.text3 = unescapeTestResultString(items[7]);
    tr.text4 = unescapeTestResultString(items[8]);
    tr.text5 = unescapeTestResultString(items[9]);
    tr.number2 = static_cast<int>(zelkor_detail_scorer::parseIntegerItem(items[10], 11, INT_MIN, INT_MAX));
    tr.text6 = unescapeTestResultString(items[11]);
    return tr;
}

ZELKOR_INLINE std::vector<TestResult> readTestResults(std::string fileName) {
    std::ifstream in(fileName.c_str(), std::ios_base::in | std::ios_base::binary);
    zelkor_detail_scorer::ensureScorer(in.is_open(), format("Can't read test results file '%s'", fileName.c_str()));
    std::vector<TestResult> result;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            result.push_back(deserializeTestResult(line));
    in.close();
    return result;
}

namespace zelkor_detail_scorer {
ZELKOR_INLINE void scoreAtExit();
}

ZELKOR_INLINE void registerScorer(int argc, char* argv[], ZelkorScorerFunction scorer) {
    (void)argc;
    (void)argv;
    __zelkor_ensuresPreconditions();
    ZelkorFinalizeGuard::registered = true;
    zelkorMode = _scorer;
    __zelkor_set_binary(stdin);
    __zelkor_requireStandardDescriptor(0);
    inf.init(stdin, _input);
    inf.strict = false;
    __zelkor_scorer = scorer;
    ZelkorScorerGuard::scoreAtExit = zelkor_detail_scorer::scoreAtExit;
}

ZELKOR_INLINE ZelkorScorerGuard::~ZelkorScorerGuard() {
    if (zelkorMode == _scorer && scoreAtExit != NULL)
        scoreAtExit();
}

namespace zelkor_detail_scorer {
ZELKOR_INLINE void scoreAtExit() {
    // A run that already went through the quit procedure (a failure, or a quit
    // call refused in scorer mode) has its verdict and exit code, and its input
    // is closed: there is nothing left to read and no score to give.
    if (__zelkor_exitCode != 0)
        return;
    // Registered with an empty function object: fail instead of calling it.
    if (!__zelkor_scorer)
        __zelkor_fail("Scorer function is not set");

    std::vector<TestResult> results;
    while (!inf.eof()) {
        std::string line = inf.readLine();
        if (!line.empty())
            results.push_back(deserializeTestResult(line));
    }
    inf.readEof();

    double score = __zelkor_scorer(results);
    std::printf("%.3f\n", score);
}
}  // namespace zelkor_detail_scorer

ZELKOR_RARE_CODE_END
// ---------------------------------------------------------------- zelkor/sources.cpp
// The character sources of the checked input stream.

#include <algorithm>
#include <climits>
#include <cstring>


// ---------------------------------------------------------------- helpers

ZELKOR_INLINE bool isBlanks(char c) { return c == LF || c == CR || c == SPACE || c == TAB; }
ZELKOR_INLINE bool isBlanks(int c) { return c == LF || c == CR || c == SPACE || c == TAB; }
ZELKOR_INLINE bool isEoln(char c) { return c == LF || c == CR; }
ZELKOR_INLINE bool isEoln(int c) { return c == LF || c == CR; }

ZELKOR_INLINE std::string __zelkor_part(const std::string& s) { return compress(s); }

ZELKOR_INLINE void __zelkor_set_binary(FILE* file) { zelkor_os::setBinaryMode(file); }

// ---------------------------------------------------------------- sources

ZELKOR_INLINE InputStreamReader::~InputStreamReader() {}

// ---- StringInputStreamReader

ZELKOR_INLINE StringInputStreamReader::StringInputStreamReader(const std::string& text) : content(text), position(0) {}

ZELKOR_INLINE void StringInputStreamReader::setTestCase(int) {
    __zelkor_fail("setTestCase not implemented in StringInputStreamReader");
}

ZELKOR_INLINE std::vector<int> StringInputStreamReader::getReadChars() {
    __zelkor_fail("getReadChars not implemented in StringInputStreamReader");
}

ZELKOR_INLINE int StringInputStreamReader::curChar() {
    if (position >= content.length())
        return EOF_MARK;
    return static_cast<signed char>(content[size_t(position)]);
}

ZELKOR_INLINE int StringInputStreamReader::nextChar() {
    int c = curChar();
    position++;
    return c;
}

ZELKOR_INLINE void StringInputStreamReader::skipChar() { position++; }

ZELKOR_INLINE void StringInputStreamReader::unreadChar(int c) {
    if (position == 0)
        __zelkor_fail("StringInputStreamReader::unreadChar(int): pos == 0.");
    position--;
    if (position < content.length())
        content[size_t(position)] = char(c);
}

ZELKOR_INLINE std::string StringInputStreamReader::getName() { return __zelkor_part(content); }

ZELKOR_INLINE bool StringInputStreamReader::eof() { return position >= content.length(); }

ZELKOR_INLINE void StringInputStreamReader::close() {}

ZELKOR_INLINE int StringInputStreamReader::getLine() { return -1; }

// ---- FileInputStreamReader
//
// One getc per byte and at most one byte taken beyond what the user consumed: an
// interactor's peer sees exactly what was read, and a validator's log is exact. The
// program is single-threaded, so the unlocked stdio calls are safe.

// Stands in pushbackLog for a character unread while the log was empty: reading it
// again then logs nothing, so the log never gets a byte that the file did not hold and
// the two stacks stay paired entry for entry.
namespace zelkor_detail_sources {
ZELKOR_INLINE const int NO_LOG_ENTRY = INT_MIN;
}  // namespace zelkor_detail_sources

ZELKOR_INLINE FileInputStreamReader::FileInputStreamReader(FILE* handle, const std::string& fileName, bool keepLog,
                                             bool mirrorAllowed)
    : file(handle), name(fileName), line(1), logging(keepLog), touched(false),
      mayMirror(mirrorAllowed && takeMirroredStep != NULL),
      mirrorState(MIRROR_OFF), mirrorPtr(NULL), mirrorBase(NULL), mirrorEnd(NULL), mirrorSave(NULL),
      mirrorKey(NULL) {
#ifdef ZELKOR_STDIO_RUNS
    if (logging && mayMirror)
        mirrorState = MIRROR_PENDING;
#endif
}

// ---- the mirrored log
//
// The log mirrors the file only while every byte that standard I/O hands out from the
// first mirrored one on is taken by this source, so that byte entry k is the file's
// byte at origin + k. Two checks keep that true, both on standard I/O's own fields:
// before each take the buffer must stand as the last take left it (no other reader of
// the FILE took bytes, nor sought: see mirrorUntouched), and after each refill of the
// buffer its bytes must start at the offset of the next byte entry (no reader of the
// descriptor took bytes behind standard I/O's back). Where a check fails, the bytes
// mirrored so far are copied into memory and the log goes on as a plain one. A buffer
// too small to be worth a system call per refill, or one that is not standard I/O's
// own (the pushback area of a stdio ungetc), is not mirrored.

#ifdef ZELKOR_STDIO_RUNS
namespace zelkor_detail_sources {
ZELKOR_INLINE const ptrdiff_t MIRROR_MIN_BUFFER = 4096;

ZELKOR_INLINE bool inOwnBuffer(FILE* f) {
    using namespace zelkor_stdio;
    return bufferBase(f) != NULL && bufferEnd(f) - bufferBase(f) >= MIRROR_MIN_BUFFER &&
           bufferBase(f) <= readBase(f) && readBase(f) <= readPtr(f) && readPtr(f) <= readEnd(f) &&
           readEnd(f) <= bufferEnd(f);
}

// The file offset of the buffered byte at `at`, or -1 where it cannot be known.
ZELKOR_INLINE long long fileOffsetOf(FILE* f, const char* at) {
    if (!inOwnBuffer(f))
        return -1;
    long long end = zelkor_os::descriptorOffset(zelkor_os::descriptorOf(f));
    if (end < 0 || end < zelkor_stdio::readEnd(f) - at)
        return -1;
    return end - (long long)(zelkor_stdio::readEnd(f) - at);
}
}  // namespace zelkor_detail_sources

// Starts the mirror at the buffered byte `from`. Its offset is inferred from the
// descriptor's, which is right only where nothing moved the descriptor since standard
// I/O filled the buffer: a read(0) or lseek of the program, or bytes that standard
// I/O's ungetc pushed back and gave out again, put it elsewhere. So the bytes that
// standard I/O holds from there on are compared with the file's own at that offset,
// once; where they differ the log stays plain.
ZELKOR_INLINE bool FileInputStreamReader::startMirrorAt(const char* from) {
    long long at = zelkor_detail_sources::fileOffsetOf(file, from);
    if (at < 0)
        return false;
    const unsigned char* held = reinterpret_cast<const unsigned char*>(from);
    size_t count = size_t(zelkor_stdio::readEnd(file) - from);
    std::vector<unsigned char> block(std::min<size_t>(count, size_t(1) << 16));
    for (size_t done = 0; done < count;) {
        size_t n = std::min(count - done, block.size());
        if (!zelkor_os::readAt(zelkor_os::descriptorOf(file), (unsigned long long)at + done, block.data(), n) ||
            std::memcmp(block.data(), held + done, n) != 0)
            return false;
        done += n;
    }
    if (!readChars.startMirror(zelkor_os::descriptorOf(file), (unsigned long long)at, name))
        return false;
    mirrorBase = NULL;
    return true;
}

ZELKOR_INLINE void FileInputStreamReader::noteFill() {
    // The read pointer has just moved past the byte taken, so the base stays below it.
    mirrorBase = zelkor_stdio::readPtr(file);
    zelkor_stdio::setReadBase(file, mirrorBase);
    mirrorEnd = zelkor_stdio::readEnd(file);
    mirrorSave = zelkor_stdio::saveBase(file);
}
#endif

ZELKOR_INLINE void FileInputStreamReader::resyncMirrorNow() {
    mirrorKey = NULL;
#ifdef ZELKOR_STDIO_RUNS
    if (mirrorState == MIRROR_PENDING) {
        // The first take, with bytes in the buffer: the mirror starts at the read pointer.
        bool start = zelkor_stdio::readPtr(file) < zelkor_stdio::readEnd(file) &&
                     startMirrorAt(zelkor_stdio::readPtr(file));
        mirrorState = start ? MIRROR_ON : MIRROR_OFF;
    } else {
        readChars.stopMirror();
        mirrorState = MIRROR_OFF;
    }
    mirrorPtr = zelkor_stdio::readPtr(file);
#endif
}

ZELKOR_INLINE int FileInputStreamReader::takeFromFileMirroredNow() {
    mirrorKey = NULL;
#ifdef ZELKOR_STDIO_RUNS
    if (mirrorState == MIRROR_ON && !mirrorUntouched())
        resyncMirrorNow();
    bool refill = zelkor_stdio::readPtr(file) >= zelkor_stdio::readEnd(file);
    if (mirrorState == MIRROR_PENDING && !refill)
        resyncMirrorNow();
    int c = zelkor_stdio::take(file);
    if (refill && c != -1 && mirrorState != MIRROR_OFF) {
        // The refill read the buffer anew; c was its first byte.
        bool first = zelkor_stdio::readPtr(file) == zelkor_stdio::readBase(file) + 1;
        if (mirrorState == MIRROR_PENDING) {
            mirrorState = first && startMirrorAt(zelkor_stdio::readBase(file)) ? MIRROR_ON : MIRROR_OFF;
        } else if (long long at = first ? zelkor_detail_sources::fileOffsetOf(file, zelkor_stdio::readBase(file)) : -1;
                   at < 0 || (unsigned long long)at != readChars.nextMirrorOffset()) {
            readChars.stopMirror();
            mirrorState = MIRROR_OFF;
        }
    }
    if (refill)
        mirrorBase = NULL;  // a fill of its own, or the end of the file: the buffer is new
    readChars.push(c);
    if (mirrorState == MIRROR_ON)
        leaveMirror();
    return c;
#else
    int c = zelkor_stdio::take(file);
    readChars.push(c);
    return c;
#endif
}

ZELKOR_INLINE void FileInputStreamReader::allowMirrors() {
    resyncStep = [](FileInputStreamReader& source) { source.resyncMirrorNow(); };
    takeMirroredStep = [](FileInputStreamReader& source) { return source.takeFromFileMirroredNow(); };
}

// Before the log is walked, so that a report fails before its file is made. The
// descriptor's offset tells nothing here: the program may have read or moved it since
// the last take (read(0), lseek) without changing which bytes this source took.
ZELKOR_INLINE void FileInputStreamReader::confirmMirror() const {
    if (readChars.size() > 0)
        readChars.checkMirror();
}

// A stream that was opened before the run mode made it the validator's input may still
// start its log, as long as nothing was read; after that the log would be a lie.
ZELKOR_INLINE void FileInputStreamReader::startLogIfUntouched(const char* caller) {
    if (logging)
        return;
    if (touched)
        __zelkor_fail(std::string(caller) +
                      ": the read-character log is kept only for inf opened in validator mode");
    logging = true;
#ifdef ZELKOR_STDIO_RUNS
    if (mayMirror)
        mirrorState = MIRROR_PENDING;
#endif
}

ZELKOR_INLINE int FileInputStreamReader::getc(FILE* f) {
    touched = true;
    int c;
    if (pushback.empty()) {
        (void)f;  // always the source's own file
        c = takeFromFile();
    } else {
        c = pushback.back();
        pushback.pop_back();
        if (logging) {
            int entry = pushbackLog.pop();
            if (entry != zelkor_detail_sources::NO_LOG_ENTRY)
                readChars.push(entry);
        }
    }
    if (c == LF)
        line++;
    return c;
}

ZELKOR_INLINE int FileInputStreamReader::ungetc(int c) {
    touched = true;
    mirrorKey = NULL;
    if (logging)
        pushbackLog.push(readChars.empty() ? zelkor_detail_sources::NO_LOG_ENTRY : readChars.pop());
    if (c == LF)
        line--;
    pushback.push_back(c);
    return c;
}

ZELKOR_INLINE void FileInputStreamReader::failRead() const { __zelkor_fail("FileInputStreamReader: unable to read (" + name + ")"); }

ZELKOR_INLINE bool FileInputStreamReader::atFinalEnd() {
    if (!pushback.empty())
        return false;
    if (file == NULL || zelkor_stdio::atEnd(file))
        return true;
    // The end that eof() saw was a 0xFF byte, taken: the file ends there only if
    // nothing follows it.
    int c = getc(file);
    if (c == -1)
        return true;
    ungetc(c);
    return false;
}

ZELKOR_INLINE int FileInputStreamReader::postprocessGetc(int c) { return c == -1 ? EOF_MARK : c; }

ZELKOR_INLINE void FileInputStreamReader::setTestCase(int testCase) {
    if (testCase < 1 || testCase > __ZELKOR_MAX_TEST_CASE)
        __zelkor_fail(format("testCase expected fit in [1,%d], but %d doesn't", __ZELKOR_MAX_TEST_CASE, testCase));
    startLogIfUntouched("FileInputStreamReader::setTestCase");
    readChars.push(256 + testCase);
}

ZELKOR_INLINE std::vector<int> FileInputStreamReader::getReadChars() {
    startLogIfUntouched("FileInputStreamReader::getReadChars");
    log();  // a mirrored log is checked first
    return readChars.toVector();
}

ZELKOR_INLINE int FileInputStreamReader::curChar() {
    // Taking the character and pushing it straight back leaves every field as it was,
    // so a character already pushed back is just looked at.
    if (!pushback.empty())
        return postprocessGetc(pushback.back());
    if (file == NULL || zelkor_stdio::atEnd(file))
        return EOF_MARK;
    int c = getc(file);
    ungetc(c);
    return postprocessGetc(c);
}

ZELKOR_INLINE int FileInputStreamReader::nextChar() { return takeChar(); }

ZELKOR_INLINE void FileInputStreamReader::skipChar() {
    // A closed source has nothing to take.
    if (pushback.empty() && file == NULL)
        return;
    getc(file);
}

ZELKOR_INLINE void FileInputStreamReader::unreadChar(int c) { ungetc(c); }

ZELKOR_INLINE std::string FileInputStreamReader::getName() { return name; }

ZELKOR_INLINE bool FileInputStreamReader::eof() {
    if (file == NULL || (pushback.empty() && zelkor_stdio::atEnd(file)))
        return true;
    int c = nextChar();
    if (c == EOF_MARK)
        return true;
    unreadChar(c);
    return false;
}

ZELKOR_INLINE void FileInputStreamReader::close() {
    mirrorKey = NULL;
    if (file != NULL) {
        fclose(file);
        file = NULL;
    }
}

ZELKOR_INLINE int FileInputStreamReader::getLine() { return line; }

// ---- BufferedFileInputStreamReader

ZELKOR_INLINE const unsigned long long BufferedFileInputStreamReader::BUFFER_SIZE;
ZELKOR_INLINE const unsigned long long BufferedFileInputStreamReader::MAX_UNREAD_COUNT;

ZELKOR_INLINE BufferedFileInputStreamReader::BufferedFileInputStreamReader(FILE* handle, const std::string& fileName)
    : file(handle), name(fileName), line(1), buffer(new char[BUFFER_SIZE + STOP_ROOM]), endMarks(new bool[BUFFER_SIZE]),
      position(int(MAX_UNREAD_COUNT)), filled(MAX_UNREAD_COUNT), endMarkLimit(0), sizeLimit(NULL),
      limitedStream(NULL), sizeExceeded(NULL), bytesRead(0) {
    // Characters pushed back before the first refill make a run too.
    std::memset(buffer + filled, 0, STOP_ROOM);
}

ZELKOR_INLINE BufferedFileInputStreamReader::~BufferedFileInputStreamReader() {
    delete[] buffer;
    delete[] endMarks;
}

ZELKOR_INLINE bool BufferedFileInputStreamReader::refill() {
    if (file == NULL)
        __zelkor_fail("BufferedFileInputStreamReader: file == NULL (" + getName() + ")");
    if (position < int(filled))
        return true;
    size_t wanted = size_t(BUFFER_SIZE - MAX_UNREAD_COUNT);
    // Never more than one byte past the limit is read, so a file that passes it is
    // refused with the same figure, limit + 1, whatever it holds beyond: a device or
    // a pipe has no size of its own to name.
    if (sizeLimit != NULL && *sizeLimit < ULLONG_MAX) {
        if (bytesRead > *sizeLimit)
            failSize();
        wanted = size_t(std::min<unsigned long long>(wanted, *sizeLimit + 1 - bytesRead));
    }
    size_t n = fread(buffer + MAX_UNREAD_COUNT, 1, wanted, file);
    if (n < wanted && ferror(file))
        __zelkor_fail("BufferedFileInputStreamReader: unable to read (" + getName() + ")");
    bytesRead += n;
    if (sizeLimit != NULL && bytesRead > *sizeLimit)
        failSize();
    filled = MAX_UNREAD_COUNT + n;
    // The stop behind the run (STOP_ROOM). No slot at or above `filled` is written
    // elsewhere: an unread writes below the position, which never passes `filled`.
    std::memset(buffer + filled, 0, STOP_ROOM);
    position = int(MAX_UNREAD_COUNT);
    endMarkLimit = 0;
    return n > 0;
}

ZELKOR_INLINE void BufferedFileInputStreamReader::failSize() const {
    sizeExceeded(*limitedStream, *sizeLimit, bytesRead);
    __zelkor_fail("BufferedFileInputStreamReader: the size report returned");
}

ZELKOR_INLINE int BufferedFileInputStreamReader::increment() {
    int c = static_cast<signed char>(buffer[position]);
    position++;
    if (c == LF)
        line++;
    return c;
}

ZELKOR_INLINE void BufferedFileInputStreamReader::setTestCase(int) {
    __zelkor_fail("setTestCase not implemented in BufferedFileInputStreamReader");
}

ZELKOR_INLINE std::vector<int> BufferedFileInputStreamReader::getReadChars() {
    __zelkor_fail("getReadChars not implemented in BufferedFileInputStreamReader");
}

ZELKOR_INLINE int BufferedFileInputStreamReader::curChar() {
    if (!refill())
        return EOF_MARK;
    if (position < endMarkLimit && endMarks[position])
        return EOF_MARK;
    return static_cast<signed char>(buffer[position]);
}

ZELKOR_INLINE int BufferedFileInputStreamReader::nextChar() {
    if (!refill())
        return EOF_MARK;
    if (position < endMarkLimit && endMarks[position])
        return EOF_MARK;
    return increment();
}

ZELKOR_INLINE void BufferedFileInputStreamReader::skipChar() {
    // Callers skip only a character that curChar has shown, which is always inside the
    // block. A skip without that look would step past the filled part (at the end of a
    // full block, past the buffer itself), so it refills first and skips nothing at the
    // end of the input.
    if (position >= int(filled) && !refill())
        return;
    increment();
}

ZELKOR_INLINE void BufferedFileInputStreamReader::unreadChar(int c) {
    position--;
    if (position < 0)
        __zelkor_fail("BufferedFileInputStreamReader::unreadChar(int): bufferPos < 0");
    endMarks[position] = (c == EOF_MARK);
    if (c == EOF_MARK && position >= endMarkLimit)
        endMarkLimit = position + 1;
    buffer[position] = char(c);
    if (c == LF)
        line--;
}

ZELKOR_INLINE std::string BufferedFileInputStreamReader::getName() { return name; }

ZELKOR_INLINE bool BufferedFileInputStreamReader::eof() {
    if (!refill())
        return true;
    return curChar() == EOF_MARK;
}

ZELKOR_INLINE void BufferedFileInputStreamReader::close() {
    if (file != NULL) {
        fclose(file);
        file = NULL;
    }
    endMarkLimit = INT_MAX;
}

ZELKOR_INLINE int BufferedFileInputStreamReader::getLine() { return line; }
// ---------------------------------------------------------------- zelkor/startup.cpp
// Checker start-up: the precondition check, registration under the judge's
// convention (input, answer, feedback directory; contestant output on stdin),
// the help and the checker settings object.


#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>



// ---------------------------------------------------------------- floating-point helpers
//
// Every value here passes through a volatile object and memcpy of its bits, so
// the compiler cannot fold the tests: a build that assumes NaNs never occur
// (-ffast-math) really evaluates the comparisons at run time and gets them wrong,
// which is what the precondition check has to see.

namespace zelkor_detail_startup {

ZELKOR_INLINE uint64_t bitsOf(double r) {
    volatile double stored = r;
    double value = stored;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

ZELKOR_INLINE double fromBits(uint64_t bits) {
    volatile uint64_t stored = bits;
    uint64_t value = stored;
    double r;
    std::memcpy(&r, &value, sizeof r);
    return r;
}

ZELKOR_INLINE const uint64_t QUIET_NAN_BITS = 0x7FF8000000000000ULL;
ZELKOR_INLINE const uint64_t NEGATIVE_QUIET_NAN_BITS = 0xFFF8000000000000ULL;
ZELKOR_INLINE const uint64_t SIGN_BIT = 0x8000000000000000ULL;

[[noreturn]] ZELKOR_INLINE void failPreconditions() {
    quit(_fail, "Function __zelkor_isNaN is not working correctly: possible reason is '-ffast-math'");
}

ZELKOR_INLINE bool builtAssumingNoNaNs() {
#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__ > 0)
    return true;
#else
    return false;
#endif
}

}  // namespace

ZELKOR_INLINE double __zelkor_nan() { return zelkor_detail_startup::fromBits(zelkor_detail_startup::QUIET_NAN_BITS); }

ZELKOR_INLINE bool __zelkor_prelimIsNaN(double r) {
    volatile double stored = r;
    double a = stored;
    double b = stored;
    double one = 1.0;
    return (a != b) && !(a == b) && !(one > a) && !(one < a);
}

ZELKOR_INLINE bool __zelkor_isNaN(double r) {
    // The sign is flipped on the bits, not with unary minus, so that no
    // floating-point rule of the compiler can change it.
    return __zelkor_prelimIsNaN(r) || zelkor_detail_startup::bitsOf(r) == zelkor_detail_startup::NEGATIVE_QUIET_NAN_BITS ||
           (zelkor_detail_startup::bitsOf(r) ^ zelkor_detail_startup::SIGN_BIT) == zelkor_detail_startup::NEGATIVE_QUIET_NAN_BITS;
}

ZELKOR_INLINE bool __zelkor_isInfinite(double r) {
    volatile double stored = r;
    double value = stored;
    return value > 1e300 || value < -1e300;
}

// The two bit-pattern fallbacks of __zelkor_isNaN recognise the standard quiet NaN
// of either sign even when comparisons are broken, so checking only
// __zelkor_isNaN on those two values would let a -ffast-math build through, and
// that build then takes a NaN with any other payload (the number parser's
// "nan(...)" forms) for an ordinary number. The comparison test on its own is
// therefore required as well.
//
// A compiler may also evaluate the comparisons exactly in spite of the flag (clang
// without optimisation does), so the test passes while the rest of the program is
// still built on the assumption; the flag's own macros are therefore asked too.
ZELKOR_INLINE void __zelkor_ensuresPreconditions() {
    __zelkor_prepareProcess();
    if (zelkor_detail_startup::builtAssumingNoNaNs())
        zelkor_detail_startup::failPreconditions();
    if (!__zelkor_isNaN(__zelkor_nan()))
        zelkor_detail_startup::failPreconditions();
    if (!__zelkor_isNaN(zelkor_detail_startup::fromBits(zelkor_detail_startup::QUIET_NAN_BITS ^ zelkor_detail_startup::SIGN_BIT)))
        zelkor_detail_startup::failPreconditions();
    if (!__zelkor_prelimIsNaN(__zelkor_nan()))
        zelkor_detail_startup::failPreconditions();
}

ZELKOR_RARE_CODE_BEGIN
// ---------------------------------------------------------------- the process itself

// Every registration starts here, before any file is opened: a standard descriptor
// that the judge left closed would otherwise be given to the first file opened, and
// that file would then be read as the contestant's output or written to as if it
// were the console.
ZELKOR_INLINE void __zelkor_prepareProcess() {
    __zelkor_closedStandardDescriptors |= zelkor_os::openClosedStandardDescriptors();
    // Past a file-size limit a write then fails, and the writer reports it, instead
    // of the signal ending the process with no verdict.
    zelkor_os::ignoreFileSizeSignal();
    __zelkor_armOutOfMemoryReport();
}

ZELKOR_INLINE void __zelkor_requireStandardDescriptor(int fd) {
    if ((__zelkor_closedStandardDescriptors & (1u << fd)) == 0)
        return;
    static const char* const names[3] = {"Standard input", "Standard output", "Standard error"};
    quit(_fail, std::string(names[fd]) + " was closed when the program started");
}

// ---------------------------------------------------------------- names and settings

ZELKOR_INLINE void setName(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string name = __zelkor_vformat(format, ap);
    va_end(ap);
    checkerName = name;
}

ZELKOR_INLINE Checker::Checker() : initialized(false), testset("tests"), group() {}

ZELKOR_INLINE void Checker::initialize() { initialized = true; }

ZELKOR_INLINE void Checker::setTestset(const char* value) { testset = value; }

ZELKOR_INLINE void Checker::setGroup(const char* value) { group = value; }

ZELKOR_INLINE std::string getTestset() { return __zelkor_testset; }

ZELKOR_INLINE std::string getGroup() { return __zelkor_group; }

// An empty directory names the current directory: the file then stands alone.
// Adding "/" to it would silently move the file to the root of the file system.
ZELKOR_INLINE std::string make_new_file_in_a_dir(std::string dir, std::string file) {
    if (dir.empty())
        return file;
    if (dir.back() != '/')
        dir += '/';
    return dir + file;
}

// ---------------------------------------------------------------- registration

ZELKOR_INLINE void __zelkor_set_testset_and_group(int argc, char* argv[]) {
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp("--testset", argv[i])) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
                quit(_fail, "Expected non-empty testset after --testset command line parameter");
            __zelkor_testset = argv[++i];
        } else if (!std::strcmp("--group", argv[i])) {
            if (i + 1 >= argc)
                quit(_fail, "Expected group after --group command line parameter");
            __zelkor_group = argv[++i];
        }
    }
}

namespace zelkor_detail_startup {

ZELKOR_INLINE const char* const USAGE_PREFIX = "Program must be run with the following arguments: ";
ZELKOR_INLINE const char* const GENERAL_USAGE =
    "[--testset testset] [--group group] <input-file> <output-file> <answer-file> [<report-file> [<-appes>]]";

}  // namespace

ZELKOR_INLINE void registerZelkorCmd(int argc, char* argv[]) {
    __zelkor_ensuresPreconditions();

    __zelkor_set_testset_and_group(argc, argv);

    ZelkorFinalizeGuard::registered = true;
    zelkorMode = _checker;
    __zelkor_set_binary(stdin);

    // An exec with an empty argument vector gives no program name; the list
    // still starts with one so that entry 1 is always the first positional one.
    std::vector<std::string> args(1, argc >= 1 && argv[0] != NULL ? argv[0] : "");
    checker.initialize();
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp("--testset", argv[i])) {
            checker.setTestset(argv[i + 1]);
            i++;
        } else if (!std::strcmp("--group", argv[i])) {
            checker.setGroup(argv[i + 1]);
            i++;
        } else {
            args.push_back(argv[i]);
        }
    }

    if (args.size() >= 2 && args[1] == "--help")
        __zelkor_help();

    // Under the ICPC convention the judge's flags follow the feedback directory.
    if (args.size() == 4 || (__zelkor_icpc && args.size() > 4)) {
        resultName = make_new_file_in_a_dir(args[3], "judgemessage.txt");
        appesMode = false;
    }
    __zelkor_icpcTakePositional(args, 3);

    // Without both file names there is nothing to open: end in order, before any
    // stream is touched, with the judge's form of the command line. No result
    // file is set in this case, so the verdict goes to the console.
    if (args.size() < 3)
        quit(_fail, std::string(zelkor_detail_startup::USAGE_PREFIX) + "[--testset testset] [--group group] <input-file> <answer-file> "
                                           "<feedback-dir> (the contestant's output on standard input)");

    // The contestant's output arrives on standard input. Checked once the result
    // file is known, so that the failure reaches the judge message file.
    __zelkor_requireStandardDescriptor(0);

    inf.init(args[1], _input);
    ouf.init(stdin, _output);
    ouf.skipBom();
    ans.init(args[2], _answer);
}

ZELKOR_INLINE void registerZelkor(int count, ...) {
    if (count < 3 || count > 5)
        quit(_fail, std::string(zelkor_detail_startup::USAGE_PREFIX) + "<input-file> <output-file> <answer-file> [<report-file> [<-appes>]]");

    std::vector<std::string> names(1, "");
    va_list ap;
    va_start(ap, count);
    for (int i = 0; i < count; i++) {
        const char* name = va_arg(ap, const char*);
        names.push_back(name == NULL ? "" : name);
    }
    va_end(ap);

    std::vector<char*> argv;
    for (std::string& name : names)
        argv.push_back(&name[0]);
    argv.push_back(NULL);
    registerZelkorCmd(count + 1, argv.data());
}

// ---------------------------------------------------------------- help

ZELKOR_INLINE const char* latestFeatures[__ZELKOR_LATEST_FEATURES_COUNT] = {
    "Checkers follow the judge's convention: input file, answer file, feedback directory, output on stdin",
    "The verdict message is written to judgemessage.txt in the feedback directory",
    "Exit code 42 means accepted, 43 rejected and 3 a failure of the checker itself",
    "A trailing slash on the feedback directory is optional",
    "An empty feedback directory argument means the current directory",
    "Fewer than two file names end the run with a usage message instead of reading missing arguments",
    "--testset and --group may stand anywhere on the command line and are never positional",
    "getTestset() and getGroup() return the values given on the command line",
    "A UTF-8 byte-order mark at the start of the contestant's output is skipped",
    "Without a feedback directory the verdict is printed on the console with a coloured label",
    "Console colours are used only when standard error is a terminal",
    "Every message is trimmed of blanks at both ends before it is written",
    "Messages longer than the stream's limit are cut, and say so at their start",
    "The message limit is a public field of each stream (maxMessageLength)",
    "A fault in the test input or the answer file is always a checker failure",
    "Such a failure names the file it was found in, in brackets after the message",
    "Validators report the line at which a fault in their input was found",
    "The current test case is added to messages of multi-test inputs",
    "An accepting verdict checks that only blanks are left in the contestant's output",
    "Extra output after an accepted answer is reported as a wrong output format",
    "Unexpected end of the contestant's output is a wrong output format",
    "Partially correct verdicts _pc(k) exit with code k",
    "Unknown verdict codes end the run as a checker failure",
    "An unwritable result file is reported on the console with exit code 3",
    "Result files can be written in an XML form with an outcome attribute",
    "XML result files escape ampersands, angle brackets and quotes",
    "Control characters in XML result files are written as dots",
    "The encoding named in the XML header can be chosen from a fixed list",
    "Points verdicts carry their value in the XML result file",
    "quitf, quitif and ensuref take printf-style formats checked by the compiler",
    "All formatting shares one 16 MiB buffer whose re-entry is detected",
    "format() returns a std::string built with printf rules",
    "removeDoubleTrailingZeroes() drops needless zeros after a decimal point",
    "expectedButFound() builds the usual 'expected X, but found Y' message",
    "Long values quoted in messages are shortened to their two ends",
    "NUL bytes in quoted values are shown as '~'",
    "Every program ends through one quit procedure, so no verdict is written twice",
    "A checker that returns from main without a verdict fails with a clear message",
    "A validator that never reads the end of its input fails at exit",
    "A program that never registers is failed at exit",
    "disableFinalizeGuard() lets a program end without a verdict on purpose",
    "Reports made while the process is exiting still reach the result file",
    "All global objects live in one unit, so a one-command build behaves like any other",
    "The start-up check refuses builds in which NaN tests do not work, such as -ffast-math",
    "Named input files are read in large blocks; standard input byte by byte",
    "Standard input is never read more than one byte beyond what was consumed",
    "A 0xFF byte on standard input reads as end of input",
    "Files larger than the stream's maxFileSize limit are refused when opened",
    "Standard input is never measured, so contestant output of any size can be read",
    "A missing answer file is a checker failure, a missing output file a format error",
    "Up to a million characters can be pushed back on a named file",
    "Line ends may be LF or CR LF for checkers; validators accept LF only",
    "Strict mode for validators: no blank is skipped silently",
    "readLine() returns lines without their line end",
    "eof() and seekEof() tell whether the input is used up, with or without blanks",
    "eoln() and seekEoln() test for a line end, the latter after spaces and tabs",
    "readChar(c) and readSpace() demand an exact character",
    "Blanks are exactly space, tab, line feed and carriage return",
    "Word and token reads have a length limit per stream (maxTokenLength)",
    "Tokens can be checked against patterns as they are read",
    "Patterns support character sets, ranges, alternatives and repetition counts",
    "The same patterns generate random strings for generators",
    "Integer reads check their range and name the variable in messages",
    "64-bit integers are parsed strictly, with overflow reported as an error",
    "Leading zeros and a minus sign on zero are rejected in strict reads",
    "Real numbers can be read with a required number of digits after the point",
    "Real reads reject NaN, infinities and magnitudes above 1e300",
    "Arrays of numbers, words and tokens are read in one call with an index base",
    "Array reads name the failing element by its index",
    "Validators require exactly one space between array elements",
    "Numbers are turned into text with vtos, toString and toHumanReadableString",
    "The random generator is seeded from the whole command line of a generator",
    "rnd.next(n) gives a uniformly distributed integer in [0, n)",
    "Random draws come from a 48-bit linear congruential generator",
    "The same generator command line always gives the same test",
    "Any change in a generator's arguments changes its random sequence",
    "rand() and srand() are traps that stop a generator from using them by mistake",
    "Generators can write numbered test files",
    "Generator options by key (-n 10, --n=10) and by position",
    "Options are converted to the wanted type: opt<int>, opt<bool>, opt<long long> and more",
    "Options that were given but never read can be reported as an error",
    "Validators can mark the test cases of a multi-test input",
    "Validators record which bounds of their reads were hit",
    "Validators record named features that a test has",
    "The validator writes a test overview log, a test markup file and a test-case file",
    "Interactors follow the judge's convention and write their verdict like checkers",
    "Interactors write the data for the next pass to their own output file",
    "Scorers read one test result per line and compute a score",
    "Scorers must return points and may not end with another verdict",
    "String helpers split, tokenize, trim and lower-case text by bytes",
    "Everything is plain C++17 and needs nothing beyond the standard library",
};

[[noreturn]] ZELKOR_INLINE void __zelkor_help() {
    // A help asked for by a script that stops reading early still ends with 3.
    zelkor_os::ignoreBrokenPipe();
    InStream::textColor(11);
    fprintf(stderr, "ZELKOR %s, ", ZELKOR_VERSION);
    fprintf(stderr, "the Zelkor library for checkers, validators, generators, interactors and scorers; "
                    "written and kept by the Zelkor developers\n");
    fprintf(stderr, "Checker name: \"%s\"\n", checkerName.c_str());
    InStream::textColor(7);
    fprintf(stderr, "\n");
    fprintf(stderr, "Latest features: \n");
    for (int i = 0; i < __ZELKOR_LATEST_FEATURES_COUNT; i++)
        fprintf(stderr, "*) %s\n", latestFeatures[i]);
    fprintf(stderr, "\n");
    fprintf(stderr, "Program must be run with the following arguments: \n");
    fprintf(stderr, "    %s\n\n", zelkor_detail_startup::GENERAL_USAGE);
    // halt records the exit code, so the run-end guard sees that the help ended
    // the run and skips the validator's report files.
    halt(3);
}

ZELKOR_RARE_CODE_END
// ---------------------------------------------------------------- zelkor/stdio_buffer.cpp
// The C library's stdio read buffer: the parts off the hot paths.

// Standard I/O reads a file in blocks of its own choosing, 4 KiB for most files: a
// hundred megabytes then cost some twenty-five thousand system calls. A larger block
// costs fewer, and from a pipe or a terminal a read still returns only what is there,
// so getc hands out the same bytes at the same moments. The block can be chosen only
// before the first read of the handle; a handle already read keeps its own.
// The C library takes no size without a buffer, so the buffer is a plain static array:
// it must outlive every read of the handle, and costs nothing until the first one.
namespace zelkor_detail_stdio_buffer {
ZELKOR_INLINE char stdinBlock[1 << 16];
}  // namespace zelkor_detail_stdio_buffer

ZELKOR_INLINE void zelkor_stdio::widenBlock(FILE* file) {
    if (file == stdin && noBufferYet(file))
        setvbuf(file, zelkor_detail_stdio_buffer::stdinBlock, _IOFBF, sizeof zelkor_detail_stdio_buffer::stdinBlock);
}
// ---------------------------------------------------------------- zelkor/streams.cpp
// The checked input stream: its life cycle, characters, line ends and test cases.

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>


// ---------------------------------------------------------------- InStream


namespace zelkor_detail_streams {
ZELKOR_INLINE const unsigned long long DEFAULT_MAX_FILE_SIZE = 134217728ULL;
ZELKOR_INLINE const unsigned long long DEFAULT_MAX_TOKEN_LENGTH = 33554432ULL;
ZELKOR_INLINE const unsigned long long DEFAULT_MAX_MESSAGE_LENGTH = 32000ULL;
}  // namespace zelkor_detail_streams

ZELKOR_RARE_CODE_BEGIN
ZELKOR_INLINE InStream::InStream()
    : reader(NULL), lastReadLine(-1), name(), mode(_input), isOpen(false), onStandardHandle(false),
      strict(false), readBuffer(), elementIndex(INT_MAX), maxFileSize(zelkor_detail_streams::DEFAULT_MAX_FILE_SIZE),
      maxTokenLength(zelkor_detail_streams::DEFAULT_MAX_TOKEN_LENGTH), maxMessageLength(zelkor_detail_streams::DEFAULT_MAX_MESSAGE_LENGTH), sourceFile(NULL),
      openedSizeLimit(0), unbufferedSource(NULL), bufferedSource(NULL), stringSource(NULL) {}

ZELKOR_INLINE InStream::InStream(const InStream& base, std::string content)
    : reader(new StringInputStreamReader(content)), lastReadLine(-1), name("based on " + base.name),
      mode(base.mode), isOpen(true), onStandardHandle(false), strict(base.strict), readBuffer(),
      elementIndex(INT_MAX), maxFileSize(zelkor_detail_streams::DEFAULT_MAX_FILE_SIZE), maxTokenLength(zelkor_detail_streams::DEFAULT_MAX_TOKEN_LENGTH),
      maxMessageLength(zelkor_detail_streams::DEFAULT_MAX_MESSAGE_LENGTH), sourceFile(NULL), openedSizeLimit(0), unbufferedSource(NULL),
      bufferedSource(NULL), stringSource(static_cast<StringInputStreamReader*>(reader)) {}

ZELKOR_INLINE InStream::~InStream() {
    if (reader != NULL) {
        reader->close();
        delete reader;
    }
}

// Drops the current source. Its file is closed, except when it is `keep`: attaching
// the very handle a stream already reads must not close that handle under it.
ZELKOR_INLINE void InStream::releaseSource(FILE* keep) {
    if (reader != NULL) {
        if (keep == NULL || sourceFile != keep)
            reader->close();
        delete reader;
    }
    reader = NULL;
    sourceFile = NULL;
    unbufferedSource = NULL;
    bufferedSource = NULL;
    stringSource = NULL;
    isOpen = false;
}

ZELKOR_RARE_CODE_END

ZELKOR_INLINE int InStream::sourceLine() const { return reader != NULL ? reader->getLine() : -1; }

ZELKOR_RARE_CODE_BEGIN

// A named file that grows past the limit while it is read, or has no size to measure
// at opening, fails as one measured too large at init.
namespace zelkor_detail_streams {
ZELKOR_INLINE void fileTooLarge(InStream& stream, unsigned long long limit, unsigned long long size) {
    stream.quitf(_pe, "File size exceeds %lld bytes, size is %lld", static_cast<long long>(limit),
                 static_cast<long long>(size));
}
}  // namespace zelkor_detail_streams

// init on a stream that is still open releases the earlier source first (closing its
// file, unless init attaches that same handle again): the earlier source would
// otherwise leak with its file and its buffers.
ZELKOR_INLINE void InStream::init(std::string fileName, TMode role) {
    releaseSource(NULL);
    isOpen = false;
    name = fileName;
    onStandardHandle = false;
    mode = role;

    // Only a regular file has a size to compare; anything else (a pipe, a device, a
    // directory) is left to the reads, which report what they meet.
    if (FILE* measured = fopen(name.c_str(), "rb")) {
        unsigned long long size = 0;
        bool regular = zelkor_os::regularFileSize(measured, size);
        fclose(measured);
        // The figures are printed in full: cutting them to 32 bits would print a wrong
        // (even negative) size for files of 2 GiB and more. Below that the text is the same.
        if (regular && size > maxFileSize)
            quitf(_pe, "File size exceeds %lld bytes, size is %lld", static_cast<long long>(maxFileSize),
                  static_cast<long long>(size));
    }
    // The reads hold the file to the limit it was measured against (reset made the
    // buffered source; nothing was read from it yet).
    openedSizeLimit = maxFileSize;
    reset(NULL);
    if (bufferedSource != NULL)
        bufferedSource->limitSize(&openedSizeLimit, this, zelkor_detail_streams::fileTooLarge);
}

ZELKOR_INLINE void InStream::init(FILE* file, TMode role) {
    releaseSource(file);
    isOpen = false;
    name = "untitled";
    mode = role;
    if (file == stdin) {
        name = "stdin";
        onStandardHandle = true;
    }
    if (file == stdout) {
        name = "stdout";
        onStandardHandle = true;
    }
    if (file == stderr) {
        name = "stderr";
        onStandardHandle = true;
    }
    reset(file);
}

ZELKOR_INLINE void InStream::reset(FILE* file) {
    if (isOpen && onStandardHandle)
        quit(_fail, "Can't reset standard handle");
    if (isOpen)
        releaseSource(file);

    if (!onStandardHandle && file == NULL) {
        file = zelkor_os::openForReading(name.c_str());
        if (file == NULL) {
            if (mode == _output)
                quits(_pe, "Output file not found: \"" + name + "\"");
            if (mode == _answer)
                quits(_fail, "Answer file not found: \"" + name + "\"");
        }
    }

    if (file == NULL) {
        isOpen = false;
        reader = NULL;
        return;
    }

    isOpen = true;
    __zelkor_set_binary(file);
    sourceFile = file;
    if (onStandardHandle) {
        // The log can only be asked for on inf in validator mode; anywhere else it would
        // just grow with the input.
        bool keepLog = this == &inf && zelkorMode == _validator;
        unbufferedSource = new FileInputStreamReader(file, name, keepLog, keepLog);
        widenStdioBlock(file);
        reader = unbufferedSource;
    } else {
        bufferedSource = new BufferedFileInputStreamReader(file, name);
        reader = bufferedSource;
    }
}

ZELKOR_INLINE void InStream::close() {
    releaseSource(NULL);
}

ZELKOR_INLINE void InStream::widenStdioBlock(FILE* file) { zelkor_stdio::widenBlock(file); }

ZELKOR_INLINE void InStream::skipBom() {
    static const char MARK[3] = {char(0xEF), char(0xBB), char(0xBF)};
    int k = 0;
    while (k < 3 && curChar() == MARK[k]) {
        k++;
        skipChar();
    }
    if (k < 3)
        while (k > 0)
            unreadChar(MARK[--k]);
}
ZELKOR_RARE_CODE_END

// A stream without a source (an input file that did not open) reads as an empty input
// for the character operations: the end mark, nothing to skip. Only an unread, which
// would have to put a character where there is none, is a fault of the program.

ZELKOR_INLINE char InStream::curChar() { return char(reader != NULL ? reader->curChar() : EOF_MARK); }

ZELKOR_INLINE char InStream::nextChar() {
    if (reader == NULL)
        return char(EOF_MARK);
    return char(onSource([](auto& source) { return source.takeChar(); }));
}

ZELKOR_INLINE char InStream::readChar() { return nextChar(); }

// The expected character at hand in a run is taken as nextChar takes it.
template <class Source>
__attribute__((always_inline)) inline bool InStream::takeExpectedFrom(Source& source, char c) {
    const unsigned char* run = NULL;
    if (source.lookRun(run) == 0 || run[0] != static_cast<unsigned char>(c))
        return false;
    lastReadLine = source.lineNumber();
    source.takeRun(1, c == LF ? 1 : 0);
    return true;
}

ZELKOR_INLINE char InStream::readChar(char c) {
    if (reader != NULL &&
        onSource([&](auto& source) __attribute__((always_inline)) { return takeExpectedFrom(source, c); }))
        return c;
    return readExpectedChar(c);
}

// Out of line, so that the short path above needs no frame for the messages.
ZELKOR_INLINE char InStream::readExpectedChar(char c) {
    lastReadLine = sourceLine();
    char found = readChar();
    if (found == c)
        return found;
    if (!isEoln(found))
        quits(_pe, std::string("Unexpected character '") + found + "', but '" + c + "' expected");
    quits(_pe, "Unexpected character #" + std::to_string(int(found)) + ", but '" + c + "' expected");
}

// A validator's separator, between every two numbers of a line: the space at hand in
// standard input's buffer is taken here, without the general character read's choice
// of source and line count.
ZELKOR_INLINE void InStream::readSpace() {
    const unsigned char* run;
    if (unbufferedSource != NULL && reader == static_cast<InputStreamReader*>(unbufferedSource) &&
        unbufferedSource->quickRun(run) != 0 && run[0] == ' ') {
        lastReadLine = unbufferedSource->lineNumber();
        unbufferedSource->quickTake(1, 0);
        return;
    }
    readSpaceSlowly();
}

ZELKOR_INLINE void InStream::readSpaceSlowly() { readChar(' '); }

ZELKOR_INLINE void InStream::unreadChar(char c) {
    if (reader == NULL)
        __zelkor_fail("InStream::unreadChar(char): stream \"" + name + "\" is not open");
    reader->unreadChar(int(c));
}

ZELKOR_INLINE void InStream::skipChar() {
    if (reader != NULL)
        reader->skipChar();
}

ZELKOR_INLINE void InStream::skipBlanks() {
    if (reader == NULL)
        return;
    while (isBlanks(reader->curChar()))
        reader->skipChar();
}

// With no source, a strict stream (which normally always has one) answers as an empty
// input would: at the end, and not at a line end, since the end of input is no line
// end in strict mode.

ZELKOR_INLINE bool InStream::eof() {
    if (reader == NULL)
        return true;
    return reader->eof();
}

ZELKOR_INLINE bool InStream::seekEof() {
    if (!strict && reader == NULL)
        return true;
    skipBlanks();
    return eof();
}

namespace zelkor_detail_streams {
// What eoln finds at hand in a run.
enum { NOTHING_AT_HAND, LF_AT_HAND, OTHER_AT_HAND };
}  // namespace

// A loop over the numbers of a line asks between every two of them: the byte at hand
// in standard input's buffer that can begin no line end is decided here.
ZELKOR_INLINE bool InStream::eoln() {
    const unsigned char* run;
    if (unbufferedSource != NULL && reader == static_cast<InputStreamReader*>(unbufferedSource) &&
        unbufferedSource->peekRun(run) != 0 && run[0] > CR && run[0] != 0xFF) {
        unbufferedSource->lookedAt();
        return false;
    }
    return eolnSlowly();
}

ZELKOR_INLINE bool InStream::eolnSlowly() {
    if (reader == NULL)
        return !strict;
    // A LF at hand in a run is a line end in both modes: taken as nextChar takes it. Any
    // other byte at hand that cannot begin a line end (a CR can, where not strict, and
    // a byte that reads as the end of input can) is none: taken and pushed back, as the
    // character read does, it is where it was.
    int atHand = onSource([this](auto& source) __attribute__((always_inline)) {
        const unsigned char* run = NULL;
        if (source.peekRun(run) == 0)
            return int(zelkor_detail_streams::NOTHING_AT_HAND);
        unsigned char b = run[0];
        if (b == '\n') {
            if (source.lookRun(run) == 0)
                return int(zelkor_detail_streams::NOTHING_AT_HAND);
            source.takeRun(1, 1);
            return int(zelkor_detail_streams::LF_AT_HAND);
        }
        if ((b == '\r' && !strict) || (std::remove_reference<decltype(source)>::type::FF_IS_END && b == 0xFF))
            return int(zelkor_detail_streams::NOTHING_AT_HAND);
        source.lookedAt();
        return int(zelkor_detail_streams::OTHER_AT_HAND);
    });
    if (atHand != zelkor_detail_streams::NOTHING_AT_HAND)
        return atHand == zelkor_detail_streams::LF_AT_HAND;
    int c = reader->nextChar();
    if (!strict) {
        if (c == EOF_MARK)
            return true;
        if (c == CR) {
            int d = reader->nextChar();
            if (d == LF)
                return true;
            reader->unreadChar(d);
            reader->unreadChar(c);
            return false;
        }
        if (c == LF)
            return true;
        reader->unreadChar(c);
        return false;
    }
    if (c == LF)
        return true;
    reader->unreadChar(c);
    return false;
}

ZELKOR_INLINE void InStream::readEoln() {
    lastReadLine = sourceLine();
    if (!eoln())
        quit(_pe, "Expected EOLN");
}

// A validator accepts a test only at the real end of its input: a 0xFF byte reads as
// the end, but junk after it must not pass. A 0xFF as the very last byte stays the
// end it always was.
ZELKOR_INLINE void InStream::readEof() {
    lastReadLine = sourceLine();
    if (!eof())
        quit(_pe, "Expected EOF");
    if (strict && unbufferedSource != NULL && reader == unbufferedSource && !unbufferedSource->atFinalEnd())
        quit(_pe, "Expected EOF");
    if (ZelkorFinalizeGuard::alive && this == &inf)
        zelkorFinalizeGuard.readEofCount++;
}

ZELKOR_INLINE bool InStream::seekEoln() {
    if (reader == NULL)
        return !strict;
    int c;
    do {
        c = reader->nextChar();
    } while (c == SPACE || c == TAB);
    reader->unreadChar(c);
    return eoln();
}

ZELKOR_INLINE void InStream::nextLine() { readLine(); }

ZELKOR_RARE_CODE_BEGIN
ZELKOR_INLINE void InStream::setTestCase(int testCase) {
    if (zelkorMode != _validator || mode != _input || !onStandardHandle || this != &inf)
        __zelkor_fail(
            "InStream::setTestCase can be used only for inf in validator-mode. Actually, prefer setTestCase "
            "function instead of InStream member");
    // A closed inf has read nothing more to mark.
    if (reader != NULL)
        reader->setTestCase(testCase);
}

ZELKOR_INLINE std::vector<int> InStream::getReadChars() {
    if (zelkorMode != _validator || mode != _input || !onStandardHandle || this != &inf)
        __zelkor_fail("InStream::getReadChars can be used only for inf in validator-mode.");
    if (reader == NULL)
        return std::vector<int>();
    return reader->getReadChars();
}

ZELKOR_INLINE const ReadCharsLog* InStream::readCharsLog() const {
    // `reader` is a public field: trust the typed pointer only while it is still the source.
    if (unbufferedSource == NULL || reader != static_cast<InputStreamReader*>(unbufferedSource))
        return NULL;
    return unbufferedSource->log();
}

ZELKOR_RARE_CODE_END
// ---------------------------------------------------------------- zelkor/strings.cpp

namespace zelkor_detail_strings {

ZELKOR_INLINE bool isBlankByte(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One walk serves all four split/tokenize forms: `isSeparator` says which bytes
// cut, `keepEmpty` whether empty pieces are kept.
template <typename IsSeparator>
std::vector<std::string> cut(const std::string& s, IsSeparator isSeparator, bool keepEmpty) {
    std::vector<std::string> result;
    std::string::size_type start = 0;
    for (std::string::size_type i = 0; i <= s.size(); i++) {
        if (i == s.size() || isSeparator((unsigned char)s[i])) {
            if (keepEmpty || i > start)
                result.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return result;
}

ZELKOR_INLINE std::vector<std::string> cutBySet(const std::string& s, const std::string& separators, bool keepEmpty) {
    if (separators.empty())
        return std::vector<std::string>(1, s);
    bool flags[256] = {};
    for (unsigned char c : separators)
        flags[c] = true;
    return cut(s, [&](unsigned char c) { return flags[c]; }, keepEmpty);
}

}  // namespace

ZELKOR_INLINE std::vector<std::string> split(const std::string& s, char separator) {
    return zelkor_detail_strings::cut(s, [=](unsigned char c) { return c == (unsigned char)separator; }, true);
}

ZELKOR_INLINE std::vector<std::string> split(const std::string& s, const std::string& separators) {
    return zelkor_detail_strings::cutBySet(s, separators, true);
}

ZELKOR_INLINE std::vector<std::string> tokenize(const std::string& s, char separator) {
    return zelkor_detail_strings::cut(s, [=](unsigned char c) { return c == (unsigned char)separator; }, false);
}

ZELKOR_INLINE std::vector<std::string> tokenize(const std::string& s, const std::string& separators) {
    return zelkor_detail_strings::cutBySet(s, separators, false);
}

ZELKOR_INLINE std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 0x20);
    return s;
}

ZELKOR_INLINE std::string trim(const std::string& s) {
    std::string::size_type begin = 0;
    while (begin < s.size() && zelkor_detail_strings::isBlankByte((unsigned char)s[begin]))
        begin++;
    if (begin == s.size())
        return std::string();
    std::string::size_type end = s.size();
    while (zelkor_detail_strings::isBlankByte((unsigned char)s[end - 1]))
        end--;
    return s.substr(begin, end - begin);
}

ZELKOR_RARE_CODE_BEGIN
ZELKOR_INLINE std::string compress(const std::string& s) {
    std::string t = s;
    for (char& c : t)
        if (c == '\0')
            c = '~';
    if (t.size() <= 64)
        return t;
    return t.substr(0, 30) + "..." + t.substr(t.size() - 31);
}

ZELKOR_RARE_CODE_END
// ---------------------------------------------------------------- zelkor/structures.cpp

#include <algorithm>
#include <cmath>


namespace zelkor {

namespace zelkor_detail_structures {

template <class Unused>
ZELKOR_INLINE void checkVertexCount(const char* call, int n) {
    if (n < 1)
        __zelkor_fail(std::string(call) + ": n must be at least 1, but n = " + vtos(n));
}

// The edge of index e among the n(n-1)/2, ordered by larger end, then smaller end
// (0-based: v(v-1)/2 + u for u < v), as 1-based (u, v).
template <class Unused>
ZELKOR_INLINE std::pair<int, int> edgeOfIndex(unsigned long long e) {
    unsigned long long v = static_cast<unsigned long long>((1 + std::sqrt(1 + 8.0 * static_cast<double>(e))) / 2);
    // The root in doubles may be one off for large indices: settle it in integers.
    while (v * (v - 1) / 2 > e)
        v--;
    while ((v + 1) * v / 2 <= e)
        v++;
    unsigned long long u = e - v * (v - 1) / 2;
    return std::make_pair(static_cast<int>(u) + 1, static_cast<int>(v) + 1);
}

template <class Unused>
ZELKOR_INLINE unsigned long long indexOfEdge(int a, int b) {
    unsigned long long u = static_cast<unsigned long long>(std::min(a, b) - 1);
    unsigned long long v = static_cast<unsigned long long>(std::max(a, b) - 1);
    return v * (v - 1) / 2 + u;
}

template <class Unused>
ZELKOR_INLINE std::string edgeLines(const EdgeList& edges) {
    std::string text;
    for (const std::pair<int, int>& e : edges) {
        text += vtos(e.first);
        text += ' ';
        text += vtos(e.second);
        text += '\n';
    }
    return text;
}

template <class Unused>
ZELKOR_INLINE std::string withHeader(int n, const EdgeList& edges) {
    return vtos(n) + " " + vtos(edges.size()) + "\n" + edgeLines<Unused>(edges);
}

template <class Unused>
ZELKOR_INLINE void write(std::FILE* out, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), out);
}

template <class Unused>
ZELKOR_INLINE EdgeList shuffledEdges(int n, const EdgeList& edges) {
    std::vector<int> label = rnd.permutation(n);
    EdgeList result;
    result.reserve(edges.size());
    for (const std::pair<int, int>& e : edges)
        result.emplace_back(label[static_cast<std::size_t>(e.first - 1)], label[static_cast<std::size_t>(e.second - 1)]);
    rnd.shuffle(result.begin(), result.end());
    for (std::pair<int, int>& e : result)
        if (rnd.next(2) == 1)
            std::swap(e.first, e.second);
    return result;
}

}  // namespace

template <class Unused>
ZELKOR_INLINE BasicTree<Unused> BasicTree<Unused>::random(int n) {
    return random_t::__zelkor_guardMemory("zelkor::Tree::random(n)", [&] {
        zelkor_detail_structures::checkVertexCount<Unused>("zelkor::Tree::random(n)", n);
        if (n == 1)
            return BasicTree(1, EdgeList());
        std::vector<int> code(static_cast<std::size_t>(n - 2));
        for (int& x : code)
            x = rnd.next(n);
        // Linear-time decoding: each step joins the smallest leaf to the next code value.
        std::vector<int> degree(static_cast<std::size_t>(n), 1);
        for (int x : code)
            degree[static_cast<std::size_t>(x)]++;
        int pointer = 0;
        while (degree[static_cast<std::size_t>(pointer)] != 1)
            pointer++;
        int leaf = pointer;
        EdgeList edges;
        edges.reserve(static_cast<std::size_t>(n - 1));
        for (int x : code) {
            edges.emplace_back(leaf + 1, x + 1);
            if (--degree[static_cast<std::size_t>(x)] == 1 && x < pointer) {
                leaf = x;
            } else {
                pointer++;
                while (degree[static_cast<std::size_t>(pointer)] != 1)
                    pointer++;
                leaf = pointer;
            }
        }
        edges.emplace_back(leaf + 1, n);
        return BasicTree(n, std::move(edges));
    });
}

template <class Unused>
ZELKOR_INLINE BasicTree<Unused> BasicTree<Unused>::path(int n) {
    return random_t::__zelkor_guardMemory("zelkor::Tree::path(n)", [&] {
        zelkor_detail_structures::checkVertexCount<Unused>("zelkor::Tree::path(n)", n);
        EdgeList edges;
        for (int i = 1; i < n; i++)
            edges.emplace_back(i, i + 1);
        return BasicTree(n, std::move(edges));
    });
}

template <class Unused>
ZELKOR_INLINE BasicTree<Unused> BasicTree<Unused>::star(int n) {
    return random_t::__zelkor_guardMemory("zelkor::Tree::star(n)", [&] {
        zelkor_detail_structures::checkVertexCount<Unused>("zelkor::Tree::star(n)", n);
        EdgeList edges;
        for (int i = 2; i <= n; i++)
            edges.emplace_back(1, i);
        return BasicTree(n, std::move(edges));
    });
}

template <class Unused>
ZELKOR_INLINE BasicTree<Unused> BasicTree<Unused>::caterpillar(int n, int spine) {
    return random_t::__zelkor_guardMemory("zelkor::Tree::caterpillar(n, spine)", [&] {
        zelkor_detail_structures::checkVertexCount<Unused>("zelkor::Tree::caterpillar(n, spine)", n);
        if (spine < 1 || spine > n)
            __zelkor_fail("zelkor::Tree::caterpillar(n, spine): spine must be in [1, n], but n = " + vtos(n) +
                          " and spine = " + vtos(spine));
        EdgeList edges;
        for (int i = 1; i < spine; i++)
            edges.emplace_back(i, i + 1);
        for (int i = spine + 1; i <= n; i++)
            edges.emplace_back(1 + rnd.next(spine), i);
        return BasicTree(n, std::move(edges));
    });
}

template <class Unused>
ZELKOR_INLINE BasicTree<Unused> BasicTree<Unused>::binary(int n) {
    return random_t::__zelkor_guardMemory("zelkor::Tree::binary(n)", [&] {
        zelkor_detail_structures::checkVertexCount<Unused>("zelkor::Tree::binary(n)", n);
        EdgeList edges;
        for (int i = 2; i <= n; i++)
            edges.emplace_back(i / 2, i);
        return BasicTree(n, std::move(edges));
    });
}

template <class Unused>
ZELKOR_INLINE BasicTree<Unused> BasicTree<Unused>::shuffled() const {
    return random_t::__zelkor_guardMemory("zelkor::Tree::shuffled()", [&] {
        return BasicTree(n_, zelkor_detail_structures::shuffledEdges<Unused>(n_, edges_));
    });
}

template <class Unused>
ZELKOR_INLINE std::string BasicTree<Unused>::toString() const {
    return zelkor_detail_structures::withHeader<Unused>(n_, edges_);
}

template <class Unused>
ZELKOR_INLINE std::string BasicTree<Unused>::edgesString() const {
    return zelkor_detail_structures::edgeLines<Unused>(edges_);
}

template <class Unused>
ZELKOR_INLINE void BasicTree<Unused>::print(std::FILE* out) const {
    zelkor_detail_structures::write<Unused>(out, toString());
}

template <class Unused>
ZELKOR_INLINE BasicGraph<Unused> BasicGraph<Unused>::random(int n, long long m, bool connected) {
    return random_t::__zelkor_guardMemory("zelkor::Graph::random(n, m, connected)", [&] {
        const char* call = "zelkor::Graph::random(n, m, connected)";
        zelkor_detail_structures::checkVertexCount<Unused>(call, n);
        const unsigned long long pairs = static_cast<unsigned long long>(n) * static_cast<unsigned long long>(n - 1) / 2;
        if (m < 0)
            __zelkor_fail(std::string(call) + ": m must not be negative, but m = " + vtos(m));
        if (static_cast<unsigned long long>(m) > pairs)
            __zelkor_fail(std::string(call) + ": m = " + vtos(m) + " is more than n(n-1)/2 = " + vtos(pairs));
        if (connected && m < n - 1)
            __zelkor_fail(std::string(call) + ": a connected graph on n = " + vtos(n) + " vertices needs m >= " +
                          vtos(n - 1) + ", but m = " + vtos(m));
        EdgeList edges;
        edges.reserve(static_cast<std::size_t>(m));
        // Ranks of the tree's edges among all pairs, minus their position: the number of
        // non-tree pairs below each tree edge, so that the x-th non-tree pair is x plus the
        // count of these not above x.
        std::vector<unsigned long long> gaps;
        if (connected) {
            edges = BasicTree<Unused>::random(n).edges();
            std::vector<unsigned long long> ranks;
            for (const std::pair<int, int>& e : edges)
                ranks.push_back(zelkor_detail_structures::indexOfEdge<Unused>(e.first, e.second));
            std::sort(ranks.begin(), ranks.end());
            for (std::size_t i = 0; i < ranks.size(); i++)
                gaps.push_back(ranks[i] - i);
        }
        const long long extra = static_cast<long long>(m) - static_cast<long long>(edges.size());
        const unsigned long long choices = pairs - edges.size();
        if (extra > 0) {
            std::vector<long long> chosen = rnd.sample(extra, 0, static_cast<long long>(choices - 1));
            for (long long x : chosen) {
                unsigned long long index = static_cast<unsigned long long>(x);
                index += static_cast<unsigned long long>(
                    std::upper_bound(gaps.begin(), gaps.end(), index) - gaps.begin());
                edges.push_back(zelkor_detail_structures::edgeOfIndex<Unused>(index));
            }
        }
        return BasicGraph(n, std::move(edges));
    });
}

template <class Unused>
ZELKOR_INLINE BasicGraph<Unused> BasicGraph<Unused>::shuffled() const {
    return random_t::__zelkor_guardMemory("zelkor::Graph::shuffled()", [&] {
        return BasicGraph(n_, zelkor_detail_structures::shuffledEdges<Unused>(n_, edges_));
    });
}

template <class Unused>
ZELKOR_INLINE std::string BasicGraph<Unused>::toString() const {
    return zelkor_detail_structures::withHeader<Unused>(n_, edges_);
}

template <class Unused>
ZELKOR_INLINE std::string BasicGraph<Unused>::edgesString() const {
    return zelkor_detail_structures::edgeLines<Unused>(edges_);
}

template <class Unused>
ZELKOR_INLINE void BasicGraph<Unused>::print(std::FILE* out) const {
    zelkor_detail_structures::write<Unused>(out, toString());
}

template <class Unused>
ZELKOR_INLINE std::ostream& operator<<(std::ostream& out, const BasicTree<Unused>& tree) {
    return out << tree.toString();
}

template <class Unused>
ZELKOR_INLINE std::ostream& operator<<(std::ostream& out, const BasicGraph<Unused>& graph) {
    return out << graph.toString();
}

#ifndef ZELKOR_ONE_FILE
// The library's build compiles the one instance for the programs that link it.
template class BasicTree<>;
template class BasicGraph<>;
template std::ostream& operator<<(std::ostream& out, const Tree& tree);
template std::ostream& operator<<(std::ostream& out, const Graph& graph);
#endif

}  // namespace zelkor
// ---------------------------------------------------------------- zelkor/text_reads.cpp
// Words, tokens and lines of InStream, and their pattern-checked forms: each read is
// written once, over the sources' run interface.
#include <climits>
#include <string>
#include <vector>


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
// ---------------------------------------------------------------- zelkor/validator.cpp
// Validator bookkeeping and registration. The global `validator` and its markup
// constants are defined with the other static objects in zelkor.cpp.

#include <algorithm>
#include <cstring>
#include <string>


ZELKOR_INLINE const double ValidatorBoundsHit::EPS = 1E-12;

// The run-end guard writes the report files at a good exit through this writer, which
// the setters of the report names and of the test case install (the validator's
// registration sets them from its flags): the guard's room includes this one nowhere,
// and a program that asks for no report does not carry the writers. A writer does
// nothing unless the run asked for its file, so installing it only there changes no run.
namespace zelkor_detail_validator {
ZELKOR_INLINE void writeReportsAtExit() {
    // A report sent to a standard output whose reader is gone fails as a full one does,
    // with its message and exit code 3, instead of ending the validator by SIGPIPE.
    zelkor_os::ignoreBrokenPipe();
    validator.writeTestOverviewLog();
    validator.writeTestMarkup();
    validator.writeTestCase();
}
ZELKOR_INLINE void installReportWriter() { ZelkorFinalizeGuard::writeValidatorReports = writeReportsAtExit; }
}  // namespace zelkor_detail_validator

ZELKOR_INLINE Validator::Validator()
    : initialized(false), testset("tests"), group(), testOverviewLogFileName(), testMarkupFileName(),
      testCase(-1), testCaseFileName() {}

ZELKOR_INLINE void Validator::initialize() { initialized = true; }
ZELKOR_INLINE void Validator::setTestset(const char* value) { testset = value; }
ZELKOR_INLINE void Validator::setGroup(const char* value) { group = value; }
ZELKOR_INLINE void Validator::setTestOverviewLogFileName(const char* value) {
    testOverviewLogFileName = value;
    zelkor_detail_validator::installReportWriter();
}
ZELKOR_INLINE void Validator::setTestMarkupFileName(const char* value) {
    testMarkupFileName = value;
    zelkor_detail_validator::installReportWriter();
}
ZELKOR_INLINE void Validator::setTestCase(int value) {
    testCase = value;
    zelkor_detail_validator::installReportWriter();
}
ZELKOR_INLINE void Validator::setTestCaseFileName(const char* value) {
    testCaseFileName = value;
    zelkor_detail_validator::installReportWriter();
}

ZELKOR_INLINE bool Validator::isInitialized() const { return initialized; }
ZELKOR_INLINE std::string Validator::getTestset() const { return testset; }
ZELKOR_INLINE std::string Validator::getGroup() const { return group; }

// Bytes are taken as signed, so everything from 0x80 up counts as a control byte.
namespace zelkor_detail_validator {
ZELKOR_INLINE bool isRestrictedByte(char c) { return static_cast<signed char>(c) < 0x20; }
}  // namespace zelkor_detail_validator

ZELKOR_INLINE bool Validator::isVariableNameBoundsAnalyzable(const std::string& name) const {
    for (char c : name)
        if ((c >= '0' && c <= '9') || zelkor_detail_validator::isRestrictedByte(c)) return false;
    return true;
}

ZELKOR_INLINE bool Validator::isFeatureNameAnalyzable(const std::string& name) const {
    for (char c : name)
        if (zelkor_detail_validator::isRestrictedByte(c)) return false;
    return true;
}

// A lone "~" and "~~" are names in their own right, not marked names.
namespace zelkor_detail_validator {
ZELKOR_INLINE bool hasBoundMarkers(const std::string& name) { return name.length() > 1 && name != "~~"; }
}  // namespace zelkor_detail_validator

ZELKOR_INLINE bool Validator::ignoreMinBound(const std::string& name) const { return zelkor_detail_validator::hasBoundMarkers(name) && name[0] == '~'; }

ZELKOR_INLINE bool Validator::ignoreMaxBound(const std::string& name) const {
    return zelkor_detail_validator::hasBoundMarkers(name) && name[name.length() - 1] == '~';
}

ZELKOR_INLINE std::string Validator::prepVariableName(const std::string& name) const {
    bool dropFirst = ignoreMinBound(name);
    bool dropLast = ignoreMaxBound(name);
    if (!dropFirst && !dropLast) return name;
    size_t from = dropFirst ? 1 : 0;
    size_t count = name.length() - from - (dropLast ? 1 : 0);
    return name.substr(from, count);
}

ZELKOR_INLINE void Validator::addBoundsHitOfNewName(const std::string& name, ValidatorBoundsHit hit) {
    if (!isVariableNameBoundsAnalyzable(name)) return;
    lastBoundsHit.record = &boundsHitByVariableName[prepVariableName(name)];
    lastBoundsHit.name = name;
    lastBoundsHit.ignoreMin = ignoreMinBound(name);
    lastBoundsHit.ignoreMax = ignoreMaxBound(name);
    ValidatorBoundsHit& record = *lastBoundsHit.record;
    record = hit.merge(record, lastBoundsHit.ignoreMin, lastBoundsHit.ignoreMax);
}

ZELKOR_INLINE void Validator::addBoundsHitOfNewName(const char* name, ValidatorBoundsHit hit) {
    addBoundsHitOfNewName(std::string(name), hit);
}

ZELKOR_INLINE std::string Validator::getBoundsHitLog() const {
    std::string result;
    for (const auto& entry : boundsHitByVariableName) {
        result += "\"" + entry.first + "\":";
        if (entry.second.minHit) result += " min-value-hit";
        if (entry.second.maxHit) result += " max-value-hit";
        result += "\n";
    }
    return result;
}

ZELKOR_INLINE std::string Validator::getFeaturesLog() const {
    std::string result;
    for (const std::string& name : features) {
        result += "feature \"" + name + "\":";
        if (hitFeatures.count(name)) result += " hit";
        result += "\n";
    }
    return result;
}

ZELKOR_INLINE void Validator::addFeature(const std::string& name) {
    if (features.count(name)) __zelkor_fail("Feature " + name + " registered twice.");
    if (!isFeatureNameAnalyzable(name)) __zelkor_fail("Feature name '" + name + "' contains restricted characters.");
    features.insert(name);
}

ZELKOR_INLINE void Validator::feature(const std::string& name) {
    if (!isFeatureNameAnalyzable(name)) __zelkor_fail("Feature name '" + name + "' contains restricted characters.");
    if (!features.count(name)) __zelkor_fail("Feature " + name + " didn't registered via addFeature(feature).");
    hitFeatures.insert(name);
}

// ---- report files ----

namespace zelkor_detail_validator {

// Where a report goes: "stdout" and "stderr" name the standard handles, which are
// only flushed, never closed; any other name is a file written here whole or not at
// all. A standard handle that was closed when the program started is open on the
// null device, where a report would vanish, so it counts as one that cannot be
// written; so does one whose bytes did not all go out.
struct ReportOutput {
    FILE* file = nullptr;
    bool openedHere = false;
    zelkor_os::OutputFile output;

    bool open(const std::string& name, bool emptyMeansStdout) {
        if (name == "stdout" || (emptyMeansStdout && name.empty())) {
            file = (__zelkor_closedStandardDescriptors & 2u) != 0 ? nullptr : stdout;
        } else if (name == "stderr") {
            file = (__zelkor_closedStandardDescriptors & 4u) != 0 ? nullptr : stderr;
        } else {
            openedHere = zelkor_os::openOutputFile(name, "wb", output);
            file = output.file;
        }
        return file != nullptr;
    }

    // False when the report could not be written completely: a short report must
    // not pass for a written one. The caller's message says which step failed.
    bool finish() {
        if (!openedHere) {
            bool flushed = std::fflush(file) == 0;
            return flushed && std::ferror(file) == 0;
        }
        file = nullptr;
        return zelkor_os::closeOutputFile(output);
    }
};

// A report that failed is named as one that could not be written when it went to a
// standard handle (nothing was closed there), as one that could not be closed
// otherwise.
[[noreturn]] ZELKOR_INLINE void failReport(const ReportOutput& out, const std::string& notWritten, const std::string& notClosed) {
    __zelkor_fail(out.openedHere ? notClosed : notWritten);
}

// Collects bytes and hands them to stdio in large blocks. Reports hold the input
// exactly as read, NUL bytes included, so they are written by length, never as
// zero-terminated text.
class BlockWriter {
public:
    explicit BlockWriter(FILE* out) : file(out) { block.reserve(CAPACITY); }
    void put(char c) {
        block.push_back(c);
        if (block.size() >= CAPACITY) drain();
    }
    void put(const char* data, size_t count) {
        if (block.size() + count > CAPACITY) drain();
        if (count >= CAPACITY)
            std::fwrite(data, 1, count, file);
        else
            block.append(data, count);
    }
    void put(const std::string& s) { put(s.data(), s.size()); }
    void drain() {
        if (!block.empty()) std::fwrite(block.data(), 1, block.size(), file);
        block.clear();
    }

private:
    static const size_t CAPACITY = 1 << 16;
    FILE* file;
    std::string block;
};

ZELKOR_INLINE bool isTestCaseMarker(int entry) { return entry > 256; }

// The read-character log of inf, walked in place: a validator that read 100 MB
// must not build a list of ints four times that size to report it. Where the
// stream keeps no log, its own getReadChars reports why (or, for an inf that
// never opened, that nothing was read), and the log counts as empty.
ZELKOR_INLINE const ReadCharsLog* readCharsOfInf() {
    const ReadCharsLog* log = inf.readCharsLog();
    if (log == nullptr) inf.getReadChars();
    return log;
}

ZELKOR_INLINE bool isEmpty(const ReadCharsLog* log) { return log == nullptr || log->empty(); }

}  // namespace

ZELKOR_RARE_CODE_BEGIN
ZELKOR_INLINE void Validator::writeTestOverviewLog() {
    if (testOverviewLogFileName.empty()) return;
    // Written at most once per run.
    std::string name = testOverviewLogFileName;
    testOverviewLogFileName.clear();

    zelkor_detail_validator::ReportOutput out;
    if (!out.open(name, false))
        __zelkor_fail("Validator::writeTestOverviewLog: can't write test overview log to (" + name + ")");
    std::string text = getBoundsHitLog() + getFeaturesLog();
    std::fwrite(text.data(), 1, text.size(), out.file);
    if (!out.finish())
        zelkor_detail_validator::failReport(out, "Validator::writeTestOverviewLog: can't write test overview log to (" + name + ")",
                   "Validator::writeTestOverviewLog: can't close test overview log file (" + name + ")");
}
ZELKOR_RARE_CODE_END

// An end-of-file entry of the log records that the reader met the end, not a byte
// of the input, so no report shows it, wherever it stands in the log.
ZELKOR_INLINE void Validator::writeTestMarkup() {
    if (testMarkupFileName.empty()) return;
    const ReadCharsLog* log = zelkor_detail_validator::readCharsOfInf();
    if (zelkor_detail_validator::isEmpty(log)) return;

    zelkor_detail_validator::ReportOutput out;
    if (!out.open(testMarkupFileName, false))
        __zelkor_fail("Validator::writeTestMarkup: can't write test markup to (" + testMarkupFileName + ")");
    zelkor_detail_validator::BlockWriter writer(out.file);
    writer.put(TEST_MARKUP_HEADER);
    log->forEachRun(
        [&](const unsigned char* data, size_t count) {
            const char* text = reinterpret_cast<const char*>(data);
            size_t start = 0;
            for (size_t k = 0; k < count; k++) {
                if (text[k] == '\\' || text[k] == '!') {
                    writer.put(text + start, k - start);
                    writer.put('\\');
                    start = k;
                }
            }
            writer.put(text + start, count - start);
        },
        [&](int entry) {
            if (!zelkor_detail_validator::isTestCaseMarker(entry)) return;  // end of file: no byte of the input
            writer.put(TEST_CASE_OPEN_TAG);
            writer.put(std::to_string(entry - 256));
            writer.put(TEST_CASE_CLOSE_TAG);
        });
    writer.drain();
    if (!out.finish())
        zelkor_detail_validator::failReport(out, "Validator::writeTestMarkup: can't write test markup to (" + testMarkupFileName + ")",
                   "Validator::writeTestMarkup: can't close test markup file (" + testMarkupFileName + ")");
}

ZELKOR_INLINE void Validator::writeTestCase() {
    if (testCase <= 0) return;
    const ReadCharsLog* log = zelkor_detail_validator::readCharsOfInf();
    if (zelkor_detail_validator::isEmpty(log)) return;

    // First pass: find the stretch of the log that the last marker of the
    // requested test case opens, as entry positions [from, to), and how many
    // characters it holds. The text itself is copied in a second pass, so a
    // large input is never held twice in memory.
    unsigned long long position = 0;
    bool inside = false;
    unsigned long long curFrom = 0, curChars = 0;
    unsigned long long from = 0, to = 0, chars = 0;
    log->forEachRun(
        [&](const unsigned char*, size_t count) {
            curChars += count;
            position += count;
        },
        [&](int entry) {
            if (zelkor_detail_validator::isTestCaseMarker(entry)) {
                if (inside) {
                    from = curFrom;
                    to = position;
                    chars = curChars;
                    inside = false;
                }
                curChars = 0;
                if (entry - 256 == testCase) {
                    inside = true;
                    curFrom = position + 1;
                }
            }
            position++;
        });
    if (inside) {
        from = curFrom;
        to = position;
        chars = curChars;
    }
    if (chars == 0) return;

    zelkor_detail_validator::ReportOutput out;
    if (!out.open(testCaseFileName, true))
        __zelkor_fail("Validator::writeTestCase: can't write test case to (" + testCaseFileName + ")");
    position = 0;
    log->forEachRun(
        [&](const unsigned char* data, size_t count) {
            unsigned long long begin = std::max(position, from), end = std::min(position + count, to);
            if (begin < end) std::fwrite(data + (begin - position), 1, size_t(end - begin), out.file);
            position += count;
        },
        [&](int) { position++; });  // the stretch holds no marker; an end of file adds no byte
    if (!out.finish())
        zelkor_detail_validator::failReport(out, "Validator::writeTestCase: can't write test case to (" + testCaseFileName + ")",
                   "Validator::writeTestCase: can't close test case file (" + testCaseFileName + ")");
}

// ---- registration and test cases ----

ZELKOR_RARE_CODE_BEGIN
// Both forms of the registration, up to reading the command line.
namespace zelkor_detail_validator {
ZELKOR_INLINE void startValidation() {
    __zelkor_ensuresPreconditions();
    ZelkorFinalizeGuard::registered = true;
    zelkorMode = _validator;
    FileInputStreamReader::allowMirrors();
    __zelkor_set_binary(stdin);
    __zelkor_set_binary(stdout);
    __zelkor_set_binary(stderr);
    __zelkor_requireStandardDescriptor(0);
    inf.init(stdin, _input);
    inf.strict = true;
}
}  // namespace zelkor_detail_validator

ZELKOR_INLINE void registerValidation() {
    zelkor_detail_validator::startValidation();
    __zelkor_icpcTakeValidatorArgs(0, NULL);
}

namespace zelkor_detail_validator {
[[noreturn]] ZELKOR_INLINE void validatorUsage() {
    quit(_fail,
         "Validator must be run with the following arguments: [--testset testset] [--group group] "
         "[--testOverviewLogFileName fileName] [--testMarkupFileName fileName] [--testCase testCase] "
         "[--testCaseFileName fileName]");
}
}  // namespace zelkor_detail_validator

ZELKOR_INLINE void registerValidation(int argc, char* argv[]) {
    zelkor_detail_validator::startValidation();
    __zelkor_set_testset_and_group(argc, argv);
    validator.initialize();
    ZelkorFinalizeGuard::registered = true;

    // Each flag test looks at the argument at the current position, so when one
    // flag takes a value the later tests of the same step see that value.
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--testset") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') zelkor_detail_validator::validatorUsage();
            validator.setTestset(argv[++i]);
        }
        if (std::strcmp(argv[i], "--group") == 0) {
            if (i + 1 >= argc) zelkor_detail_validator::validatorUsage();
            validator.setGroup(argv[++i]);
        }
        if (std::strcmp(argv[i], "--testOverviewLogFileName") == 0) {
            if (i + 1 >= argc) zelkor_detail_validator::validatorUsage();
            validator.setTestOverviewLogFileName(argv[++i]);
        }
        if (std::strcmp(argv[i], "--testMarkupFileName") == 0) {
            if (i + 1 >= argc) zelkor_detail_validator::validatorUsage();
            validator.setTestMarkupFileName(argv[++i]);
        }
        if (std::strcmp(argv[i], "--testCase") == 0) {
            if (i + 1 >= argc) zelkor_detail_validator::validatorUsage();
            long long testCase = stringToLongLong(inf, argv[++i]);
            if (testCase < 1 || testCase > __ZELKOR_MAX_TEST_CASE)
                quit(_fail, format("Argument testCase should be between 1 and %d, but ", __ZELKOR_MAX_TEST_CASE) +
                                std::to_string(testCase) + " found");
            validator.setTestCase(static_cast<int>(testCase));
        }
        if (std::strcmp(argv[i], "--testCaseFileName") == 0) {
            if (i + 1 >= argc) zelkor_detail_validator::validatorUsage();
            validator.setTestCaseFileName(argv[++i]);
        }
    }
    __zelkor_icpcTakeValidatorArgs(argc, argv);
}
ZELKOR_RARE_CODE_END

ZELKOR_INLINE void addFeature(const std::string& name) {
    if (zelkorMode != _validator) quit(_fail, "Features are supported in validators only.");
    validator.addFeature(name);
}

ZELKOR_INLINE void feature(const std::string& name) {
    if (zelkorMode != _validator) quit(_fail, "Features are supported in validators only.");
    validator.feature(name);
}

ZELKOR_INLINE void setTestCase(int testCase) {
    static bool first_run = true;
    static bool zero_based = false;

    if (first_run && testCase == 0) zero_based = true;
    // Past the largest test case no number is valid anyway; the increment wraps
    // instead of overflowing so that the range check still sees a number.
    if (zero_based) testCase = static_cast<int>(static_cast<unsigned>(testCase) + 1u);
    __zelkor_hasTestCase = true;
    __zelkor_testCase = testCase;
    if (zelkorMode == _validator) inf.setTestCase(testCase);
    first_run = false;
}

ZELKOR_INLINE void unsetTestCase() {
    __zelkor_hasTestCase = false;
    __zelkor_testCase = -1;
}
// ---------------------------------------------------------------- zelkor/verdicts.cpp
// Verdicts: the shared formatting buffer, the message helpers, the end of the process
// and the run-end guard. The quit procedure itself is beside the streams (quit.cpp).

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <limits>
#include <new>
#include <string>


ZELKOR_RARE_CODE_BEGIN

namespace zelkor_detail_verdicts {

ZELKOR_INLINE const char OPEN_MARK = '\x0B';
ZELKOR_INLINE const char CLOSE_MARK = '\x11';

// Where the context block of a message is. Both positions are npos unless each
// mark occurs exactly once and the opening one comes first: only then is the
// block well formed and may be extended or printed with brackets.
struct ContextBlock {
    std::string::size_type open = std::string::npos;
    std::string::size_type close = std::string::npos;
    bool found() const { return open != std::string::npos; }
};

ZELKOR_INLINE ContextBlock findContextBlock(const std::string& message) {
    std::string::size_type open = std::string::npos, close = std::string::npos;
    int opens = 0, closes = 0;
    for (std::string::size_type i = 0; i < message.size(); i++) {
        if (message[i] == OPEN_MARK) {
            opens++;
            open = i;
        } else if (message[i] == CLOSE_MARK) {
            closes++;
            close = i;
        }
    }
    ContextBlock block;
    if (opens == 1 && closes == 1 && open < close) {
        block.open = open;
        block.close = close;
    }
    return block;
}

// Everything buffered in user space reaches its file before the process ends
// without running the normal exit path.
ZELKOR_INLINE void flushAllOutput() {
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    fflush(NULL);
}

}  // namespace
ZELKOR_RARE_CODE_END

// ---------------------------------------------------------------- formatting

ZELKOR_INLINE std::string __zelkor_vformat(const char* fmt, va_list ap) {
    if (__zelkor_format_buffer_usage_count != 0)
        __zelkor_fail("FMT_TO_RESULT::__zelkor_format_buffer_usage_count != 0");
    __zelkor_format_buffer_usage_count++;
    int written = vsnprintf(__zelkor_format_buffer, __ZELKOR_FORMAT_BUFFER_SIZE, fmt, ap);
    // An encoding error leaves the buffer undefined: report it as an empty text
    // rather than whatever bytes the last formatting left there.
    if (written < 0)
        __zelkor_format_buffer[0] = '\0';
    __zelkor_format_buffer[__ZELKOR_FORMAT_BUFFER_SIZE - 1] = '\0';
    std::string result(__zelkor_format_buffer);
    __zelkor_format_buffer_usage_count--;
    return result;
}

ZELKOR_INLINE std::string format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string result = __zelkor_vformat(fmt, ap);
    va_end(ap);
    return result;
}

ZELKOR_INLINE std::string format(const std::string fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string result = __zelkor_vformat(fmt.c_str(), ap);
    va_end(ap);
    return result;
}

ZELKOR_RARE_CODE_BEGIN
ZELKOR_INLINE std::string removeDoubleTrailingZeroes(std::string value) {
    while (!value.empty() && value.back() == '0' && value.find('.') != std::string::npos)
        value.pop_back();
    if (!value.empty() && value.back() == '.')
        return value + '0';
    return value;
}

// ---------------------------------------------------------------- verdict helpers

ZELKOR_INLINE int resultExitCode(TResult r) {
    if (r == _ok)
        return 42;
    if (r == _wa || r == _pe)
        return 43;
    if (r == _fail)
        return 3;
    if (r == _dirt)
        return 43;
    if (r == _points)
        return 7;
    if (r == _unexpected_eof)
        return 43;
    if (r > 15)
        return int(r) - 16;
    return 3;
}

ZELKOR_INLINE bool __zelkor_shouldCheckDirt(TResult r) { return r == _ok || r == _points || r > 15; }

ZELKOR_INLINE std::string __zelkor_appendMessage(const std::string& message, const std::string& extra) {
    zelkor_detail_verdicts::ContextBlock block = zelkor_detail_verdicts::findContextBlock(message);
    if (block.found()) {
        std::string::size_type at = message.find(extra, block.open);
        if (at != std::string::npos && at < block.close)
            return message;
        std::string result = message;
        result.insert(block.close, ", " + extra);
        return result;
    }
    return message + " " + zelkor_detail_verdicts::OPEN_MARK + extra + zelkor_detail_verdicts::CLOSE_MARK;
}

ZELKOR_INLINE std::string __zelkor_toPrintableMessage(const std::string& message) {
    zelkor_detail_verdicts::ContextBlock block = zelkor_detail_verdicts::findContextBlock(message);
    if (!block.found())
        return message;
    std::string result = message;
    result[block.open] = '(';
    result[block.close] = ')';
    return result;
}

// ---------------------------------------------------------------- ending the process

ZELKOR_INLINE void halt(int code) {
    __zelkor_exitCode = code;
    if (__zelkor_processExiting) {
        // Already inside exit (the run-end guard or another exit-time report): a
        // second `exit` is undefined, so everything written so far is flushed by
        // hand and the process ends at once. The result file is already closed by
        // the quit procedure; the static objects not yet destroyed own nothing
        // that must reach a file.
        zelkor_detail_verdicts::flushAllOutput();
        zelkor_os::exitNow(code);
    }
    __zelkor_processExiting = true;
    exit(code);
}

ZELKOR_INLINE void disableFinalizeGuard() { ZelkorFinalizeGuard::alive = false; }

// ---------------------------------------------------------------- the run-end guard

ZELKOR_INLINE ZelkorFinalizeGuard::ZelkorFinalizeGuard() : quitCount(0), readEofCount(0) {}

// The option step of the check below: has_opt installs it with the request for it.
ZELKOR_INLINE void ZelkorFinalizeGuard::autoEnsureNoUnusedOpts() {
    if (unusedOptionsCheck != NULL)
        unusedOptionsCheck();
}

ZELKOR_INLINE ZelkorFinalizeGuard::~ZelkorFinalizeGuard() {
    // The process is exiting from here on, whether main returned or a verdict
    // called exit: a report made below must end the process without a second exit.
    __zelkor_processExiting = true;

    bool wasAlive = alive;
    alive = false;

    if (wasAlive) {
        if (zelkorMode == _checker && quitCount == 0)
            __zelkor_fail("Checker must end with quit or quitf call.");
        if (zelkorMode == _validator && readEofCount == 0 && quitCount == 0)
            __zelkor_fail("Validator must end with readEof call.");
        autoEnsureNoUnusedOpts();
        if (!registered)
            __zelkor_fail("Call register-function in the first line of the main (registerZelkorCmd or other similar)");
    }

    // The validator's report files, only for a run that ends well (outside validator
    // mode their names are empty and the writer does nothing).
    if (__zelkor_exitCode == 0) {
        if (writeValidatorReports != NULL)
            writeValidatorReports();
        // Under the ICPC convention a valid input ends with 42, after its report
        // files, as a designed validator ends with 0; exit may not be called again.
        if (__zelkor_icpcValidAtExit()) {
            zelkor_detail_verdicts::flushAllOutput();
            zelkor_os::exitNow(42);
        }
    }
}

// ---------------------------------------------------------------- running out of memory
// A read that grows past the memory limit throws std::bad_alloc; uncaught, it would
// end the process by a signal with no word to the judge. Reports are made only for
// an exception nobody catches, so a program that catches std::bad_alloc itself
// keeps doing so.

namespace zelkor_detail_verdicts {

ZELKOR_INLINE const size_t MEMORY_RESERVE_BLOCK_SIZE = 64 * 1024;  // small enough to come from the heap, not a mapping of its own

ZELKOR_INLINE void releaseMemoryReserve() {
    for (void*& block : __zelkor_memoryReserve) {
        std::free(block);
        block = NULL;
    }
}

[[noreturn]] ZELKOR_INLINE void reportUncaughtException() {
    std::exception_ptr current = std::current_exception();
    if (current) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            releaseMemoryReserve();
            __zelkor_fail("Out of memory: an allocation failed and std::bad_alloc was not caught");
        } catch (...) {
        }
    }
    if (__zelkor_previousTerminate != NULL)
        __zelkor_previousTerminate();
    std::abort();
}

}  // namespace

ZELKOR_INLINE void __zelkor_armOutOfMemoryReport() {
    if (__zelkor_memoryReserve[0] == NULL)
        for (void*& block : __zelkor_memoryReserve)
            block = std::malloc(zelkor_detail_verdicts::MEMORY_RESERVE_BLOCK_SIZE);
    std::terminate_handler previous = std::set_terminate(zelkor_detail_verdicts::reportUncaughtException);
    if (previous != zelkor_detail_verdicts::reportUncaughtException)
        __zelkor_previousTerminate = previous;
}
ZELKOR_RARE_CODE_END

// ---------------------------------------------------------------- further verdict calls
// Calls that take a condition return before formatting when it allows: a check that
// passes must cost nothing and must not touch the shared buffer.

ZELKOR_INLINE void __zelkor_ensure(bool cond, const std::string& msg) {
    if (!cond)
        quit(_fail, msg.c_str());
}

ZELKOR_INLINE void ensuref(bool cond, const char* fmt, ...) {
    if (cond)
        return;
    va_list ap;
    va_start(ap, fmt);
    std::string text = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_ensure(cond, text);
}

ZELKOR_RARE_CODE_BEGIN
namespace zelkor_detail_verdicts {

[[noreturn]] ZELKOR_INLINE void quitWithPoints(const std::string& pointsText, const char* message) {
    if (message == NULL || *message == '\0')
        quit(_points, pointsText);
    quit(_points, pointsText + " " + message);
}

}  // namespace

ZELKOR_INLINE void __zelkor_quitp(double points, const char* message) {
    __zelkor_points = points;
    zelkor_detail_verdicts::quitWithPoints(removeDoubleTrailingZeroes(format("%.10f", points)), message);
}

ZELKOR_INLINE void __zelkor_quitp(int points, const char* message) {
    __zelkor_points = double(points);
    zelkor_detail_verdicts::quitWithPoints(format("%d", points), message);
}

ZELKOR_INLINE void quitp(float points, const std::string& message) { __zelkor_quitp(double(points), message.c_str()); }

ZELKOR_INLINE void quitp(double points, const std::string& message) { __zelkor_quitp(points, message.c_str()); }

ZELKOR_INLINE void quitp(long double points, const std::string& message) { __zelkor_quitp(double(points), message.c_str()); }

ZELKOR_INLINE void quitp(int points, const std::string& message) { __zelkor_quitp(points, message.c_str()); }

ZELKOR_INLINE void quitpi(const std::string& points_info, const std::string& message) {
    if (points_info.find(' ') != std::string::npos)
        quit(_fail, "Parameter 'points_info' can't contain spaces");
    if (message.empty())
        quit(_points, "points_info=" + points_info);
    quit(_points, "points_info=" + points_info + " " + message);
}

ZELKOR_INLINE void __zelkor_expectedButFound(TResult result, std::string expected, std::string found, const char* prepend) {
    std::string shownExpected = compress(expected);
    std::string shownFound = compress(found);
    std::string shownPrepend = compress(prepend == NULL ? "" : prepend);
    std::string message;
    if (!shownPrepend.empty())
        message = format("%s: expected '%s', but found '%s'", shownPrepend.c_str(), shownExpected.c_str(),
                         shownFound.c_str());
    else
        message = format("expected '%s', but found '%s'", shownExpected.c_str(), shownFound.c_str());
    quit(result, message);
}

ZELKOR_INLINE void __zelkor_expectedButFound(TResult result, double expected, double found, const char* prepend) {
    std::string expectedText = removeDoubleTrailingZeroes(format("%.12f", expected));
    std::string foundText = removeDoubleTrailingZeroes(format("%.12f", found));
    __zelkor_expectedButFound(result, expectedText, foundText, prepend);
}

// The printf-style forms build the prepend first, through the shared buffer; the
// base form formats again only after that text is out of the buffer.

ZELKOR_INLINE void expectedButFound(TResult result, std::string expected, std::string found, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string prepend = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_expectedButFound(result, expected, found, prepend.c_str());
}

ZELKOR_INLINE void expectedButFound(TResult result, const char* expected, const char* found, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string prepend = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_expectedButFound(result, std::string(expected), std::string(found), prepend.c_str());
}

ZELKOR_INLINE void expectedButFound(TResult result, double expected, double found, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string prepend = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_expectedButFound(result, expected, found, prepend.c_str());
}

ZELKOR_INLINE void expectedButFound(TResult result, float expected, float found, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string prepend = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_expectedButFound(result, double(expected), double(found), prepend.c_str());
}

ZELKOR_INLINE void expectedButFound(TResult result, long double expected, long double found, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string prepend = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_expectedButFound(result, double(expected), double(found), prepend.c_str());
}
ZELKOR_RARE_CODE_END

ZELKOR_INLINE void println(const char* a, const char* b) {
    std::fputs(a, stdout);
    std::fputc(' ', stdout);
    std::fputs(b, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

ZELKOR_INLINE void __zelkor_print_one(const std::string& s) { std::fwrite(s.data(), 1, s.size(), stdout); }

ZELKOR_RARE_CODE_BEGIN
namespace zelkor_detail_verdicts {

// Lower-case names only: the argument is lower-cased before the comparison.
ZELKOR_INLINE const char* const ENCODINGS[] = {
    "ascii", "utf-7", "utf-8", "utf-16", "utf-16le", "utf-16be", "utf-32", "utf-32le", "utf-32be",
    "iso-8859-1", "iso-8859-2", "iso-8859-3", "iso-8859-4", "iso-8859-5", "iso-8859-6", "iso-8859-7",
    "iso-8859-8", "iso-8859-9", "iso-8859-10", "iso-8859-11", "iso-8859-13", "iso-8859-14", "iso-8859-15",
    "iso-8859-16", "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254",
    "windows-1255", "windows-1256", "windows-1257", "windows-1258", "gb2312", "gbk", "gb18030", "big5",
    "shift-jis", "euc-jp", "euc-kr", "euc-cn", "euc-tw", "koi8-r", "koi8-u", "tis-620", "ibm437", "ibm850",
    "ibm852", "ibm855", "ibm857", "ibm860", "ibm861", "ibm862", "ibm863", "ibm865", "ibm866", "ibm869",
    "macroman", "maccentraleurope", "maciceland", "maccroatian", "macromania", "maccyrillic", "macukraine",
    "macgreek", "macturkish", "machebrew", "macarabic", "macthai", "hz-gb-2312", "iso-2022-jp", "iso-2022-kr",
    "iso-2022-cn", "armscii-8", "tscii", "iscii", "viscii", "geostd8", "cp949", "cp874", "cp1006", "cp775",
    "cp858", "cp737", "cp853", "cp856", "cp922", "cp1046", "cp1125", "cp1131", "ptcp154", "koi8-t", "koi8-ru",
    "mulelao-1", "cp1133", "iso-ir-166", "tcvn", "iso-ir-14", "iso-ir-87", "iso-ir-159"};

static_assert(sizeof(ENCODINGS) / sizeof(ENCODINGS[0]) == 100, "the encoding table has 100 names");

}  // namespace

ZELKOR_INLINE void setAppesModeEncoding(std::string encoding) {
    std::string name = lowerCase(encoding);
    for (const char* known : zelkor_detail_verdicts::ENCODINGS)
        if (name == known) {
            appesModeEncoding = name;
            return;
        }
    quit(_fail, "Unexpected encoding for setAppesModeEncoding(encoding)");
}

ZELKOR_RARE_CODE_END

#pragma GCC diagnostic pop

#endif  // ZELKOR_SINGLE_HEADER_H
