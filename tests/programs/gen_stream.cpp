// A generator that prints its random stream. The registration form comes from the
// environment (ZELKOR_TEST_REGISTER: 0, 1, "two" for the two-argument form, or any
// other number), so that runs with equal command lines can differ only in it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
    const char* form = std::getenv("ZELKOR_TEST_REGISTER");
    std::string how = form != nullptr ? form : "1";
    if (how == "two")
        registerGen(argc, argv);
    else
        registerGen(argc, argv, std::atoi(how.c_str()));
    for (int i = 0; i < 5; i++)
        std::printf("%d\n", rnd.next(100));
    for (int i = 0; i < 4; i++)
        std::printf("%lld\n", (long long)rnd.nextBits(63));
}
