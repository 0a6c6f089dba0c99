// A checker that compares the contestant's output with the jury's answer token by
// token. A token of the answer that is a number is compared as a real number, with an
// absolute or relative error of at most 1e-6; any other token must be equal byte for
// byte. Line breaks and spacing do not matter.
//
// Build: g++ -std=c++17 -O2 -I. examples/checker/tokens.cpp zelkor/*.cpp -o checker
//    or, beside the one-file header: g++ -std=c++17 -O2 tokens.cpp -o checker
// Run:   checker input.txt answer.txt feedback_dir < contestant_output
#include <cerrno>
#include <cstdlib>
#include <string>

#include "zelkor.h"

const double EPS = 1e-6;

// Whether the whole token is a plain decimal number, such as -12, 3.5 or 1e-9.
static bool is_number(const std::string& token) {
    if (token.empty() || token.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return false;
    char* end = nullptr;
    errno = 0;
    std::strtod(token.c_str(), &end);
    return errno == 0 && end == token.c_str() + token.size();
}

int main(int argc, char* argv[]) {
    setName("compares tokens, numbers with a tolerance of %g", EPS);
    registerZelkorCmd(argc, argv);

    int n = 0;
    while (!ans.seekEof()) {
        std::string expected = ans.readToken();
        n++;
        // At the end of the contestant's output, readToken itself rejects the output
        // ("unexpected end of file"): nothing to check here.
        std::string found = ouf.readToken();
        if (is_number(expected)) {
            // A contestant's token that is not a number ends the run with a wrong
            // output format, in the library's own words.
            double e = stringToDouble(ans, expected);
            double f = stringToDouble(ouf, found);
            // Within an absolute or a relative error of EPS, or a wrong answer that
            // gives both errors.
            ensureRealsClose(e, f, EPS, format("token %d", n));
        } else if (expected != found) {
            quitf(_wa, "token %d: expected '%s', found '%s'", n, compress(expected).c_str(),
                  compress(found).c_str());
        }
    }
    // Tokens left over in the output are rejected by the library after an
    // accepting verdict ("Extra information in the output file").
    quitf(_ok, "%d token(s)", n);
}
