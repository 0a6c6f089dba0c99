// Input streams and their character sources.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "zelkor/zelkor.h"
#include "stream_helpers.h"

namespace {

using namespace stream_helpers;

// ---------------------------------------------------------------- helpers

TEST(StreamHelpers, BlanksAreExactlyLfCrSpaceTab) {
    // The range covers a byte seen both ways, sign-extended (-128 to -1) and unsigned (128 to
    // 255), so an int caller gets the same answer whichever way its source widens characters.
    for (int c = -128; c < 256; c++) {
        bool blank = c == '\n' || c == '\r' || c == ' ' || c == '\t';
        EXPECT_EQ(isBlanks(c), blank) << c;
        EXPECT_EQ(isEoln(c), c == '\n' || c == '\r') << c;
        // The char overloads are tried for values below 128 only. With a signed char, 128 to 255
        // would wrap round to the negative values already tried.
        if (c < 128) {
            EXPECT_EQ(isBlanks(char(c)), blank) << c;
            EXPECT_EQ(isEoln(char(c)), c == '\n' || c == '\r') << c;
        }
    }
    EXPECT_FALSE(isBlanks(EOF_MARK));
}

TEST(StreamHelpers, PartQuotesLikeCompress) {
    // 64 characters is the longest text left whole. One more and the result is the first 30, three
    // dots and the last 31, which makes 64 again: of the 65 here, "MIDD" goes and "LE" plus the 29
    // b's stay.
    std::string s64(64, 'x');
    std::string s65 = std::string(30, 'a') + "MIDDLE" + std::string(29, 'b');
    ASSERT_EQ(s65.size(), 65u);
    EXPECT_EQ(__zelkor_part(s64), s64);
    EXPECT_EQ(__zelkor_part(s65), std::string(30, 'a') + "..." + "LE" + std::string(29, 'b'));
    // The explicit length 3 keeps the zero byte in the string; a plain literal would end at "a".
    // The zero byte comes out as a tilde.
    EXPECT_EQ(__zelkor_part(std::string("a\0b", 3)), "a~b");
    EXPECT_EQ(__zelkor_part(s65), compress(s65));
}

// ---------------------------------------------------------------- the log

TEST(ReadCharsLog, KeepsOrderOfBytesAndSpecialEntries) {
    ReadCharsLog log;
    // Mixes the byte range's two ends, 0 and 255, with entries outside it (257 to 259 and -1). The
    // log has to tell the two kinds apart by value and still keep one common order.
    std::vector<int> entries = {257, 49, 32, 0, 255, 258, 259, 10, -1};
    for (int e : entries)
        log.push(e);
    EXPECT_EQ(log.size(), entries.size());
    EXPECT_EQ(log.toVector(), entries);
    // Popping takes the last entry, whatever its kind, and pushing again restores it.
    EXPECT_EQ(log.pop(), -1);
    // 10 is a byte lying between two special entries, so these pops switch from one kind to the
    // other and back.
    EXPECT_EQ(log.pop(), 10);
    EXPECT_EQ(log.pop(), 259);
    log.push(259);
    log.push(10);
    log.push(-1);
    EXPECT_EQ(log.toVector(), entries);
    while (!log.empty())
        log.pop();
    EXPECT_TRUE(log.toVector().empty());
}

TEST(ReadCharsLog, RunsCrossChunkBoundaries) {
    ReadCharsLog log;
    // 2 * 1048576 + 5 = 2097157 bytes, which is two full spans of 2^20 and a short rest.
    const size_t n = (size_t(1) << 20) * 2 + 5;
    for (size_t i = 0; i < n; i++) {
        // The 300 goes in after 1048575 bytes, so it is the last of the first 2^20 entries and the
        // bytes resume right behind it.
        if (i == (size_t(1) << 20) - 1)
            log.push(300);
        // 251 does not divide 2^20, so the pattern starts each span at another value (1048576 %
        // 251 = 149). A lost, repeated or swapped span therefore shows up as a wrong byte.
        log.push(int(i % 251));
    }
    size_t bytes = 0;
    std::vector<int> others;
    bool ordered = true;
    // The walk has one callback for runs of bytes and one for each other entry. How the bytes are
    // cut into runs is left open: only their order, their total and the place of the 300 are
    // checked.
    log.forEachRun(
        [&](const unsigned char* data, size_t count) {
            // "bytes" is the number of bytes handed out by earlier runs, so bytes + i is the place
            // of this byte among all bytes pushed. It may grow only after the loop.
            for (size_t i = 0; i < count; i++)
                ordered = ordered && data[i] == (bytes + i) % 251;
            bytes += count;
        },
        [&](int e) {
            others.push_back(e);
            // The special entry must arrive exactly when 1048575 bytes have been handed out,
            // neither before the run ahead of it nor after the run behind it.
            ordered = ordered && bytes == (size_t(1) << 20) - 1;
        });
    EXPECT_TRUE(ordered);
    EXPECT_EQ(bytes, n);
    EXPECT_EQ(others, std::vector<int>{300});
    EXPECT_EQ(log.toVector().size(), n + 1);
}

// Past a few chunks the oldest go to a temporary file. What a walk hands out, and what
// pops take back (down into chunks that went to the file, and pushed again), is what
// the pushes put there.
TEST(ReadCharsLog, ChunksMovedToTheTemporaryFileComeBack) {
    ReadCharsLog log;
    std::vector<int> expected;
    // Each entry goes both to the log and to a plain vector, which serves as the model for every
    // later comparison. Pushes and pops must touch both or the two drift apart.
    auto push = [&](int entry) {
        log.push(entry);
        expected.push_back(entry);
    };
    // 11 * 1048576 + 7 bytes, and with the entries 257 and 258 the log holds 11534345 entries
    // before the first pop.
    const size_t n = (size_t(1) << 20) * 11 + 7;
    push(257);
    for (size_t i = 0; i < n; i++) {
        if (i == (size_t(1) << 20) * 3)
            push(258);
        push(int(i * 7 % 256));
    }
    EXPECT_EQ(log.toVector(), expected);
    // Back past the chunks still in memory, then forward again with other bytes.
    for (size_t i = 0; i < (size_t(1) << 20) * 7; i++) {
        // Seven of the eleven spans are popped, leaving 4 * 1048576 + 9 entries. Both special
        // entries lie further down than that, so they stay and must still be in place in the last
        // comparison.
        EXPECT_EQ(log.pop(), expected.back());
        expected.pop_back();
        // Leaves at the first mismatch; otherwise one wrong entry could be followed by millions of
        // reported failures.
        if (testing::Test::HasFailure())
            return;
    }
    // The factor 13 in place of 7 gives other byte values than those popped, so stale data at the
    // same places would not match.
    for (size_t i = 0; i < (size_t(1) << 20) * 5; i++)
        push(int(i * 13 % 256));
    EXPECT_EQ(log.toVector(), expected);
}

// A mirrored log counts its byte entries and reads them back from the file; every
// other entry it keeps itself. What it hands out is what a plain log of the same
// pushes would, and stopMirror turns it into one.
TEST(ReadCharsLog, MirrorReadsItsBytesBackFromTheFile) {
    std::string content;
    for (int i = 0; i < 3000000; i++)
        content += char('a' + i % 23);
    // The three leading bytes stand for input consumed before the log began. The mirror has to
    // start at offset 3, or every byte read back would be shifted.
    TempFile file("xyz" + content);
    int fd = open(file.path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ReadCharsLog log, plain;
    ASSERT_TRUE(log.startMirror(fd, 3, "mirrored"));
    close(fd);  // the log holds its own descriptor
    EXPECT_TRUE(log.mirrored());
    // A log that is already a mirror refuses a second start, and the values checked below show
    // that it still reads from offset 3.
    EXPECT_FALSE(log.startMirror(fd, 0, "again"));
    // Feeds the mirrored log and a plain one alike, so that the plain log defines what the mirror
    // must hand out.
    auto both = [&](int entry) {
        log.push(entry);
        plain.push(entry);
    };
    both(257);
    for (size_t i = 0; i < content.size(); i++) {
        // Special entries after the first 1000 bytes and just before the last byte break the
        // counted bytes into runs, one of them a single byte long.
        if (i == 1000 || i == content.size() - 1)
            both(258);
        // The cast keeps a byte entry within 0 to 255. A negative char would otherwise be taken
        // for a special entry, and 0xFF for the end entry -1.
        both(static_cast<unsigned char>(content[i]));
    }
    both(-1);
    EXPECT_EQ(log.size(), plain.size());
    EXPECT_EQ(log.toVector(), plain.toVector());
    // Only bytes move the offset. The log holds 3000004 entries, four of them special, and the
    // next byte is due at 3 + 3000000 = 3000003.
    EXPECT_EQ(log.nextMirrorOffset(), 3 + content.size());

    // A popped byte is known by its place; pushed back, it is that byte again.
    EXPECT_EQ(log.pop(), -1);
    // A mirror does not hold the byte's value, so the pop returns a placeholder that says only
    // that a byte was here.
    EXPECT_EQ(log.pop(), ReadCharsLog::MIRRORED_BYTE);
    EXPECT_EQ(log.pop(), 258);
    EXPECT_EQ(log.pop(), ReadCharsLog::MIRRORED_BYTE);
    // The four entries go back in the reverse order of the pops. Each placeholder again takes the
    // next place in the file, which is why the log must equal the plain one afterwards.
    log.push(ReadCharsLog::MIRRORED_BYTE);
    log.push(258);
    log.push(ReadCharsLog::MIRRORED_BYTE);
    log.push(-1);
    EXPECT_EQ(log.toVector(), plain.toVector());

    // From here on the log holds the byte values itself: the last pop below returns the real
    // character, 'r' for 2999999 % 23 = 17, and no longer the placeholder.
    log.stopMirror();
    EXPECT_FALSE(log.mirrored());
    EXPECT_EQ(log.toVector(), plain.toVector());
    EXPECT_EQ(log.pop(), -1);
    EXPECT_EQ(log.pop(), static_cast<unsigned char>(content.back()));
}

// The mirror reads its bytes a second time by their offset. A pipe cannot give them again, and
// bytes logged before the start would have no place counted from the given offset.
TEST(ReadCharsLog, MirrorNeedsARegularFileAndAnEmptyLog) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ReadCharsLog fromPipe;
    EXPECT_FALSE(fromPipe.startMirror(fds[0], 0, "pipe"));
    EXPECT_FALSE(fromPipe.mirrored());
    close(fds[0]);
    close(fds[1]);

    TempFile file("abc");
    int fd = open(file.path.c_str(), O_RDONLY);
    ReadCharsLog used;
    used.push('a');
    // Refused because of the one byte in the log. Once that byte is popped the same call with the
    // same arguments succeeds, even with a special entry present.
    EXPECT_FALSE(used.startMirror(fd, 0, "used"));
    used.pop();
    used.push(257);  // other entries may come first
    EXPECT_TRUE(used.startMirror(fd, 0, "used"));
    close(fd);
}

TEST(ReadCharsLogDeathTest, AMirrorWhoseFileChangedFailsItsWalk) {
    // In this style the child process runs the test program anew up to the death statement, so it
    // builds its own file and log and does not depend on the parent's state or threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFile file("abcdef");
    int fd = open(file.path.c_str(), O_RDONLY);
    ReadCharsLog log;
    ASSERT_TRUE(log.startMirror(fd, 0, "input"));
    close(fd);
    for (char c : std::string("abcdef"))
        log.push(static_cast<unsigned char>(c));
    const char* lost = "The characters read from input are lost: the file was changed, or read elsewhere, while it was read";
    // The appended byte leaves the six logged ones intact, yet the walk must fail: a change of the
    // file is enough, whether or not it touches the bytes that were read.
    std::ofstream(file.path, std::ios::binary | std::ios::app) << "g";
    EXPECT_EXIT(log.toVector(), ExitedWithCode(3), lost);
    // Turning the mirror into a plain log needs the bytes of the file too, so it ends with the
    // same message and exit code as a walk.
    EXPECT_EXIT(log.stopMirror(), ExitedWithCode(3), lost);
    // Cut short, it no longer holds the bytes that were read.
    std::ofstream(file.path, std::ios::binary | std::ios::trunc) << "abc";
    EXPECT_EXIT(log.toVector(), ExitedWithCode(3), lost);
}

// ---------------------------------------------------------------- lines

struct LineCase {
    const char* title;
    std::string input;
    bool strict;
    // What successive readLine calls return, without the line ends. After the last of them the
    // stream must be at its end.
    std::vector<std::string> lines;
};

// CR is dropped only where LF follows directly and the stream is not strict. In "a\rb\n" and in
// "a\r" it remains part of the text.
const LineCase LINE_CASES[] = {
    {"CR LF ends a line when not strict", "a\r\nb\n", false, {"a", "b"}},
    {"a lone CR stays in the line", "a\rb\n", false, {"a\rb"}},
    {"CR at the very end stays in the line", "a\r", false, {"a\r"}},
    {"last line without its end", "x\nlast", false, {"x", "last"}},
    {"empty lines", "\n\n", false, {"", ""}},
    {"strict LF lines", "x\ny z\n", true, {"x", "y z"}},
    {"strict lone CR inside a line", "a\rb\n", true, {"a\rb"}},
};

TEST(StreamLines, ReadLineOnEverySource) {
    for (const LineCase& c : LINE_CASES)
        for (Source source : ALL_SOURCES) {
            SCOPED_TRACE(std::string(c.title) + " / " + sourceName(source));
            // A new stream for each pair of case and source, so nothing consumed or pushed back in
            // one round reaches the next.
            Opened s(source, c.input, c.strict);
            for (const std::string& expected : c.lines)
                EXPECT_EQ(s->readLine(), expected);
            EXPECT_TRUE(s->eof());
            // Strict streams are left out here, since a line read at the end makes them quit with
            // "Expected EOLN", as the table of strict failures shows.
            if (!c.strict) {
                // At the end a line read keeps returning an empty line.
                EXPECT_EQ(s->readLine(), "");
                EXPECT_EQ(s->readLine(), "");
                EXPECT_TRUE(s->eof());
            }
        }
}

struct LineFailure {
    const char* title;
    std::string input;
    // How many lines read well before the one that fails. For "x\nlast" it is 1: "x" is returned,
    // and the second read meets the end where LF has to be.
    int linesBefore;
    std::string message;
};

const LineFailure STRICT_LINE_FAILURES[] = {
    {"CR LF in strict mode", "a\r\nb\n", 0, "Expected EOLN"},
    {"last line without LF in strict mode", "x\nlast", 1, "Expected EOLN"},
    {"no line at the end in strict mode", "x\n", 1, "Expected EOLN"},
};

TEST(StreamLines, StrictLineEndsMustBeLf) {
    for (const LineFailure& c : STRICT_LINE_FAILURES)
        for (Source source : ALL_SOURCES) {
            SCOPED_TRACE(std::string(c.title) + " / " + sourceName(source));
            expectQuit(
                [&] {
                    Opened s(source, c.input, true);
                    for (int i = 0; i < c.linesBefore; i++)
                        s->readLine();
                    s->readLine();
                },
                43, c.message);
        }
}

TEST(StreamLines, LineNumbersFollowEveryLf) {
    // Only the sources that count lines take part. The string source reports -1 throughout, as the
    // end of this test checks.
    for (Source source : {FROM_FILE, FROM_STDIN}) {
        SCOPED_TRACE(sourceName(source));
        Opened s(source, "ab\ncd\n");
        EXPECT_EQ(s->reader->getLine(), 1);
        s->readLine();
        EXPECT_EQ(s->reader->getLine(), 2);
        // Pushing back an LF takes the line number back from 2 to 1, and eoln, which consumes that
        // LF again, restores 2. Without the step back, messages after an unread would name a line
        // too far down.
        s->unreadChar('\n');
        EXPECT_EQ(s->reader->getLine(), 1);
        EXPECT_TRUE(s->eoln());
        EXPECT_EQ(s->reader->getLine(), 2);
        EXPECT_EQ(s->nextChar(), 'c');
        EXPECT_EQ(s->reader->getLine(), 2);
    }
    Opened text(FROM_STRING, "a\nb\n");
    text->readLine();
    EXPECT_EQ(text->reader->getLine(), -1);
}

// ---------------------------------------------------------------- line ends

struct EolnCase {
    const char* title;
    std::string input;
    bool strict;
    bool eoln;
    int next;  // the character left next, as curChar gives it
};

// A true result has consumed the line end, one character or two. A false one leaves everything in
// place: in strict "\r\nx" the CR is still next, and after a lone CR the look behind it is undone.
const EolnCase EOLN_CASES[] = {
    {"LF", "\nx", false, true, 'x'},
    {"CR LF", "\r\nx", false, true, 'x'},
    {"lone CR stays", "\rx", false, false, '\r'},
    {"end of input", "", false, true, char(EOF_MARK)},
    {"other character stays", "x", false, false, 'x'},
    {"strict LF", "\nx", true, true, 'x'},
    {"strict CR LF is no line end", "\r\nx", true, false, '\r'},
    {"strict end of input is no line end", "", true, false, char(EOF_MARK)},
    {"strict other character stays", " x", true, false, ' '},
    {"strict lone CR stays", "\rx", true, false, '\r'},
};

TEST(StreamLineEnds, EolnOnEverySource) {
    for (const EolnCase& c : EOLN_CASES)
        for (Source source : ALL_SOURCES) {
            SCOPED_TRACE(std::string(c.title) + " / " + sourceName(source));
            Opened s(source, c.input, c.strict);
            EXPECT_EQ(s->eoln(), c.eoln);
            EXPECT_EQ(s->curChar(), char(c.next));
        }
}

// On standard input a byte 0xFF reads as the end of input, which is a line end where
// the stream is not strict; from a named file it is an ordinary character.
TEST(StreamLineEnds, ByteFFIsALineEndOnStandardInputOnly) {
    // End of input counts as a line end only when the stream is not strict, so the same two bytes
    // give true here and false in the strict stream below.
    EXPECT_TRUE(Opened(FROM_STDIN, "\xFFx")->eoln());
    EXPECT_FALSE(Opened(FROM_STDIN, "\xFFx", true)->eoln());
    Opened file(FROM_FILE, "\xFFx");
    EXPECT_FALSE(file->eoln());
    EXPECT_EQ(file->curChar(), '\xFF');
}

TEST(StreamLineEnds, SeekEolnSkipsSpacesAndTabsOnly) {
    for (Source source : ALL_SOURCES) {
        SCOPED_TRACE(sourceName(source));
        // The first call skips space, tab, space and takes LF; after 'x' the second skips a space
        // and takes CR LF. The third finds 'y' and returns false, but the two spaces before it
        // stay consumed.
        Opened s(source, " \t \nx \r\n  y");
        EXPECT_TRUE(s->seekEoln());
        EXPECT_EQ(s->nextChar(), 'x');
        EXPECT_TRUE(s->seekEoln());
        EXPECT_FALSE(s->seekEoln());
        EXPECT_EQ(s->curChar(), 'y');
    }
}

TEST(StreamLineEnds, SkipBlanksStopsAtOtherControlCharacters) {
    for (Source source : ALL_SOURCES) {
        SCOPED_TRACE(sourceName(source));
        // Vertical tab and form feed are whitespace to the C library's isspace but not to the
        // stream, so skipBlanks halts at each of them and they have to be read as ordinary
        // characters.
        Opened s(source, " \t\r\n\vx\n\fy");
        s->skipBlanks();
        EXPECT_EQ(s->nextChar(), '\v');
        s->skipBlanks();
        EXPECT_EQ(s->nextChar(), 'x');
        s->skipBlanks();
        EXPECT_EQ(s->nextChar(), '\f');
        EXPECT_FALSE(s->seekEof());
        EXPECT_EQ(s->nextChar(), 'y');
        EXPECT_TRUE(s->seekEof());
    }
}

TEST(StreamLineEnds, ReadEolnAndReadEofFail) {
    expectQuit([] { Opened(FROM_FILE, "x")->readEoln(); }, 43, "Expected EOLN");
    // A single space is enough to fail: readEof does not skip blanks first, even on a stream that
    // is not strict. Callers who want that have seekEof.
    expectQuit([] { Opened(FROM_STDIN, " ")->readEof(); }, 43, "Expected EOF");
    expectQuit([] { Opened(FROM_STRING, "\n", true)->readEof(); }, 43, "Expected EOF");
}

TEST(StreamLineEnds, ReadEofOnInfIsCounted) {
    TempFile file("");
    // The test programs run with the run-end guard disarmed; it counts only when armed.
    bool wasAlive = ZelkorFinalizeGuard::alive;
    ZelkorFinalizeGuard::alive = true;
    // The counter is global and other tests may have raised it, so the checks compare with its
    // value at the start and not with zero.
    int before = zelkorFinalizeGuard.readEofCount;
    // An ordinary stream reads the same empty file in the same role and leaves the counter alone;
    // only inf moves it.
    InStream other;
    other.init(file.path, _input);
    other.readEof();
    EXPECT_EQ(zelkorFinalizeGuard.readEofCount, before);
    inf.init(file.path, _input);
    inf.readEof();
    inf.close();
    EXPECT_EQ(zelkorFinalizeGuard.readEofCount, before + 1);
    ZelkorFinalizeGuard::alive = false;
    inf.init(file.path, _input);
    inf.readEof();
    inf.close();
    EXPECT_EQ(zelkorFinalizeGuard.readEofCount, before + 1);
    // Puts the guard back as it was found, since it is shared by the whole program and outlives
    // this test.
    ZelkorFinalizeGuard::alive = wasAlive;
}

// ---------------------------------------------------------------- characters

TEST(StreamCharacters, ReadCharMessages) {
    // A control character is named by its code, LF as #10 and CR as #13, while a printable one is
    // quoted. The end of input is shown as the quoted byte 0xFF, which is the end mark cut down to
    // a char.
    expectQuit([] { Opened(FROM_STRING, "\n")->readSpace(); }, 43, "Unexpected character #10, but ' ' expected");
    expectQuit([] { Opened(FROM_FILE, "\r")->readChar('a'); }, 43, "Unexpected character #13, but 'a' expected");
    expectQuit([] { Opened(FROM_STDIN, "x")->readChar(' '); }, 43, "Unexpected character 'x', but ' ' expected");
    expectQuit([] { Opened(FROM_FILE, "")->readChar('x'); }, 43, "Unexpected character '\xFF', but 'x' expected");
}

TEST(StreamCharacters, ByteFFEndsOnlyStandardInput) {
    for (Source source : ALL_SOURCES) {
        SCOPED_TRACE(sourceName(source));
        // The literal is split because 'b' is a hexadecimal digit: written together, the escape
        // would take it in as "\xFFb".
        Opened s(source, "a\xFF" "b\n");
        if (source == FROM_STDIN) {
            // An end mark that the reads consume; the bytes after it can still be read.
            EXPECT_EQ(s->readLine(), "a");
            EXPECT_FALSE(s->eof());
            EXPECT_EQ(s->readLine(), "b");
            EXPECT_TRUE(s->eof());
        } else {
            EXPECT_EQ(s->readLine(), "a\xFF" "b");
            EXPECT_TRUE(s->eof());
        }
    }
    Opened in(FROM_STDIN, "\xFFz");
    EXPECT_EQ(in->curChar(), char(EOF_MARK));
    EXPECT_TRUE(in->eof());  // consumes the mark
    EXPECT_FALSE(in->eof());
    EXPECT_EQ(in->nextChar(), 'z');

    Opened file(FROM_FILE, "\xFFz");
    // The file and string sources hand out a signed byte, so 0xFF comes as -1. That value differs
    // from the end mark, which is how the stream can go on past it.
    EXPECT_EQ(file->reader->curChar(), -1);
    Opened text(FROM_STRING, "\xFFz");
    EXPECT_EQ(text->reader->nextChar(), -1);
    EXPECT_EQ(text->reader->nextChar(), 'z');
}

TEST(StreamCharacters, HighBytesPerSource) {
    // The same two bytes widen differently: 0x80 and 0xFE are -128 and -2 from a named file, but
    // 128 and 254 from standard input. Code that works on a reader directly has to allow for both.
    Opened file(FROM_FILE, "\x80\xFE");
    EXPECT_EQ(file->reader->nextChar(), -128);
    EXPECT_EQ(file->reader->nextChar(), -2);
    Opened in(FROM_STDIN, "\x80\xFE");
    EXPECT_EQ(in->reader->nextChar(), 128);
    EXPECT_EQ(in->reader->nextChar(), 254);
    EXPECT_EQ(in->reader->nextChar(), EOF_MARK);
}

// ---------------------------------------------------------------- byte-order mark

struct BomCase {
    const char* title;
    std::string input;
    // The first line after skipBom. Where the mark is incomplete, the bytes looked at have to be
    // pushed back in the right order, so "\xEF\xBBx" comes out whole.
    std::string rest;
};

const BomCase BOM_CASES[] = {
    {"whole mark", "\xEF\xBB\xBFx\n", "x"},
    {"two bytes of it", "\xEF\xBBx\n", "\xEF\xBBx"},
    {"one byte of it", "\xEFx\n", "\xEFx"},
    {"only two bytes of it", "\xEF\xBB", "\xEF\xBB"},
    {"no mark", "x\n", "x"},
    {"empty", "", ""},
};

TEST(StreamBom, SkipsOnlyAWholeMark) {
    for (const BomCase& c : BOM_CASES)
        for (Source source : ALL_SOURCES) {
            SCOPED_TRACE(std::string(c.title) + " / " + sourceName(source));
            Opened s(source, c.input);
            s->skipBom();
            EXPECT_EQ(s->readLine(), c.rest);
            EXPECT_TRUE(s->eof());
        }
}

// ---------------------------------------------------------------- opening

TEST(StreamOpen, FileSizeLimitIsInclusive) {
    TempFile file("0123456789");
    InStream s;
    s.maxFileSize = 10;
    // Ten bytes against a limit of ten pass. The same file with a limit of nine quits during init,
    // before anything is read, and with code 43 because the stream is an output.
    s.init(file.path, _output);
    EXPECT_EQ(s.readLine(), "0123456789");
    s.close();
    expectQuit(
        [&] {
            InStream t;
            t.maxFileSize = 9;
            t.init(file.path, _output);
        },
        43, "File size exceeds 9 bytes, size is 10");
    // An oversized test input is the jury's fault and names the file.
    expectQuit(
        [&] {
            InStream t;
            t.maxFileSize = 9;
            t.init(file.path, _input);
        },
        3, "File size exceeds 9 bytes, size is 10 (" + file.path + ")");
}

// maxFileSize is what init by name measures the file against; a source attached with a
// file of the program's own is never measured, and a limit changed after init does not
// reach the file already open.
TEST(StreamOpen, SizeLimitBindsOnlyInitByName) {
    TempFile file("0123456789");
    const std::function<void(InStream&)> OPENINGS[] = {
        [&](InStream& s) {
            s.maxFileSize = 5;
            s.init(std::fopen(file.path.c_str(), "rb"), _output);
        },
        [&](InStream& s) {
            s.init(file.path, _output);
            s.maxFileSize = 5;
        },
        [&](InStream& s) {
            s.init(file.path, _output);
            s.maxFileSize = 5;
            s.reset(std::fopen(file.path.c_str(), "rb"));
        },
    };
    for (size_t i = 0; i < sizeof OPENINGS / sizeof OPENINGS[0]; i++) {
        SCOPED_TRACE(i);
        // A fresh stream for each opening, so a limit set by one of them does not carry over to
        // the next.
        InStream s;
        OPENINGS[i](s);
        EXPECT_EQ(s.readLine(), "0123456789");
        EXPECT_TRUE(s.eof());
    }
}

TEST(StreamOpen, StandardInputIsNeverMeasured) {
    Opened s(FROM_STDIN, "0123456789\n");
    s->maxFileSize = 1;
    EXPECT_EQ(s->readLine(), "0123456789");
}

TEST(StreamOpen, MissingFilePerRole) {
    TempFile place;
    std::string missing = place.dir + "/missing.txt";
    InStream in;
    // For a missing test input init returns normally and leaves the stream closed with no reader.
    // End and line-end checks then hold, and only a call that needs a character or pushes one back
    // quits.
    in.init(missing, _input);
    EXPECT_FALSE(in.isOpen);
    EXPECT_EQ(in.reader, nullptr);
    EXPECT_TRUE(in.eof());
    EXPECT_TRUE(in.seekEof());
    EXPECT_TRUE(in.eoln());
    EXPECT_TRUE(in.seekEoln());
    in.readEoln();
    in.readEof();
    // Character reads see an empty input and touch no source.
    EXPECT_EQ(in.curChar(), char(EOF_MARK));
    EXPECT_EQ(in.readChar(), char(EOF_MARK));
    in.skipChar();
    in.skipBlanks();
    in.skipBom();

    expectQuit([&] { InStream s; s.init(missing, _input); s.readLine(); }, 3, "Expected line (" + missing + ")");
    expectQuit([&] { InStream s; s.init(missing, _input); s.readChar('x'); }, 3,
               "Unexpected character '\xFF', but 'x' expected (" + missing + ")");
    expectQuit([&] { InStream s; s.init(missing, _input); s.unreadChar('x'); }, 3,
               "InStream::unreadChar(char): stream \"" + missing + "\" is not open");
    // Output and answer files, unlike the input, must exist at init. The code tells whose fault it
    // is: 43 for the output, 3 for the answer.
    expectQuit([&] { InStream s; s.init(missing, _output); }, 43, "Output file not found: \"" + missing + "\"");
    expectQuit([&] { InStream s; s.init(missing, _answer); }, 3, "Answer file not found: \"" + missing + "\"");
}

TEST(StreamOpen, DirectoryFailsAtTheFirstRead) {
    TempFile place;
    expectQuit(
        [&] {
            InStream s;
            s.init(place.dir, _answer);
            // On Linux a directory can be opened for reading and the error comes from the read
            // itself, so init passes and the first line read is what quits.
            s.readLine();
        },
        3, "BufferedFileInputStreamReader: unable to read (" + place.dir + ")");
}

TEST(StreamOpen, StrictStreamWithoutSourceIsAnEmptyInput) {
    InStream s;
    // No init is called at all. The end checks hold as for an empty input, while eoln and seekEoln
    // are false because strict mode does not accept the end as a line end.
    s.strict = true;
    EXPECT_TRUE(s.eof());
    EXPECT_TRUE(s.seekEof());
    EXPECT_FALSE(s.eoln());
    EXPECT_FALSE(s.seekEoln());
}

// Counts the entries of the process's descriptor directory. The count includes ".", ".." and the
// descriptor that reads the directory, so it is good for comparing two calls and not as an
// absolute number.
int openDescriptors() {
    int count = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d) != nullptr)
            count++;
        closedir(d);
    }
    return count;
}

