// A validator driven by its command line, for the black-box tests. After the
// validator's own flags (which the library reads), words starting with '+' are
// steps run in order; the library ignores them as arguments that are no flag.
//   +lines           each line up to the end of input is a test case (1, 2, ...),
//                    read with readLine; then readEof
//   +line            readLine once        +case=N   setTestCase(N)
//   +char=C          readChar(C)          +unset    unsetTestCase()
//   +any             readChar()           +space    readSpace()
//   +eoln            readEoln()           +eof      readEof()
//   +bound=NAME:HIT  addBoundsHit(NAME, HIT), HIT one of none, min, max, both
//   +feature=NAME    addFeature(NAME)     +hit=NAME feature(NAME)
//   +show            print test set, group and test case to standard output
//   +reject=MSG      inf.quitf(_pe, MSG)
//   +noguard         disableFinalizeGuard()
#include <cstdio>
#include <cstring>
#include <string>

#include "zelkor/zelkor.h"

static bool takes(const std::string& word, const char* step, std::string& value) {
    size_t n = std::strlen(step);
    if (word.compare(0, n, step) != 0) return false;
    value = word.substr(n);
    return true;
}

int main(int argc, char* argv[]) {
    registerValidation(argc, argv);
    for (int i = 1; i < argc; i++) {
        std::string word = argv[i], value;
        if (word == "+lines") {
            for (int testCase = 1; !inf.eof(); testCase++) {
                setTestCase(testCase);
                inf.readLine();
            }
            inf.readEof();
        } else if (word == "+line") {
            inf.readLine();
        } else if (takes(word, "+case=", value)) {
            setTestCase(std::stoi(value));
        } else if (word == "+unset") {
            unsetTestCase();
        } else if (takes(word, "+char=", value)) {
            inf.readChar(value.empty() ? '\0' : value[0]);
        } else if (word == "+any") {
            inf.readChar();
        } else if (word == "+space") {
            inf.readSpace();
        } else if (word == "+eoln") {
            inf.readEoln();
        } else if (word == "+eof") {
            inf.readEof();
        } else if (takes(word, "+bound=", value)) {
            size_t colon = value.rfind(':');
            std::string hit = value.substr(colon + 1);
            validator.addBoundsHit(value.substr(0, colon),
                                   ValidatorBoundsHit(hit == "min" || hit == "both", hit == "max" || hit == "both"));
        } else if (takes(word, "+feature=", value)) {
            addFeature(value);
        } else if (takes(word, "+hit=", value)) {
            feature(value);
        } else if (word == "+show") {
            std::printf("testset=[%s] group=[%s] testCase=[%d]\n", validator.getTestset().c_str(),
                        validator.getGroup().c_str(), __zelkor_testCase);
        } else if (word == "+noguard") {
            disableFinalizeGuard();
        } else if (takes(word, "+reject=", value)) {
            inf.quitf(_pe, "%s", value.c_str());
        }
    }
    return 0;
}
