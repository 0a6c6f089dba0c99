// A generator that reads the option n in the way its first argument says:
// "plain" (opt only), "has" (through has_opt), "suppress" (has_opt, and the
// unused-option check switched off) or "flag" (opt only, the check armed by
// setting its flag directly).
#include <cstdio>
#include <string>

#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
    registerGen(argc, argv, 1);
    std::string how = opt(1);
    int n = 0;
    if (how == "plain" || how == "flag") {
        if (how == "flag")
            __zelkor_ensureNoUnusedOptsFlag = true;
        n = opt<int>("n");
    } else {
        if (how == "suppress")
            suppressEnsureNoUnusedOpts();
        if (has_opt("n"))
            n = opt<int>("n");
    }
    std::printf("%d\n", n);
}