TEST(StreamOpen, InitOnAnOpenStreamReleasesTheEarlierSource) {
    TempFile first("first\n");
    TempFile second("second\n", "other.txt");
    InStream s;
    s.init(first.path, _answer);
    // Taken with one source open. Each init below opens a new one, so the count can be the same
    // after 50 rounds only if the earlier source is released each time.
    int before = openDescriptors();
    for (int i = 0; i < 50; i++) {
        // Even rounds open the second file and odd ones the first. The last round is 49, so the
        // stream ends on the first file, and that is the one the reset below starts again.
        s.init(i % 2 ? first.path : second.path, _answer);
        EXPECT_EQ(s.readLine(), i % 2 ? "first" : "second");
    }
    EXPECT_EQ(openDescriptors(), before);
    // Reset of a named file starts it again.
    s.reset();
    EXPECT_EQ(s.readLine(), "first");
    EXPECT_EQ(openDescriptors(), before);

    // Attaching standard input again keeps the handle open.
    StdinFrom in("abc\n");
    InStream t;
    t.init(stdin, _output);
    t.init(stdin, _output);
    EXPECT_EQ(t.readLine(), "abc");
    detach(t);
}

TEST(StreamOpen, StandardHandleCannotBeReset) {
    expectQuit([] { Opened(FROM_STDIN, "x")->reset(); }, 3, "Can't reset standard handle");
}

