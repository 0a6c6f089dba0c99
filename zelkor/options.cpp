#include "zelkor/options.h"

ZELKOR_RARE_CODE_BEGIN

// The argument list and the option table have constructors and live in zelkor.cpp;
// the two flags are plain and live here.
ZELKOR_INLINE bool __zelkor_ensureNoUnusedOptsFlag = false;
ZELKOR_INLINE bool __zelkor_ensureNoUnusedOptsSuppressed = false;

namespace zelkor_detail_options {

ZELKOR_INLINE bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

ZELKOR_INLINE bool isDigit(char c) { return c >= '0' && c <= '9'; }

// argv entries below argc are never null in a started process, but parseOpt and
// prepareOpts are public: a null entry reads as an empty argument.
ZELKOR_INLINE std::string argumentText(const char* s) { return s != nullptr ? std::string(s) : std::string(); }

[[noreturn]] ZELKOR_INLINE void failBool(const std::string& subject, const std::string& text) {
    __zelkor_fail("Opts: " + subject + ": expected bool true/false or 0/1 but '" + compress(text) + "' found");
}

ZELKOR_INLINE bool textToBool(const std::string& text, bool& value) {
    if (text == "true" || text == "1") {
        value = true;
        return true;
    }
    if (text == "false" || text == "0") {
        value = false;
        return true;
    }
    return false;
}

}  // namespace

ZELKOR_INLINE int getOptType(const char* s) {
    if (s == nullptr || s[0] != '-' || s[1] == '\0')
        return 0;
    if (zelkor_detail_options::isAsciiLetter(s[1]))
        return 1;
    if (s[1] == '-' && zelkor_detail_options::isAsciiLetter(s[2]))
        return 2;
    return 0;
}

ZELKOR_INLINE int parseOpt(int argc, char* argv[], int index, std::map<std::string, ZelkorOpt>& opts) {
    if (index >= argc)
        return 0;
    int type = getOptType(argv[index]);
    if (type == 0)
        return 1;

    std::string key = std::string(argv[index]).substr(type);
    std::string value;
    int consumed = 1;
    std::string::size_type equals = key.find('=');
    if (equals != std::string::npos) {
        value = key.substr(equals + 1);
        key.resize(equals);
    } else if (index + 1 < argc && getOptType(argv[index + 1]) == 0) {
        // A following value wins over the glued digit form: '-n7' 'x' sets n7.
        value = zelkor_detail_options::argumentText(argv[index + 1]);
        consumed = 2;
    } else if (key.size() >= 2 && zelkor_detail_options::isDigit(key[1])) {
        value = key.substr(1);
        key.resize(1);
    } else {
        value = "true";
    }
    opts[key].value = value;
    return consumed;
}

namespace zelkor_detail_options {
ZELKOR_INLINE void checkUnusedOptsAtExit();
}  // namespace zelkor_detail_options

// An empty argument vector (argc 0, possible with a bare execve) is accepted: both
// tables stay empty, every index and key is then unknown and the defaults apply.
// The run-end check of unused options is installed here too, not only by has_opt:
// the flag that arms it is a plain global, and a program that sets it itself must
// get the check over the table filled here.
ZELKOR_INLINE void prepareOpts(int argc, char* argv[]) {
    if (argc < 0)
        __zelkor_fail("Opts: expected argc>=0 but found " + std::to_string(argc));
    ZelkorFinalizeGuard::unusedOptionsCheck = zelkor_detail_options::checkUnusedOptsAtExit;
    __zelkor_opts.clear();
    for (int index = 1; index < argc;)
        index += parseOpt(argc, argv, index, __zelkor_opts);
    std::vector<std::string> arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; i++)
        arguments.push_back(zelkor_detail_options::argumentText(argv[i]));
    __zelkor_argv.swap(arguments);
}

