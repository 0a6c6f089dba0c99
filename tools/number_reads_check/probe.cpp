// The probe of check.py: runs the reads named in script.txt (in the working directory)
// on one stream and prints each result on its own line, so that a run can be compared
// byte for byte with the model. Its role, the first word of the script, picks the
// registration and the stream:
//   checker-ouf, checker-inf, checker-ans  the checker's streams (standard input, the
//                                          input file, the answer file)
//   checker-str                            a stream over content.bin based on ouf
//   validator                              the validator's inf (standard input, strict)
//   validator-str                          a stream over content.bin based on inf
// Then the reads, separated by blanks, each its letters and its arguments after colons
// ("-" for an empty name):
//   I Ig L U                 readInt() readInteger() readLong() readUnsignedLong()
//   i ic ig i0 :lo:hi:name   readInt (string name, pointer name, readInteger, no name)
//   l lc / u uc lu :lo:hi:name   readLong, readUnsignedLong, readLong with unsigned bounds
//   ai ag al au :n:lo:hi:name:base   readInts readIntegers readLongs readUnsignedLongs
//   aI aG aL aU :n:base      their forms without bounds
//   R Rd / r rd :lo:hi:name  readReal readDouble, unbounded and bounded
//   s sd :lo:hi:minDigits:maxDigits:name           readStrictReal readStrictDouble
//   ar ad :n:lo:hi:name:base / aR aD :n:base       readReals readDoubles
//   as asd :n:lo:hi:minDigits:maxDigits:name:base  readStrictReals readStrictDoubles
//   tok sp eoln              readToken() readSpace() readEoln()
//   mtl:k                    maxTokenLength = k
//   case:t log               setTestCase(t), inf's read-character log
// Reals print with 17 significant digits. A checker ends with _ok after taking the rest
// of ouf; a validator takes the rest of inf and ends with readEof.
#include "zelkor.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <memory>

static std::vector<std::string> fields(const std::string& s) {
    std::vector<std::string> out(1);
    for (char c : s) { if (c == ':') out.emplace_back(); else out.back() += c; }
    return out;
}
static long long A(const std::vector<std::string>& f, size_t i) { return std::strtoll(f.at(i).c_str(), 0, 10); }
static unsigned long long AU(const std::vector<std::string>& f, size_t i) { return std::strtoull(f.at(i).c_str(), 0, 10); }
static double AD(const std::vector<std::string>& f, size_t i) { return std::strtod(f.at(i).c_str(), 0); }
static std::string N(const std::vector<std::string>& f, size_t i) { return f.at(i) == "-" ? std::string() : f.at(i); }
static std::string D(double d) { char b[64]; std::snprintf(b, sizeof b, "%.17g", d); return b; }
template <class T> static std::string J(const std::vector<T>& v) {
    std::string r; for (size_t i = 0; i < v.size(); i++) r += (i ? "," : "") + std::to_string(v[i]); return r; }
static std::string JD(const std::vector<double>& v) {
    std::string r; for (size_t i = 0; i < v.size(); i++) r += (i ? "," : "") + D(v[i]); return r; }

