// A validator under the ICPC convention; built a second time with ZT_PLAIN, without
// it, so that the tests can show both behaviours of the same program.
//
// Input: one integer n in [1, 10] and a line end. By n, the program also ends in
// the other ways a validator can: 4 is rejected by its own check, 6 ends with an
// _ok verdict (a designed failure in a validator), 8 returns without readEof, 9
// marks an undeclared feature, 2 returns 5.
// Standard output: the judge's flags and the value of the flag "max".
#include <cstdio>
#include <string>

#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
#ifndef ZT_PLAIN
    useIcpcConvention();
#endif
    registerValidation(argc, argv);
    std::string words;
    for (const std::string& word : judgeFlags())
        words += "[" + word + "]";
    std::printf("flags %s max=%s\n", words.c_str(), judgeFlagValue("max", "none").c_str());

    addFeature("odd");
    int n = inf.readInt(1, 10, "n");
    if (n == 8)
        return 0;
    inf.readEoln();
    ensuref(n != 4, "n must not be 4");
    if (n == 9)
        feature("undeclared");
    if (n % 2 == 1)
        feature("odd");
    if (n == 6)
        quitf(_ok, "six is fine");
    inf.readEof();
    return n == 2 ? 5 : 0;
}