ZELKOR_INLINE std::string __zelkor_indexToArgv(int index) {
    if (index < 0 || index >= int(__zelkor_argv.size()))
        __zelkor_fail("Opts: index '" + std::to_string(index) + "' is out of range [0," +
                      std::to_string(__zelkor_argv.size()) + ")");
    return __zelkor_argv[index];
}

ZELKOR_INLINE std::string __zelkor_keyToOpts(const std::string& key) {
    std::map<std::string, ZelkorOpt>::iterator it = __zelkor_opts.find(key);
    if (it == __zelkor_opts.end())
        __zelkor_fail("Opts: unknown key '" + compress(key) + "'");
    it->second.used = true;
    return it->second.value;
}

ZELKOR_INLINE bool has_opt(const std::string& key) {
    __zelkor_ensureNoUnusedOptsFlag = true;
    ZelkorFinalizeGuard::unusedOptionsCheck = zelkor_detail_options::checkUnusedOptsAtExit;
    return __zelkor_opts.count(key) != 0;
}

ZELKOR_INLINE bool __zelkor_indexToBool(int index) {
    std::string text = __zelkor_indexToArgv(index);
    bool value = false;
    if (!zelkor_detail_options::textToBool(text, value))
        zelkor_detail_options::failBool("opt by index '" + std::to_string(index) + "'", text);
    return value;
}

ZELKOR_INLINE bool __zelkor_keyToBool(const std::string& key) {
    if (!has_opt(key))
        return false;
    std::string text = __zelkor_keyToOpts(key);
    bool value = false;
    if (!zelkor_detail_options::textToBool(text, value))
        zelkor_detail_options::failBool("key '" + compress(key) + "'", text);
    return value;
}

// Moving the point digit by digit, as the notation is defined, costs time and memory
// in proportion to the exponent (1e2000000000 would be a 2 GB text, and each step of
// a negative exponent may shift the whole text). The result is the canonical decimal
// form of the mantissa's digits with the point moved by the exponent: no leading
// zeros before the point, no trailing zeros after it, no bare point, "0" for zero.
// It is therefore built directly from where the point lands, and never once it would
// exceed __ZELKOR_MAX_PLAIN_NUMBER_LENGTH: parseExponentialOptValue then refuses the
// text, while the converters, told only which side is too long (see the header), give
// the outcome that the digit-by-digit reading of that text would give.
ZELKOR_INLINE std::string __zelkor_plainOptValue(const std::string& s, int& oversize) {
    oversize = 0;
    const std::string failure = "Opts: expected typical exponential notation but '" + compress(s) + "' found";

    std::string::size_type letter = std::string::npos;
    for (std::string::size_type i = 0; i < s.size(); i++) {
        if (s[i] == 'e' || s[i] == 'E') {
            if (letter != std::string::npos)
                __zelkor_fail(failure);
            letter = i;
        }
    }
    if (letter == std::string::npos)
        return s;

    std::string exponentText = s.substr(letter + 1);
    if (!exponentText.empty() && exponentText[0] == '+')
        exponentText.erase(0, 1);
    if (exponentText.empty() || exponentText.size() > 20)
        __zelkor_fail(failure);
    long long exponent = optValueToIntegral<int>(exponentText, false);

    std::string mantissa = s.substr(0, letter);
    if (mantissa.size() > 20)
        __zelkor_fail(failure);
    if (!mantissa.empty() && mantissa[0] == '+')
        mantissa.erase(0, 1);
    optValueToLongDouble(mantissa);

    // From here on the mantissa is digits with at most one point (possibly neither:
    // '-' alone passes as negative zero).
    bool negative = false;
    if (!mantissa.empty() && mantissa[0] == '-') {
        negative = true;
        mantissa.erase(0, 1);
    }
    std::string digits;
    long long point = -1;
    for (char c : mantissa) {
        if (c == '.')
            point = (long long)digits.size();
        else
            digits += c;
    }
    const long long n = (long long)digits.size();
    if (point < 0)
        point = n;
    // Digit i of the result's digit sequence is digits[i] for 0 <= i < n and '0'
    // elsewhere; the point now stands before digit `at`.
    const long long at = point + exponent;

    std::string::size_type firstNonZero = digits.find_first_not_of('0');
    std::string text;
    if (firstNonZero == std::string::npos) {
        text = "0";
    } else {
        const long long first = (long long)firstNonZero;
        const long long last = (long long)digits.find_last_not_of('0');
        const long long integerLength = at > first ? at - first : 0;
        const long long fractionLength = at <= last ? last + 1 - at : 0;
        const long long length = (integerLength > 0 ? integerLength : 1) + (fractionLength > 0 ? fractionLength + 1 : 0);
        if (length > __ZELKOR_MAX_PLAIN_NUMBER_LENGTH) {
            // Too long on one side only: the mantissa's digits lie within 20 places,
            // so a long integer part has no fraction and a long fraction has "0" before it.
            oversize = integerLength > 0 ? 1 : -1;
            return negative ? "-" : "";
        }
        text.reserve(std::string::size_type(length));
        auto digitAt = [&](long long i) { return i >= 0 && i < n ? digits[std::string::size_type(i)] : '0'; };
        if (integerLength == 0)
            text += '0';
        for (long long i = first; i < at; i++)
            text += digitAt(i);
        if (fractionLength > 0) {
            text += '.';
            for (long long i = at; i <= last; i++)
                text += digitAt(i);
        }
    }
    return negative ? "-" + text : text;
}

