// The default output validator of the ICPC problem package format, on the library:
// the contestant's output is accepted when it has the answer's tokens.
//
//   default_validator input answer feedback_dir [flags] < output
//
// Flags (the judge passes a problem's validator_flags):
//   case_sensitive               tokens must match in case too (default: ASCII case is ignored)
//   space_change_sensitive       white space must match byte for byte, leading and trailing
//                                white space and the final line end included (default: any
//                                run of white space equals any other, and white space at the
//                                start and the end does not count)
//   float_relative_tolerance E   where the answer's token is a real number, the output's is
//   float_absolute_tolerance E   accepted if it is a real number within E of it (relative to
//   float_tolerance E            the answer's value, absolute, or both: either suffices)
// A later float_tolerance is overridden by the specific ones, whatever their order.
//
// Exit codes: 42 accepted, 43 rejected, 3 a fault of the judge's files or flags (a missing
// answer file, an unknown flag, a tolerance that is not a non-negative number); the
// message goes to feedback_dir/judgemessage.txt.
//
// Memory stays the same whatever the sizes of the files: both are read in blocks of
// 1 MiB and compared in place; a token longer than a block is compared as it streams by,
// and only its first and last bytes are kept for the message. The library gives the
// command line, the flags, the messages and the verdict; the two files are read here,
// with read(2), since the comparison must keep up with the machine's own reading speed
// (see bench/). A UTF-8 byte-order mark at the start of either file is skipped (the
// library skips one at the start of a checker's output).
//
// Build: g++ -std=c++17 -O2 -I. default_validator/default_validator.cpp zelkor/*.cpp
//    or, beside the one-file header: g++ -std=c++17 -O2 default_validator.cpp
#include "zelkor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Settings {
    bool caseSensitive = false;
    bool spaceSensitive = false;
    bool tolerance = false;  // a real answer token is compared as a number
    double absolute = 0;
    double relative = 0;
};

bool isTolerance(const std::string& flag) {
    return flag == "float_tolerance" || flag == "float_absolute_tolerance" || flag == "float_relative_tolerance";
}

double toleranceFlag(const std::string& name, double value) {
    double t = judgeFlagDouble(name, value);
    if (t < 0)
        quitf(_fail, "default_validator: a tolerance must not be negative, but %s is %s", name.c_str(),
              judgeFlagValue(name).c_str());
    return t;
}

Settings readFlags() {
    Settings s;
    const std::vector<std::string>& flags = judgeFlags();
    for (size_t i = 0; i < flags.size(); i++) {
        if (flags[i] == "case_sensitive") {
            s.caseSensitive = true;
        } else if (flags[i] == "space_change_sensitive") {
            s.spaceSensitive = true;
        } else if (isTolerance(flags[i])) {
            s.tolerance = true;
            i++;  // its value; judgeFlagDouble reports one that is missing
        } else {
            quitf(_fail, "default_validator: unknown flag '%s'", compress(flags[i]).c_str());
        }
    }
    double both = toleranceFlag("float_tolerance", 0);
    s.absolute = toleranceFlag("float_absolute_tolerance", both);
    s.relative = toleranceFlag("float_relative_tolerance", both);
    return s;
}

// A real number as the format writes one: a sign, digits with at most one point (at
// least one digit in all), and an exponent with digits. No "inf", "nan" or hex forms.
bool isReal(const std::string& t) {
    size_t i = 0, n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-'))
        i++;
    size_t digits = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9')
        i++, digits++;
    if (i < n && t[i] == '.') {
        i++;
        while (i < n && t[i] >= '0' && t[i] <= '9')
            i++, digits++;
    }
    if (digits == 0)
        return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        i++;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            i++;
        size_t exponent = 0;
        while (i < n && t[i] >= '0' && t[i] <= '9')
            i++, exponent++;
        if (exponent == 0)
            return false;
    }
    return i == n;
}

// The text is a real by isReal; beyond the range of double it is infinite, which only
// an infinite value matches.
double realValue(const std::string& t) {
    return std::strtod(t.c_str(), nullptr);
}

inline bool isBlank(unsigned char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

inline unsigned char folded(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c | 0x20) : c;
}

// One file read in blocks. The data ahead lies in data[pos, len); a token that reaches
// the end of the data is moved to the front and the next block read behind it, so a
// token of up to one block is always whole in memory.
class Blocks {
public:
    static const size_t BLOCK = size_t(1) << 20;
    static const size_t CAPACITY = 2 * BLOCK;

    // One byte more than the capacity for the sentinel: a line end after the data, so
    // that the scans of a token stop there without a bounds check.
    Blocks(int descriptor, const char* what) : data(new unsigned char[CAPACITY + 1]), fd(descriptor), name(what) {
        data[0] = '\n';
    }
    ~Blocks() {
        delete[] data;
        if (fd > 2)
            close(fd);
    }
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;

    unsigned char* data;
    size_t pos = 0, len = 0;
    int line = 1;

