// A checker that registers and returns from main without a verdict. It writes to
// standard output first, so a test can see that output still reaches its file
// when the run-end guard ends the process during exit.
#include <cstdio>

#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
    setName("checker without a verdict");
    registerZelkorCmd(argc, argv);
    printf("partial output");
    return 0;
}
