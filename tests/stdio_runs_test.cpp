// On a standard handle the reads take runs of bytes straight from standard I/O's own
// buffer, and common numbers are parsed in the same pass. The reference is a stream
// over the same file through the unbuffered source reached through the interface,
// one character at a time, the way the reads are defined: both must agree on every
// result, line number, what is left unread, and the read-character log.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "stream_helpers.h"
#include "support/support.h"
#include "zelkor/zelkor.h"
#include "zelkor/source_runs.h"

namespace {

using namespace stream_helpers;

// The runs end where standard I/O's buffer ends (4 KiB for a file): long tokens and
// lines cross those ends, and blanks come in runs with line ends among them.
std::string randomBody(std::mt19937& random, size_t size) {
    const char alphabet[] = {'a', '7', '-', '.', ' ', ' ', '\n', '\r', '\t', '\xFF', '\0', '0'};
    std::string content;
    while (content.size() < size) {
        char c = alphabet[random() % sizeof alphabet];
        if (c == '\xFF') {
            // It ends a token on a standard handle, as the end would; kept off blanks,
            // so that a token read that skips blanks finds a token after them.
            content += "q\xFFq";
            continue;
        }
        size_t run = !isBlanks(c) && random() % 6 == 0 ? random() % 6000 : 1 + random() % 3;
        content.append(run, c);
    }
    return content;
}

#define AGREE(cond, what)                                                   \
    do {                                                                    \
        if (!(cond)) {                                                      \
            std::fprintf(stderr, "step %d: %s differs\n", step, what);      \
            std::exit(1);                                                   \
        }                                                                   \
    } while (false)

// The reference: the same file through the interface, with its own log.
void openReference(InStream& slow, const std::string& path, bool strict) {
    slow.name = path;
    slow.mode = _input;
    slow.isOpen = true;
    slow.strict = strict;
    slow.reader = new FileInputStreamReader(std::fopen(path.c_str(), "rb"), path);
}

// inf on standard input in validator mode keeps its log as a validator's does: the
// registration also lets the log mirror a regular file.
void openInf(const std::string& path, bool strict) {
    zelkorMode = _validator;
    FileInputStreamReader::allowMirrors();
    if (std::freopen(path.c_str(), "rb", stdin) == NULL)
        std::exit(2);
    inf.init(stdin, _input);
    inf.strict = strict;
}

// The same from a pipe, which a child fills with the file: the log holds a copy.
void openInfPiped(const std::string& path, bool strict) {
    int fds[2];
    if (pipe(fds) != 0)
        std::exit(2);
    if (fork() == 0) {
        close(fds[0]);
        FILE* from = std::fopen(path.c_str(), "rb");
        char block[4096];
        size_t n;
        while (from != NULL && (n = std::fread(block, 1, sizeof block, from)) > 0)
            if (write(fds[1], block, n) != ssize_t(n))
                _exit(1);
        _exit(0);
    }
    close(fds[1]);
    if (dup2(fds[0], 0) != 0)
        std::exit(2);
    close(fds[0]);
    std::clearerr(stdin);
    zelkorMode = _validator;
    inf.init(stdin, _input);
    inf.strict = strict;
}

void compareStates(InStream& slow, int step) {
    AGREE(inf.lastReadLine == slow.lastReadLine, "lastReadLine");
    AGREE(inf.reader->getLine() == slow.reader->getLine(), "line");
}

// inf reads a regular file, so its log mirrors the file where standard I/O's buffer is
// seen (elsewhere nothing could tell a foreign read, and the log is a copy); the
// reference keeps a copy.
void compareLogs(InStream& slow, int step, bool piped = false) {
    AGREE(inf.readCharsLog() != NULL && inf.readCharsLog()->mirrored() == (zt::kStdioBufferShown && !piped),
          "mirroring");
    AGREE(!static_cast<FileInputStreamReader*>(slow.reader)->log()->mirrored(), "reference copy");
    AGREE(inf.getReadChars() == slow.reader->getReadChars(), "read-character log");
}

// Random reads of a non-strict stream over random text, until the body is behind.
// A tail of short lines keeps every read from reaching the end of input.
void nonStrictWalk(unsigned seed) {
    std::mt19937 random(seed);
    std::string body = randomBody(random, 60000);
    std::string tail;
    for (int i = 0; i < 8000; i++)
        tail += "z\n";
    TempFile file(body + tail);
    openInf(file.path, false);
    InStream slow;
    openReference(slow, file.path, false);
    int step = 0;
    while (std::ftell(stdin) < long(body.size())) {
        step++;
        unsigned kind = random() % 12;
        if (kind <= 3) {
            // 0xFF reads as the end here: a token read must not start at one. Looking at
            // the reference only leaves the stream under test to take its runs.
            if (kind == 0) {
                bool end = slow.seekEof();
                AGREE(inf.seekEof() == end, "seekEof");
                if (end)
                    continue;
            } else {
                if (slow.reader->curChar() == EOF_MARK)
                    continue;
            }
            std::string a = inf.readToken(), b;
            slow.readTokenTo(b);
            AGREE(a == b, "token");
        } else if (kind <= 5) {
            AGREE(inf.readLine() == slow.readLine(), "line");
        } else if (kind == 6) {
            AGREE(inf.nextChar() == slow.nextChar(), "nextChar");
        } else if (kind == 7) {
            // Looking leaves a character pushed back, which the next read takes first.
            AGREE(inf.curChar() == slow.curChar(), "curChar");
        } else if (kind == 8) {
            AGREE(inf.eoln() == slow.eoln(), "eoln");
        } else if (kind == 9) {
            AGREE(inf.seekEoln() == slow.seekEoln(), "seekEoln");
        } else if (kind == 10) {
            int t = 1 + int(random() % 1000);
            inf.setTestCase(t);
            slow.reader->setTestCase(t);
        } else {
            // An expected character that is there: the short path; otherwise the message.
            char c = slow.reader->curChar() == 'a' ? 'a' : ' ';
            if (slow.curChar() == c) {
                AGREE(inf.readChar(c) == slow.readChar(c), "readChar");
            }
        }
        compareStates(slow, step);
    }
    compareLogs(slow, step);
    std::exit(0);
}

// Reads of well-formed numbers and words in the order they were written, every number
// with its own kind of read: on a strict stream lines with single spaces, read as a
// validator reads them; otherwise runs of any blanks between the items.
enum Item { INT, LONG, REAL, STRICT_REAL, WORD };

std::string blanks(std::mt19937_64& random) {
    static const char kinds[] = {' ', '\t', '\r', '\n'};
    std::string s;
    for (int n = 1 + int(random() % 4); n > 0; n--)
        s += kinds[random() % 4];
    return s;
}

void numberWalk(unsigned seed, bool strict, bool piped = false) {
    std::mt19937_64 random(seed);
    std::string text;
    std::vector<std::vector<std::pair<Item, std::string>>> lines;
    while (text.size() < 80000) {
        std::vector<std::pair<Item, std::string>> line;
        int count = 1 + int(random() % 40);
        for (int k = 0; k < count; k++) {
            Item item = Item(random() % 5);
            std::string w = random() % 2 ? "-" : "";
            if (item == INT) {
                w += std::to_string(random() % 2147483648ULL);
                if (w == "-0")
                    w = "0";
            } else if (item == LONG) {
                int digits = 1 + int(random() % 18);
                w += char('1' + random() % 9);
                for (int d = 1; d < digits; d++)
                    w += char('0' + random() % 10);
            } else if (item == REAL || item == STRICT_REAL) {
                // Up to 20 digits in all, up to 9 after the point: some too many for the
                // quick conversion, which must then hand over to the full one.
                unsigned long long whole = random() % 100000000000ULL;
                if (whole == 0)
                    w = "";  // no minus on a zero, which a strict read rejects
                w += std::to_string(whole) + ".";
                int after = 1 + int(random() % 9);
                for (int d = 0; d < after; d++)
                    w += char('0' + random() % 10);
            } else {
                w = std::string(random() % 8 == 0 ? 5000 : 1 + random() % 12, char('a' + random() % 26));
            }
            line.push_back({item, w});
            text += w + (!strict ? blanks(random) : k + 1 < count ? " " : "\n");
        }
        lines.push_back(line);
    }
    TempFile file(text);
    if (piped)
        openInfPiped(file.path, strict);
    else
        openInf(file.path, strict);
    InStream slow;
    openReference(slow, file.path, strict);
    int step = 0;
    for (const auto& line : lines) {
        for (size_t k = 0; k < line.size(); k++) {
            step++;
            if (random() % 9 == 0)
                AGREE(inf.curChar() == slow.curChar(), "curChar");
            const std::string& w = line[k].second;
            switch (line[k].first) {
            case INT:
                AGREE(inf.readInt(-2147483647, 2147483647, "i") == slow.readInt(-2147483647, 2147483647, "i"),
                      "readInt");
                break;
            case LONG:
                AGREE(inf.readLong() == slow.readLong(), "readLong");
                break;
            case REAL: {
                double a = inf.readReal(), b = slow.readReal();
                AGREE(std::memcmp(&a, &b, sizeof a) == 0, "readReal");
                break;
            }
            case STRICT_REAL: {
                double a = inf.readStrictReal(-1e12, 1e12, 1, 9, "r");
                double b = slow.readStrictReal(-1e12, 1e12, 1, 9, "r");
                AGREE(std::memcmp(&a, &b, sizeof a) == 0, "readStrictReal");
                break;
            }
            case WORD:
                AGREE(inf.readWord() == slow.readWord() && inf.readBuffer == w, "readWord");
                break;
            }
            AGREE(inf.readBuffer == slow.readBuffer, "readBuffer");
            compareStates(slow, step);
            if (!strict)
                continue;
            if (k + 1 < line.size()) {
                inf.readSpace();
                slow.readSpace();
            } else {
                inf.readEoln();
                slow.readEoln();
            }
            compareStates(slow, step);
        }
        if (random() % 50 == 0) {
            int t = 1 + int(random() % 1000);
            inf.setTestCase(t);
            slow.reader->setTestCase(t);
        }
    }
    if (!strict) {
        AGREE(inf.seekEof() && slow.seekEof(), "seekEof");
    }
    inf.readEof();
    slow.readEof();
    compareLogs(slow, step, piped);
    std::exit(0);
}

// The integer arrays take the elements that lie whole in a run in one pass and leave
// the rest to the element reads: lines of arrays whose elements cross the ends of the
// buffer, take other paths (long words, bounds) and sit between all kinds of blanks
// must read as the element reads read them, with the same state after each array.
void arrayWalk(unsigned seed, bool strict) {
    std::mt19937_64 random(seed);
    struct Line {
        int kind;  // 0: readInts in [lo, hi], 1: readInts, 2: readLongs in [lo, hi]
        long long lo, hi;
        int count;
    };
    std::vector<Line> lines;
    std::string text;
    while (text.size() < 150000) {
        Line line = {int(random() % 3), 0, 0, 1 + int(random() % 2500)};
        line.lo = -1000 - (long long)(random() % 1000000000);
        line.hi = 1000 + (long long)(random() % 1000000000);
        if (line.kind == 2 && random() % 2) {
            line.lo = -999999999999999999LL;
            line.hi = 999999999999999999LL;
        }
        for (int k = 0; k < line.count; k++) {
            long long v = line.lo + (long long)(random() % (unsigned long long)(line.hi - line.lo + 1));
            unsigned pick = unsigned(random() % 20);
            if (pick == 0)
                v = line.lo;
            else if (pick == 1)
                v = line.hi;
            else if (pick == 2)
                v = 0;
            else if (pick == 3 && line.kind == 2)
                v = line.hi > 1000000000000000000LL / 2 ? 999999999999999999LL : line.hi;  // the longest quick word
            std::string w = std::to_string(v);
            if (line.kind == 1)
                w = std::to_string(int(v));
            text += w;
            if (strict)
                text += k + 1 < line.count ? " " : "\n";
            else
                text += std::string(1 + random() % 3, " \n\t\r"[random() % 4]);
        }
        lines.push_back(line);
    }
    // A last line that no pass can hold whole: its last word has no blank after it.
    text += "7";
    TempFile file(text);
    openInf(file.path, strict);
    InStream slow;
    openReference(slow, file.path, strict);
    int step = 0;
    for (const Line& line : lines) {
        step++;
        if (line.kind == 0) {
            AGREE(inf.readInts(line.count, int(line.lo), int(line.hi), "a") ==
                      slow.readInts(line.count, int(line.lo), int(line.hi), "a"),
                  "readInts");
        } else if (line.kind == 1) {
            AGREE(inf.readInts(line.count, 0) == slow.readInts(line.count, 0), "unbounded readInts");
        } else {
            AGREE(inf.readLongs(line.count, line.lo, line.hi, "b", 5) == slow.readLongs(line.count, line.lo, line.hi, "b", 5),
                  "readLongs");
        }
        AGREE(inf.readBuffer == slow.readBuffer, "readBuffer");
        AGREE(inf.elementIndex == 2147483647, "elementIndex");
        compareStates(slow, step);
        if (strict) {
            inf.readEoln();
            slow.readEoln();
        }
    }
    AGREE(inf.readInts(1, 7, 7) == slow.readInts(1, 7, 7), "last readInts");
    inf.readEof();
    slow.readEof();
    compareLogs(slow, step);
    std::exit(0);
}

TEST(StdioRuns, IntegerArraysAgreeWithTheElementReads) {
    for (bool strict : {true, false})
        EXPECT_EXIT(arrayWalk(7, strict), ::testing::ExitedWithCode(0), "") << (strict ? "strict" : "not strict");
}

// The word-at-a-time scans and copies behind the runs against the plain byte loops, at
// every length and alignment, with the bytes next to the sought ones (a borrow from a
// zero byte must not flag the wrong byte).
TEST(StdioRuns, WordAtATimeScansAgreeWithTheByteLoops) {
    std::mt19937 random(5);
    const unsigned char alphabet[] = {'a', '\n', '\r', 0xFF, 0xFE, 0x0B, 0x0E, 0x00, 0x80, 0x09, 0x8A, 0x8D};
    for (int round = 0; round < 4000; round++) {
        unsigned char bytes[48];
        for (unsigned char& b : bytes)
            b = random() % 3 == 0 ? alphabet[random() % sizeof alphabet] : 'a' + random() % 26;
        size_t from = random() % 8, n = random() % 40;
        for (bool ffIsEnd : {false, true}) {
            size_t k = 0;
            while (k < n && bytes[from + k] != '\n' && bytes[from + k] != '\r' && !(ffIsEnd && bytes[from + k] == 0xFF))
                k++;
            ASSERT_EQ(lineRunLength(bytes + from, n, ffIsEnd), k) << "round " << round;
        }
        char copy[48];
        std::memset(copy, '#', sizeof copy);
        copyShort(copy, bytes + from, n);
        ASSERT_EQ(std::memcmp(copy, bytes + from, n), 0) << "round " << round;
        ASSERT_EQ(copy[n], '#');
    }
}

TEST(StdioRuns, NonStrictReadsAgreeWithTheCharacterReads) {
    for (unsigned seed : {1u, 2u, 3u})
        EXPECT_EXIT(nonStrictWalk(seed), ::testing::ExitedWithCode(0), "") << "seed " << seed;
}

TEST(StdioRuns, NumberReadsAgreeWithTheCharacterReads) {
    for (bool strict : {true, false})
        for (unsigned seed : {1u, 2u})
            EXPECT_EXIT(numberWalk(seed, strict), ::testing::ExitedWithCode(0), "")
                << (strict ? "strict" : "not strict") << ", seed " << seed;
    // From a pipe the log is a copy of what the reads took.
    for (bool strict : {true, false})
        EXPECT_EXIT(numberWalk(3, strict, true), ::testing::ExitedWithCode(0), "")
            << (strict ? "strict" : "not strict") << ", piped";
}

// Words the quick paths must leave to the full conversions, which decide them: each
// read must end exactly as the conversion of the word does.
TEST(StdioRuns, UncommonNumbersGetTheFullConversionsMessages) {
    struct Case {
        const char* text;
        bool strictReal;
        const char* message;
    };
    const Case cases[] = {
        {"-0 ", false, "Expected integer, but \"-0\" found"},
        {"007 ", false, "Expected integer, but \"007\" found"},
        {"9223372036854775808 ", false, "Expected integer, but \"9223372036854775808\" found"},
        {"-0.000000 ", true, "Redundant minus in \"-0.000000\" found"},
        {"01.500000 ", true, "Expected strict double, but \"01.500000\" found"},
        {"1.50 ", true,
         "Expected strict double with number of digits after point in range [6,6], but \"1.50\" found"},
        {"1.5e3 ", true, "Expected strict double, but \"1.5e3\" found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        expectQuit(
            [&c]() {
                StdinFrom in(c.text);
                ouf.init(stdin, _output);
                if (c.strictReal)
                    ouf.readStrictReal(-10, 10, 6, 6);
                else
                    ouf.readLong();
            },
            43, c.message);
    }
}

// The quick conversion of plain decimals must give the very double that the full one
// gives, down to the sign of a zero, for every length of mantissa and fraction,
// including those past the exact range, which go to the full conversion.
TEST(StdioRuns, QuickRealsAreTheFullConversionsValues) {
    std::mt19937_64 random(77);
    std::vector<std::string> words = {"0",      "-0",       "0.0",      "-0.000000", "9007199254740992",
                                      "9007199254740993", "900719925474099.3", "0.0000000000000000000001",
                                      "1.00000000000000000000001", "007.5", "123456789.123456789"};
    for (int i = 0; i < 20000; i++) {
        std::string w = random() % 2 ? "-" : "";
        int before = 1 + int(random() % 20), after = int(random() % 24);
        for (int d = 0; d < before; d++)
            w += char('0' + random() % 10);
        if (after > 0) {
            w += '.';
            for (int d = 0; d < after; d++)
                w += char('0' + random() % 10);
        }
        words.push_back(w);
    }
    std::string text;
    for (const std::string& w : words)
        text += w + "\n";
    for (Source source : ALL_SOURCES) {
        SCOPED_TRACE(sourceName(source));
        Opened s(source, text);
        for (const std::string& w : words) {
            double quick = s->readReal(), full = stringToDouble(*s, w);
            ASSERT_EQ(std::memcmp(&quick, &full, sizeof quick), 0) << w;
        }
    }
}

}  // namespace
