// Option parsing and conversions from an arbitrary argument vector.
//
// Input: byte 0 picks the generator version (bit 0), whether unread options are
// checked at the end (bit 1), and where the round of conversions starts (bits 2-7);
// the rest, split at NUL bytes, is argv[1] onwards. After registration every parsed
// key is read with one conversion of the round (string, int, long long, unsigned,
// double, long double, bool, with a default, the exponential form), then a few
// positions. A malformed text ends the run with a failure (exit 3); everything
// else must return, and a plain decimal integer must convert to its own value.
#include "zelkor/zelkor.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "fuzz/harness.h"

namespace {

// "0" or an optional '-' and digits without a leading zero: the texts whose integer
// value the target can check against the C library's conversion.
bool plainInteger(const std::string& s) {
    size_t i = s.size() > 1 && s[0] == '-' ? 1 : 0;
    if (i == s.size() || (s[i] == '0' && s.size() - i > 1))
        return false;
    for (; i < s.size(); i++)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

void readKey(const std::string& key, int conversion) {
    std::string text = __zelkor_opts[key].value;
    switch (conversion % 10) {
        case 0:
            fuzz::require(opt(key) == text, "opt(key) is not the option's text");
            break;
        case 1: {
            int value = opt<int>(key);
            if (plainInteger(text))
                fuzz::require(value == std::strtol(text.c_str(), nullptr, 10), "opt<int> of a plain integer");
            break;
        }
        case 2: {
            long long value = opt<long long>(key);
            if (plainInteger(text)) {
                errno = 0;
                long long model = std::strtoll(text.c_str(), nullptr, 10);
                fuzz::require(errno == 0 && value == model, "opt<long long> of a plain integer");
            }
            break;
        }
        case 3:
            opt<unsigned int>(key);
            break;
        case 4:
            opt<double>(key);
            break;
        case 5:
            opt<long double>(key);
            break;
        case 6:
            opt<bool>(key);
            break;
        case 7:
            opt<int>(key, 5);
            break;
        case 8: {
            std::string plain = parseExponentialOptValue(text);
            if (text.find_first_of("eE") == std::string::npos)
                fuzz::require(plain == text, "a text without an exponent changed its plain form");
            opt(key);
            break;
        }
        default:
            optValueToIntegral<int>(text, true);
            optValueToLongDouble(text);
            opt(key);
            break;
    }
}

}  // namespace

int main() {
    std::string data = fuzz::readAllStdin();
    if (data.empty())
        return 0;
    unsigned control = (unsigned char)data[0];
    std::vector<std::string> args = {"gen"};
    std::string::size_type start = 1;
    while (start <= data.size()) {
        std::string::size_type nul = data.find('\0', start);
        if (nul == std::string::npos)
            nul = data.size();
        args.push_back(data.substr(start, nul - start));
        start = nul + 1;
    }
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    int argc = int(args.size());

    registerGen(argc, argv.data(), int(control & 1));

    std::vector<std::string> keys;
    for (const auto& entry : __zelkor_opts)
        keys.push_back(entry.first);
    int conversion = int(control >> 2);
    // With the check armed, a key read by none of the conversions fails at the end.
    bool leaveOneUnread = (control & 2) != 0 && !keys.empty();
    if (leaveOneUnread)
        has_opt(keys.back());
    for (size_t i = 0; i + (leaveOneUnread ? 1 : 0) < keys.size(); i++)
        readKey(keys[i], conversion + int(i));

    fuzz::require(opt(0) == "gen", "opt(0) is not the program path");
    fuzz::require(opt(argc, "none") == "none", "opt past the arguments is not the default");
    if (argc > 1)
        opt<long long>(argc - 1, 7LL);
    return 0;
}
