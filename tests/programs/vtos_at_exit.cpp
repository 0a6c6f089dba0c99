// Formats doubles from a destructor that runs during exit, after vtos's stream was
// first used in main: the stream must still be there.
#include "zelkor/zelkor.h"

#include <cstdio>

namespace {

struct PrintsAtExit {
    ~PrintsAtExit() { std::printf("%s %s\n", vtos(2.5).c_str(), vtos(1e-12).c_str()); }
} printsAtExit;

}  // namespace

int main() {
    disableFinalizeGuard();
    std::printf("%s\n", vtos(0.5).c_str());
    return 0;
}
