// The library's pure text functions on arbitrary bytes, in process (libFuzzer):
// the test-result escapes, the message helpers (context block, printable form,
// quoting) and the string helpers. None of them may end the run, so each input
// returns, and every property below must hold.
//
// Input: byte 0 is a separator byte, byte 1 the start of the separator set; the
// rest is the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness.h"
#include "zelkor/zelkor.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string join(const std::vector<std::string>& pieces, char separator) {
    std::string result;
    for (size_t i = 0; i < pieces.size(); i++) {
        if (i > 0)
            result += separator;
        result += pieces[i];
    }
    return result;
}

void escapes(const std::string& s) {
    std::string withoutCr;
    for (char c : s)
        if (c != '\r')
            withoutCr += c;
    std::string escaped = escapeTestResultString(s);
    fuzz::require(unescapeTestResultString(escaped) == withoutCr, "unescape(escape(s)) is not s without CRs");
    // An escaped text never holds a separator of its own, so it stays one item.
    for (size_t i = 0; i < escaped.size(); i++) {
        if (escaped[i] == '\\') {
            i++;
            continue;
        }
        fuzz::require(escaped[i] != ';' && escaped[i] != '\n', "an escaped text holds a bare separator");
    }
    unescapeTestResultString(s);
}

void messages(const std::string& message, const std::string& extra) {
    std::string appended = __zelkor_appendMessage(message, extra);
    fuzz::require(appended.find(extra) != std::string::npos, "an appended item is not in the message");
    std::string printable = __zelkor_toPrintableMessage(appended);
    fuzz::require(printable.size() == appended.size(), "the printable form changed the message's length");
    // Appending to a message without marks of its own gives a well-formed block.
    if (message.find_first_of("\x0b\x11") == std::string::npos && extra.find_first_of("\x0b\x11") == std::string::npos) {
        fuzz::require(printable == message + " (" + extra + ")", "a new context block is not printed in brackets");
        fuzz::require(__zelkor_appendMessage(appended, extra) == appended, "an item already listed was added again");
    }
}

void helpers(const std::string& s, char separator, const std::string& separators) {
    std::vector<std::string> pieces = split(s, separator);
    size_t count = 0;
    for (char c : s)
        count += c == separator;
    fuzz::require(pieces.size() == count + 1, "split does not give one piece more than separators");
    fuzz::require(join(pieces, separator) == s, "the pieces of split do not join to the text");
    for (const std::string& piece : tokenize(s, separator))
        fuzz::require(!piece.empty() && piece.find(separator) == std::string::npos, "tokenize gave a bad piece");
    std::vector<std::string> multi = split(s, separators);
    if (separators.empty())
        fuzz::require(multi.size() == 1 && multi[0] == s, "split with no separators is not the text");
    for (const std::string& piece : tokenize(s, separators))
        fuzz::require(separators.empty() || (!piece.empty() && piece.find_first_of(separators) == std::string::npos),
                      "tokenize with a separator set gave a bad piece");

    std::string lower = lowerCase(s);
    fuzz::require(lower.size() == s.size(), "lowerCase changed the length");
    for (size_t i = 0; i < s.size(); i++)
        fuzz::require(lower[i] == ((s[i] >= 'A' && s[i] <= 'Z') ? char(s[i] + 32) : s[i]),
                      "lowerCase changed a byte other than A to Z");

    std::string trimmed = trim(s);
    fuzz::require(s.find(trimmed) != std::string::npos, "trim is not a part of the text");
    fuzz::require(trimmed.empty() || (!isBlank(trimmed.front()) && !isBlank(trimmed.back())),
                  "trim left a blank at an end");

    std::string quoted = compress(s);
    fuzz::require(quoted == __zelkor_part(s), "compress and __zelkor_part differ");
    fuzz::require(quoted.find('\0') == std::string::npos, "a quoted text holds a NUL byte");
    fuzz::require(s.size() <= 64 ? quoted.size() == s.size() : quoted.size() == 64, "a quoted text has the wrong length");

    removeDoubleTrailingZeroes(s);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nothing here registers or gives a verdict; the run-end check has nothing to say.
    disableFinalizeGuard();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    char separator = char(data[0]);
    std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    size_t setLength = data[1] % 4;
    std::string separators = text.substr(0, setLength);
    escapes(text);
    size_t half = text.size() / 2;
    messages(text.substr(0, half), text.substr(half));
    helpers(text, separator, separators);
    return 0;
}
