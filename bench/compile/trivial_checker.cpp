// The compile-time row's smallest checker: register, read one integer from the answer
// and one from the contestant's output, give the verdict.
#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
    registerZelkorCmd(argc, argv);
    int expected = ans.readInt();
    int found = ouf.readInt();
    if (expected != found)
        quitf(_wa, "expected %d, found %d", expected, found);
    quitf(_ok, "%d", found);
}
