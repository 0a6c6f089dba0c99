// Checker for the problem 'Florrim'. The picture rules are not written yet: until
// they are, the checker reads the test input's two lines as the real one does, so
// that faults of the judge's files are reported as they will be, and then refuses
// to judge (a checker failure), never accepting or rejecting a picture it did not check.
#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
    setName("Checker for 'Florrim'");
    registerZelkorCmd(argc, argv);
    inf.readLine();
    inf.readLine();
    quitf(_fail, "The picture rules of this checker are not in place yet");
}
