// The character sources of the checked input stream.
#include "zelkor/sources.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "zelkor/os.h"
#include "zelkor/source_runs.h"
#include "zelkor/strings.h"
#include "zelkor/verdicts.h"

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
