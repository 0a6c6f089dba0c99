// A generator that writes tests numbered from -from (default 1) to files, -tests of
// them, each naming its number and a random draw.
#include <cstdio>
#include <iostream>

#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
    registerGen(argc, argv, 1);
    int from = opt("from", 1);
    int tests = opt<int>("tests");
    for (int i = 0; i < tests; i++) {
        startTest(from + i);
        std::printf("test %d\n", from + i);
        std::cout << rnd.next(100) << std::endl;
    }
}
