// Sum of points: an example scorer.
//
// The judge writes one test result per line on standard input. Every accepted
// test scores its points, or one point when it carries none; every other test
// scores nothing. The total is printed with three decimals.
//
// Build: g++ -std=c++17 -O2 -I. examples/scorer/sum.cpp zelkor/*.cpp
// Run:   sum < results.txt
#include <cmath>
#include <vector>

#include "zelkor.h"

double score(std::vector<TestResult> results) {
    double total = 0;
    for (const TestResult& result : results)
        if (result.verdict == OK)
            total += std::isnan(result.points) ? 1.0 : result.points;
    return total;
}

int main(int argc, char* argv[]) {
    registerScorer(argc, argv, score);
}
