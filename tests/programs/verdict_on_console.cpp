// A program that ends with the verdict code and the message given as its two
// arguments, with no result file, so the verdict goes to the console.
#include <cstdlib>

#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
    ZelkorFinalizeGuard::registered = true;
    zelkorMode = _checker;
    ouf.mode = _output;
    if (argc != 3)
        return 1;
    quit(TResult(std::atoi(argv[1])), argv[2]);
}
