// A checker under the ICPC convention; built a second time with ZT_PLAIN, without it.
// The answer file and the contestant's output hold one integer each. The message
// lists the judge's flags and the value of "float_tolerance"; a wrong answer also
// writes two pieces of feedback for the team.
#include <string>

#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
#ifndef ZT_PLAIN
    useIcpcConvention();
#endif
    registerZelkorCmd(argc, argv);
    std::string words;
    for (const std::string& word : judgeFlags())
        words += "[" + word + "]";
    std::string tolerance = judgeFlagValue("float_tolerance", "-");
    long long expected = ans.readLong();
    long long found = ouf.readLong();
    if (found != expected) {
        if (usingIcpcConvention()) {
            teamMessage("Your answer is not the expected one.\n");
            teamMessagef("You wrote %lld.\n", found);
        }
        quitf(_wa, "expected %lld, found %lld; flags %s tolerance %s", expected, found, words.c_str(),
              tolerance.c_str());
    }
    quitf(_ok, "%lld; flags %s tolerance %s", found, words.c_str(), tolerance.c_str());
}
