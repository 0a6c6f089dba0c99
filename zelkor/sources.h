// The character sources of the checked input stream: the one virtual interface and its
// three implementations, each also offering the run interface that the reads use.
#ifndef ZELKOR_SOURCES_H
#define ZELKOR_SOURCES_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "zelkor/base.h"
#include "zelkor/read_log.h"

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