TEST(StreamOpen, NamesOfStandardHandles) {
    InStream s;
    s.init(stdout, _output);
    EXPECT_EQ(s.name, "stdout");
    EXPECT_TRUE(s.onStandardHandle);
    detach(s);
    s.init(stderr, _output);
    EXPECT_EQ(s.name, "stderr");
    detach(s);
    StdinFrom in("");
    s.init(stdin, _input);
    EXPECT_EQ(s.name, "stdin");
    EXPECT_EQ(s.mode, _input);
    detach(s);
}

TEST(StreamOpen, BaseStreamConstructor) {
    TempFile file("x");
    InStream base;
    base.init(file.path, _answer);
    base.strict = true;
    base.maxTokenLength = 5;
    // The second argument is the text to read, not a name. Name, role and strictness come from the
    // base, but the token limit does not: it is 33554432 (32 * 1024 * 1024) and not the 5 set
    // above.
    InStream s(base, "a b");
    EXPECT_EQ(s.name, "based on " + file.path);
    EXPECT_EQ(s.mode, _answer);
    EXPECT_TRUE(s.strict);
    EXPECT_TRUE(s.isOpen);
    EXPECT_FALSE(s.onStandardHandle);
    EXPECT_EQ(s.maxTokenLength, 33554432u);
    EXPECT_EQ(s.elementIndex, 2147483647);
    EXPECT_EQ(s.reader->getLine(), -1);
    EXPECT_EQ(s.reader->getName(), "a b");
    // No line in the message, the base-based name in the context block.
    expectQuit([&] { s.readEoln(); }, 3, "Expected EOLN (based on " + file.path + ")");
}

