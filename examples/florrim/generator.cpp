// Test inputs for 'Florrim': two lines, the colour whose letters the picture must
// spell out as hole counts, then the colour to be written as a word.
//
//   generator [-tests N] [-from K] [-first COLOUR] [-second COLOUR] [-same] [-variant V] [-stdout]
//
// Writes the tests K .. K+N-1 (defaults 1 and 1) to files named by their numbers,
// or, with -stdout, the one test to standard output (as generators/generators.yaml
// runs it).
// A colour that is not given is drawn at random for each test; -same makes the
// second colour equal to the first. The output depends only on the command line:
// -variant takes any text and only changes the draws. A misspelt option ends the
// run at exit instead of being ignored.
//
// Build: g++ -std=c++17 -O2 -I. examples/florrim/generator.cpp zelkor/*.cpp -o generator
// Run:   ./generator -tests 20 -variant spring
#include <cstdio>
#include <string>
#include <vector>

#include "zelkor.h"

namespace {

const std::vector<std::string> colourWords = {"RED", "ORANGE", "YELLOW", "GREEN", "BLUE", "VIOLET"};

std::string colourOption(const std::string& key) {
    if (!has_opt(key))
        return std::string();
    std::string colour = opt(key);
    for (const std::string& word : colourWords)
        if (colour == word)
            return colour;
    quitf(_fail, "Option -%s: '%s' is not one of RED, ORANGE, YELLOW, GREEN, BLUE, VIOLET", key.c_str(),
          compress(colour).c_str());
}

std::string randomColour() { return colourWords[rnd.next(int(colourWords.size()))]; }

}  // namespace

int main(int argc, char* argv[]) {
    registerGen(argc, argv, 1);

    int tests = opt("tests", 1);
    int from = opt("from", 1);
    std::string first = colourOption("first");
    std::string second = colourOption("second");
    bool same = opt<bool>("same");
    opt("variant", "");
    bool toStdout = opt<bool>("stdout");
    if (tests < 1 || tests > 1000)
        quitf(_fail, "Option -tests: expected 1 to 1000 tests, found %d", tests);
    if (from < 1 || from > 1000000 - tests)
        quitf(_fail, "Option -from: expected a test number from 1 to %d, found %d", 1000000 - tests, from);
    if (same && !second.empty() && !first.empty() && first != second)
        quitf(_fail, "Options -same, -first and -second disagree");
    if (toStdout && tests != 1)
        quitf(_fail, "Option -stdout writes one test, found -tests %d", tests);

    for (int test = from; test < from + tests; test++) {
        std::string a = !first.empty() ? first : same && !second.empty() ? second : randomColour();
        std::string b = same ? a : !second.empty() ? second : randomColour();
        if (!toStdout)
            startTest(test);
        std::printf("%s\n%s\n", a.c_str(), b.c_str());
    }
}
