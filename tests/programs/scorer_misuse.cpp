// A scorer that breaks the scorer's rules in the way argument 1 names:
//   quit-in-main     gives a verdict in main, after registering
//   quit-in-scorer   gives a verdict from inside the scoring function
//   count            (no misuse) scores with a lambda: the number of results
#include <string>
#include <vector>

#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
    std::string mode = argc > 1 ? argv[1] : "";
    registerScorer(argc, argv, [mode](std::vector<TestResult> results) {
        if (mode == "quit-in-scorer")
            quitf(_ok, "%d results", static_cast<int>(results.size()));
        return static_cast<double>(results.size());
    });
    if (mode == "quit-in-main")
        quitf(_wa, "no score");
}