// ---------------------------------------------------------------- unreads

TEST(StreamUnread, BufferedSourceTakesAMillionUnreadsAfterARefill) {
    TempFile file("xyz");
    FILE* f = fopen(file.path.c_str(), "rb");
    BufferedFileInputStreamReader r(f, file.path);
    // This look makes the reader load its first block. The room for a million unreads lies in
    // front of the data loaded.
    EXPECT_EQ(r.curChar(), 'x');
    for (int i = 0; i < 1000000; i++)
        r.unreadChar(i % 2 ? 'a' : '\n');
    // Even rounds push back LF, so 500000 of them take the line number from 1 down to -499999. It
    // is allowed to go below 1.
    EXPECT_EQ(r.getLine(), 1 - 500000);
    EXPECT_EQ(r.nextChar(), 'a');
    // The read freed one place and this unread takes it again, so the reader is exactly full. The
    // next one must quit, in a child process, which leaves this reader fit to be closed.
    r.unreadChar('a');
    EXPECT_EXIT(r.unreadChar('a'), ExitedWithCode(3), "BufferedFileInputStreamReader::unreadChar\\(int\\): bufferPos < 0");
    r.close();
}

TEST(StreamUnread, EndMarkPushedBackReadsAsEnd) {
    TempFile file("ab");
    FILE* f = fopen(file.path.c_str(), "rb");
    BufferedFileInputStreamReader r(f, file.path);
    EXPECT_EQ(r.nextChar(), 'a');
    r.unreadChar(EOF_MARK);
    EXPECT_TRUE(r.eof());
    // The end mark is not used up by reading it: curChar still gives the end afterwards, and the
    // 'b' of the file stays out of reach.
    EXPECT_EQ(r.nextChar(), EOF_MARK);
    EXPECT_EQ(r.curChar(), EOF_MARK);
    r.close();
    EXPECT_EXIT(r.curChar(), ExitedWithCode(3), "BufferedFileInputStreamReader: file == NULL \\(" + file.path + "\\)");
}

