// A generator that calls the C library's random functions as its first argument
// says: "rand", or "srand" with the seed as second argument.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
    registerGen(argc, argv, 1);
    std::string what = opt(1, "");
    if (what == "rand")
        std::printf("%d\n", std::rand());
    else if (what == "srand")
        std::srand(unsigned(std::strtoul(opt(2, "0").c_str(), nullptr, 10)));
    std::printf("no trap\n");
}
