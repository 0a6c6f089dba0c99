// A strict input validator. The input it accepts is exactly:
//
//   n k              1 <= n <= 100000, 1 <= k <= n, separated by one space
//   a_1 ... a_n      1 <= a_i <= 10^9, separated by single spaces
//   name             1 to 10 small letters
//
// with every line ended by a single LF and nothing after the last one. In validator
// mode the library reads standard input strictly: a read takes no blanks of its own,
// so every space and line end must be read explicitly, and the end of the input must be
// read too.
//
// Named reads ("n", "a") let the judge's tooling see which bounds the test reaches;
// features ("sorted", "all-equal") mark properties a test set should cover.
//
// Build: g++ -std=c++17 -O2 -I. examples/validator/strict.cpp zelkor/*.cpp -o validator
// Run:   validator [--testOverviewLogFileName overview.log] < test.in
//        exit code 0: the input is valid; 3: it is not, with the reason on stderr.
#include <algorithm>
#include <vector>

#include "zelkor.h"

const int MAX_N = 100000;
const int MAX_A = 1000000000;

int main(int argc, char* argv[]) {
    registerValidation(argc, argv);
    addFeature("sorted");
    addFeature("all-equal");

    int n = inf.readInt(1, MAX_N, "n");
    inf.readSpace();
    inf.readInt(1, n, "k");
    inf.readEoln();

    // One space between the numbers, none after the last.
    std::vector<int> a = inf.readInts(n, 1, MAX_A, "a");
    inf.readEoln();

    inf.readToken("[a-z]{1,10}", "name");
    inf.readEoln();
    inf.readEof();

    if (std::is_sorted(a.begin(), a.end()))
        feature("sorted");
    if (std::count(a.begin(), a.end(), a[0]) == n)
        feature("all-equal");
}