TEST(StreamUnread, BufferedSourceAcrossBlocks) {
    // A refill happens every million bytes; reads and unreads work across it.
    std::string content(2500000, 'a');
    // LF stands at 0, 1000, 2000 and so on, 2500 times in all, which gives the final line number
    // 2501.
    for (size_t i = 0; i < content.size(); i += 1000)
        content[i] = '\n';
    TempFile file(content);
    InStream s;
    s.init(file.path, _output);
    size_t count = 0;
    while (!s.eof()) {
        char c = s.nextChar();
        EXPECT_EQ(c, content[count]);
        // Holds for 0, 1000000 and 2000000, the first character of each block. All three are LF,
        // so the unread also moves the line number back over the block edge and the next read
        // forward again.
        if (count % 1000000 == 0) {
            s.unreadChar(c);
            EXPECT_EQ(s.nextChar(), c);
        }
        count++;
    }
    EXPECT_EQ(count, content.size());
    EXPECT_EQ(s.reader->getLine(), 2501);
    s.skipChar();  // nothing left to skip
    EXPECT_TRUE(s.eof());
}

TEST(StreamUnread, StringSourceStopsAtItsStart) {
    Opened s(FROM_STRING, "ab");
    EXPECT_EQ(s->nextChar(), 'a');
    // The pushed character replaces the one in the text, even where it differs: 'z' is read back
    // where 'a' stood.
    s->unreadChar('z');
    EXPECT_EQ(s->nextChar(), 'z');
    // Past the end the position still moves, and unreads come back to the text.
    s->nextChar();
    // The position is now 3, one past the end of "ab". Unreading 'q' brings it to 2, which is
    // still no place in the text, so that character is dropped and the end is read again. Two more
    // unreads then reach 'b' at 1.
    s->nextChar();
    s->unreadChar('q');
    EXPECT_EQ(s->nextChar(), char(EOF_MARK));
    s->unreadChar('q');
    s->unreadChar('b');
    EXPECT_EQ(s->nextChar(), 'b');
    expectQuit([] { Opened(FROM_STRING, "ab")->unreadChar('x'); }, 3,
               "StringInputStreamReader::unreadChar(int): pos == 0.");
}