    // Moves the data ahead to the front and reads behind it; false at the end of the
    // file or when the buffer is full.
    bool more() {
        if (done)
            return false;
        if (pos > 0) {
            std::memmove(data, data + pos, len - pos);
            len -= pos;
            pos = 0;
            data[len] = '\n';
        }
        if (len == CAPACITY)
            return false;
        size_t want = CAPACITY - len < BLOCK ? CAPACITY - len : BLOCK;
        for (;;) {
            ssize_t n = fd < 0 ? 0 : read(fd, data + len, want);
            if (n > 0) {
                len += size_t(n);
                data[len] = '\n';
                return true;
            }
            if (n == 0) {
                done = true;
                return false;
            }
            if (errno != EINTR)
                quitf(_fail, "default_validator: cannot read the %s: %s", name, std::strerror(errno));
        }
    }

    // The next byte, or -1 at the end of the file.
    inline int peek() {
        if (pos == len && !more())
            return -1;
        return data[pos];
    }
    inline void skip() {
        if (data[pos++] == '\n')
            line++;
    }

    // Skips white space; false at the end of the file.
    inline bool skipBlanks() {
        for (;;) {
            while (pos < len && isBlank(data[pos])) {
                if (data[pos] == '\n')
                    line++;
                pos++;
            }
            if (pos < len)
                return true;
            if (!more())
                return false;
        }
    }

    // At a token: its length if the whole token is in memory now (it then starts at
    // data + pos), or 0 for a token longer than the buffer can hold.
    inline size_t token() {
        size_t q = pos;
        for (;;) {
            while (q < len && !isBlank(data[q]))
                q++;
            if (q < len || done)
                return q - pos;
            size_t offset = q - pos;
            if (!more())
                return done ? len - pos : 0;
            q = pos + offset;
        }
    }

private:
    int fd;
    const char* name;
    bool done = false;
};

// The parts of a token that a message or a real comparison needs: all of it up to the
// size of a block, otherwise its first and last bytes and its length.
struct Kept {
    std::string head, tail;
    unsigned long long length = 0;

    void add(unsigned char c) {
        if (head.size() < Blocks::BLOCK)
            head += char(c);
        tail += char(c);
        if (tail.size() > 62)
            tail.erase(0, 31);
        length++;
    }
    bool whole() const { return length == head.size(); }
    // As messages quote values: up to 64 bytes whole, else the first 30, "..." and the last 31.
    std::string quoted() const {
        if (whole())
            return compress(head);
        return head.substr(0, 30) + "..." + tail.substr(tail.size() - 31);
    }
};

// Takes a token from the stream, keeping what a message needs.
Kept takeToken(Blocks& b) {
    Kept k;
    int c;
    while ((c = b.peek()) >= 0 && !isBlank(static_cast<unsigned char>(c))) {
        k.add(static_cast<unsigned char>(c));
        b.pos++;
    }
    return k;
}

const char* describe(Blocks& b) {
    switch (b.peek()) {
    case -1:
        return "the end of the file";
    case ' ':
        return "a space";
    case '\n':
        return "a line end";
    case '\r':
        return "a carriage return";
    case '\t':
        return "a tab";
    default:
        return "no more white space";
    }
}

std::string where(long long token, int outputLine, int answerLine) {
    return format("token %lld (line %d of the output, line %d of the answer)", token, outputLine, answerLine);
}

class Comparison {
public:
    Comparison(const Settings& s, int outputFd, int answerFd)
        : settings(s), output(outputFd, "output"), answer(answerFd, "answer file") {}

    // Ends the run with the verdict.
    [[noreturn]] void run() {
        skipByteOrderMark(answer);
        skipByteOrderMark(output);
        for (;;) {
            bool answerEnded, outputEnded;
            if (settings.spaceSensitive) {
                compareWhiteSpace();
                answerEnded = answer.peek() < 0;
                outputEnded = output.peek() < 0;
            } else {
                answerEnded = !answer.skipBlanks();
                outputEnded = !output.skipBlanks();
            }
            if (answerEnded && outputEnded)
                break;
            token++;
            if (outputEnded) {
                int answerLine = answer.line;
                quitf(_wa, "%s: expected '%s', but the output has ended", where(token, output.line, answerLine).c_str(),
                      takeToken(answer).quoted().c_str());
            }
            if (answerEnded) {
                int outputLine = output.line;
                quitf(_wa, "%s: found '%s', but the answer has ended", where(token, outputLine, answer.line).c_str(),
                      takeToken(output).quoted().c_str());
            }
            // The common case first: equal bytes up to white space in both, in one pass
            // over the two. The sentinels stop it at the end of either's data.
            {
                const unsigned char* x = answer.data + answer.pos;
                const unsigned char* y = output.data + output.pos;
                size_t i = 0;
                while (x[i] == y[i] && !isBlank(x[i]))
                    i++;
                if (isBlank(x[i]) && isBlank(y[i]) && answer.pos + i < answer.len && output.pos + i < output.len) {
                    answer.pos += i;
                    output.pos += i;
                    continue;
                }
            }
            size_t a = answer.token(), o = output.token();
            if (a > 0 && o > 0) {
                const unsigned char* x = answer.data + answer.pos;
                const unsigned char* y = output.data + output.pos;
                if (!(a == o && (std::memcmp(x, y, a) == 0 || (!settings.caseSensitive && sameFolded(x, y, a)))))
                    differ(std::string(reinterpret_cast<const char*>(x), a),
                           std::string(reinterpret_cast<const char*>(y), o));
                answer.pos += a;
                output.pos += o;
            } else {
                compareLong();
            }
        }
        quitf(_ok, "%lld token(s)", token);
    }

private:
    const Settings& settings;
    Blocks output, answer;
    long long token = 0;

