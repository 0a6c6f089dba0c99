// Pattern compilation, matching and generation from arbitrary text.
//
// Input: two bytes give the pattern's length (little-endian), then the pattern text
// (any bytes), then one byte for the match position, then the string to match. An
// illegal pattern ends the run with a failure (exit 3), and so does generation from a
// pattern with an unbounded count or an empty set; anything else must return.
#include "zelkor/zelkor.h"

#include "fuzz/harness.h"

namespace {

// Generation writes every repetition a count asks for, so a count in the millions
// is a slow test by design, not a fault. Such patterns are matched but not generated.
bool smallCounts(const std::string& text) {
    long long value = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            if (value > 2000)
                return false;
        } else {
            value = 0;
        }
    }
    return true;
}

}  // namespace

int main() {
    std::string data = fuzz::readAllStdin();
    if (data.size() < 2)
        return 0;
    size_t length = (unsigned char)data[0] | (size_t((unsigned char)data[1]) << 8);
    if (data.size() < 2 + length)
        length = data.size() - 2;
    std::string text = data.substr(2, length);
    std::string rest = data.substr(2 + length);
    size_t position = 0;
    if (!rest.empty()) {
        position = (unsigned char)rest[0];
        rest.erase(0, 1);
    }
    if (position > rest.size())
        position = rest.size();

    pattern p(text);
    fuzz::require(p.src() == text, "src() is not the text the pattern was built from");
    bool whole = p.matches(rest);
    fuzz::require(whole == p.matches(rest, 0), "matches(s) and matches(s, 0) disagree");
    p.matches(rest, position);
    pattern copy = p;
    fuzz::require(copy.matches(rest) == whole, "a copy of a pattern matches differently");

    if (smallCounts(text)) {
        random_t generator;
        std::string first = p.next(generator);
        random_t again;
        fuzz::require(copy.next(again) == first, "the same generator state gave two different strings");
        p.matches(first);
    }
    return 0;
}
