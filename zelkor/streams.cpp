// The checked input stream: its life cycle, characters, line ends and test cases.
#include "zelkor/streams.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "zelkor/os.h"
#include "zelkor/stream_runs.h"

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
