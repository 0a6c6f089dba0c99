// Checked input streams and their three character sources.
#include "zelkor/streams.h"

#include <sys/stat.h>

#include <climits>
#include <cstring>

#include "zelkor/strings.h"

// ---------------------------------------------------------------- helpers

bool isBlanks(char c) { return c == LF || c == CR || c == SPACE || c == TAB; }
bool isBlanks(int c) { return c == LF || c == CR || c == SPACE || c == TAB; }
bool isEoln(char c) { return c == LF || c == CR; }
bool isEoln(int c) { return c == LF || c == CR; }

std::string __zelkor_part(const std::string& s) { return compress(s); }

// Text and binary modes are the same on this platform.
void __zelkor_set_binary(FILE*) {}

// ---------------------------------------------------------------- ReadCharsLog

ReadCharsLog::ReadCharsLog() : byteCount(0) {}

void ReadCharsLog::push(int entry) {
    if (entry >= 0 && entry <= 255) {
        size_t chunk = size_t(byteCount / CHUNK_SIZE);
        if (chunk == chunks.size())
            chunks.emplace_back(new unsigned char[CHUNK_SIZE]);
        chunks[chunk][size_t(byteCount % CHUNK_SIZE)] = static_cast<unsigned char>(entry);
        byteCount++;
    } else {
        specials.push_back(Special{byteCount, entry});
    }
}

int ReadCharsLog::pop() {
    // A special entry logged after the last byte is the last entry.
    if (!specials.empty() && specials.back().at == byteCount) {
        int value = specials.back().value;
        specials.pop_back();
        return value;
    }
    byteCount--;
    // Chunks stay allocated: a pop is nearly always followed by a push.
    return chunks[size_t(byteCount / CHUNK_SIZE)][size_t(byteCount % CHUNK_SIZE)];
}

std::vector<int> ReadCharsLog::toVector() const {
    std::vector<int> result;
    result.reserve(size_t(size()));
    forEach([&result](int entry) { result.push_back(entry); });
    return result;
}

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

FileInputStreamReader::FileInputStreamReader(FILE* file, const std::string& name, bool keepLog)
    : file(file), name(name), line(1), logging(keepLog), touched(false) {}

// A stream that was opened before the run mode made it the validator's input may still
// start its log, as long as nothing was read; after that the log would be a lie.
void FileInputStreamReader::startLogIfUntouched(const char* caller) {
    if (logging)
        return;
    if (touched)
        __zelkor_fail(std::string(caller) +
                      ": the read-character log is kept only for inf opened in validator mode");
    logging = true;
}

int FileInputStreamReader::getc(FILE* f) {
    touched = true;
    int c;
    if (pushback.empty()) {
        c = getc_unlocked(f);
        if (logging)
            readChars.push(c);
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
    return readChars.toVector();
}

int FileInputStreamReader::curChar() {
    // Taking the character and pushing it straight back leaves every field as it was,
    // so a character already pushed back is just looked at.
    if (!pushback.empty())
        return postprocessGetc(pushback.back());
    if (file == NULL || feof_unlocked(file))
        return EOF_MARK;
    int c = getc(file);
    ungetc(c);
    return postprocessGetc(c);
}

int FileInputStreamReader::nextChar() {
    if (pushback.empty() && (file == NULL || feof_unlocked(file)))
        return EOF_MARK;
    return postprocessGetc(getc(file));
}

void FileInputStreamReader::skipChar() {
    // A closed source has nothing to take.
    if (pushback.empty() && file == NULL)
        return;
    getc(file);
}

void FileInputStreamReader::unreadChar(int c) { ungetc(c); }

std::string FileInputStreamReader::getName() { return name; }

bool FileInputStreamReader::eof() {
    if (file == NULL || (pushback.empty() && feof_unlocked(file)))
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
    : file(file), name(name), line(1), buffer(new char[BUFFER_SIZE]), endMarks(new bool[BUFFER_SIZE]()),
      position(int(MAX_UNREAD_COUNT)), filled(MAX_UNREAD_COUNT) {}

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
    std::memset(endMarks + MAX_UNREAD_COUNT, 0, n);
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
    if (endMarks[position])
        return EOF_MARK;
    return static_cast<signed char>(buffer[position]);
}

int BufferedFileInputStreamReader::nextChar() {
    if (!refill())
        return EOF_MARK;
    if (endMarks[position])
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

static const unsigned long long DEFAULT_MAX_FILE_SIZE = 134217728ULL;
static const unsigned long long DEFAULT_MAX_TOKEN_LENGTH = 33554432ULL;
static const unsigned long long DEFAULT_MAX_MESSAGE_LENGTH = 32000ULL;

InStream::InStream()
    : reader(NULL), lastReadLine(-1), name(), mode(_input), isOpen(false), onStandardHandle(false),
      strict(false), readBuffer(), elementIndex(INT_MAX), maxFileSize(DEFAULT_MAX_FILE_SIZE),
      maxTokenLength(DEFAULT_MAX_TOKEN_LENGTH), maxMessageLength(DEFAULT_MAX_MESSAGE_LENGTH), sourceFile(NULL),
      unbufferedSource(NULL) {}

InStream::InStream(const InStream& base, std::string content)
    : reader(new StringInputStreamReader(content)), lastReadLine(-1), name("based on " + base.name),
      mode(base.mode), isOpen(true), onStandardHandle(false), strict(base.strict), readBuffer(),
      elementIndex(INT_MAX), maxFileSize(DEFAULT_MAX_FILE_SIZE), maxTokenLength(DEFAULT_MAX_TOKEN_LENGTH),
      maxMessageLength(DEFAULT_MAX_MESSAGE_LENGTH), sourceFile(NULL), unbufferedSource(NULL) {}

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
        struct stat info;
        bool regular = fstat(fileno(measured), &info) == 0 && S_ISREG(info.st_mode);
        fclose(measured);
        unsigned long long size = regular ? static_cast<unsigned long long>(info.st_size) : 0;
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
        unbufferedSource = new FileInputStreamReader(file, name, this == &inf && zelkorMode == _validator);
        reader = unbufferedSource;
    } else {
        reader = new BufferedFileInputStreamReader(file, name);
    }
}

void InStream::close() {
    releaseSource(NULL);
}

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

char InStream::nextChar() { return char(reader != NULL ? reader->nextChar() : EOF_MARK); }

char InStream::readChar() { return nextChar(); }

char InStream::readChar(char c) {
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
    result.clear();
    for (;;) {
        int c = reader->curChar();
        if (c == LF || c == EOF_MARK)
            break;
        if (c == CR) {
            reader->nextChar();
            if (reader->curChar() == LF) {
                reader->unreadChar(CR);
                break;
            }
            lastReadLine = reader->getLine();
            result += char(CR);
        } else {
            lastReadLine = reader->getLine();
            result += char(reader->nextChar());
        }
    }
    if (strict)
        readEoln();
    else
        eoln();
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