ZELKOR_INLINE std::string parseExponentialOptValue(const std::string& s) {
    int oversize = 0;
    std::string plain = __zelkor_plainOptValue(s, oversize);
    if (oversize != 0)
        __zelkor_fail("Opts: expected typical exponential notation but '" + compress(s) + "' found");
    return plain;
}

ZELKOR_INLINE long double optValueToLongDouble(const std::string& s) {
    int oversize = 0;
    std::string t = __zelkor_plainOptValue(s, oversize);
    const std::string failure = "Opts: expected float number but '" + compress(s) + "' found";
    // Digit by digit, an integer part of a million digits sums to infinity, and a
    // fraction with a million zeros before its first digit adds nothing to 0.
    if (oversize != 0) {
        long double magnitude = oversize > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
        return t == "-" ? -magnitude : magnitude;
    }
    if (t.empty())
        __zelkor_fail(failure);

    long double result = 0;
    long double sign = 1;
    std::string::size_type i = 0;
    if (t[0] == '-') {
        sign = -1;
        i = 1;
    }
    bool fraction = false;
    long double scale = 1;
    for (; i < t.size(); i++) {
        char c = t[i];
        if (c == '.') {
            if (fraction)
                __zelkor_fail(failure);
            fraction = true;
            continue;
        }
        if (!zelkor_detail_options::isDigit(c))
            __zelkor_fail(failure);
        int digit = c - '0';
        if (!fraction) {
            result = result * 10 + digit;
        } else {
            scale *= 10;
            result += digit / scale;
        }
    }
    return sign * result;
}

ZELKOR_INLINE void ensureNoUnusedOpts() {
    for (std::map<std::string, ZelkorOpt>::const_iterator it = __zelkor_opts.begin(); it != __zelkor_opts.end(); ++it)
        if (!it->second.used)
            __zelkor_fail(format("Opts: unused key '%s'", compress(it->first).c_str()));
}

ZELKOR_INLINE void suppressEnsureNoUnusedOpts() { __zelkor_ensureNoUnusedOptsSuppressed = true; }

// The run-end check's option step: only when has_opt asked for it and the program
// did not opt out.
namespace zelkor_detail_options {
ZELKOR_INLINE void checkUnusedOptsAtExit() {
    if (__zelkor_ensureNoUnusedOptsFlag && !__zelkor_ensureNoUnusedOptsSuppressed)
        ensureNoUnusedOpts();
}
}  // namespace zelkor_detail_options

ZELKOR_RARE_CODE_END
