// Accepts when the contestant's first line equals the answer's.
#include "zelkor.h"

int main(int argc, char* argv[]) {
    setName("outside checker");
    registerZelkorCmd(argc, argv);
    std::string expected = ans.readLine();
    std::string found = ouf.readLine();
    if (found != expected)
        quitf(_wa, "expected %s, found %s", expected.c_str(), found.c_str());
    quitf(_ok, "same line");
}
