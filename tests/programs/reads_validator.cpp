// A validator for the read tests: "n x" on one line (1 <= n <= 10, 0 <= x <= 2.5),
// then n integers in [1, 10] on the next, every read named so that its bound hits
// reach the test overview log.
#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
    registerValidation(argc, argv);
    int n = inf.readInt(1, 10, "n");
    inf.readSpace();
    inf.readReal(0, 2.5, "x");
    inf.readEoln();
    inf.readInts(n, 1, 10, "a");
    inf.readEoln();
    inf.readEof();
    return 0;
}
