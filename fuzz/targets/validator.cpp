// A strict validator that reaches every read family on standard input.
//
// Usage: fuzz_validator SCRATCH_DIR < input
// The input is a little program, one operation per line: a letter, then (after one
// space) what that operation reads, then the line end. The letters are listed in
// `main`. A test that breaks the layout ends the run with a failure (exit 3); one
// that keeps it ends with readEof, and the report files (overview log, markup and
// test-case file, all asked for on the command line) are written at exit (exit 0).
#include "zelkor/zelkor.h"

#include <climits>
#include <string>
#include <vector>

#include "fuzz/harness.h"

namespace {

int arraySize() {
    inf.readSpace();
    int n = inf.readInt(0, 6, "size");
    inf.readSpace();
    return n;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_validator SCRATCH_DIR < input\n");
        return 2;
    }
    std::string dir = argv[1];
    std::vector<std::string> args = {"validator",
                                     "--testset",
                                     "tests",
                                     "--group",
                                     "g1",
                                     "--testOverviewLogFileName",
                                     dir + "/overview.log",
                                     "--testMarkupFileName",
                                     dir + "/markup.txt",
                                     "--testCase",
                                     "2",
                                     "--testCaseFileName",
                                     dir + "/case.txt"};
    std::vector<char*> validatorArgv;
    for (std::string& a : args)
        validatorArgv.push_back(&a[0]);
    validatorArgv.push_back(nullptr);
    registerValidation(int(args.size()), validatorArgv.data());

    addFeature("flag");
    addFeature("other");
    std::string text;
    while (!inf.eof()) {
        char op = inf.readChar();
        bool lineRead = false;
        switch (op) {
            case 'i': inf.readSpace(); inf.readInt(-1000, 1000, "i"); break;
            case 'I': inf.readSpace(); inf.readInteger(); break;
            case 'j': inf.readSpace(); inf.readInt(INT_MIN, INT_MAX, "~j~"); break;
            case 'l': inf.readSpace(); inf.readLong(-1000000000000000000LL, 1000000000000000000LL, "~l"); break;
            case 'L': inf.readSpace(); inf.readLong(); break;
            case 'u': inf.readSpace(); inf.readUnsignedLong(0ULL, ULLONG_MAX, "u~"); break;
            case 'U': inf.readSpace(); inf.readUnsignedLong(); break;
            case 'r': inf.readSpace(); inf.readReal(-1e9, 1e9, "r"); break;
            case 'R': inf.readSpace(); inf.readDouble(); break;
            case 'd': inf.readSpace(); inf.readDouble(0.5, 0.5, "half"); break;
            case 's': inf.readSpace(); inf.readStrictReal(-100, 100, 0, 3, "s"); break;
            case 'S': inf.readSpace(); inf.readStrictDouble(-1e300, 1e300, 1, 1000, "big"); break;
            case 'w': inf.readSpace(); inf.readWord(); break;
            case 't': inf.readSpace(); inf.readToken("[a-z]{1,5}", "t"); break;
            case 'T': inf.readSpace(); inf.readTokenTo(text, "[0-9a-f]{2,4}|x", ""); break;
            // A pattern taken from the test itself, then a token checked against it.
            case 'p': {
                inf.readSpace();
                std::string source = inf.readToken();
                inf.readSpace();
                inf.readWord(source, "p");
                break;
            }
            case 'a': { int n = arraySize(); inf.readInts(n, -5, 5, "a", 0); break; }
            case 'A': { int n = arraySize(); inf.readLongs(n, -5, 5, ""); break; }
            case 'b': { int n = arraySize(); inf.readUnsignedLongs(n, 1, 9, "b"); break; }
            case 'B': { int n = arraySize(); inf.readIntegers(n); break; }
            case 'e': { int n = arraySize(); inf.readReals(n, -1, 1, "e"); break; }
            case 'E': { int n = arraySize(); inf.readStrictReals(n, -1, 1, 1, 2, "~e"); break; }
            case 'W': { int n = arraySize(); inf.readWords(n, "[A-Z]+", "W", 1); break; }
            case 'k': { int n = arraySize(); inf.readTokens(n); break; }
            case 'c': inf.readChar('x'); break;
            case ' ': inf.readSpace(); break;
            case 'n': inf.readSpace(); inf.readLine("[a-z\\ ]*", "line"); lineRead = true; break;
            case 'N': { inf.readSpace(); int n = inf.readInt(0, 3, "lines"); inf.readEoln(); inf.readLines(n, "[0-9]*", "", 0); lineRead = true; break; }
            case 'z': inf.readSpace(); inf.readString(); lineRead = true; break;
            case 'Z': { inf.readSpace(); int n = inf.readInt(0, 3, "strings"); inf.readEoln(); inf.readStrings(n); lineRead = true; break; }
            case 'C': inf.readSpace(); setTestCase(inf.readInt(0, 5, "case")); break;
            case 'D': unsetTestCase(); break;
            case 'f': feature("flag"); break;
            default: quitf(_fail, "Unknown operation"); break;
        }
        if (!lineRead)
            inf.readEoln();
    }
    inf.readEof();
    return 0;
}