TEST(StreamUnread, UnbufferedSourceReturnsPushbackAfterTheEnd) {
    Opened s(FROM_STDIN, "a");
    EXPECT_EQ(s->nextChar(), 'a');
    EXPECT_TRUE(s->eof());
    // Pushed-back characters come out last in, first out, so 'x' precedes 'y'. They count as input
    // although the file has ended, and eof turns true again only once both are read.
    s->unreadChar('y');
    s->unreadChar('x');
    EXPECT_FALSE(s->eof());
    EXPECT_EQ(s->nextChar(), 'x');
    EXPECT_EQ(s->nextChar(), 'y');
    EXPECT_EQ(s->nextChar(), char(EOF_MARK));
    EXPECT_TRUE(s->eof());
}

TEST(StreamUnread, UnbufferedSourceTakesNoByteAhead) {
    StdinFrom in("abc");
    InStream s;
    s.init(stdin, _output);
    EXPECT_EQ(s.curChar(), 'a');
    // One look costs one byte of the file. The checks that follow work on that held character:
    // eoln sees it is no line end, skipChar drops it, and the next byte is fetched only by the
    // next curChar.
    EXPECT_EQ(ftell(stdin), 1);
    EXPECT_FALSE(s.eoln());
    EXPECT_EQ(ftell(stdin), 1);
    s.skipChar();
    EXPECT_EQ(ftell(stdin), 1);
    EXPECT_EQ(s.curChar(), 'b');
    EXPECT_EQ(ftell(stdin), 2);
    detach(s);
}

