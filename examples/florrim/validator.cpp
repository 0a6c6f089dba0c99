// Input validator for the problem 'Florrim': a test is exactly two lines, each
// one of the six colour words in capitals, each ended by a single LF, and
// nothing after them.
//
// It follows the convention of ICPC-format judges: exit code 42 for a valid test,
// 43 for an invalid one (the reason on standard error), 3 for a fault of the
// validator itself.
//
// Build: g++ -std=c++17 -O2 -I. examples/florrim/validator.cpp zelkor/*.cpp
// Run:   ./validator [--testOverviewLogFileName log] < test.in
#include <set>
#include <string>

#include "zelkor.h"

static const std::set<std::string> kColours = {"RED", "ORANGE", "YELLOW", "GREEN", "BLUE", "VIOLET"};

// The stream is strict, so readLine itself insists on the LF; all that is left
// to check here is the word. A format fault reported on inf comes out as a
// failure that names the input and the line.
static std::string readColourLine(const char* which) {
    std::string line = inf.readLine();
    if (kColours.count(line) == 0)
        inf.quitf(_pe, "%s colour: '%s' is not one of RED, ORANGE, YELLOW, GREEN, BLUE, VIOLET", which,
                  compress(line).c_str());
    return line;
}

int main(int argc, char* argv[]) {
    useIcpcConvention();
    registerValidation(argc, argv);
    addFeature("same-colours");
    std::string first = readColourLine("First");
    std::string second = readColourLine("Second");
    if (first == second) feature("same-colours");
    inf.readEof();
    return 0;
}
