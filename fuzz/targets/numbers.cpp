// The four number conversions on an arbitrary word.
//
// Input: byte 0 picks the conversion (bits 0-1), the string overload that may see NUL
// bytes or the character-array one (bit 2), and the reporting stream, contestant
// output or test input (bit 3); bytes 1 and 2 are the strict form's digit-count
// bounds; the rest is the word. A rejected word ends the run through the stream
// (exit 43 on the output, 3 on the input); an accepted one must be a well-formed
// number of the conversion's language, which is checked here.
#include "zelkor/zelkor.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "fuzz/harness.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitBound(unsigned char b) {
    if (b == 0xFF)
        return INT_MAX;
    if (b == 0xFE)
        return INT_MIN;
    return int(b % 24) - 2;
}

// The strict form: optional '-', integer part without superfluous leading zero,
// optionally a point and at least one digit.
bool strictForm(const std::string& w, int& afterPoint) {
    size_t i = 0;
    if (i < w.size() && w[i] == '-')
        i++;
    size_t intStart = i;
    while (i < w.size() && isDigit(w[i]))
        i++;
    size_t intLength = i - intStart;
    if (intLength == 0 || (intLength > 1 && w[intStart] == '0'))
        return false;
    afterPoint = 0;
    if (i == w.size())
        return true;
    if (w[i] != '.')
        return false;
    i++;
    size_t fracStart = i;
    while (i < w.size() && isDigit(w[i]))
        i++;
    afterPoint = int(i - fracStart);
    return i == w.size() && afterPoint > 0;
}

}  // namespace

int main() {
    std::string data = fuzz::readAllStdin();
    if (data.size() < 3)
        return 0;
    unsigned char control = (unsigned char)data[0];
    int minDigits = digitBound((unsigned char)data[1]);
    int maxDigits = digitBound((unsigned char)data[2]);
    std::string word = data.substr(3);
    bool asString = (control & 4) != 0;
    InStream& stream = (control & 8) ? inf : ouf;
    // The array overloads see the word up to its first NUL, as a caller's buffer would.
    std::string seen = asString ? word : std::string(word.c_str());

    switch (control & 3) {
        case 0: {
            long long v = asString ? stringToLongLong(stream, word) : stringToLongLong(stream, word.c_str());
            fuzz::require(vtos(v) == seen, "stringToLongLong accepted a word that is not the value's own text");
            break;
        }
        case 1: {
            unsigned long long v =
                asString ? stringToUnsignedLongLong(stream, word) : stringToUnsignedLongLong(stream, word.c_str());
            fuzz::require(vtos(v) == seen,
                          "stringToUnsignedLongLong accepted a word that is not the value's own text");
            break;
        }
        case 2: {
            double v = asString ? stringToDouble(stream, word) : stringToDouble(stream, word.c_str());
            fuzz::require(!std::isnan(v), "stringToDouble returned NaN");
            fuzz::require(v == std::strtod(seen.c_str(), nullptr), "stringToDouble returned another value");
            fuzz::require(seen.find_first_not_of("0123456789.eE+-") == std::string::npos,
                          "stringToDouble accepted a character outside its alphabet");
            break;
        }
        default: {
            double v = asString ? stringToStrictDouble(stream, word, minDigits, maxDigits)
                                : stringToStrictDouble(stream, word.c_str(), minDigits, maxDigits);
            int afterPoint = 0;
            fuzz::require(strictForm(seen, afterPoint), "stringToStrictDouble accepted a word of another form");
            fuzz::require(minDigits <= afterPoint && afterPoint <= maxDigits,
                          "stringToStrictDouble accepted a digit count out of its bounds");
            fuzz::require(seen.size() <= 1000, "stringToStrictDouble accepted a word over 1000 characters");
            fuzz::require(!std::isnan(v) && std::fabs(v) <= 1e300, "stringToStrictDouble returned a huge value");
            fuzz::require(seen[0] != '-' || v < 0, "stringToStrictDouble accepted a redundant minus");
            fuzz::require(v == std::strtod(seen.c_str(), nullptr), "stringToStrictDouble returned another value");
            break;
        }
    }
    return 0;
}
