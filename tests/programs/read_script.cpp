// Runs the reads named in script.txt (in the working directory) in the order given, as a
// validator or as a checker, and prints each result and what readBuffer holds after it
// to standard output. The black-box tests feed it the same bytes through each kind of
// standard input and named file, where the reads take different routes.
//
// script.txt: "validator" or "checker", then reads separated by blanks, each a stream
// letter (i inf, o ouf, a ans), a dot and a read with its arguments after colons:
//   I, L, U          readInt(), readLong(), readUnsignedLong()
//   i:lo:hi, l:lo:hi readInt(lo, hi, "n"), readLong(lo, hi, "n")
//   ai:n:lo:hi       readInts(n, lo, hi, "a")
//   loop:n:lo:hi     n reads of readInt(lo, hi, "a_i") with readSpace() between
//   tok, line, char  readToken(), readLine(), readChar()
//   sp, eoln, eof    readSpace(), readEoln(), readEof()
//   eoln?, eof?, seekEof?   eoln(), eof(), seekEof()
//   case:t           setTestCase(t)
//   log              the read-character log of inf (getReadChars)
#include "zelkor/zelkor.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string shown(const std::string& s) {
    std::string r;
    for (unsigned char c : s) {
        if (c >= 32 && c < 127 && c != '\\') {
            r += char(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            r += buf;
        }
    }
    return r;
}

std::vector<std::string> fields(const std::string& s) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == ':')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

long long arg(const std::vector<std::string>& f, size_t i) { return i < f.size() ? std::atoll(f[i].c_str()) : 0; }

template <typename T>
std::string joined(const std::vector<T>& values) {
    std::string r;
    for (size_t i = 0; i < values.size(); i++)
        r += (i ? " " : "") + std::to_string(values[i]);
    return r;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::ifstream file("script.txt");
    std::stringstream text;
    text << file.rdbuf();
    std::string role, step;
    text >> role;
    bool asChecker = role == "checker";
    if (asChecker)
        registerZelkorCmd(argc, argv);
    else
        registerValidation(argc, argv);
    while (text >> step) {
        InStream& s = step[0] == 'o' ? ouf : step[0] == 'a' ? ans : inf;
        std::vector<std::string> f = fields(step.substr(2));
        const std::string& read = f[0];
        std::string result;
        if (read == "I") {
            result = std::to_string(s.readInt());
        } else if (read == "L") {
            result = std::to_string(s.readLong());
        } else if (read == "U") {
            result = std::to_string(s.readUnsignedLong());
        } else if (read == "i") {
            result = std::to_string(s.readInt(int(arg(f, 1)), int(arg(f, 2)), "n"));
        } else if (read == "l") {
            result = std::to_string(s.readLong(arg(f, 1), arg(f, 2), "n"));
        } else if (read == "ai") {
            result = joined(s.readInts(int(arg(f, 1)), int(arg(f, 2)), int(arg(f, 3)), "a"));
        } else if (read == "loop") {
            std::vector<int> values;
            for (int k = 0; k < arg(f, 1); k++) {
                if (k > 0)
                    s.readSpace();
                values.push_back(s.readInt(int(arg(f, 2)), int(arg(f, 3)), "a_i"));
            }
            result = joined(values);
        } else if (read == "tok") {
            result = shown(s.readToken());
        } else if (read == "line") {
            result = shown(s.readLine());
        } else if (read == "char") {
            result = std::to_string(int((unsigned char)s.readChar()));
        } else if (read == "sp") {
            s.readSpace();
        } else if (read == "eoln") {
            s.readEoln();
        } else if (read == "eof") {
            s.readEof();
        } else if (read == "eoln?") {
            result = s.eoln() ? "true" : "false";
        } else if (read == "eof?") {
            result = s.eof() ? "true" : "false";
        } else if (read == "seekEof?") {
            result = s.seekEof() ? "true" : "false";
        } else if (read == "case") {
            setTestCase(int(arg(f, 1)));
        } else if (read == "log") {
            result = joined(s.getReadChars());
        } else {
            std::printf("unknown step %s\n", step.c_str());
            return 99;
        }
        // Big results are shown by their size and ends, so that a failure stays readable.
        if (result.size() > 200)
            result = result.substr(0, 60) + "..." + result.substr(result.size() - 60) + " (" +
                     std::to_string(result.size()) + " bytes)";
        std::string buffer = s.readBuffer.size() > 80 ? shown(s.readBuffer.substr(0, 40)) + "..." : shown(s.readBuffer);
        std::printf("%s = %s [%s]\n", step.substr(0, 40).c_str(), result.c_str(), buffer.c_str());
        std::fflush(stdout);
    }
    if (asChecker)
        quitf(_ok, "script done");
    return 0;
}
