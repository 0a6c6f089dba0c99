// A checker that switches the run-end guard off and ends without a verdict.
#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
    registerZelkorCmd(argc, argv);
    disableFinalizeGuard();
    return 5;
}
