/*
 * Splits, trims, lower-cases and shortens strings byte by byte. The split and tokenize forms share
 * one loop, cut, and differ only in the separator test they hand it and in whether empty pieces
 * survive. A single character is compared directly, while a set of characters first becomes a
 * lookup table.
 */
#include "zelkor/base.h"
#include "zelkor/strings.h"

namespace zelkor_detail_strings {

ZELKOR_INLINE bool isBlankByte(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One walk serves all four split/tokenize forms: `isSeparator` says which bytes
// cut, `keepEmpty` whether empty pieces are kept.
template <typename IsSeparator>
std::vector<std::string> cut(const std::string& s, IsSeparator isSeparator, bool keepEmpty) {
    std::vector<std::string> result;
    std::string::size_type start = 0;
    // Runs one step past the last byte so that the end of the string closes the last piece.
    // Cutting "a,,b" at ',' gives "a", "", "b" with keepEmpty and "a", "b" without it.
    for (std::string::size_type i = 0; i <= s.size(); i++) {
        if (i == s.size() || isSeparator((unsigned char)s[i])) {
            if (keepEmpty || i > start)
                result.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return result;
}

ZELKOR_INLINE std::vector<std::string> cutBySet(const std::string& s, const std::string& separators, bool keepEmpty) {
    if (separators.empty())
        return std::vector<std::string>(1, s);
    bool flags[256] = {};
    // The bytes are taken as unsigned because a plain char may be negative and would index before
    // the table.
    for (unsigned char c : separators)
        flags[c] = true;
    return cut(s, [&](unsigned char c) { return flags[c]; }, keepEmpty);
}

}  // namespace

ZELKOR_INLINE std::vector<std::string> split(const std::string& s, char separator) {
    return zelkor_detail_strings::cut(s, [=](unsigned char c) { return c == (unsigned char)separator; }, true);
}

ZELKOR_INLINE std::vector<std::string> split(const std::string& s, const std::string& separators) {
    return zelkor_detail_strings::cutBySet(s, separators, true);
}

ZELKOR_INLINE std::vector<std::string> tokenize(const std::string& s, char separator) {
    return zelkor_detail_strings::cut(s, [=](unsigned char c) { return c == (unsigned char)separator; }, false);
}

ZELKOR_INLINE std::vector<std::string> tokenize(const std::string& s, const std::string& separators) {
    return zelkor_detail_strings::cutBySet(s, separators, false);
}

ZELKOR_INLINE std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 0x20);
    return s;
}

ZELKOR_INLINE std::string trim(const std::string& s) {
    std::string::size_type begin = 0;
    while (begin < s.size() && zelkor_detail_strings::isBlankByte((unsigned char)s[begin]))
        begin++;
    if (begin == s.size())
        return std::string();
    std::string::size_type end = s.size();
    // Needs no lower bound: the return above leaves a non-blank byte at begin, where this loop
    // stops at the latest.
    while (zelkor_detail_strings::isBlankByte((unsigned char)s[end - 1]))
        end--;
    return s.substr(begin, end - begin);
}

ZELKOR_RARE_CODE_BEGIN
ZELKOR_INLINE std::string compress(const std::string& s) {
    std::string t = s;
    for (char& c : t)
        if (c == '\0')
            c = '~';
    if (t.size() <= 64)
        return t;
    // 30 + 3 + 31 is 64, so a shortened string never exceeds the limit; one of 65 characters loses
    // four from its middle.
    return t.substr(0, 30) + "..." + t.substr(t.size() - 31);
}

ZELKOR_RARE_CODE_END
