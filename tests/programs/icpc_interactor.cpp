// An interactor under the ICPC convention; built a second time with ZT_PLAIN,
// without it. It sends the number of the test input and expects it back.
#include <cstdio>
#include <string>

#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
#ifndef ZT_PLAIN
    useIcpcConvention();
#endif
    registerInteraction(argc, argv);
    std::string words;
    for (const std::string& word : judgeFlags())
        words += "[" + word + "]";
    int n = inf.readInt();
    std::printf("%d\n", n);
    std::fflush(stdout);
    int back = ouf.readInt();
    if (back != n)
        quitf(_wa, "sent %d, got %d back; flags %s", n, back, words.c_str());
    quitf(_ok, "echoed %d; flags %s", n, words.c_str());
}