// ---------------------------------------------------------------- validator log

// inf on standard input in validator mode, restored afterwards; its log may mirror the
// file, as the registration lets it.
class ValidatorInput {
public:
    // The order matters: the member "in" replaces standard input before the body runs, and both
    // the mode and the leave to mirror must be set before init, when the log is set up.
    explicit ValidatorInput(const std::string& content) : in(content) {
        zelkorMode = _validator;
        FileInputStreamReader::allowMirrors();
        inf.init(stdin, _input);
        inf.strict = true;
    }
    // inf is detached here in the body, before the member "in" is destroyed and its file goes. The
    // strict flag and the mode are global, so they are put back for the tests that follow.
    ~ValidatorInput() {
        detach(inf);
        inf.strict = false;
        zelkorMode = _none;
    }
    StdinFrom in;
};

TEST(StreamReadChars, LogHoldsWhatWasConsumedWithMarkers) {
    ValidatorInput v("1 2\n");
    // A test case is logged as 256 plus its number, so case 1 is 257 and case 2 is 258, above
    // every byte value.
    inf.setTestCase(1);
    EXPECT_EQ(inf.readChar(), '1');
    inf.readSpace();
    EXPECT_EQ(inf.curChar(), '2');  // looked at, not consumed: not logged yet
    EXPECT_EQ(inf.getReadChars(), (std::vector<int>{257, 49, 32}));
    inf.readChar('2');
    inf.readEoln();
    EXPECT_EQ(inf.getReadChars(), (std::vector<int>{257, 49, 32, 50, 10}));
    inf.readEof();
    // Meeting the end of the file logs it once.
    EXPECT_EQ(inf.getReadChars(), (std::vector<int>{257, 49, 32, 50, 10, -1}));
    // A further read at the end adds no second -1; the next entry is the marker of test case 2.
    inf.nextChar();
    inf.setTestCase(2);
    EXPECT_EQ(inf.getReadChars(), (std::vector<int>{257, 49, 32, 50, 10, -1, 258}));
    ASSERT_NE(inf.readCharsLog(), nullptr);
    EXPECT_EQ(inf.readCharsLog()->toVector(), inf.getReadChars());
}

