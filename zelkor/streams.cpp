// Checked input streams and their three character sources.
#include "zelkor/streams.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "zelkor/os.h"
#include "zelkor/patterns.h"
#include "zelkor/stdio_source.h"
#include "zelkor/strings.h"

// ---------------------------------------------------------------- helpers

bool isBlanks(char c) { return c == LF || c == CR || c == SPACE || c == TAB; }
bool isBlanks(int c) { return c == LF || c == CR || c == SPACE || c == TAB; }
bool isEoln(char c) { return c == LF || c == CR; }
bool isEoln(int c) { return c == LF || c == CR; }

std::string __zelkor_part(const std::string& s) { return compress(s); }

void __zelkor_set_binary(FILE* file) { zelkor_os::setBinaryMode(file); }

// ---------------------------------------------------------------- sources

InputStreamReader::~InputStreamReader() {}

// ---- StringInputStreamReader

StringInputStreamReader::StringInputStreamReader(const std::string& content) : content(content), position(0) {}

void StringInputStreamReader::setTestCase(int) {
    __zelkor_fail("setTestCase not implemented in StringInputStreamReader");
}

std::vector<int> StringInputStreamReader::getReadChars() {
    __zelkor_fail("getReadChars not implemented in StringInputStreamReader");
}

int StringInputStreamReader::curChar() {
    if (position >= content.length())
        return EOF_MARK;
    return static_cast<signed char>(content[size_t(position)]);
}

int StringInputStreamReader::nextChar() {
    int c = curChar();
    position++;
    return c;
}

void StringInputStreamReader::skipChar() { position++; }

void StringInputStreamReader::unreadChar(int c) {
    if (position == 0)
        __zelkor_fail("StringInputStreamReader::unreadChar(int): pos == 0.");
    position--;
    if (position < content.length())
        content[size_t(position)] = char(c);
}

std::string StringInputStreamReader::getName() { return __zelkor_part(content); }

bool StringInputStreamReader::eof() { return position >= content.length(); }

void StringInputStreamReader::close() {}

int StringInputStreamReader::getLine() { return -1; }

// ---- FileInputStreamReader
//
// One getc per byte and at most one byte taken beyond what the user consumed: an
// interactor's peer sees exactly what was read, and a validator's log is exact. The
// program is single-threaded, so the unlocked stdio calls are safe.

// Stands in pushbackLog for a character unread while the log was empty: reading it
// again then logs nothing, so the log never gets a byte that the file did not hold and
// the two stacks stay paired entry for entry.
static const int NO_LOG_ENTRY = INT_MIN;

