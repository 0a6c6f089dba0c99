// Runs the character-level calls of one stream named in a script, one a line, and prints
// each result with lastReadLine and the source's line number, so that a model of the
// stream core can be run against every kind of source (tests/stream_core_model.py).
//
// Arguments: source (file, stdin or string), role (0 input, 1 output, 2 answer), strict
// (0 or 1), validator (1: registerValidation, the stream is inf on standard input), the
// data file, the script. Calls: c curChar, n nextChar, r readChar, R b readChar(b),
// s readSpace, u b unreadChar(b), U k k unreads of 'z', k skipChar, b skipBlanks, e eof,
// E seekEof, l eoln, L seekEoln, o readEoln, O readEof, g readLine, w readString,
// t readStringTo into one string kept across calls, x nextLine, B skipBom, N k k nextChar
// calls (a hash of their results), T t setTestCase(t), C getReadChars (count, hash, last
// six), Z close, Q reset, G getchar() and P b ungetc(b) by the program on standard input.
#include "zelkor/zelkor.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

static std::string hx(const std::string& s) {
    std::string r;
    char b[4];
    for (unsigned char c : s) { std::snprintf(b, sizeof b, "%02x", c); r += b; }
    return r;
}
static unsigned long long fnv(unsigned long long h, long long v) { h ^= (unsigned long long)v; h *= 1099511628211ULL; return h; }

int main(int argc, char** argv) {
    if (argc < 7)
        return 99;
    std::string kind = argv[1];
    int role = std::atoi(argv[2]);
    int strict = std::atoi(argv[3]);
    int valid = std::atoi(argv[4]);
    std::string data = argv[5];
    std::ifstream sf(argv[6]);
    InStream* s;
    if (valid) {
        registerValidation();
        s = &inf;
        inf.strict = strict;
    } else if (kind == "file") {
        s = role == 0 ? &inf : role == 1 ? &ouf : &ans;
        s->init(data, TMode(role));
        s->strict = strict;
    } else if (kind == "stdin") {
        s = role == 0 ? &inf : role == 1 ? &ouf : &ans;
        s->init(stdin, TMode(role));
        s->strict = strict;
    } else {
        std::ifstream df(data, std::ios::binary);
        std::stringstream ss; ss << df.rdbuf();
        // Static, so that an exit through a verdict still destroys them (no leak).
        static InStream base;
        base.name = "basename";
        base.mode = TMode(role);
        base.strict = strict;
        static InStream over(base, ss.str());
        s = &over;
    }
    disableFinalizeGuard();
    std::string keep = "garbage-before";
    std::string op;
    long long a;
    while (sf >> op) {
        std::string res;
        if (op == "c") res = std::to_string(int(s->curChar()));
        else if (op == "n") res = std::to_string(int(s->nextChar()));
        else if (op == "r") res = std::to_string(int(s->readChar()));
        else if (op == "R") { sf >> a; res = std::to_string(int(s->readChar(char(a)))); }
        else if (op == "s") s->readSpace();
        else if (op == "u") { sf >> a; s->unreadChar(char(a)); }
        else if (op == "k") s->skipChar();
        else if (op == "G") res = std::to_string(std::getchar());
        else if (op == "P") { sf >> a; res = std::to_string(std::ungetc(int(a), stdin)); }
        else if (op == "U") { sf >> a; for (long long i = 0; i < a; i++) s->unreadChar('z'); }
        else if (op == "b") s->skipBlanks();
        else if (op == "e") res = s->eof() ? "T" : "F";
        else if (op == "E") res = s->seekEof() ? "T" : "F";
        else if (op == "l") res = s->eoln() ? "T" : "F";
        else if (op == "L") res = s->seekEoln() ? "T" : "F";
        else if (op == "o") s->readEoln();
        else if (op == "O") s->readEof();
        else if (op == "g") res = hx(s->readLine());
        else if (op == "w") res = hx(s->readString());
        else if (op == "t") { s->readStringTo(keep); res = hx(keep); }
        else if (op == "x") s->nextLine();
        else if (op == "B") s->skipBom();
        else if (op == "N") { sf >> a; unsigned long long h = 1469598103934665603ULL; for (long long i = 0; i < a; i++) h = fnv(h, s->nextChar()); res = std::to_string(h); }
        else if (op == "T") { sf >> a; s->setTestCase(int(a)); }
        else if (op == "C") { std::vector<int> v = s->getReadChars(); unsigned long long h = 1469598103934665603ULL; for (int x : v) h = fnv(h, x); res = std::to_string(v.size()) + ":" + std::to_string(h); for (size_t i = v.size() > 6 ? v.size() - 6 : 0; i < v.size(); i++) res += "," + std::to_string(v[i]); }
        else if (op == "Z") s->close();
        else if (op == "Q") s->reset();
        else { std::printf("bad op %s\n", op.c_str()); return 99; }
        std::printf("%s %s L%d G%d\n", op.c_str(), res.c_str(), s->lastReadLine, s->reader ? s->reader->getLine() : -2);
    }
    std::printf("END\n");
    std::fflush(stdout);
    disableFinalizeGuard();
    return 0;
}