TEST(StreamReadChars, UnreadKeepsTheLogExact) {
    ValidatorInput v("ab\n");
    // Looking for the mark reads characters and pushes them back. Each push back must take its
    // entry out of the log again, or the log would hold characters nobody consumed.
    inf.skipBom();  // no mark: both looks pushed back
    EXPECT_TRUE(inf.getReadChars().empty());
    EXPECT_EQ(inf.nextChar(), 'a');
    inf.unreadChar('a');
    EXPECT_TRUE(inf.getReadChars().empty());
    // Pushed back while the log was empty: read again, it is not logged, and the
    // characters of the file still are, in order.
    inf.unreadChar('z');
    EXPECT_EQ(inf.nextChar(), 'z');
    EXPECT_TRUE(inf.getReadChars().empty());
    EXPECT_EQ(inf.readLine(), "ab");
    EXPECT_EQ(inf.getReadChars(), (std::vector<int>{'a', 'b', '\n'}));
}

TEST(StreamReadChars, OnlyInfInValidatorModeKeepsALog) {
    Opened s(FROM_STDIN, "abc");
    s->readLine();
    EXPECT_EQ(s->readCharsLog(), nullptr);
    Opened file(FROM_FILE, "abc");
    EXPECT_EQ(file->readCharsLog(), nullptr);

    expectQuit([] { Opened(FROM_STDIN, "x")->getReadChars(); }, 3,
               "InStream::getReadChars can be used only for inf in validator-mode.");
    expectQuit([] { Opened(FROM_STDIN, "x")->setTestCase(1); }, 3,
               "InStream::setTestCase can be used only for inf in validator-mode. Actually, prefer setTestCase "
               "function instead of InStream member");
    expectQuit(
        [] {
            ValidatorInput v("x");
            // 1073741824 is 2^30, the first number past the accepted range, as 0 below is the last
            // one before it.
            inf.setTestCase(1073741824);
        },
        3, "testCase expected fit in [1,1073741823], but 1073741824 doesn't");
    expectQuit(
        [] {
            ValidatorInput v("x");
            inf.setTestCase(0);
        },
        3, "testCase expected fit in [1,1073741823], but 0 doesn't");
}

TEST(StreamReadChars, LogStartsLateOnlyBeforeAnyRead) {
    StdinFrom in("ab");
    // inf is opened before validator mode is set, so it has no log yet. As nothing has been read,
    // setTestCase can still start one and nothing is missing from it: 259 is 256 + 3.
    inf.init(stdin, _input);
    zelkorMode = _validator;
    EXPECT_EQ(inf.readCharsLog(), nullptr);
    inf.setTestCase(3);
    EXPECT_EQ(inf.nextChar(), 'a');
    EXPECT_EQ(inf.getReadChars(), (std::vector<int>{259, 'a'}));
    detach(inf);
    zelkorMode = _none;

    expectQuit(
        [] {
            StdinFrom late("ab");
            inf.init(stdin, _input);
            // This one read makes the difference: the log could no longer be complete, so asking
            // for it quits.
            inf.nextChar();
            zelkorMode = _validator;
            inf.getReadChars();
        },
        3, "FileInputStreamReader::getReadChars: the read-character log is kept only for inf opened in validator mode");
}

TEST(StreamReadChars, OtherSourcesHaveNoLog) {
    TempFile file("x");
    FILE* f = fopen(file.path.c_str(), "rb");
    BufferedFileInputStreamReader buffered(f, file.path);
    StringInputStreamReader text("x");
    struct Case {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { buffered.setTestCase(1); }, "setTestCase not implemented in BufferedFileInputStreamReader"},
        {[&] { buffered.getReadChars(); }, "getReadChars not implemented in BufferedFileInputStreamReader"},
        {[&] { text.setTestCase(1); }, "setTestCase not implemented in StringInputStreamReader"},
        {[&] { text.getReadChars(); }, "getReadChars not implemented in StringInputStreamReader"},
    };
    for (const Case& c : cases)
        expectQuit(c.call, 3, c.message);
    buffered.close();
}

TEST(StreamReadChars, DirectUnbufferedSourceLogsEndOfFile) {
    TempFile file("1 2\n");
    FILE* f = fopen(file.path.c_str(), "rb");
    FileInputStreamReader r(f, file.path);
    // Used directly, without inf or validator mode, the reader starts its log at this call. It has
    // to come before the first read.
    r.setTestCase(1);
    while (r.nextChar() != EOF_MARK) {
    }
    EXPECT_EQ(r.getReadChars(), (std::vector<int>{257, 49, 32, 50, 10, -1}));
    EXPECT_EQ(r.nextChar(), EOF_MARK);
    EXPECT_EQ(r.getReadChars().size(), 6u);
    EXPECT_EQ(r.getLine(), 2);
    r.close();
    // A closed reader of this kind reports the end of input, whereas the buffered one quits when
    // it is read after close.
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(r.curChar(), EOF_MARK);
}

}  // namespace