FileInputStreamReader::FileInputStreamReader(FILE* file, const std::string& name, bool keepLog, bool mayMirror)
    : file(file), name(name), line(1), logging(keepLog), touched(false), mayMirror(mayMirror),
      mirrorState(MIRROR_OFF), mirrorPtr(NULL), mirrorBase(NULL), mirrorEnd(NULL), mirrorSave(NULL) {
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
static const ptrdiff_t MIRROR_MIN_BUFFER = 4096;

static bool inOwnBuffer(FILE* f) {
    using namespace zelkor_stdio;
    return bufferBase(f) != NULL && bufferEnd(f) - bufferBase(f) >= MIRROR_MIN_BUFFER &&
           bufferBase(f) <= readBase(f) && readBase(f) <= readPtr(f) && readPtr(f) <= readEnd(f) &&
           readEnd(f) <= bufferEnd(f);
}

// The file offset of the buffered byte at `at`, or -1 where it cannot be known.
static long long fileOffsetOf(FILE* f, const char* at) {
    if (!inOwnBuffer(f))
        return -1;
    long long end = zelkor_os::descriptorOffset(zelkor_os::descriptorOf(f));
    if (end < 0 || end < zelkor_stdio::readEnd(f) - at)
        return -1;
    return end - (long long)(zelkor_stdio::readEnd(f) - at);
}

// Starts the mirror at the buffered byte `from`. Its offset is inferred from the
// descriptor's, which is right only where nothing moved the descriptor since standard
// I/O filled the buffer: a read(0) or lseek of the program, or bytes that standard
// I/O's ungetc pushed back and gave out again, put it elsewhere. So the bytes that
// standard I/O holds from there on are compared with the file's own at that offset,
// once; where they differ the log stays plain.
bool FileInputStreamReader::startMirrorAt(const char* from) {
    long long at = fileOffsetOf(file, from);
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

void FileInputStreamReader::noteFill() {
    // The read pointer has just moved past the byte taken, so the base stays below it.
    mirrorBase = zelkor_stdio::readPtr(file);
    zelkor_stdio::setReadBase(file, mirrorBase);
    mirrorEnd = zelkor_stdio::readEnd(file);
    mirrorSave = zelkor_stdio::saveBase(file);
}
#endif

void FileInputStreamReader::resyncMirror() {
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

int FileInputStreamReader::takeFromFileMirrored() {
#ifdef ZELKOR_STDIO_RUNS
    if (mirrorState == MIRROR_ON && !mirrorUntouched())
        resyncMirror();
    bool refill = zelkor_stdio::readPtr(file) >= zelkor_stdio::readEnd(file);
    if (mirrorState == MIRROR_PENDING && !refill)
        resyncMirror();
    int c = zelkor_stdio::take(file);
    if (refill && c != -1 && mirrorState != MIRROR_OFF) {
        // The refill read the buffer anew; c was its first byte.
        bool first = zelkor_stdio::readPtr(file) == zelkor_stdio::readBase(file) + 1;
        if (mirrorState == MIRROR_PENDING) {
            mirrorState = first && startMirrorAt(zelkor_stdio::readBase(file)) ? MIRROR_ON : MIRROR_OFF;
        } else if (long long at = first ? fileOffsetOf(file, zelkor_stdio::readBase(file)) : -1;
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

// Before the log is walked, so that a report fails before its file is made. The
// descriptor's offset tells nothing here: the program may have read or moved it since
// the last take (read(0), lseek) without changing which bytes this source took.
void FileInputStreamReader::confirmMirror() const {
    if (readChars.size() > 0)
        readChars.checkMirror();
}

// A stream that was opened before the run mode made it the validator's input may still
// start its log, as long as nothing was read; after that the log would be a lie.
void FileInputStreamReader::startLogIfUntouched(const char* caller) {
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

int FileInputStreamReader::getc(FILE* f) {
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
            if (entry != NO_LOG_ENTRY)
                readChars.push(entry);
        }
    }
    if (c == LF)
        line++;
    return c;
}

int FileInputStreamReader::ungetc(int c) {
    touched = true;
    if (logging)
        pushbackLog.push(readChars.empty() ? NO_LOG_ENTRY : readChars.pop());
    if (c == LF)
        line--;
    pushback.push_back(c);
    return c;
}

int FileInputStreamReader::postprocessGetc(int c) { return c == -1 ? EOF_MARK : c; }

void FileInputStreamReader::setTestCase(int testCase) {
    if (testCase < 1 || testCase > __ZELKOR_MAX_TEST_CASE)
        __zelkor_fail(format("testCase expected fit in [1,%d], but %d doesn't", __ZELKOR_MAX_TEST_CASE, testCase));
    startLogIfUntouched("FileInputStreamReader::setTestCase");
    readChars.push(256 + testCase);
}

std::vector<int> FileInputStreamReader::getReadChars() {
    startLogIfUntouched("FileInputStreamReader::getReadChars");
    log();  // a mirrored log is checked first
    return readChars.toVector();
}

int FileInputStreamReader::curChar() {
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

int FileInputStreamReader::nextChar() { return takeChar(); }

void FileInputStreamReader::skipChar() {
    // A closed source has nothing to take.
    if (pushback.empty() && file == NULL)
        return;
    getc(file);
}

void FileInputStreamReader::unreadChar(int c) { ungetc(c); }

std::string FileInputStreamReader::getName() { return name; }

bool FileInputStreamReader::eof() {
    if (file == NULL || (pushback.empty() && zelkor_stdio::atEnd(file)))
        return true;
    int c = nextChar();
    if (c == EOF_MARK)
        return true;
    unreadChar(c);
    return false;
}

void FileInputStreamReader::close() {
    if (file != NULL) {
        fclose(file);
        file = NULL;
    }
}

int FileInputStreamReader::getLine() { return line; }

// ---- BufferedFileInputStreamReader

const unsigned long long BufferedFileInputStreamReader::BUFFER_SIZE;
const unsigned long long BufferedFileInputStreamReader::MAX_UNREAD_COUNT;

BufferedFileInputStreamReader::BufferedFileInputStreamReader(FILE* file, const std::string& name)
    : file(file), name(name), line(1), buffer(new char[BUFFER_SIZE]), endMarks(new bool[BUFFER_SIZE]),
      position(int(MAX_UNREAD_COUNT)), filled(MAX_UNREAD_COUNT), endMarkLimit(0) {}

BufferedFileInputStreamReader::~BufferedFileInputStreamReader() {
    delete[] buffer;
    delete[] endMarks;
}

bool BufferedFileInputStreamReader::refill() {
    if (file == NULL)
        __zelkor_fail("BufferedFileInputStreamReader: file == NULL (" + getName() + ")");
    if (position < int(filled))
        return true;
    size_t wanted = size_t(BUFFER_SIZE - MAX_UNREAD_COUNT);
    size_t n = fread(buffer + MAX_UNREAD_COUNT, 1, wanted, file);
    if (n < wanted && ferror(file))
        __zelkor_fail("BufferedFileInputStreamReader: unable to read (" + getName() + ")");
    filled = MAX_UNREAD_COUNT + n;
    position = int(MAX_UNREAD_COUNT);
    endMarkLimit = 0;
    return n > 0;
}

int BufferedFileInputStreamReader::increment() {
    int c = static_cast<signed char>(buffer[position]);
    position++;
    if (c == LF)
        line++;
    return c;
}

void BufferedFileInputStreamReader::setTestCase(int) {
    __zelkor_fail("setTestCase not implemented in BufferedFileInputStreamReader");
}

std::vector<int> BufferedFileInputStreamReader::getReadChars() {
    __zelkor_fail("getReadChars not implemented in BufferedFileInputStreamReader");
}

int BufferedFileInputStreamReader::curChar() {
    if (!refill())
        return EOF_MARK;
    if (position < endMarkLimit && endMarks[position])
        return EOF_MARK;
    return static_cast<signed char>(buffer[position]);
}

int BufferedFileInputStreamReader::nextChar() {
    if (!refill())
        return EOF_MARK;
    if (position < endMarkLimit && endMarks[position])
        return EOF_MARK;
    return increment();
}

void BufferedFileInputStreamReader::skipChar() {
    // Callers skip only a character that curChar has shown, which is always inside the
    // block. A skip without that look would step past the filled part (at the end of a
    // full block, past the buffer itself), so it refills first and skips nothing at the
    // end of the input.
    if (position >= int(filled) && !refill())
        return;
    increment();
}

void BufferedFileInputStreamReader::unreadChar(int c) {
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

std::string BufferedFileInputStreamReader::getName() { return name; }

bool BufferedFileInputStreamReader::eof() {
    if (!refill())
        return true;
    return curChar() == EOF_MARK;
}

void BufferedFileInputStreamReader::close() {
    if (file != NULL) {
        fclose(file);
        file = NULL;
    }
}

int BufferedFileInputStreamReader::getLine() { return line; }

// ---------------------------------------------------------------- InStream

namespace {

// Non-virtual access to each known source; any other source goes through the interface.
struct VirtualAccess {
    InputStreamReader* r;
    int curChar() { return r->curChar(); }
    int nextChar() { return r->nextChar(); }
    void unreadChar(int c) { r->unreadChar(c); }
    int getLine() { return r->getLine(); }
};

struct UnbufferedAccess {
    FileInputStreamReader* r;
    int curChar() { return r->FileInputStreamReader::curChar(); }
    int nextChar() { return r->takeChar(); }
    void unreadChar(int c) { r->FileInputStreamReader::unreadChar(c); }
    int getLine() { return r->lineNumber(); }
};

inline bool isBlankByte(unsigned char c) { return c <= ' ' && (c == ' ' || c == '\n' || c == '\r' || c == '\t'); }

const int NO_ELEMENT = INT_MAX;

// The index of the next element. An array numbered up to the largest int goes on from
// the smallest one, as the int wraps, instead of overflowing.
inline int nextElementIndex(int index) { return index == INT_MAX ? INT_MIN : index + 1; }
const char* const DQ = "\"";

}  // namespace

static const unsigned long long DEFAULT_MAX_FILE_SIZE = 134217728ULL;
static const unsigned long long DEFAULT_MAX_TOKEN_LENGTH = 33554432ULL;
static const unsigned long long DEFAULT_MAX_MESSAGE_LENGTH = 32000ULL;

InStream::InStream()
    : reader(NULL), lastReadLine(-1), name(), mode(_input), isOpen(false), onStandardHandle(false),
      strict(false), readBuffer(), elementIndex(INT_MAX), maxFileSize(DEFAULT_MAX_FILE_SIZE),
      maxTokenLength(DEFAULT_MAX_TOKEN_LENGTH), maxMessageLength(DEFAULT_MAX_MESSAGE_LENGTH), sourceFile(NULL),
      unbufferedSource(NULL), bufferedSource(NULL) {}

InStream::InStream(const InStream& base, std::string content)
    : reader(new StringInputStreamReader(content)), lastReadLine(-1), name("based on " + base.name),
      mode(base.mode), isOpen(true), onStandardHandle(false), strict(base.strict), readBuffer(),
      elementIndex(INT_MAX), maxFileSize(DEFAULT_MAX_FILE_SIZE), maxTokenLength(DEFAULT_MAX_TOKEN_LENGTH),
      maxMessageLength(DEFAULT_MAX_MESSAGE_LENGTH), sourceFile(NULL), unbufferedSource(NULL),
      bufferedSource(NULL) {}

InStream::~InStream() {
    if (reader != NULL) {
        reader->close();
        delete reader;
    }
}

// Drops the current source. Its file is closed, except when it is `keep`: attaching
// the very handle a stream already reads must not close that handle under it.
void InStream::releaseSource(FILE* keep) {
    if (reader != NULL) {
        if (keep == NULL || sourceFile != keep)
            reader->close();
        delete reader;
    }
    reader = NULL;
    sourceFile = NULL;
    unbufferedSource = NULL;
    bufferedSource = NULL;
    isOpen = false;
}

int InStream::sourceLine() const { return reader != NULL ? reader->getLine() : -1; }

// init on a stream that is still open releases the earlier source first (closing its
// file, unless init attaches that same handle again): the earlier source would
// otherwise leak with its file and its buffers.
void InStream::init(std::string fileName, TMode mode) {
    releaseSource(NULL);
    isOpen = false;
    name = fileName;
    onStandardHandle = false;
    this->mode = mode;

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
    reset(NULL);
}

void InStream::init(FILE* file, TMode mode) {
    releaseSource(file);
    isOpen = false;
    name = "untitled";
    this->mode = mode;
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

void InStream::reset(FILE* file) {
    if (isOpen && onStandardHandle)
        quit(_fail, "Can't reset standard handle");
    if (isOpen)
        releaseSource(file);

    if (!onStandardHandle && file == NULL) {
        file = fopen(name.c_str(), "rb");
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

void InStream::close() {
    releaseSource(NULL);
}

void InStream::widenStdioBlock(FILE* file) { zelkor_stdio::widenBlock(file); }

void InStream::skipBom() {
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

// A stream without a source (an input file that did not open) reads as an empty input
// for the character operations: the end mark, nothing to skip. Only an unread, which
// would have to put a character where there is none, is a fault of the program.

char InStream::curChar() { return char(reader != NULL ? reader->curChar() : EOF_MARK); }

char InStream::nextChar() {
    if (reader != NULL && reader == static_cast<InputStreamReader*>(unbufferedSource))
        return char(unbufferedSource->takeChar());
    return char(reader != NULL ? reader->nextChar() : EOF_MARK);
}

char InStream::readChar() { return nextChar(); }

char InStream::readChar(char c) {
    // The expected character at hand in standard I/O's buffer is taken as getc takes it.
    if (reader != NULL && reader == static_cast<InputStreamReader*>(unbufferedSource)) {
        const unsigned char* run = NULL;
        if (unbufferedSource->bufferedRun(run) > 0 && run[0] == static_cast<unsigned char>(c)) {
            lastReadLine = unbufferedSource->lineNumber();
            unbufferedSource->takeRun(1, c == LF ? 1 : 0);
            return c;
        }
    }
    return readExpectedChar(c);
}

// Out of line, so that the short path above needs no frame for the messages.
char InStream::readExpectedChar(char c) {
    lastReadLine = sourceLine();
    char found = readChar();
    if (found == c)
        return found;
    if (!isEoln(found))
        quits(_pe, std::string("Unexpected character '") + found + "', but '" + c + "' expected");
    quits(_pe, "Unexpected character #" + std::to_string(int(found)) + ", but '" + c + "' expected");
}

void InStream::readSpace() { readChar(' '); }

void InStream::unreadChar(char c) {
    if (reader == NULL)
        __zelkor_fail("InStream::unreadChar(char): stream \"" + name + "\" is not open");
    reader->unreadChar(int(c));
}

void InStream::skipChar() {
    if (reader != NULL)
        reader->skipChar();
}

void InStream::skipBlanks() {
    if (reader == NULL)
        return;
    while (isBlanks(reader->curChar()))
        reader->skipChar();
}

// With no source, a strict stream (which normally always has one) answers as an empty
// input would: at the end, and not at a line end, since the end of input is no line
// end in strict mode.

bool InStream::eof() {
    if (reader == NULL)
        return true;
    return reader->eof();
}

bool InStream::seekEof() {
    if (!strict && reader == NULL)
        return true;
    skipBlanks();
    return eof();
}

bool InStream::eoln() {
    if (reader == NULL)
        return !strict;
    // A LF at hand in standard I/O's buffer is a line end in both modes: taken as getc takes it.
    if (reader == static_cast<InputStreamReader*>(unbufferedSource)) {
        const unsigned char* run = NULL;
        if (unbufferedSource->bufferedRun(run) > 0 && run[0] == '\n') {
            unbufferedSource->takeRun(1, 1);
            return true;
        }
    }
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

void InStream::readEoln() {
    lastReadLine = sourceLine();
    if (!eoln())
        quit(_pe, "Expected EOLN");
}

void InStream::readEof() {
    lastReadLine = sourceLine();
    if (!eof())
        quit(_pe, "Expected EOF");
    if (ZelkorFinalizeGuard::alive && this == &inf)
        zelkorFinalizeGuard.readEofCount++;
}

bool InStream::seekEoln() {
    if (reader == NULL)
        return !strict;
    int c;
    do {
        c = reader->nextChar();
    } while (c == SPACE || c == TAB);
    reader->unreadChar(c);
    return eoln();
}

void InStream::nextLine() { readLine(); }

void InStream::readStringTo(std::string& result) {
    if (reader == NULL)
        quit(_pe, "Expected line");
    readLineInto(result);
    if (strict)
        readEoln();
    else
        eoln();
}

template <class Source>
void InStream::readLineFrom(Source source, std::string& result) {
    result.clear();
    for (;;) {
        int c = source.curChar();
        if (c == LF || c == EOF_MARK)
            break;
        if (c == CR) {
            source.nextChar();
            if (source.curChar() == LF) {
                source.unreadChar(CR);
                break;
            }
            lastReadLine = source.getLine();
            result += char(CR);
        } else {
            lastReadLine = source.getLine();
            result += char(source.nextChar());
        }
    }
}

void InStream::readLineFromBlock(BufferedFileInputStreamReader& b, std::string& result) {
    typedef BufferedFileInputStreamReader B;
    result.clear();
    if (b.file == NULL)
        b.refill();  // fails: the source was closed under the stream
    for (;;) {
        if (b.position >= int(b.filled) && !b.refill())
            break;
        int c;
        if (b.position < b.endMarkLimit) {
            c = b.B::curChar();
            if (c == EOF_MARK)
                break;
        } else {
            // A run of ordinary characters holds no line end, so the line number is the
            // same for all of them.
            const char* begin = b.buffer + b.position;
            const char* end = b.buffer + b.filled;
            const char* q = begin;
            while (q < end && *q != '\n' && *q != '\r')
                ++q;
            if (q != begin) {
                lastReadLine = b.line;
                result.append(begin, size_t(q - begin));
                b.position += int(q - begin);
                continue;
            }
            c = *q;
        }
        if (c == LF)
            break;
        if (c == CR) {
            b.B::nextChar();
            if (b.B::curChar() == LF) {
                b.B::unreadChar(CR);
                break;
            }
            lastReadLine = b.line;
            result += char(CR);
        } else {
            lastReadLine = b.line;
            result += char(b.B::nextChar());
        }
    }
}

void InStream::readLineInto(std::string& result) {
    if (reader == static_cast<InputStreamReader*>(bufferedSource))
        readLineFromBlock(*bufferedSource, result);
    else if (reader == static_cast<InputStreamReader*>(unbufferedSource))
        readLineFromStdio(*unbufferedSource, result);
    else
        readLineFrom(VirtualAccess{reader}, result);
}

std::string InStream::readString() {
    readStringTo(readBuffer);
    return readBuffer;
}

void InStream::readLineTo(std::string& result) { readStringTo(result); }

std::string InStream::readLine() { return readString(); }

void InStream::setTestCase(int testCase) {
    if (zelkorMode != _validator || mode != _input || !onStandardHandle || this != &inf)
        __zelkor_fail(
            "InStream::setTestCase can be used only for inf in validator-mode. Actually, prefer setTestCase "
            "function instead of InStream member");
    // A closed inf has read nothing more to mark.
    if (reader != NULL)
        reader->setTestCase(testCase);
}

std::vector<int> InStream::getReadChars() {
    if (zelkorMode != _validator || mode != _input || !onStandardHandle || this != &inf)
        __zelkor_fail("InStream::getReadChars can be used only for inf in validator-mode.");
    if (reader == NULL)
        return std::vector<int>();
    return reader->getReadChars();
}

const ReadCharsLog* InStream::readCharsLog() const {
    // `reader` is a public field: trust the typed pointer only while it is still the source.
    if (unbufferedSource == NULL || reader != static_cast<InputStreamReader*>(unbufferedSource))
        return NULL;
    return unbufferedSource->log();
}

// ---------------------------------------------------------------- words and tokens
//
// The reads below are the library's hot path. They keep the exact effect of the
// character operations they are defined by (what is consumed, pushed back, logged and
// counted as lines) but reach the two file sources without a virtual call per
// character, and scan the buffered source's block a run at a time.


void InStream::tokenTooLong(const std::string& token) {
    // The limit is printed in full: cut to 32 bits a limit set above 2^31 would print
    // wrong. For every limit below that the text is the same.
    quitf(_pe, "Length of token exceeds %llu, token is '%s...'", maxTokenLength, __zelkor_part(token).c_str());
}

template <class Source>
void InStream::readTokenFrom(Source source, std::string& result, const char* eofMessage) {
    int c;
    if (strict) {
        lastReadLine = source.getLine();
        c = source.nextChar();
    } else {
        // Skipping by taking characters is the same as looking and skipping: the first
        // character that is not a blank is taken next anyway, and it is no line end.
        c = source.nextChar();
        while (isBlanks(c))
            c = source.nextChar();
        if (c == EOF_MARK && eofMessage != NULL)
            quit(_unexpected_eof, eofMessage);
        lastReadLine = source.getLine();
    }
    if (c == EOF_MARK)
        quit(_unexpected_eof, "Unexpected end of file - token expected");
    if (isBlanks(c))
        quit(_pe, "Unexpected white-space - token expected");
    result.clear();
    do {
        result += char(c);
        if (result.size() > maxTokenLength)
            tokenTooLong(result);
        c = source.nextChar();
    } while (c != EOF_MARK && !isBlanks(c));
    source.unreadChar(c);
}

namespace {

// A byte that continues a token on a standard handle: no blank, and not 0xFF, which
// reads as the end of input there.
inline bool isStdioTokenByte(unsigned char c) { return c > ' ' ? c != 0xFF : !isBlankByte(c); }

}  // namespace

// The token read on the unbuffered source, taking from standard I/O's buffer a run at a
// time what the character read takes one getc at a time. The byte that ends a token is
// left in that buffer: taking it and pushing it back, as the character read does, ends
// in the same state. Wherever no run is at hand (characters pushed back, a refill due,
// the end) one character is taken as the character read takes it.
void InStream::readTokenFromStdio(FileInputStreamReader& r, std::string& result, const char* eofMessage) {
    typedef FileInputStreamReader F;
    const int NOT_TAKEN = -2;  // the first character is still in the run
    const unsigned char* run = NULL;
    size_t n;
    int c = NOT_TAKEN;
    if (strict) {
        lastReadLine = r.F::getLine();
        n = r.bufferedRun(run);
        if (n == 0 || !isStdioTokenByte(run[0]))
            c = r.takeChar();
    } else {
        for (;;) {
            n = r.bufferedRun(run);
            if (n > 0) {
                size_t k = 0;
                int lineEnds = 0;
                while (k < n && isBlankByte(run[k])) {
                    lineEnds += run[k] == '\n';
                    k++;
                }
                r.takeRun(k, lineEnds);
                if (k < n) {
                    c = NOT_TAKEN;
                    break;
                }
                continue;
            }
            c = r.takeChar();
            if (!isBlanks(c))
                break;
        }
        if (c == EOF_MARK && eofMessage != NULL)
            quit(_unexpected_eof, eofMessage);
        lastReadLine = r.F::getLine();
    }
    if (c == EOF_MARK)
        quit(_unexpected_eof, "Unexpected end of file - token expected");
    if (isBlanks(c))
        quit(_pe, "Unexpected white-space - token expected");
    result.clear();
    if (c != NOT_TAKEN) {
        result += char(c);
        if (result.size() > maxTokenLength)
            tokenTooLong(result);
    }
    for (;;) {
        n = r.bufferedRun(run);
        if (n > 0) {
            size_t k = 0;
            while (k < n && isStdioTokenByte(run[k]))
                k++;
            if (k > maxTokenLength - result.size()) {
                size_t keep = size_t(maxTokenLength - result.size()) + 1;
                result.append(reinterpret_cast<const char*>(run), keep);
                r.takeRun(keep, 0);
                tokenTooLong(result);
            }
            result.append(reinterpret_cast<const char*>(run), k);
            r.takeRun(k, 0);
            if (k < n)
                return;
        }
        c = r.takeChar();
        if (c == EOF_MARK || isBlanks(c)) {
            r.F::unreadChar(c);
            return;
        }
        result += char(c);
        if (result.size() > maxTokenLength)
            tokenTooLong(result);
    }
}

// The word of a number read, when it lies whole in the run at hand: what the token
// read would do, in one pass. Otherwise false, with at most blanks taken (which the
// token read would skip first anyway), and the token read does it.
bool InStream::wordFromStdioRun(FileInputStreamReader& r) {
    const unsigned char* run = NULL;
    size_t n = r.bufferedRun(run);
    if (n == 0)
        return false;
    size_t i = 0;
    int lineEnds = 0;
    if (!strict)
        while (i < n && isBlankByte(run[i])) {
            lineEnds += run[i] == '\n';
            i++;
        }
    size_t j = i;
    while (j < n && isStdioTokenByte(run[j]))
        j++;
    if (j == i || j == n || j - i > maxTokenLength) {
        r.takeRun(i, lineEnds);
        return false;
    }
    r.takeRun(j, lineEnds);
    lastReadLine = r.lineNumber();
    readBuffer.assign(reinterpret_cast<const char*>(run) + i, j - i);
    return true;
}

bool InStream::wordFromBlock(BufferedFileInputStreamReader& b) {
    // Below endMarkLimit a slot may read as the end: the token read looks at each.
    if (b.file == NULL || b.position < b.endMarkLimit)
        return false;
    const char* begin = b.buffer + b.position;
    const char* end = b.buffer + b.filled;
    if (begin >= end)
        return false;
    const char* p = begin;
    int lineEnds = 0;
    if (!strict)
        while (p < end && isBlankByte(static_cast<unsigned char>(*p))) {
            lineEnds += *p == '\n';
            ++p;
        }
    const char* q = p;
    while (q < end && !isBlankByte(static_cast<unsigned char>(*q)))
        ++q;
    if (q == p || q == end || size_t(q - p) > maxTokenLength) {
        b.position += int(p - begin);
        b.line += lineEnds;
        return false;
    }
    b.position += int(q - begin);
    b.line += lineEnds;
    lastReadLine = b.line;
    readBuffer.assign(p, size_t(q - p));
    return true;
}

void InStream::readNumberWord(const char* eofMessage) {
    if (reader != NULL) {
        if (reader == static_cast<InputStreamReader*>(bufferedSource)) {
            if (wordFromBlock(*bufferedSource))
                return;
        } else if (reader == static_cast<InputStreamReader*>(unbufferedSource)) {
            if (wordFromStdioRun(*unbufferedSource))
                return;
        }
    }
    readTokenInto(readBuffer, eofMessage);
}

// The line read on the unbuffered source: runs of ordinary characters are taken from
// standard I/O's buffer at once, everything else (line ends, a CR, the end, a refill)
// by one step of the character read.
void InStream::readLineFromStdio(FileInputStreamReader& r, std::string& result) {
    UnbufferedAccess source{&r};
    result.clear();
    for (;;) {
        const unsigned char* run = NULL;
        size_t n = r.bufferedRun(run);
        if (n > 0) {
            size_t k = 0;
            while (k < n && run[k] != '\n' && run[k] != '\r' && run[k] != 0xFF)
                k++;
            if (k > 0) {
                lastReadLine = source.getLine();
                result.append(reinterpret_cast<const char*>(run), k);
                r.takeRun(k, 0);
                continue;
            }
            // The line ends at this LF: looking at it, as the character read does,
            // would take it and push it back, which ends in the same state.
            if (run[0] == '\n')
                break;
        }
        int c = source.curChar();
        if (c == LF || c == EOF_MARK)
            break;
        if (c == CR) {
            source.nextChar();
            if (source.curChar() == LF) {
                source.unreadChar(CR);
                break;
            }
            lastReadLine = source.getLine();
            result += char(CR);
        } else {
            lastReadLine = source.getLine();
            result += char(source.nextChar());
        }
    }
}

void InStream::readTokenFromBlock(BufferedFileInputStreamReader& b, std::string& result, const char* eofMessage) {
    typedef BufferedFileInputStreamReader B;
    if (b.file == NULL)
        b.refill();  // fails: the source was closed under the stream
    int c;
    if (strict) {
        lastReadLine = b.line;
        c = b.B::nextChar();
    } else {
        for (;;) {
            if (b.position >= int(b.filled) && !b.refill()) {
                c = EOF_MARK;
                break;
            }
            if (b.position < b.endMarkLimit && b.endMarks[b.position]) {
                c = EOF_MARK;
                break;
            }
            char ch = b.buffer[b.position];
            if (ch == ' ' || ch == '\t' || ch == '\r') {
                b.position++;
            } else if (ch == '\n') {
                b.position++;
                b.line++;
            } else {
                b.position++;
                c = static_cast<signed char>(ch);
                break;
            }
        }
        if (c == EOF_MARK && eofMessage != NULL)
            quit(_unexpected_eof, eofMessage);
        lastReadLine = b.line;
    }
    if (c == EOF_MARK)
        quit(_unexpected_eof, "Unexpected end of file - token expected");
    if (isBlanks(c))
        quit(_pe, "Unexpected white-space - token expected");
    result.clear();
    // The first character is still in its slot, just below `position`: a run that
    // follows it in the same block is appended together with it.
    int first = b.position - 1;
    if (b.position < b.endMarkLimit || b.buffer[first] != char(c)) {
        result += char(c);
        first = -1;
    }
    if (maxTokenLength == 0)
        tokenTooLong(std::string(1, char(c)));
    for (;;) {
        if (b.position >= int(b.filled)) {
            if (first >= 0) {
                result.append(b.buffer + first, size_t(b.position - first));
                first = -1;
            }
            if (!b.refill()) {
                c = EOF_MARK;
                break;
            }
        }
        if (b.position < b.endMarkLimit) {
            c = b.B::nextChar();
            if (c == EOF_MARK || isBlanks(c))
                break;
            result += char(c);
            if (result.size() > maxTokenLength)
                tokenTooLong(result);
            continue;
        }
        const char* begin = b.buffer + b.position;
        const char* end = b.buffer + b.filled;
        const char* q = begin;
        while (q < end && !isBlankByte(static_cast<unsigned char>(*q)))
            ++q;
        if (first >= 0) {
            begin = b.buffer + first;
            first = -1;
        }
        size_t run = size_t(q - begin);
        if (run > maxTokenLength - result.size()) {
            result.append(begin, size_t(maxTokenLength - result.size()) + 1);
            tokenTooLong(result);
        }
        result.append(begin, run);
        b.position = int(q - b.buffer);
        if (q < end) {
            c = static_cast<signed char>(*q);
            b.position++;
            if (c == LF)
                b.line++;
            break;
        }
    }
    b.B::unreadChar(c);
}

// A stream without a source reads as an empty input here too: the end of input where
// the token should start.
void InStream::readTokenInto(std::string& result, const char* eofMessage) {
    if (reader == NULL) {
        if (!strict && eofMessage != NULL)
            quit(_unexpected_eof, eofMessage);
        lastReadLine = -1;
        quit(_unexpected_eof, "Unexpected end of file - token expected");
    }
    if (reader == static_cast<InputStreamReader*>(bufferedSource))
        readTokenFromBlock(*bufferedSource, result, eofMessage);
    else if (reader == static_cast<InputStreamReader*>(unbufferedSource))
        readTokenFromStdio(*unbufferedSource, result, eofMessage);
    else
        readTokenFrom(VirtualAccess{reader}, result, eofMessage);
}

void InStream::readWordTo(std::string& result) { readTokenInto(result, NULL); }

std::string InStream::readWord() {
    readTokenInto(readBuffer, NULL);
    return readBuffer;
}

void InStream::readTokenTo(std::string& result) { readTokenInto(result, NULL); }

std::string InStream::readToken() { return readWord(); }

void InStream::checkTokenPattern(const std::string& token, const pattern& p, const std::string& name,
                                 bool elementForms) {
    if (p.matches(token))
        return;
    std::string t = __zelkor_part(token);
    std::string tail = std::string("doesn't correspond to pattern ") + DQ + p.src() + DQ;
    if (!elementForms || elementIndex == NO_ELEMENT) {
        if (name.empty())
            quits(_wa, "Token " + (DQ + t + DQ) + " " + tail);
        quits(_wa, "Token parameter [name=" + name + "] equals to " + DQ + t + DQ + ", " + tail);
    }
    std::string index = std::to_string(elementIndex);
    if (name.empty())
        quits(_wa, "Token element [index=" + index + "] equals to " + DQ + t + DQ + " " + tail);
    quits(_wa, "Token element " + name + "[" + index + "] equals to " + DQ + t + DQ + ", " + tail);
}

std::string InStream::readWord(const pattern& p, const std::string& variableName) {
    readTokenInto(readBuffer, NULL);
    checkTokenPattern(readBuffer, p, variableName, true);
    return readBuffer;
}

std::string InStream::readWord(const std::string& ptrn, const std::string& variableName) {
    pattern p(ptrn);
    return readWord(p, variableName);
}

std::string InStream::readToken(const pattern& p, const std::string& variableName) {
    return readWord(p, variableName);
}

std::string InStream::readToken(const std::string& ptrn, const std::string& variableName) {
    return readWord(ptrn, variableName);
}

void InStream::readWordTo(std::string& result, const pattern& p, const std::string& variableName) {
    readTokenInto(result, NULL);
    checkTokenPattern(result, p, variableName, false);
}

void InStream::readWordTo(std::string& result, const std::string& ptrn, const std::string& variableName) {
    pattern p(ptrn);
    readWordTo(result, p, variableName);
}

void InStream::readTokenTo(std::string& result, const pattern& p, const std::string& variableName) {
    readWordTo(result, p, variableName);
}

void InStream::readTokenTo(std::string& result, const std::string& ptrn, const std::string& variableName) {
    readWordTo(result, ptrn, variableName);
}

namespace {

// A claimed size comes from the input being checked more often than not: the list
// grows as elements arrive, so a short input fails at its end with the read's own
// message instead of first making millions of empty strings.
const size_t STRING_LIST_RESERVE = 4096;

}  // namespace

// Every list of strings is read the same way: `size` elements, each taken by readOne
// while elementIndex numbers it for the messages (from indexBase); on a strict stream
// the words and tokens of a list stand on one line, a single space apart.
template <class ReadOne>
std::vector<std::string> readStringList(InStream& in, const char* operation, int size, int indexBase,
                                        bool spaced, ReadOne readOne) {
    if (size < 0)
        quit(_fail, std::string(operation) + ": size should be non-negative.");
    if (size > 100000000)
        quit(_fail, std::string(operation) + ": size should be at most 100000000.");
    std::vector<std::string> result;
    result.reserve(std::min(size_t(size), STRING_LIST_RESERVE));
    in.elementIndex = indexBase;
    for (int i = 0; i < size; i++) {
        result.push_back(readOne());
        in.elementIndex = nextElementIndex(in.elementIndex);
        if (spaced && in.strict && i + 1 < size)
            in.readSpace();
    }
    in.elementIndex = NO_ELEMENT;
    return result;
}

std::vector<std::string> InStream::readWords(int size, const pattern& p, const std::string& variablesName,
                                             int indexBase) {
    return readStringList(*this, "readWords", size, indexBase, true, [&] { return readWord(p, variablesName); });
}

std::vector<std::string> InStream::readWords(int size, const std::string& ptrn, const std::string& variablesName,
                                             int indexBase) {
    pattern p(ptrn);
    return readWords(size, p, variablesName, indexBase);
}

std::vector<std::string> InStream::readWords(int size, int indexBase) {
    return readStringList(*this, "readWords", size, indexBase, true, [&] { return readWord(); });
}

std::vector<std::string> InStream::readTokens(int size, const pattern& p, const std::string& variablesName,
                                              int indexBase) {
    return readStringList(*this, "readTokens", size, indexBase, true, [&] { return readToken(p, variablesName); });
}

std::vector<std::string> InStream::readTokens(int size, const std::string& ptrn, const std::string& variablesName,
                                              int indexBase) {
    pattern p(ptrn);
    return readTokens(size, p, variablesName, indexBase);
}

std::vector<std::string> InStream::readTokens(int size, int indexBase) {
    return readStringList(*this, "readTokens", size, indexBase, true, [&] { return readToken(); });
}

// ---------------------------------------------------------------- checked lines

void InStream::checkLinePattern(const std::string& line, const pattern& p, const std::string& name) {
    if (p.matches(line))
        return;
    std::string t = __zelkor_part(line);
    std::string tail = std::string("doesn't correspond to pattern ") + DQ + p.src() + DQ;
    if (elementIndex == NO_ELEMENT) {
        if (name.empty())
            quits(_wa, "Line " + (DQ + t + DQ) + " " + tail);
        quits(_wa, "Line [name=" + name + "] equals to " + DQ + t + DQ + ", " + tail);
    }
    std::string index = std::to_string(elementIndex);
    if (name.empty())
        quits(_wa, "Line element [index=" + index + "] equals to " + DQ + t + DQ + " " + tail);
    quits(_wa, "Line element " + name + "[" + index + "] equals to " + DQ + t + DQ + ", " + tail);
}

void InStream::readStringTo(std::string& result, const pattern& p, const std::string& variableName) {
    readStringTo(result);
    checkLinePattern(result, p, variableName);
}

void InStream::readStringTo(std::string& result, const std::string& ptrn, const std::string& variableName) {
    pattern p(ptrn);
    readStringTo(result, p, variableName);
}

std::string InStream::readString(const pattern& p, const std::string& variableName) {
    readStringTo(readBuffer, p, variableName);
    return readBuffer;
}

std::string InStream::readString(const std::string& ptrn, const std::string& variableName) {
    readStringTo(readBuffer, ptrn, variableName);
    return readBuffer;
}

void InStream::readLineTo(std::string& result, const pattern& p, const std::string& variableName) {
    readStringTo(result, p, variableName);
}

void InStream::readLineTo(std::string& result, const std::string& ptrn, const std::string& variableName) {
    readStringTo(result, ptrn, variableName);
}

std::string InStream::readLine(const pattern& p, const std::string& variableName) {
    return readString(p, variableName);
}

std::string InStream::readLine(const std::string& ptrn, const std::string& variableName) {
    return readString(ptrn, variableName);
}

std::vector<std::string> InStream::readStrings(int size, int indexBase) {
    return readStringList(*this, "readStrings", size, indexBase, false, [&] { return readString(); });
}

std::vector<std::string> InStream::readStrings(int size, const pattern& p, const std::string& variablesName,
                                               int indexBase) {
    return readStringList(*this, "readStrings", size, indexBase, false,
                          [&] { return readString(p, variablesName); });
}

std::vector<std::string> InStream::readStrings(int size, const std::string& ptrn, const std::string& variablesName,
                                               int indexBase) {
    pattern p(ptrn);
    return readStrings(size, p, variablesName, indexBase);
}

std::vector<std::string> InStream::readLines(int size, int indexBase) {
    return readStringList(*this, "readLines", size, indexBase, false, [&] { return readString(); });
}

std::vector<std::string> InStream::readLines(int size, const pattern& p, const std::string& variablesName,
                                             int indexBase) {
    return readStringList(*this, "readLines", size, indexBase, false, [&] { return readString(p, variablesName); });
}

std::vector<std::string> InStream::readLines(int size, const std::string& ptrn, const std::string& variablesName,
                                             int indexBase) {
    pattern p(ptrn);
    return readLines(size, p, variablesName, indexBase);
}
