// A checker that rejects with the first line of the contestant's output as its
// message: shows exactly what registration left on standard input.
#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
    registerZelkorCmd(argc, argv);
    quitf(_wa, "%s", ouf.readLine().c_str());
}
