// Word, token, line and number reads of InStream.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "stream_helpers.h"
#include "support/support.h"
#include "zelkor/zelkor.h"

namespace {

using namespace stream_helpers;

// inf as a validator reads it: strict, on standard input, in validator mode, its log
// mirroring the file as the registration lets it.
class StrictInf {
public:
    // The member `in` is initialised before this body runs, so the content is already on standard
    // input when inf.init attaches to it. The object works on the globals inf and zelkorMode, so
    // two of them must not overlap: the first one destroyed would detach the stream the other
    // still reads.
    explicit StrictInf(const std::string& content) : in(content) {
        zelkorMode = _validator;
        FileInputStreamReader::allowMirrors();
        inf.init(stdin, _input);
        inf.strict = true;
    }
    // The body runs before the member `in` is destroyed, so inf lets go of standard input while
    // the replacement is still in place. Strictness and mode are put back because they are global,
    // and a later test in the same process would otherwise inherit validator behaviour.
    ~StrictInf() {
        detach(inf);
        inf.strict = false;
        zelkorMode = _none;
    }
    StdinFrom in;
};

// ---------------------------------------------------------------- tokens

struct TokenCase {
    const char* title;
    // A std::string rather than a character pointer, because some inputs contain a NUL and are
    // built with an explicit length; a plain literal would stop at that byte.
    std::string input;
    bool strict;
    std::vector<std::string> tokens;
    // Compared after narrowing to char, which is why the table stores the end mark as
    // char(EOF_MARK): curChar is expected to show the mark in that narrowed form at the end of the
    // input.
    int next;  // what curChar shows after the last token
};

// The explicit lengths count the bytes, NULs included: the long input has 35 bytes of first token,
// a space, 8 digits, a tab, 9 digits, a line feed and 16 more characters, 71 in all. Its literal
// is split after \x7f because the digits that follow would otherwise be taken into the hex escape.
// Change a string and its length together.
const TokenCase TOKEN_CASES[] = {
    {"blanks before, LF after", "  abc\n", false, {"abc"}, '\n'},
    {"all four blanks separate", "a\tb\rc\r\nd e", false, {"a", "b", "c", "d", "e"}, char(EOF_MARK)},
    {"NUL, vertical tab and high bytes are token characters", std::string("a\0\v\x80 z", 6), false,
     {std::string("a\0\v\x80", 4), "z"}, char(EOF_MARK)},
    {"long tokens: control and high bytes inside, a blank at every offset of eight bytes",
     std::string("abcdefgh\x01ijklmnop\0qrstuvw\x1f\x80\x7f" "0123456 01234567\t012345678\n0123456789abcdef", 71),
     false,
     {std::string("abcdefgh\x01ijklmnop\0qrstuvw\x1f\x80\x7f" "0123456", 35), "01234567", "012345678",
      "0123456789abcdef"},
     char(EOF_MARK)},
    {"strict token up to a space", "ab cd", true, {"ab"}, ' '},
    {"strict token up to the end", "ab", true, {"ab"}, char(EOF_MARK)},
};

TEST(ReadTokens, OnEverySource) {
    for (const TokenCase& c : TOKEN_CASES)
        for (Source source : ALL_SOURCES) {
            SCOPED_TRACE(std::string(c.title) + " / " + sourceName(source));
            Opened s(source, c.input, c.strict);
            // Even positions are read with readWord and odd ones with readToken, so in the cases
            // of several tokens both names are held to the same results on one stream.
            for (size_t i = 0; i < c.tokens.size(); i++)
                EXPECT_EQ(i % 2 ? s->readToken() : s->readWord(), c.tokens[i]);
            // Reading a token stops before its separator: for "  abc\n" the line feed is still the
            // current character. The line reads depend on this, since they have to see that line
            // feed themselves.
            EXPECT_EQ(s->curChar(), char(c.next));
        }
}

// The same bytes are read from a named file and from standard input. In the file 0xFF is an
// ordinary token byte, so "a\xFF" and "b" make one token; on standard input it ends the token, and
// the bytes behind it can be read once eof() has taken the mark. The literal is split because b is
// a hex digit and would extend the escape.
TEST(ReadTokens, ByteFFEndsATokenOnlyOnStandardInput) {
    Opened file(FROM_FILE, "a\xFF" "b c");
    EXPECT_EQ(file->readToken(), "a\xFF" "b");
    Opened in(FROM_STDIN, "a\xFF" "b c");
    EXPECT_EQ(in->readToken(), "a");
    EXPECT_TRUE(in->eof());  // takes the mark
    EXPECT_EQ(in->readToken(), "b");
    // Long tokens too: the mark ends one wherever it stands in it.
    Opened longFile(FROM_FILE, "abcdefghij\xFF" "klmnopqrs t");
    EXPECT_EQ(longFile->readToken(), "abcdefghij\xFF" "klmnopqrs");
    Opened longIn(FROM_STDIN, "abcdefghij\xFF" "klmnopqrs t");
    EXPECT_EQ(longIn->readToken(), "abcdefghij");
    EXPECT_TRUE(longIn->eof());
    EXPECT_EQ(longIn->readToken(), "klmnopqrs");
}

TEST(ReadTokens, LineOfTheTokenIsRecorded) {
    for (Source source : {FROM_FILE, FROM_STDIN}) {
        SCOPED_TRACE(sourceName(source));
        Opened s(source, "a\n\n  b\nc");
        s->readToken();
        EXPECT_EQ(s->lastReadLine, 1);
        s->readToken();
        EXPECT_EQ(s->lastReadLine, 3);
        EXPECT_EQ(s->reader->getLine(), 3);  // the LF after b is pushed back
        s->readToken();
        EXPECT_EQ(s->lastReadLine, 4);
    }
}

struct TokenFailure {
    const char* title;
    std::string input;
    bool strict;
    // 43 where the fault counts against the output being checked, 3 where it counts as a failure
    // of the checker or its files.
    int exitCode;
    std::string message;
};

// Which message appears depends on whether blanks are skipped first. A stream that is not strict
// runs over them, so blanks alone end as an unexpected end of file; a strict one stops at the
// first blank and reports that blank instead.
const TokenFailure TOKEN_FAILURES[] = {
    {"end of input", "", false, 43, "Unexpected end of file - token expected"},
    {"only blanks left", " \n\t\r\n ", false, 43, "Unexpected end of file - token expected"},
    {"strict blank first", " abc", true, 43, "Unexpected white-space - token expected"},
    {"strict line end first", "\nabc", true, 43, "Unexpected white-space - token expected"},
    {"strict end of input", "", true, 43, "Unexpected end of file - token expected"},
};

TEST(ReadTokens, Failures) {
    for (const TokenFailure& c : TOKEN_FAILURES)
        for (Source source : ALL_SOURCES) {
            SCOPED_TRACE(std::string(c.title) + " / " + sourceName(source));
            // A failing read ends the process, so the stream is both opened and read inside the
            // statement given to expectQuit. The temporary Opened lives to the end of the full
            // expression, hence the stream outlasts the read.
            expectQuit([&] { Opened(source, c.input, c.strict)->readToken(); }, c.exitCode, c.message);
        }
}

// The same fault that gives 43 on an output gives 3 here, with the path of the file added in
// brackets. The file holds two blanks, so the read has to skip them and reach the end before it
// can fail.
TEST(ReadTokens, FaultOnInputOrAnswerFailsTheCheckerNamingTheFile) {
    TempFile file("  ");
    for (TMode mode : {_input, _answer}) {
        expectQuit(
            [&] {
                InStream s;
                s.init(file.path, mode);
                s.readToken();
            },
            3, "Unexpected end of file - token expected (" + file.path + ")");
    }
}

TEST(ReadTokens, LengthLimitIsInclusive) {
    for (Source source : ALL_SOURCES) {
        SCOPED_TRACE(sourceName(source));
        Opened s(source, "abcde abcdef");
        // With the limit at 5, "abcde" passes and "abcdef" fails on its sixth character. The dots
        // after the quoted token belong to the message.
        s->maxTokenLength = 5;
        EXPECT_EQ(s->readToken(), "abcde");
        expectQuit([&] { s->readToken(); }, 43, "Length of token exceeds 5, token is 'abcdef...'");
    }
    // A long token is quoted in its short form, whichever way it is scanned.
    std::string token(3000000, 'x');
    // Distinct end characters show which part is quoted. The message starts with A and 29 x, but
    // its tail is 31 x and no Z: what is quoted ends where the limit of 2500000 was passed, well
    // before the token's last byte.
    token[0] = 'A';
    token[token.size() - 1] = 'Z';
    for (Source source : ALL_SOURCES) {
        SCOPED_TRACE(sourceName(source));
        Opened s(source, token + " " + token);
        EXPECT_EQ(s->readToken(), token);
        // Lowered only after the first copy of the token has been read whole, so one stream shows
        // both that 3000000 characters pass under its initial limit and that the second copy fails
        // under the smaller one.
        s->maxTokenLength = 2500000;
        expectQuit([&] { s->readToken(); }, 43,
                   "Length of token exceeds 2500000, token is '" + std::string("A") + std::string(29, 'x') + "..." +
                       std::string(31, 'x') + "...'");
    }
}

// ---------------------------------------------------------------- arrays of tokens

TEST(ReadTokenArrays, StrictNeedsExactlyOneSpace) {
    // A strict array takes one space between elements and then starts a token, so a second space
    // fails as a token fault, while a tab or a line feed in the separator's place fails as a wrong
    // character. The stream that is not strict accepts two spaces and even blank lines.
    for (Source source : ALL_SOURCES) {
        SCOPED_TRACE(sourceName(source));
        EXPECT_EQ(Opened(source, "a b c", true)->readTokens(3, 1), (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(Opened(source, "a  b\n\nc", false)->readWords(3), (std::vector<std::string>{"a", "b", "c"}));
        // The first space is the separator; the second is where the next token should start.
        expectQuit([&] { Opened(source, "a  b c", true)->readTokens(3, 1); }, 43,
                   "Unexpected white-space - token expected");
        // A tab is printed in the message as the raw character between quotes, but a line feed is
        // printed as its number, #10, with no quotes.
        expectQuit([&] { Opened(source, "a\tb", true)->readWords(2); }, 43,
                   "Unexpected character '\t', but ' ' expected");
        expectQuit([&] { Opened(source, "a\nb", true)->readWords(2); }, 43,
                   "Unexpected character #10, but ' ' expected");
    }
}

TEST(ReadTokenArrays, Sizes) {
    Opened s(FROM_STRING, "a");
    EXPECT_TRUE(s->readWords(0, 1).empty());
    // 2147483647 is the value elementIndex holds outside an array. Reading no elements must leave
    // it there, or a later single read would report itself as an array element.
    EXPECT_EQ(s->elementIndex, 2147483647);
    expectQuit([] { Opened(FROM_STRING, "a")->readWords(-1, 1); }, 3, "readWords: size should be non-negative.");
    expectQuit([] { Opened(FROM_STRING, "a", false, _input)->readTokens(-1); }, 3,
               "readTokens: size should be non-negative.");
    // The size limit itself is allowed: 100000001 is refused before a token is read and gives 3,
    // while 100000000 further down is accepted as a size and fails with 43 when the three tokens
    // run out.
    expectQuit([] { Opened(FROM_STRING, "a")->readTokens(100000001); }, 3,
               "readTokens: size should be at most 100000000.");
    // A claimed size far beyond the input fails where the input ends, without making
    // the whole list first (that would take gigabytes).
    expectQuit([] { Opened(FROM_FILE, "a b c")->readWords(100000000); }, 43,
               "Unexpected end of file - token expected");
}

// ---------------------------------------------------------------- patterns

TEST(ReadTokenPatterns, MessageForms) {
    // The bad token is the second one in the element cases. Counting from the default base of 1 it
    // is reported as index 2, and from base 0 as w[1]. The punctuation is pinned as well: the
    // unnamed forms have no comma before "doesn't", the named ones do.
    struct Case {
        const char* title;
        std::string input;
        std::function<void(InStream&)> read;
        std::string message;
    } cases[] = {
        {"plain", "AB", [](InStream& s) { s.readToken("[a-z]+"); },
         "Token \"AB\" doesn't correspond to pattern \"[a-z]+\""},
        {"named", "AB", [](InStream& s) { s.readWord(pattern("[a-z]+"), "x"); },
         "Token parameter [name=x] equals to \"AB\", doesn't correspond to pattern \"[a-z]+\""},
        {"element", "ab AB", [](InStream& s) { s.readTokens(2, "[a-z]+"); },
         "Token element [index=2] equals to \"AB\" doesn't correspond to pattern \"[a-z]+\""},
        {"named element from 0", "ab AB", [](InStream& s) { s.readWords(2, "[a-z]+", "w", 0); },
         "Token element w[1] equals to \"AB\", doesn't correspond to pattern \"[a-z]+\""},
        {"into a string: never the element forms", "AB",
         [](InStream& s) {
             std::string t;
             // Set by hand as if the read were inside an array. The expected message carries no
             // index, so the token form that reads into a string must not consult this field;
             // readLineTo, tested below, does.
             s.elementIndex = 7;
             s.readTokenTo(t, "[a-z]+");
         },
         "Token \"AB\" doesn't correspond to pattern \"[a-z]+\""},
        {"into a string, named", "AB",
         [](InStream& s) {
             std::string t;
             s.elementIndex = 7;
             s.readWordTo(t, pattern("[a-z]+"), "y");
         },
         "Token parameter [name=y] equals to \"AB\", doesn't correspond to pattern \"[a-z]+\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        expectQuit([&] { c.read(*Opened(FROM_STRING, c.input)); }, 43, c.message);
    }
}

TEST(ReadTokenPatterns, MatchingTokensAreReturned) {
    Opened s(FROM_FILE, "ab cd ef 12");
    std::string t;
    s->readTokenTo(t, "[a-z]{2}");
    EXPECT_EQ(t, "ab");
    EXPECT_EQ(s->readTokens(2, pattern("[a-z]+"), "", 1), (std::vector<std::string>{"cd", "ef"}));
    EXPECT_EQ(s->readWord("[0-9]+", "n"), "12");
}

// ---------------------------------------------------------------- checked lines

TEST(ReadLinePatterns, EscapedSpaceAndMessageForms) {
    // A space inside a pattern has to be escaped with a backslash. The backslash is doubled here
    // by the C++ literal, and messages quote the pattern as it was given, with the one backslash
    // in it; that is why the expected tail is built from the same string as the pattern.
    EXPECT_EQ(Opened(FROM_STRING, "ab cd\n")->readLine("[a-z]+\\ [a-z]+"), "ab cd");
    std::string pat = "[a-z]+\\ [a-z]+";
    std::string tail = "doesn't correspond to pattern \"" + pat + "\"";
    expectQuit([&] { Opened(FROM_STRING, "ab\n")->readLine(pat, "s"); }, 43,
               "Line [name=s] equals to \"ab\", " + tail);
    expectQuit([&] { Opened(FROM_STRING, "ab\n")->readString(pattern(pat)); }, 43, "Line \"ab\" " + tail);
    expectQuit([&] { Opened(FROM_FILE, "ab cd\nx\n")->readLines(2, pat, "", 1); }, 43,
               "Line element [index=2] equals to \"x\" " + tail);
    expectQuit([&] { Opened(FROM_STDIN, "ab cd\nx\n")->readStrings(2, pattern(pat), "", 0); }, 43,
               "Line element [index=1] equals to \"x\" " + tail);
    expectQuit([&] { Opened(FROM_STDIN, "ab cd\nx\n")->readLines(2, pat, "row", 1); }, 43,
               "Line element row[2] equals to \"x\", " + tail);
    // The form into a string uses the element forms too.
    expectQuit(
        [&] {
            Opened s(FROM_STRING, "x\n");
            std::string line;
            // With an element index set, the line form that reads into a string reports element 4,
            // although no array is being read.
            s->elementIndex = 4;
            s->readLineTo(line, pat);
        },
        43, "Line element [index=4] equals to \"x\" " + tail);
    // The line has 81 characters and is quoted as its first 30, three dots and its last 31, which
    // leaves out the dash in the middle. That dash is also what makes the line miss the pattern.
    std::string longLine = std::string(40, 'a') + "-" + std::string(40, 'b');
    expectQuit([&] { Opened(FROM_FILE, longLine + "\n")->readLine("[a-z]+"); }, 43,
               "Line \"" + std::string(30, 'a') + "..." + std::string(31, 'b') +
                   "\" doesn't correspond to pattern \"[a-z]+\"");
}

// Without strictness a line may end in CR LF, in LF or at the end of the input, and an empty input
// still gives as many empty lines as were asked for. A strict stream wants a real line end, so the
// same empty input fails at the first line.
TEST(ReadLineArrays, SizesAndTheEndOfInput) {
    for (Source source : ALL_SOURCES) {
        SCOPED_TRACE(sourceName(source));
        EXPECT_EQ(Opened(source, "a\r\nb\nc")->readLines(3), (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(Opened(source, "")->readLines(2, 1), (std::vector<std::string>{"", ""}));
        EXPECT_TRUE(Opened(source, "x")->readStrings(0, 1).empty());
        expectQuit([&] { Opened(source, "", true)->readLines(2, 1); }, 43, "Expected EOLN");
    }
    expectQuit([] { Opened(FROM_STRING, "")->readLines(-1, 1); }, 3, "readLines: size should be non-negative.");
    expectQuit([] { Opened(FROM_STRING, "")->readStrings(100000001, 1); }, 3,
               "readStrings: size should be at most 100000000.");
}

// A size fault is the reading stream's own: its message limit cuts the message, not
// that of ouf.
TEST(ReadStringArrays, SizeFaultsQuitThroughTheirStream) {
    const struct {
        const char* title;
        // Each case receives the stream that has the small message limit, so the truncation notice
        // in the expected text can come only if the size check quits through that stream.
        std::function<void(InStream&)> read;
    } cases[] = {
        {"readWords", [](InStream& s) { s.readWords(-1); }},
        {"readTokens with a pattern", [](InStream& s) { s.readTokens(100000001, "[a-z]+"); }},
        {"readLines", [](InStream& s) { s.readLines(-1); }},
        {"readStrings with a pattern", [](InStream& s) { s.readStrings(-1, pattern("a")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        expectQuit(
            [&] {
                Opened s(FROM_FILE, "a", false, _input);
                s->maxMessageLength = 30;
                c.read(*s);
            },
            3, "message length exceeds 30, the message is truncated: ");
    }
}

// A line read into a string replaces all it held, whatever ends the line.
TEST(ReadLines, IntoAStringReplaceWhatItHeld) {
    // A CR is dropped only directly before an LF. In "\r\n\rx\n\r" the first line is therefore
    // empty, while the CR before x and the one at the end of the input stay part of their lines.
    const struct {
        const char* input;
        std::vector<std::string> lines;
    } cases[] = {
        {"\n\nab\n", {"", "", "ab"}},
        {"\r\n\rx\n\r", {"", "\rx", "\r"}},
        {"abc\nz", {"abc", "z"}},
        {"", {""}},
    };
    for (Source source : ALL_SOURCES)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(sourceName(source)) + " / " + c.input);
            Opened s(source, c.input);
            for (const std::string& expected : c.lines) {
                // Longer than the lines it receives, so a read that wrote over the beginning
                // without clearing the rest would leave a visible tail, above all for the empty
                // lines.
                std::string line = "held before, longer than any line";
                s->readLineTo(line);
                EXPECT_EQ(line, expected);
            }
        }
}

// ---------------------------------------------------------------- integers

struct IntFailure {
    const char* title;
    std::string input;
    std::function<void(InStream&)> read;
    int exitCode;
    std::string message;
};

// The rows also pin the order of the checks: the form of the word comes first, then its type, then
// the range. So 12345678901 read with the range [1, 10] is reported as no int32, not as out of
// range. In the row with a NUL the input needs its explicit length of 2, and the message shows
// that byte as a tilde. Size faults give 3 even though these streams otherwise fail with 43.
const IntFailure INT_FAILURES[] = {
    {"above the range", "11", [](InStream& s) { s.readInt(1, 10); }, 43, "Integer 11 violates the range [1, 10]"},
    {"named, compact bound", "0", [](InStream& s) { s.readInt(1, 1000000000, "n"); }, 43,
     "Integer parameter [name=n] equals to 0, violates the range [1, 10^9]"},
    {"long bounds", "-1000000000000000001", [](InStream& s) { s.readLong(-1000000000000000000LL, 1000000000000000000LL); },
     43, "Integer -1000000000000000001 violates the range [-10^18, 10^18]"},
    {"array element, named", "1 9 3", [](InStream& s) { s.readInts(3, 1, 5, "a", 1); }, 43,
     "Integer element a[2] equals to 9, violates the range [1, 5]"},
    {"array element", "1 9 3", [](InStream& s) { s.readInts(3, 1, 5); }, 43,
     "Integer element [index=2] equals to 9, violates the range [1, 5]"},
    {"array element from 0", "1 9 3", [](InStream& s) { s.readIntegers(3, 1, 5, "", 0); }, 43,
     "Integer element [index=1] equals to 9, violates the range [1, 5]"},
    {"int32 overflow", "2147483648", [](InStream& s) { s.readInteger(); }, 43,
     "Expected int32, but \"2147483648\" found"},
    {"eleven digits before the range", "12345678901", [](InStream& s) { s.readInt(1, 10); }, 43,
     "Expected int32, but \"12345678901\" found"},
    {"empty range", "3", [](InStream& s) { s.readInt(5, 1); }, 43, "Integer 3 violates the range [5, 1]"},
    {"unsigned", "6", [](InStream& s) { s.readUnsignedLong(0, 5); }, 43,
     "Unsigned integer 6 violates the range [0, 5]"},
    {"unsigned element, named", "1 6", [](InStream& s) { s.readUnsignedLongs(2, 0, 5, "u"); }, 43,
     "Unsigned integer element u[2] equals to 6, violates the range [0, 5]"},
    {"long element", "7", [](InStream& s) { s.readLongs(1, 0, 5, "v", 3); }, 43,
     "Integer element v[3] equals to 7, violates the range [0, 5]"},
    // Elements after the ones that an array takes in one pass fail as their own reads.
    {"element after a pass", "1 2 3 4 9 6 ", [](InStream& s) { s.readInts(6, 1, 5, "a"); }, 43,
     "Integer element a[5] equals to 9, violates the range [1, 5]"},
    {"int32 overflow after a pass", "1 2 3000000000 4 ", [](InStream& s) { s.readInts(4, 1, 5); }, 43,
     "Expected int32, but \"3000000000\" found"},
    {"long word after a pass", "1 2 0003 ", [](InStream& s) { s.readLongs(3); }, 43,
     "Expected integer, but \"0003\" found"},
    {"int32 end of input", " \n ", [](InStream& s) { s.readInt(); }, 43, "Unexpected end of file - int32 expected"},
    {"int64 end of input", "", [](InStream& s) { s.readLong(); }, 43, "Unexpected end of file - int64 expected"},
    {"unsigned end of input", "\n", [](InStream& s) { s.readUnsignedLong(); }, 43,
     "Unexpected end of file - int64 expected"},
    {"not a number", "abc", [](InStream& s) { s.readInt(); }, 43, "Expected integer, but \"abc\" found"},
    {"minus zero", "-0", [](InStream& s) { s.readLong(); }, 43, "Expected integer, but \"-0\" found"},
    {"leading zero", "01", [](InStream& s) { s.readInt(); }, 43, "Expected integer, but \"01\" found"},
    {"plus", "+5", [](InStream& s) { s.readInt(); }, 43, "Expected integer, but \"+5\" found"},
    {"minus alone", "-", [](InStream& s) { s.readInt(); }, 43, "Expected integer, but \"-\" found"},
    {"NUL inside", std::string("1\0", 2), [](InStream& s) { s.readLong(); }, 43,
     "Expected integer, but \"1~\" found (it contains \\0)"},
    {"above 64 bits", "9223372036854775808", [](InStream& s) { s.readLong(); }, 43,
     "Expected integer, but \"9223372036854775808\" found"},
    {"below 64 bits", "-9223372036854775809", [](InStream& s) { s.readLong(); }, 43,
     "Expected integer, but \"-9223372036854775809\" found"},
    {"21 characters", "-09223372036854775808", [](InStream& s) { s.readLong(); }, 43,
     "Expected integer, but \"-09223372036854775808\" found"},
    {"below int32", "-2147483649", [](InStream& s) { s.readInt(); }, 43, "Expected int32, but \"-2147483649\" found"},
    {"unsigned above 64 bits", "18446744073709551616", [](InStream& s) { s.readUnsignedLong(); }, 43,
     "Expected unsigned integer, but \"18446744073709551616\" found"},
    {"unsigned minus", "-1", [](InStream& s) { s.readUnsignedLong(); }, 43,
     "Expected unsigned integer, but \"-1\" found"},
    {"unsigned leading zero", "01", [](InStream& s) { s.readUnsignedLong(); }, 43,
     "Expected unsigned integer, but \"01\" found"},
    // Element INT_MAX reads as no element at all; the one after it goes on from INT_MIN.
    {"index base at the top", "1 7", [](InStream& s) { s.readInts(2, 1, 5, "a", INT_MAX); }, 43,
     "Integer element a[-2147483648] equals to 7, violates the range [1, 5]"},
    {"token index base at the top", "a b", [](InStream& s) { s.readTokens(2, "a", "", INT_MAX); }, 43,
     "Token element [index=-2147483648] equals to \"b\" doesn't correspond to pattern \"a\""},
    {"array size", "", [](InStream& s) { s.readInts(-1); }, 3, "readInts: size should be non-negative."},
    {"long array size", "", [](InStream& s) { s.readLongs(100000001, 0, 1); }, 3,
     "readLongs: size should be at most 100000000."},
    {"integer array size", "", [](InStream& s) { s.readIntegers(100000001); }, 3,
     "readIntegers: size should be at most 100000000."},
    {"unsigned array size", "", [](InStream& s) { s.readUnsignedLongs(-1, 0, 1, "u"); }, 3,
     "readUnsignedLongs: size should be non-negative."},
};

TEST(ReadIntegers, Failures) {
    // Each row runs on a named file and on standard input. Apart from the rows built otherwise,
    // the word ends at the end of the input with no blank after it.
    for (const IntFailure& c : INT_FAILURES)
        for (Source source : {FROM_FILE, FROM_STDIN}) {
            SCOPED_TRACE(std::string(c.title) + " / " + sourceName(source));
            expectQuit([&] { c.read(*Opened(source, c.input)); }, c.exitCode, c.message);
        }
}

// A word that lies whole in the buffer at hand, a blank after it, is parsed where it
// lies; such a read fails as the full read does, on every kind of file source. The
// first read fills the buffer.
TEST(ReadIntegers, WordsInTheBufferAtHandFailAsTheFullReads) {
    // These rows repeat conditions of the table above on purpose: the words and messages are the
    // same kind, but the surroundings differ, so that a read taken directly from the buffer cannot
    // report differently from the general one.
    const IntFailure cases[] = {
        {"above the range", "11", [](InStream& s) { s.readInt(1, 10); }, 43, "Integer 11 violates the range [1, 10]"},
        {"int32 overflow", "2147483648", [](InStream& s) { s.readInt(); }, 43, "Expected int32, but \"2147483648\" found"},
        {"int32 before the range", "-12345678901", [](InStream& s) { s.readInt(1, 10, "k"); }, 43,
         "Expected int32, but \"-12345678901\" found"},
        {"named", "0", [](InStream& s) { s.readInt(1, 1000000000, "n"); }, 43,
         "Integer parameter [name=n] equals to 0, violates the range [1, 10^9]"},
        {"named by a string", "0", [](InStream& s) { s.readInt(1, 2, std::string("m")); }, 43,
         "Integer parameter [name=m] equals to 0, violates the range [1, 2]"},
        {"long", "-99", [](InStream& s) { s.readLong(0LL, 5LL, "v"); }, 43,
         "Integer parameter [name=v] equals to -99, violates the range [0, 5]"},
        {"long without a name", "123456789012345678", [](InStream& s) { s.readLong(0LL, 5LL); }, 43,
         "Integer 123456789012345678 violates the range [0, 5]"},
    };
    for (const IntFailure& c : cases) {
        for (Source source : {FROM_FILE, FROM_STDIN})
            for (bool strict : {false, true}) {
                SCOPED_TRACE(std::string(c.title) + " / " + sourceName(source) + (strict ? " / strict" : ""));
                expectQuit(
                    [&] {
                        // The 8 behind the tested word guarantees a blank after it, and the 7 in
                        // front brings all three words into the buffer before the tested read
                        // starts.
                        Opened s(source, "7 " + c.input + " 8", strict);
                        s->readInt();
                        // A strict stream does not skip blanks, so the space after the 7 has to be
                        // read explicitly. Otherwise the case would fail with a white-space
                        // message before its own check is reached.
                        if (strict)
                            s->readSpace();
                        c.read(*s);
                    },
                    c.exitCode, c.message);
            }
        SCOPED_TRACE(std::string(c.title) + " / validator's inf");
        expectQuit(
            [&] {
                StrictInf v("7 " + c.input + " 8");
                inf.readInt();
                inf.readSpace();
                c.read(inf);
            },
            3, c.message + " (stdin, line 1)");
    }
}

TEST(ReadIntegers, FaultOnInputFailsTheCheckerNamingTheFile) {
    TempFile file("11");
    expectQuit(
        [&] {
            InStream s;
            s.init(file.path, _input);
            s.readInt(1, 10, "n");
        },
        3, "Integer parameter [name=n] equals to 11, violates the range [1, 10] (" + file.path + ")");
}

TEST(ReadIntegers, Values) {
    // The two ends of int32, of int64 and of the unsigned 64-bit range are valid values. The reads
    // below must follow the order of the words, since each one takes the next.
    Opened s(FROM_FILE,
             "0 -2147483648 2147483647 9223372036854775807 -9223372036854775808 18446744073709551615 "
             "123456789012345678 -99 10 1\n\n 2 3");
    EXPECT_EQ(s->readInt(), 0);
    EXPECT_EQ(s->readInteger(), INT_MIN);
    EXPECT_EQ(s->readInt(0, INT_MAX, "m"), INT_MAX);
    EXPECT_EQ(s->readLong(), LLONG_MAX);
    EXPECT_EQ(s->readLong(), LLONG_MIN);
    EXPECT_EQ(s->readUnsignedLong(), ULLONG_MAX);
    EXPECT_EQ(s->readLong(1, 200000000000000000LL), 123456789012345678LL);
    EXPECT_EQ(s->readLong(-100, 0), -99);  // bounds of type int
    // Unsigned bounds turn readLong into the unsigned read: the table of message words further
    // down expects "Unsigned integer" for this combination.
    EXPECT_EQ(s->readLong(0ULL, 10ULL), 10ULL);
    EXPECT_EQ(s->readInts(3, 1, 3), (std::vector<int>{1, 2, 3}));
    // After an array the element index is back at its value for no element, and readBuffer holds
    // the last word that was read, not the whole array.
    EXPECT_EQ(s->elementIndex, 2147483647);
    EXPECT_EQ(s->readBuffer, "3");
    EXPECT_TRUE(s->seekEof());
}

// The shortcut for ordinary words must give exactly what the full conversion gives.
TEST(ReadIntegers, ShortcutAgreesWithTheConversion) {
    // The fixed seed gives the same words on each run, so a mismatch can be reproduced.
    std::mt19937_64 random(12345);
    std::string text;
    std::vector<std::string> words;
    for (int i = 0; i < 20000; i++) {
        int digits = 1 + int(random() % 19);
        std::string w = (random() % 2) ? "-" : "";
        // The first digit is 1 to 9, so leading zeros and "-0", which the reads refuse, cannot be
        // generated. This also means that 0 cannot occur, and it is added by hand after the loop.
        w += char('1' + random() % 9);
        for (int d = 1; d < digits; d++)
            w += char('0' + random() % 10);
        // Comparing as text is valid because both strings have the same length: a minus sign and
        // 19 digits. A word such as -9223372036854775809 sorts after the limit and is dropped, as
        // it does not fit in 64 bits. The next test does the same for the 19-digit positive words.
        if (w.size() > 1 && w.size() == 20 && w > "-9223372036854775808")
            continue;
        if (w[0] != '-' && w.size() == 19 && w > "9223372036854775807")
            continue;
        words.push_back(w);
        text += w + (i % 7 ? " " : "\n");
    }
    // Besides covering zero, this is the last word of the text and has no blank behind it, so one
    // read on each source ends at the end of the input.
    words.push_back("0");
    text += "0";
    for (Source source : ALL_SOURCES) {
        SCOPED_TRACE(sourceName(source));
        Opened s(source, text);
        for (const std::string& w : words)
            ASSERT_EQ(s->readLong(), stringToLongLong(*s, w)) << w;
    }
    // Twenty digits at the very top of the range, then 19 digits above the signed limit of
    // 9223372036854775807, so a conversion through a signed value would show.
    Opened u(FROM_FILE, "18446744073709551615 9999999999999999999 1000000000000000000 7");
    for (const char* w : {"18446744073709551615", "9999999999999999999", "1000000000000000000", "7"})
        EXPECT_EQ(u->readUnsignedLong(), stringToUnsignedLongLong(*u, std::string(w)));
}

TEST(ReadIntegers, StrictSeparatorsAndLineEnds) {
    for (Source source : ALL_SOURCES) {
        SCOPED_TRACE(sourceName(source));
        EXPECT_EQ(Opened(source, "1  2")->readInts(2, 0, 9), (std::vector<int>{1, 2}));
        EXPECT_EQ(Opened(source, "1\n2")->readInts(2), (std::vector<int>{1, 2}));
        EXPECT_TRUE(Opened(source, "")->readInts(0).empty());
        expectQuit([&] { Opened(source, "1  2", true)->readInts(2, 0, 9); }, 43,
                   "Unexpected white-space - token expected");
        // The separator between array elements is one space, and a line feed does not stand in for
        // it. A strict array therefore cannot run over a line end: reading five numbers stops at
        // the line feed after the 3.
        expectQuit([&] { Opened(source, "1 2 3\n4 5\n", true)->readInts(5); }, 43,
                   "Unexpected character #10, but ' ' expected");
        // Strictness changes the message: the token read fails first, so the text says "token
        // expected", where the read that is not strict says "int32 expected".
        expectQuit([&] { Opened(source, "", true)->readInt(); }, 43, "Unexpected end of file - token expected");
    }
}

TEST(ReadIntegers, BoundsHitsReachTheValidatorInStrictModeOnly) {
    StrictInf v("1 3 2 5 0");
    // The validator is a global that keeps the hits of earlier tests. It is replaced here so that
    // the log compared below holds just this test's names.
    validator = Validator();
    EXPECT_EQ(inf.readInt(1, 3, "~t"), 1);
    inf.readSpace();
    EXPECT_EQ(inf.readInt(1, 3, "t"), 3);
    inf.readSpace();
    // The value 2 lies strictly between the bounds, so the name x is listed in the log with no hit
    // behind it. A name appears once it has been read, whether or not a bound was reached.
    EXPECT_EQ(inf.readLong(1, 3, "x"), 2);
    inf.readSpace();
    EXPECT_EQ(inf.readInt(1, 5), 5);  // no name: not reported
    inf.readSpace();
    EXPECT_EQ(validator.getBoundsHitLog(), "\"t\": min-value-hit max-value-hit\n\"x\":\n");
    // A tilde exempts a bound from the analysis, not from the range check.
    expectQuit([] { inf.readInt(1, 3, "~t"); }, 3, "Integer parameter [name=~t] equals to 0, violates the range [1, 3] (stdin, line 1)");


    // Not strict: nothing is reported.
    std::string before = validator.getBoundsHitLog();
    Opened s(FROM_STRING, "1");
    // With the range [1, 1] the value lies on both bounds at once, so a report made by mistake
    // would be sure to change the log.
    s->readInt(1, 1, "z");
    EXPECT_EQ(validator.getBoundsHitLog(), before);
}

// Reads parsed where they lie in the buffer, with names that alternate and words that
// grow and shrink: each records its own name's hits, and readBuffer holds each word.
TEST(ReadIntegers, AlternatingNamesRecordTheirOwnHits) {
    StrictInf v("0 -100 7 5 -3 100 12 1\n");
    validator = Validator();
    // This read has no name and leaves no record. It brings the rest of the line into the buffer,
    // so the named reads that follow can take their words from there.
    inf.readInt();
    const char* words[] = {"-100", "7", "5", "-3", "100", "12", "1"};
    for (int i = 0; i < 7; i++) {
        inf.readSpace();
        // Even positions go to a and odd ones to b: a receives -100, 5, 100 and 1 and so hits both
        // bounds, b receives 7, -3 and 12 and hits none. If the record of one name were used for
        // the other, b would show a hit.
        if (i % 2 == 0)
            inf.readInt(-100, 100, "a");
        else
            inf.readLong(-100LL, 100LL, std::string("b"));
        EXPECT_EQ(inf.readBuffer, words[i]);
    }
    inf.readEoln();
    EXPECT_EQ(validator.getBoundsHitLog(), "\"a\": min-value-hit max-value-hit\n\"b\":\n");
}

// An array records what its elements would: each bound once hit stays hit.
TEST(ReadIntegers, ArraysRecordTheBoundsHitsOfTheirElements) {
    // In the first array 3 hits the maximum of [1, 3], and the two values 2 after it must not
    // clear that. The third reads 9, 9 and 8 in [7, 10], which touch neither bound; its
    // min-value-hit comes from the tilde in front of the name alone.
    StrictInf arrays("2 3 2 2\n4 4 5\n9 9 8\n");
    validator = Validator();
    EXPECT_EQ(inf.readInts(4, 1, 3, "a"), (std::vector<int>{2, 3, 2, 2}));
    inf.readEoln();
    EXPECT_EQ(inf.readInts(3, 0, 9, "b"), (std::vector<int>{4, 4, 5}));
    inf.readEoln();
    EXPECT_EQ(inf.readLongs(3, 7, 10, "~c"), (std::vector<long long>{9, 9, 8}));
    inf.readEoln();
    EXPECT_EQ(validator.getBoundsHitLog(), "\"a\": max-value-hit\n\"b\":\n\"c\": min-value-hit\n");
}

// ---------------------------------------------------------------- reals

TEST(ReadReals, ValuesAndMessages) {
    // Range checks on reals include the bounds. The strict reads also take a minimum and maximum
    // count of digits after the point: 3.14 has two, within 1 to 2, and the plain 1 in the strict
    // array is accepted because that call allows zero digits.
    EXPECT_EQ(Opened(FROM_FILE, "1")->readReal(0, 1), 1.0);
    EXPECT_TRUE(std::isinf(Opened(FROM_FILE, "1e999")->readReal()));
    EXPECT_EQ(Opened(FROM_STDIN, "3.14")->readStrictReal(0, 10, 1, 2, "p"), 3.14);
    EXPECT_EQ(Opened(FROM_STRING, "0.5 -1.25\n2")->readDoubles(3), (std::vector<double>{0.5, -1.25, 2}));
    EXPECT_EQ(Opened(FROM_STRING, "0.5 1", true)->readStrictDoubles(2, 0, 1, 0, 1), (std::vector<double>{0.5, 1}));

    // A value just over its bound may look equal to it in the message: 1.0000001 is refused but
    // printed as 1. For strict reals the number of digits is checked before the range, so 3 fails
    // on its form, while 12.5 has an allowed form and fails on the range. 1e999 becomes infinity,
    // which passes with no range and fails with one.
    struct Case {
        const char* input;
        std::function<void(InStream&)> read;
        int exitCode;
        std::string message;
    } cases[] = {
        {"1.0000001", [](InStream& s) { s.readReal(0, 1); }, 43, "Double 1 violates the range [0, 1]"},
        {"1e999", [](InStream& s) { s.readDouble(0, 1); }, 43, "Double inf violates the range [0, 1]"},
        {"-2", [](InStream& s) { s.readReal(-1, 1, "x"); }, 43,
         "Double parameter [name=x] equals to -2, violates the range [-1, 1]"},
        {"0 2", [](InStream& s) { s.readReals(2, 0, 1); }, 43,
         "Double element [index=2] equals to 2, violates the range [0, 1]"},
        {"0 2", [](InStream& s) { s.readDoubles(2, 0, 1, "d", 0); }, 43,
         "Double element d[1] equals to 2, violates the range [0, 1]"},
        {"3", [](InStream& s) { s.readStrictReal(0, 10, 1, 2, "p"); }, 43,
         "Expected strict double with number of digits after point in range [1,2], but \"3\" found"},
        {"12.5", [](InStream& s) { s.readStrictDouble(0, 10, 1, 2, "p"); }, 43,
         "Strict double parameter [name=p] equals to 12.5, violates the range [0, 10]"},
        {"12.5", [](InStream& s) { s.readStrictReal(0, 10, 1, 2); }, 43,
         "Strict double 12.5 violates the range [0, 10]"},
        {"0.5 1.5", [](InStream& s) { s.strict = true; s.readStrictReals(2, 0, 1, 1, 1, "", 1); }, 43,
         "Strict double element [index=2] equals to 1.5, violates the range [0, 1]"},
        {"0.5 1.5", [](InStream& s) { s.readStrictReals(2, 0, 1, 1, 1, "r", 1); }, 43,
         "Strict double element r[2] equals to 1.5, violates the range [0, 1]"},
        {"x", [](InStream& s) { s.readReal(); }, 43, "Expected double, but \"x\" found"},
        {" \n", [](InStream& s) { s.readReal(); }, 43, "Unexpected end of file - double expected"},
        {"", [](InStream& s) { s.readStrictReal(0, 1, 0, 1); }, 43, "Unexpected end of file - strict double expected"},
        {"", [](InStream& s) { s.strict = true; s.readReal(); }, 43, "Unexpected end of file - token expected"},
        {"", [](InStream& s) { s.readReals(-1); }, 3, "readReals: size should be non-negative."},
        {"", [](InStream& s) { s.readDoubles(100000001, 0, 1); }, 3, "readDoubles: size should be at most 100000000."},
        {"", [](InStream& s) { s.readStrictReals(-1, 0, 1, 0, 1); }, 3,
         "readStrictReals: size should be non-negative."},
        {"", [](InStream& s) { s.readStrictDoubles(100000001, 0, 1, 0, 1); }, 3,
         "readStrictDoubles: size should be at most 100000000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        expectQuit([&] { c.read(*Opened(FROM_FILE, c.input)); }, c.exitCode, c.message);
    }
}

TEST(ReadReals, DoubleDelta) {
    // The expected results agree with taking the smaller of the absolute difference and the
    // difference relative to the first argument: 2 and 3 give the smaller of 1 and 1/2. Around 0
    // the absolute difference remains, here 5e-13, and signs make no difference.
    EXPECT_EQ(doubleDelta(0, 5e-13), 5e-13);
    EXPECT_DOUBLE_EQ(doubleDelta(1e9, 1e9 + 1), 1e-9);
    EXPECT_EQ(doubleDelta(2, 3), 0.5);
    EXPECT_EQ(doubleDelta(-2, -3), 0.5);
    EXPECT_EQ(__zelkor_abs(-3.5), 3.5);
    EXPECT_EQ(__zelkor_min(2.0, -1.0), -1.0);
}

TEST(ReadReals, BoundsHitsUseTheRelativeDistance) {
    // For big the value is 0.0005 below 10^9, a relative distance of 5e-13, and counts as a hit;
    // far is 1 below, a relative 1e-9, and does not. Near the bound 0 the distance is absolute:
    // 1e-13 is a hit, while 1e-12 for edge is not, so the limit itself is excluded.
    StrictInf v("999999999.9995 999999999 0.0000000000001 0.000000000001");
    validator = Validator();
    inf.readReal(0, 1000000000, "big");
    inf.readSpace();
    inf.readReal(0, 1000000000, "far");
    inf.readSpace();
    inf.readReal(0, 1, "tiny");
    inf.readSpace();
    inf.readStrictReal(0, 1, 0, 20, "edge");
    EXPECT_EQ(validator.getBoundsHitLog(),
              "\"big\": max-value-hit\n\"edge\":\n\"far\":\n\"tiny\": min-value-hit\n");
}

// ---------------------------------------------------------------- names

// Every named read, its name given as a pointer to characters or as a string. The
// values are the bounds 1 and 10 and a value between; the bounds are of each read's
// own types (the integer ones also as int bounds of readLong).
template <class Name>
void readNamed(InStream& s, int kind, const Name& name) {
    // The kind is also the index into NAMED_KIND_WORDS, so a case that is added or moved needs its
    // word at the same position, and the loop bound of 10 in the test has to follow. The suffixes
    // of the constants matter, because the types of the bounds choose the overload.
    switch (kind) {
    case 0: s.readInt(1, 10, name); break;
    case 1: s.readInteger(1, 10, name); break;
    case 2: s.readLong(1LL, 10LL, name); break;
    case 3: s.readLong(1, 10, name); break;
    case 4: s.readUnsignedLong(1ULL, 10ULL, name); break;
    case 5: s.readLong(1ULL, 10ULL, name); break;
    case 6: s.readReal(1, 10, name); break;
    case 7: s.readDouble(1, 10, name); break;
    case 8: s.readStrictReal(1, 10, 0, 1, name); break;
    default: s.readStrictDouble(1, 10, 0, 1, name); break;
    }
}

// The word that the range message of each kind of read begins with.
const char* const NAMED_KIND_WORDS[] = {"Integer",          "Integer", "Integer", "Integer",       "Unsigned integer",
                                        "Unsigned integer", "Double",  "Double",  "Strict double", "Strict double"};

TEST(ReadNames, PointerAndStringNamesAreTheSameName) {
    for (int kind = 0; kind < 10; kind++)
        for (bool pointer : {true, false}) {
            SCOPED_TRACE(std::to_string(kind) + (pointer ? " / pointer" : " / string"));
            // The first four words are for the four names below and the last one, 11, is for the
            // read that must fail. The space read at the end of each round leaves that 11 directly
            // at hand.
            StrictInf v("1 5 10 5 11");
            validator = Validator();
            // A tilde is not part of the logged name. Before the name it counts the minimum as
            // hit, after the name the maximum: mid~ only reads 5, which is on neither bound, yet
            // is logged with max-value-hit. lo reads 1 and hits the minimum, and ~hi reads 10,
            // which adds the maximum to the minimum that its tilde grants.
            for (const char* name : {"lo", "mid~", "~hi", "mid~"}) {
                if (pointer)
                    readNamed(inf, kind, name);
                else
                    readNamed(inf, kind, std::string(name));
                inf.readSpace();
            }
            EXPECT_EQ(validator.getBoundsHitLog(),
                      "\"hi\": min-value-hit max-value-hit\n\"lo\": min-value-hit\n\"mid\": max-value-hit\n");
            expectQuit(
                [&] {
                    if (pointer)
                        readNamed(inf, kind, "n");
                    else
                        readNamed(inf, kind, std::string("n"));
                },
                3,
                std::string(NAMED_KIND_WORDS[kind]) +
                    " parameter [name=n] equals to 11, violates the range [1, 10] (stdin, line 1)");
        }
}

// A null pointer names nothing: no record, and the message of a read without a name.
TEST(ReadNames, ANullNameIsNoName) {
    StrictInf v("5 11");
    validator = Validator();
    // A typed pointer variable, so that the call takes the overload for character pointers; a bare
    // NULL may be an integer constant and need not choose it.
    const char* none = NULL;
    EXPECT_EQ(inf.readInt(1, 10, none), 5);
    inf.readSpace();
    EXPECT_EQ(validator.getBoundsHitLog(), "");
    expectQuit([&] { inf.readLong(1, 10, none); }, 3, "Integer 11 violates the range [1, 10] (stdin, line 1)");
}

// A name is its characters at the time of the read, wherever they are kept.
TEST(ReadNames, ANameBufferMayChangeBetweenReads) {
    StrictInf v("1 10 1");
    validator = Validator();
    // The three reads pass the same address with different characters in it. The values are 1, 10
    // and 1, so a record looked up by address alone would credit the 10 to a and give that name a
    // max-value-hit it must not have.
    char name[] = "a";
    inf.readInt(1, 10, name);
    inf.readSpace();
    name[0] = 'b';
    inf.readInt(1, 10, name);
    inf.readSpace();
    name[0] = 'a';
    inf.readLong(1, 10, name);
    EXPECT_EQ(validator.getBoundsHitLog(), "\"a\": min-value-hit\n\"b\": max-value-hit\n");
}

// ---------------------------------------------------------------- fast paths

// A stream over the named file whose reads all go through the source's interface: its
// source is set by hand, so the stream knows no file source to take runs from.
void openThroughTheInterface(InStream& stream, const std::string& path, TMode mode) {
    stream.name = path;
    stream.mode = mode;
    stream.isOpen = true;
    // Binary mode matters on platforms that translate line ends in text mode, since the comparison
    // needs the CR bytes of the file unchanged.
    stream.reader = new BufferedFileInputStreamReader(fopen(path.c_str(), "rb"), path);
}

// The reads reach the file sources without virtual calls and scan the buffered
// source's block directly. A stream whose source is set by hand goes through the
// interface one character at a time, the way the reads are defined: both must agree
// on every result, line number and what is left in the source.
TEST(ReadFastPaths, AgreeWithTheCharacterByCharacterReads) {
    // The content and the steps come from generators with fixed seeds, so the step number printed
    // with a failed assertion leads back to the same place on the next run.
    std::mt19937 random(2024);
    const char alphabet[] = {'a', 'b', '7', '-', ' ', ' ', '\n', '\r', '\t', '\xFF', '\0'};
    std::string content;
    // Well over two blocks, with long runs so that tokens and lines cross block ends.
    while (content.size() < 2100000) {
        char c = alphabet[random() % sizeof alphabet];
        // Long runs of token characters only: a strict stream gets past blanks one at a time.
        size_t run = !isBlanks(c) && random() % 5 == 0 ? random() % 3000 : 1 + random() % 3;
        content.append(run, c);
    }
    TempFile file(content);
    for (bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "strict" : "not strict");
        InStream fast;
        fast.init(file.path, _output);
        InStream slow;
        openThroughTheInterface(slow, file.path, _output);
        fast.strict = slow.strict = strict;
        std::mt19937 steps(7);
        // A skipped step counts too, and the cap of 5000000 turns a stream that stops advancing
        // into a failure of the eof checks after the loop instead of an endless test.
        for (int i = 0; !(fast.eof() && slow.eof()) && i < 5000000; i++) {
            // Tokens get three of the eight values, lines two, and eoln, seekEoln and nextChar one
            // each. The last three matter in the strict run, where a token step at a blank is
            // skipped and something else has to move the streams on.
            unsigned step = steps() % 8;
            if (step <= 2) {
                // A token read fails where no token starts; only start one where it can.
                if (strict) {
                    if (isBlanks(slow.reader->curChar()) || slow.eof())
                        continue;
                } else {
                    // seekEof moves past blanks, so it has to be called on both streams even
                    // though one answer would do; otherwise their positions would differ before
                    // the token is read.
                    bool end = slow.seekEof();
                    ASSERT_EQ(fast.seekEof(), end) << i;
                    if (end)
                        continue;
                }
                // One side uses the form that returns the token and the other the form that fills
                // a string, so the two forms are compared along with the two routes to the bytes.
                std::string a = fast.readToken(), b;
                slow.readTokenTo(b);
                ASSERT_EQ(a, b) << i;
            } else if (step <= 4) {
                if (strict) {
                    // A strict line must end with LF; read it only then ...
                    std::string rest;
                    bool lf = false;
                    // The look ahead takes characters from the slow source only. A line with no LF
                    // within 256 characters is treated as one that cannot be read, which merely
                    // skips the step.
                    while (rest.size() < 256) {
                        int c = slow.reader->curChar();
                        if (c == EOF_MARK)
                            break;
                        slow.reader->nextChar();
                        rest += char(c);
                        if (c == LF) {
                            lf = true;
                            break;
                        }
                    }
                    // The characters go back last one first, so that the first one taken is the
                    // next to be read and slow again stands where fast does. The index runs from
                    // the size down to 1 because an unsigned counter cannot go below zero to end
                    // the loop.
                    for (size_t k = rest.size(); k > 0; k--)
                        slow.reader->unreadChar(rest[k - 1]);
                    // ... and not CR LF, which a strict stream does not take as a line end.
                    if (!lf || (rest.size() >= 2 && rest[rest.size() - 2] == '\r'))
                        continue;
                }
                ASSERT_EQ(fast.readLine(), slow.readLine()) << i;
            } else if (step == 5) {
                ASSERT_EQ(fast.eoln(), slow.eoln()) << i;
            } else if (step == 6) {
                ASSERT_EQ(fast.seekEoln(), slow.seekEoln()) << i;
            } else {
                ASSERT_EQ(fast.nextChar(), slow.nextChar()) << i;
            }
            // Equal results are not enough: one route might take a character too many and still
            // return the same token. Comparing line numbers and the next character after a step
            // catches such a difference before later reads hide where it arose.
            ASSERT_EQ(fast.lastReadLine, slow.lastReadLine) << i;
            ASSERT_EQ(fast.reader->getLine(), slow.reader->getLine()) << i;
            ASSERT_EQ(fast.reader->curChar(), slow.reader->curChar()) << i;
        }
        EXPECT_TRUE(fast.eof());
        EXPECT_TRUE(slow.eof());
    }
}

// The same comparison with characters pushed back by the caller: runs of them in the
// unread area below a fresh block, end marks among them, and tokens and lines that
// start there and go on into the block.
TEST(ReadFastPaths, AgreeAfterUnreadsAndEndMarks) {
    std::mt19937 random(99);
    const char alphabet[] = {'x', 'y', '5', ' ', '\n', '\r', '\t', '\xFF'};
    std::string content;
    while (content.size() < 2300000) {
        char c = alphabet[random() % sizeof alphabet];
        // Long runs, of up to 4999 characters, are made of characters that are not blanks. Blanks
        // come one or two at a time.
        content.append(!isBlanks(c) && random() % 4 == 0 ? random() % 5000 : 1 + random() % 2, c);
    }
    TempFile file(content);
    for (bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "strict" : "not strict");
        InStream fast;
        fast.init(file.path, _output);
        InStream slow;
        openThroughTheInterface(slow, file.path, _output);
        fast.strict = slow.strict = strict;
        std::mt19937 steps(11);
        int unreadRuns = 0;
        // Unlike the test before, this one runs a fixed number of steps and does not ask for the
        // end of the file to be reached, because characters are also being put back.
        for (int i = 0; i < 200000; i++) {
            unsigned step = steps() % 9;
            // Taken from slow, but true for fast as well, since the previous step ended by
            // comparing the current characters of both.
            int next = slow.reader->curChar();
            // No read takes an end mark, and a strict eoln pushes it back once more: step
            // over it instead, now and then.
            if (next == EOF_MARK && step != 5)
                step = 7;
            // A read that would fail (a strict token at a blank or a strict line without
            // its LF) takes one character instead.
            if (step <= 2 && strict && (isBlanks(next) || next == EOF_MARK))
                step = 8;
            if (step <= 2 && !strict) {
                // A mark at hand has already turned the step into 7, so next is something else
                // here. If seekEof then finds an end behind the blanks, step 7 does nothing in
                // this round, because next is still the old character; a later round sees the mark
                // as next and steps over it.
                bool end = slow.seekEof();
                ASSERT_EQ(fast.seekEof(), end) << i;
                if (end)
                    step = 7;
            }
            if ((step == 3 || step == 4) && strict) {
                std::string rest;
                bool lf = false;
                // Longer than the 4999 characters of a single run, so a strict line holding one
                // such run can still be found complete and be read.
                while (rest.size() < 6000) {
                    int c = slow.reader->curChar();
                    if (c == EOF_MARK)
                        break;
                    slow.reader->nextChar();
                    rest += char(c);
                    if (c == LF) {
                        lf = true;
                        break;
                    }
                }
                for (size_t k = rest.size(); k > 0; k--)
                    slow.reader->unreadChar(rest[k - 1]);
                if (!lf || (rest.size() >= 2 && rest[rest.size() - 2] == '\r'))
                    step = 8;
            }
            // Once 300 runs have been put back, the step takes a character instead, which keeps
            // the total within the room for unread characters.
            if (step == 5 && unreadRuns == 300)
                step = 8;

            if (step <= 2) {
                std::string a = fast.readToken(), b;
                slow.readTokenTo(b);
                ASSERT_EQ(a, b) << i;
            } else if (step <= 4) {
                ASSERT_EQ(fast.readLine(), slow.readLine()) << i;
            } else if (step == 5) {
                // Well inside the unread area in all: at most 300 runs of at most 3000.
                unreadRuns++;
                // About a quarter of the runs can have up to 3000 characters, the others have 1 to
                // 4. The count is drawn once and used for both streams.
                int count = 1 + int(steps() % (steps() % 4 == 0 ? 3000 : 4));
                for (int k = 0; k < count; k++) {
                    unsigned pick = steps() % 12;
                    // Twelve values are spread over the end mark, -1 and the eight characters of
                    // the alphabet; 8 to 11 wrap round to its first four. Where char is signed,
                    // '\xFF' also arrives as -1, so the sources must treat it alike in both
                    // streams.
                    int c = pick == 0 ? EOF_MARK : pick == 1 ? -1 : alphabet[pick % sizeof alphabet];
                    fast.reader->unreadChar(c);
                    slow.reader->unreadChar(c);
                }
            } else if (step == 6) {
                ASSERT_EQ(fast.eoln(), slow.eoln()) << i;
            } else if (step == 7) {
                // Step over an end mark, which no read consumes.
                if (next == EOF_MARK) {
                    // Both streams have to step over the mark, or fast would stay on it while slow
                    // goes on. If step 7 was drawn with no mark at hand, the round just compares
                    // the two states again.
                    fast.skipChar();
                    slow.skipChar();
                }
            } else {
                ASSERT_EQ(fast.nextChar(), slow.nextChar()) << i;
            }
            ASSERT_EQ(fast.lastReadLine, slow.lastReadLine) << i;
            ASSERT_EQ(fast.reader->getLine(), slow.reader->getLine()) << i;
            ASSERT_EQ(fast.reader->curChar(), slow.reader->curChar()) << i;
        }
    }
}

// Integer reads on a named file against the same reads through the interface, on
// words of every length (readBuffer grows and shrinks by one byte and by many, past
// the string's own room) with every kind of blank before them, across block ends,
// and with the last word at the end of a short last block, where the bytes of the
// block before still lie behind it.
TEST(ReadFastPaths, IntegerReadsAgreeWithTheCharacterByCharacterReads) {
    std::mt19937_64 random(31);
    const char* const separators[] = {" ", " ", " ", "\n", "\t", "\r\n", "  ", " \n\n\t"};
    std::string content;
    while (content.size() < 2150000) {
        // At most 18 digits, so the value is below 10^18 and fits in 64 bits whatever its sign. A
        // quarter of the words are redrawn with 1 to 3 digits, which supplies int32 values and
        // makes readBuffer change its length by large steps.
        size_t digits = 1 + random() % 18;
        if (random() % 4 == 0)
            digits = 1 + random() % 3;
        std::string w = random() % 2 ? "-" : "";
        w += char('1' + random() % 9);
        for (size_t d = 1; d < digits; d++)
            w += char('0' + random() % 10);
        // Adds the two shapes the digits above cannot give: a lone zero, and a word of 20
        // characters with its minus sign.
        if (random() % 50 == 0)
            w = random() % 2 ? "0" : "-1000000000000000000";
        content += w + separators[random() % 8];
    }
    content += "123";  // no blank after it
    TempFile file(content);
    InStream fast;
    fast.init(file.path, _answer);
    InStream slow;
    openThroughTheInterface(slow, file.path, _answer);
    // Only slow is moved past the blanks here. Fast still has them in front, so its integer read
    // must skip each kind of separator itself and end with the same line number.
    for (int i = 0; !slow.seekEof(); i++) {
        if (i % 3 == 0) {
            // readInt where the word is an int32 one (the others fail, as tested elsewhere).
            long long value = slow.readLong();
            // Slow has read the word as a long first, because its value decides which read fast
            // may use: readInt on a word outside int32 would end the test.
            if (value < INT_MIN || value > INT_MAX) {
                ASSERT_EQ(fast.readLong(), value) << i;
            } else {
                ASSERT_EQ(fast.readInt(), int(value)) << i;
            }
        } else {
            ASSERT_EQ(fast.readLong(), slow.readLong()) << i;
        }
        ASSERT_EQ(fast.readBuffer, slow.readBuffer) << i;
        ASSERT_EQ(fast.lastReadLine, slow.lastReadLine) << i;
        ASSERT_EQ(fast.reader->getLine(), slow.reader->getLine()) << i;
        ASSERT_EQ(fast.reader->curChar(), slow.reader->curChar()) << i;
    }
    EXPECT_EQ(fast.readBuffer, "123");
    EXPECT_TRUE(fast.seekEof());

    // A full first block, then one short word: the byte of the first block behind it
    // must not read as more digits.
    std::string block = "18";
    // The loop ends at 999998 characters, and the resize pads with two blanks to a full block of
    // 1000000, so the 7 is the first byte of the next one. The byte at position 1 of the first
    // block is an 8: a scan running past the one byte that was read would return 78 instead of 7.
    while (block.size() < 1000000 - 3)
        block += " 18";
    block.resize(1000000, ' ');
    TempFile stale(block + "7");
    InStream s;
    s.init(stale.path, _answer);
    int last = 0;
    long long count = 0;
    for (; !s.seekEof(); count++)
        last = s.readInt();
    EXPECT_EQ(last, 7);
    EXPECT_EQ(s.readBuffer, "7");
    // Each 18 contains one 8, so counting the eights gives the number of words in the block, and
    // the single 7 adds one. A word lost or split at the block's end would change the count.
    EXPECT_EQ(count, std::count(block.begin(), block.end(), '8') + 1);
}

// A buffered source closed under its stream shows no bytes to the reads: they fail on
// the missing file as the character operations do.
TEST(ReadFastPaths, AClosedSourceShowsNoRun) {
    // The first read brings the whole short file into the buffer. After the close, the 2 must not
    // be served from those bytes: the read has to fail with the source's own message. The expected
    // text is a regular expression, hence its escaped brackets.
    TempFile file("1 2 3\n");
    EXPECT_EXIT(
        {
            InStream s;
            s.init(file.path, _answer);
            s.readInt();
            s.reader->close();
            s.readInt();
        },
        ExitedWithCode(3), "BufferedFileInputStreamReader: file == NULL \\(" + file.path + "\\)");
}

// ---------------------------------------------------------------- a validator

TEST(ReadValidator, BoundsHitsReachTheTestOverviewLog) {
    zt::TempDir dir;
    zt::Command command;
    command.program = zt::programPath("reads_validator");
    // The program is run as its own process, because the log is written to the file named by this
    // option; the test then reads it back from the directory. The names appear in alphabetical
    // order, and n is listed though it hit no bound.
    command.args = {"--testOverviewLogFileName", dir.file("log.txt")};
    command.input = "3 2.5\n1 10 10\n";
    zt::RunResult r = zt::run(command);
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_EQ(dir.read("log.txt"), "\"a\": min-value-hit max-value-hit\n\"n\":\n\"x\": max-value-hit\n");

    command.input = "3 2.5\n1 11 10\n";
    r = zt::run(command);
    EXPECT_EQ(r.exitCode, 3) << r.describe();
    EXPECT_EQ(r.err, "FAIL Integer element a[2] equals to 11, violates the range [1, 10] (stdin, line 2)");
}

}  // namespace