int main(int argc, char* argv[]) {
    std::ifstream file("script.txt");
    std::stringstream text; text << file.rdbuf();
    std::string role, step;
    text >> role;
    bool asChecker = role.compare(0, 7, "checker") == 0;
    if (asChecker) registerZelkorCmd(argc, argv); else registerValidation(argc, argv);
    std::unique_ptr<InStream> own;
    InStream* sp;
    if (role == "checker-ouf") sp = &ouf;
    else if (role == "checker-inf") sp = &inf;
    else if (role == "checker-ans") sp = &ans;
    else if (role == "validator") sp = &inf;
    else {
        std::ifstream in("content.bin", std::ios::binary);
        std::stringstream c; c << in.rdbuf();
        own.reset(new InStream(asChecker ? ouf : inf, c.str()));
        sp = own.get();
    }
    InStream& s = *sp;
    while (text >> step) {
        std::vector<std::string> f = fields(step);
        const std::string& o = f[0];
        std::string r;
        if (o == "I") r = std::to_string(s.readInt());
        else if (o == "Ig") r = std::to_string(s.readInteger());
        else if (o == "L") r = std::to_string(s.readLong());
        else if (o == "U") r = std::to_string(s.readUnsignedLong());
        else if (o == "i") r = std::to_string(s.readInt(int(A(f,1)), int(A(f,2)), N(f,3)));
        else if (o == "ic") r = std::to_string(s.readInt(int(A(f,1)), int(A(f,2)), N(f,3).c_str()));
        else if (o == "i0") r = std::to_string(s.readInt(int(A(f,1)), int(A(f,2))));
        else if (o == "ig") r = std::to_string(s.readInteger(int(A(f,1)), int(A(f,2)), N(f,3)));
        else if (o == "l") r = std::to_string(s.readLong(A(f,1), A(f,2), N(f,3)));
        else if (o == "lc") r = std::to_string(s.readLong(A(f,1), A(f,2), N(f,3).c_str()));
        else if (o == "u") r = std::to_string(s.readUnsignedLong(AU(f,1), AU(f,2), N(f,3)));
        else if (o == "uc") r = std::to_string(s.readUnsignedLong(AU(f,1), AU(f,2), N(f,3).c_str()));
        else if (o == "lu") r = std::to_string(s.readLong(AU(f,1), AU(f,2), N(f,3)));
        else if (o == "ai") r = J(s.readInts(int(A(f,1)), int(A(f,2)), int(A(f,3)), N(f,4), int(A(f,5))));
        else if (o == "aI") r = J(s.readInts(int(A(f,1)), int(A(f,2))));
        else if (o == "ag") r = J(s.readIntegers(int(A(f,1)), int(A(f,2)), int(A(f,3)), N(f,4), int(A(f,5))));
        else if (o == "aG") r = J(s.readIntegers(int(A(f,1)), int(A(f,2))));
        else if (o == "al") r = J(s.readLongs(int(A(f,1)), A(f,2), A(f,3), N(f,4), int(A(f,5))));
        else if (o == "aL") r = J(s.readLongs(int(A(f,1)), int(A(f,2))));
        else if (o == "au") r = J(s.readUnsignedLongs(int(A(f,1)), AU(f,2), AU(f,3), N(f,4), int(A(f,5))));
        else if (o == "aU") r = J(s.readUnsignedLongs(int(A(f,1)), int(A(f,2))));
        else if (o == "R") r = D(s.readReal());
        else if (o == "Rd") r = D(s.readDouble());
        else if (o == "r") r = D(s.readReal(AD(f,1), AD(f,2), N(f,3)));
        else if (o == "rd") r = D(s.readDouble(AD(f,1), AD(f,2), N(f,3)));
        else if (o == "s") r = D(s.readStrictReal(AD(f,1), AD(f,2), int(A(f,3)), int(A(f,4)), N(f,5)));
        else if (o == "sd") r = D(s.readStrictDouble(AD(f,1), AD(f,2), int(A(f,3)), int(A(f,4)), N(f,5)));
        else if (o == "ar") r = JD(s.readReals(int(A(f,1)), AD(f,2), AD(f,3), N(f,4), int(A(f,5))));
        else if (o == "aR") r = JD(s.readReals(int(A(f,1)), int(A(f,2))));
        else if (o == "ad") r = JD(s.readDoubles(int(A(f,1)), AD(f,2), AD(f,3), N(f,4), int(A(f,5))));
        else if (o == "aD") r = JD(s.readDoubles(int(A(f,1)), int(A(f,2))));
        else if (o == "as") r = JD(s.readStrictReals(int(A(f,1)), AD(f,2), AD(f,3), int(A(f,4)), int(A(f,5)), N(f,6), int(A(f,7))));
        else if (o == "asd") r = JD(s.readStrictDoubles(int(A(f,1)), AD(f,2), AD(f,3), int(A(f,4)), int(A(f,5)), N(f,6), int(A(f,7))));
        else if (o == "tok") { s.readToken(); r = "."; }
        else if (o == "sp") { s.readSpace(); r = "."; }
        else if (o == "eoln") { s.readEoln(); r = "."; }
        else if (o == "mtl") { s.maxTokenLength = AU(f,1); r = "."; }
        else if (o == "case") { setTestCase(int(A(f,1))); r = "."; }
        else if (o == "log") { std::vector<int> g = inf.getReadChars(); r = std::to_string(g.size()) + ":"; for (int x : g) r += std::to_string(x) + ","; }
        else { std::printf("unknown %s\n", o.c_str()); return 99; }
        std::printf("%s\n", r.c_str());
        std::fflush(stdout);
    }
    if (asChecker) { while (!ouf.seekEof()) ouf.readToken(); quitf(_ok, "done"); }
    while (!inf.eof()) inf.readChar();
    inf.readEof();
    return 0;
}