    // The library skips a UTF-8 byte-order mark at the start of a checker's output;
    // here the answer's is skipped too, so that a file compared with itself always
    // matches.
    static void skipByteOrderMark(Blocks& b) {
        while (b.len < 3 && b.more()) {
        }
        if (b.len >= 3 && b.data[0] == 0xEF && b.data[1] == 0xBB && b.data[2] == 0xBF)
            b.pos = 3;
    }

    bool sameFolded(const unsigned char* x, const unsigned char* y, size_t n) const {
        for (size_t i = 0; i < n; i++)
            if (folded(x[i]) != folded(y[i]))
                return false;
        return true;
    }

    // Two tokens that differ as texts: equal as reals within the tolerance, or a wrong answer.
    void differ(const std::string& expected, const std::string& found) {
        std::string place = where(token, output.line, answer.line);
        if (settings.tolerance && isReal(expected)) {
            if (!isReal(found))
                quitf(_wa, "%s: expected the real number '%s', found '%s'", place.c_str(), compress(expected).c_str(),
                      compress(found).c_str());
            double e = realValue(expected), f = realValue(found);
            if (realsClose(e, f, settings.absolute, settings.relative))
                return;
            quit(_wa, realsDifferMessage(e, f, place));
        }
        quitf(_wa, "%s: expected '%s', found '%s'", place.c_str(), compress(expected).c_str(), compress(found).c_str());
    }

    // Tokens of which one at least is longer than the buffer: compared byte by byte as
    // they stream by.
    void compareLong() {
        int outputLine = output.line, answerLine = answer.line;
        Kept x, y;
        bool same = true;
        for (;;) {
            int a = answer.peek(), o = output.peek();
            bool aEnd = a < 0 || isBlank(static_cast<unsigned char>(a));
            bool oEnd = o < 0 || isBlank(static_cast<unsigned char>(o));
            if (aEnd && oEnd)
                break;
            if (aEnd != oEnd ||
                (a != o && (settings.caseSensitive || folded(static_cast<unsigned char>(a)) != folded(static_cast<unsigned char>(o)))))
                same = false;
            if (!aEnd) {
                x.add(static_cast<unsigned char>(a));
                answer.pos++;
            }
            if (!oEnd) {
                y.add(static_cast<unsigned char>(o));
                output.pos++;
            }
        }
        if (same)
            return;
        std::string place = where(token, outputLine, answerLine);
        if (settings.tolerance && x.whole() && y.whole()) {
            differ(x.head, y.head);
            return;
        }
        quitf(_wa, "%s: expected '%s', found '%s'", place.c_str(), x.quoted().c_str(), y.quoted().c_str());
    }

    // White space must match byte for byte: compared as it is read, so a long run costs
    // no memory.
    void compareWhiteSpace() {
        for (;;) {
            int a = answer.peek(), o = output.peek();
            bool aBlank = a >= 0 && isBlank(static_cast<unsigned char>(a));
            bool oBlank = o >= 0 && isBlank(static_cast<unsigned char>(o));
            if (aBlank && oBlank && a == o) {
                answer.skip();
                output.skip();
                continue;
            }
            if (!aBlank && !oBlank)
                return;
            std::string place =
                token == 0 ? std::string("white space at the start") : format("white space after token %lld", token);
            const char* expected = describe(answer);
            quitf(_wa, "%s (line %d of the output, line %d of the answer): expected %s, found %s", place.c_str(),
                  output.line, answer.line, expected, describe(output));
        }
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    // The output is read here, not through the library: standard input is handed over
    // to the library empty, so that its own look at the output's first bytes (for a
    // byte-order mark) takes nothing from it, and its check for output left after an
    // accepting verdict finds none. That check is made here: every byte is compared.
    int output = dup(0);
    int empty = open("/dev/null", O_RDONLY);
    if (empty >= 0) {
        dup2(empty, 0);
        close(empty);
    }

    setName("the default output validator");
    // Both files are read as streams, so their size costs no memory: the designed limit,
    // made for files held whole, would refuse a large answer for nothing.
    inf.maxFileSize = ans.maxFileSize = ouf.maxFileSize = ULLONG_MAX;
    useIcpcConvention();
    registerZelkorCmd(argc, argv);
    const Settings settings = readFlags();

    // The registration has checked that the answer file opens; it is read anew here.
    int answer = open(ans.name.c_str(), O_RDONLY);
    if (answer < 0)
        quitf(_fail, "default_validator: cannot open the answer file '%s': %s", ans.name.c_str(), std::strerror(errno));
    Comparison(settings, output, answer).run();
}
