#include "zelkor/patterns.h"

#include <algorithm>
#include <utility>

#include "zelkor/strings.h"
#include "zelkor/verdicts.h"

namespace zelkor_detail_patterns {

ZELKOR_INLINE const int __PATTERN_UNBOUNDED = 2147483647;

// Groups and alternatives are compiled, matched, generated, copied and destroyed by
// recursion, one level per group or alternative; the bound keeps all of that far from
// the end of the stack. Real patterns nest a handful of levels.
ZELKOR_INLINE const int __PATTERN_MAX_DEPTH = 1000;

ZELKOR_INLINE const size_t NONE = static_cast<size_t>(-1);

ZELKOR_INLINE bool __pattern_charLess(char a, char b) {
    return static_cast<signed char>(a) < static_cast<signed char>(b);
}

[[noreturn]] ZELKOR_INLINE void __pattern_illegal(const std::string& part) {
    __zelkor_fail("pattern: Illegal pattern (or part) \"" + part + "\"");
}

[[noreturn]] ZELKOR_INLINE void __pattern_generationFail(const std::string& what) {
    __zelkor_fail("pattern::next(random_t& rnd): " + what);
}

// The bytes of s from pos on that are in a set (its one character, or its membership
// bits), counted no further than limit: the element keeps at most that many anyway, and
// every count of at least its minimum compares the same, so the answer is unchanged and a
// long input is not scanned in full by every element.
ZELKOR_INLINE size_t __pattern_greedyMatch(const std::string& s, size_t pos, char single, const unsigned long long* bits,
                             size_t setSize, size_t limit) {
    size_t n = 0;
    if (setSize == 1) {
        while (pos + n < s.size() && n < limit && s[pos + n] == single)
            n++;
    } else if (setSize > 1) {
        while (pos + n < s.size() && n < limit) {
            unsigned char b = static_cast<unsigned char>(s[pos + n]);
            if (!((bits[b >> 6] >> (b & 63)) & 1))
                break;
            n++;
        }
    }
    return n;
}

// A count part read the way "%d" reads it: leading white space, an optional sign, at
// least one digit, anything after the number ignored. A number outside the range of int
// makes the count illegal rather than silently becoming some other count.
ZELKOR_INLINE bool __pattern_readCount(const std::string& part, int& value) {
    size_t i = 0;
    while (i < part.size() && (part[i] == ' ' || (part[i] >= '\t' && part[i] <= '\r')))
        i++;
    bool negative = false;
    if (i < part.size() && (part[i] == '+' || part[i] == '-'))
        negative = part[i++] == '-';
    if (i == part.size() || part[i] < '0' || part[i] > '9')
        return false;
    long long v = 0;
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; i++) {
        v = v * 10 + (part[i] - '0');
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    if (v < -2147483648LL || v > 2147483647LL)
        return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

// Compiles the text of one pattern after its unescaped spaces are gone.
//
// Every part compiled below the top (a group's inside, an alternative, the rest of a
// sequence after an element) is a piece of this one text, and its escapes read the same
// inside the piece as in the whole (a piece never starts inside a run of backslashes
// except after complete escape pairs). So the pieces are handled as ranges [l, r) of one
// text, with the parenthesis structure worked out once, instead of as copied strings.
struct __pattern_compiler {
    std::string t;
    std::vector<bool> escaped;                     // the byte follows an odd run of backslashes
    std::vector<size_t> closing;                   // at an unescaped '(': its partner ')', or NONE
    std::vector<std::pair<long, size_t>> bars;     // unescaped '|': (depth, position), sorted

    explicit __pattern_compiler(std::string text) : t(std::move(text)), escaped(t.size()), closing(t.size(), zelkor_detail_patterns::NONE) {
        size_t slashes = 0;
        for (size_t i = 0; i < t.size(); i++) {
            escaped[i] = slashes % 2 == 1;
            slashes = t[i] == '\\' ? slashes + 1 : 0;
        }
        std::vector<size_t> open;
        long d = 0;
        for (size_t i = 0; i < t.size(); i++) {
            if (isCommandChar(t.size(), i, '(')) {
                open.push_back(i);
                d++;
            } else if (isCommandChar(t.size(), i, ')')) {
                if (!open.empty()) {
                    closing[open.back()] = i;
                    open.pop_back();
                }
                d--;
            } else if (isCommandChar(t.size(), i, '|')) {
                bars.push_back(std::make_pair(d, i));
            }
        }
        std::sort(bars.begin(), bars.end());
    }

    std::string part(size_t l, size_t r) const { return t.substr(l, r - l); }
    [[noreturn]] void illegal(size_t l, size_t r) const { zelkor_detail_patterns::__pattern_illegal(part(l, r)); }

    bool isSlash(size_t pos) const { return t[pos] == '\\'; }

    bool isCommandChar(size_t end, size_t pos, char c) const { return pos < end && t[pos] == c && !escaped[pos]; }

    char getChar(size_t end, size_t& pos) const {
        if (isSlash(pos)) {
            char c = pos + 1 < end ? t[pos + 1] : '\0';
            pos += 2;
            return c;
        }
        return t[pos++];
    }

    long parenDelta(size_t from, size_t to) const {
        long d = 0;
        for (size_t i = from; i < to; i++) {
            if (isCommandChar(to, i, '('))
                d++;
            else if (isCommandChar(to, i, ')'))
                d--;
        }
        return d;
    }

    // The top text: parentheses balanced, nothing but parentheses below depth 0.
    void checkBalance() const {
        long d = 0;
        for (size_t i = 0; i < t.size(); i++) {
            if (isCommandChar(t.size(), i, '('))
                d++;
            else if (isCommandChar(t.size(), i, ')'))
                d--;
            else if (d < 0)
                illegal(0, t.size());
        }
        if (d != 0)
            illegal(0, t.size());
    }

    // One set at pos, appended to out unsorted; [from, end) is the part being compiled.
    void scanCharSet(size_t from, size_t end, size_t& pos, std::string& out) const {
        if (pos >= end)
            illegal(from, end);
        if (!isCommandChar(end, pos, '[')) {
            out.push_back(getChar(end, pos));
            return;
        }
        pos++;
        bool negated = false;
        if (isCommandChar(end, pos, '^')) {
            negated = true;
            pos++;
        }
        std::string set;
        bool pending = false;
        char p = 0;
        while (pos < end && !isCommandChar(end, pos, ']')) {
            if (pending && isCommandChar(end, pos, '-')) {
                pos++;
                if (pos + 1 >= end || isCommandChar(end, pos, ']')) {
                    set.push_back(p);
                    p = '-';
                    continue;
                }
                char e = getChar(end, pos);
                if (zelkor_detail_patterns::__pattern_charLess(e, p))
                    illegal(from, end);
                for (int c = static_cast<signed char>(p); c <= static_cast<signed char>(e); c++)
                    set.push_back(static_cast<char>(c));
                pending = false;
            } else {
                if (pending)
                    set.push_back(p);
                p = getChar(end, pos);
                pending = true;
            }
        }
        if (pending)
            set.push_back(p);
        if (pos >= end)
            illegal(from, end);
        pos++;
        if (negated) {
            bool in[256] = {};
            for (char c : set)
                in[static_cast<unsigned char>(c)] = true;
            // 255 values on purpose: the byte 0xFF is the end-of-input mark of the
            // streams and never belongs to a negated set.
            set.clear();
            for (int v = 0; v < 255; v++)
                if (!in[v])
                    set.push_back(static_cast<char>(v));
        }
        out += set;
    }

    void scanCounts(size_t from, size_t end, size_t& pos, int& minCount, int& maxCount) const {
        minCount = maxCount = 1;
        if (pos >= end)
            return;
        if (isCommandChar(end, pos, '{')) {
            pos++;
            std::string parts[2];
            size_t count = 0;
            std::string current;
            while (pos < end && !isCommandChar(end, pos, '}')) {
                if (isCommandChar(end, pos, ',')) {
                    // A third part makes the count illegal whatever follows.
                    if (count == 2)
                        illegal(from, end);
                    parts[count++] = current;
                    current.clear();
                    pos++;
                } else {
                    current.push_back(getChar(end, pos));
                }
            }
            if (pos >= end)
                illegal(from, end);
            pos++;
            if (!current.empty()) {
                if (count == 2)
                    illegal(from, end);
                parts[count++] = current;
            }
            int values[2] = {0, 0};
            if (count == 0)
                illegal(from, end);
            for (size_t i = 0; i < count; i++)
                if (parts[i].empty() || !zelkor_detail_patterns::__pattern_readCount(parts[i], values[i]))
                    illegal(from, end);
            minCount = values[0];
            maxCount = count == 2 ? values[1] : values[0];
            if (maxCount < minCount)
                illegal(from, end);
        } else if (isCommandChar(end, pos, '?')) {
            minCount = 0;
            maxCount = 1;
            pos++;
        } else if (isCommandChar(end, pos, '*')) {
            minCount = 0;
            maxCount = zelkor_detail_patterns::__PATTERN_UNBOUNDED;
            pos++;
        } else if (isCommandChar(end, pos, '+')) {
            minCount = 1;
            maxCount = zelkor_detail_patterns::__PATTERN_UNBOUNDED;
            pos++;
        }
    }

    bool isGroup(size_t l, size_t r) const {
        return r - l >= 2 && isCommandChar(r, l, '(') && closing[l] == r - 1;
    }

    // Compiles [l, r) into node. depth is the nesting level, parenDepth the parenthesis
    // depth of the whole text at l. Only the top text can be unbalanced (checkBalance);
    // every part below it is balanced because its parent was.
    void compile(pattern& node, size_t l, size_t r, int depth, long parenDepth) const {
        if (depth > zelkor_detail_patterns::__PATTERN_MAX_DEPTH)
            __zelkor_fail("pattern: Pattern is nested deeper than " + std::to_string(zelkor_detail_patterns::__PATTERN_MAX_DEPTH) +
                          " levels (or part) \"" + compress(part(l, r)) + "\"");

        if (isGroup(l, r)) {
            node.subpatterns.push_back(pattern());
            compile(node.subpatterns.back(), l + 1, r - 1, depth + 1, parenDepth + 1);
            return;
        }

        // Alternatives: the unescaped '|' at this level's own parenthesis depth.
        auto bar = std::lower_bound(bars.begin(), bars.end(), std::make_pair(parenDepth, l));
        if (bar != bars.end() && bar->first == parenDepth && bar->second < r) {
            size_t pieces = 1;
            for (auto b = bar; b != bars.end() && b->first == parenDepth && b->second < r; ++b)
                pieces++;
            // One push per piece: the vector's fill-insert would be compiled into every
            // program for this one call.
            for (size_t i = 0; i < pieces; i++)
                node.subpatterns.push_back(pattern());
            size_t from = l;
            for (size_t i = 0; i < pieces; i++, ++bar) {
                size_t to = i + 1 < pieces ? bar->second : r;
                compile(node.subpatterns[i], from, to, depth + 1, parenDepth);
                from = to + 1;
            }
            return;
        }

        // A sequence. Each rest after an element would be compiled as a part of its own:
        // it is illegal unless it is balanced on its own, and it is a group when it is
        // one whole group.
        size_t p = l;
        long restDepth = 0;
        for (;;) {
            size_t pos = p;
            pattern::Element e;
            e.setBegin = node.chars.size();
            scanCharSet(p, r, pos, node.chars);
            e.setSize = node.chars.size() - e.setBegin;
            std::sort(node.chars.begin() + e.setBegin, node.chars.end(), zelkor_detail_patterns::__pattern_charLess);
            e.table = 0;
            if (e.setSize > 1) {
                pattern::CharTable table = {{0, 0, 0, 0}};
                for (size_t i = e.setBegin; i < node.chars.size(); i++) {
                    unsigned char b = static_cast<unsigned char>(node.chars[i]);
                    table.bits[b >> 6] |= 1ULL << (b & 63);
                }
                e.table = node.tables.size();
                node.tables.push_back(table);
            }
            scanCounts(p, r, pos, e.minCount, e.maxCount);
            node.elements.push_back(e);
            if (pos >= r)
                return;
            restDepth += parenDelta(p, pos);
            p = pos;
            if (restDepth != 0)
                illegal(p, r);
            if (isGroup(p, r)) {
                node.subpatterns.push_back(pattern());
                pattern& group = node.subpatterns.back();
                group.subpatterns.push_back(pattern());
                compile(group.subpatterns.back(), p + 1, r - 1, depth + 1, parenDepth + 1);
                return;
            }
        }
    }
};

ZELKOR_INLINE pattern::pattern() {}

ZELKOR_INLINE pattern::pattern(std::string s) : sourceText(s) {
    std::string t;
    t.reserve(s.size());
    size_t slashes = 0;
    for (size_t i = 0; i < s.size(); i++) {
        if (!(s[i] == ' ' && slashes % 2 == 0))
            t.push_back(s[i]);
        slashes = s[i] == '\\' ? slashes + 1 : 0;
    }
    __pattern_compiler compiler(std::move(t));
    compiler.checkBalance();
    compiler.compile(*this, 0, compiler.t.size(), 0, 0);
}

ZELKOR_INLINE std::string pattern::src() const {
    return sourceText;
}

ZELKOR_INLINE bool pattern::matches(const std::string& s) const {
    return matchesFrom(s, 0);
}

ZELKOR_INLINE bool pattern::matches(const std::string& s, size_t pos) const {
    return matchesFrom(s, pos);
}

ZELKOR_INLINE bool pattern::matchesFrom(const std::string& s, size_t pos) const {
    for (const Element& e : elements) {
        if (e.maxCount <= 0)
            continue;
        const unsigned long long* table = e.setSize > 1 ? tables[e.table].bits : nullptr;
        size_t n = zelkor_detail_patterns::__pattern_greedyMatch(s, pos, chars[e.setBegin], table, e.setSize,
                                         static_cast<size_t>(e.maxCount));
        if (static_cast<long long>(n) < e.minCount)
            return false;
        pos += n;
    }
    if (subpatterns.empty())
        return pos == s.size();
    for (const pattern& sub : subpatterns)
        if (sub.matchesFrom(s, pos))
            return true;
    return false;
}

ZELKOR_INLINE std::string pattern::next(random_t& gen) const {
    std::string result;
    generate(gen, result);
    return result;
}

// The draws come in a fixed order: per element its count, one draw per character, then
// the choice of what follows (drawn even when there is only one thing to follow, as each
// element of a sequence is followed by the rest of it).
ZELKOR_INLINE void pattern::generate(random_t& gen, std::string& out) const {
    for (size_t i = 0; i < elements.size(); i++) {
        const Element& e = elements[i];
        if (e.maxCount == zelkor_detail_patterns::__PATTERN_UNBOUNDED)
            zelkor_detail_patterns::__pattern_generationFail("can't process character '*' for generation");
        if (e.maxCount > 0) {
            long long range = static_cast<long long>(e.maxCount) - e.minCount + 1;
            if (range > zelkor_detail_patterns::__PATTERN_UNBOUNDED)
                zelkor_detail_patterns::__pattern_generationFail("count range is too wide for generation");
            int count = gen.next(static_cast<int>(range)) + e.minCount;
            if (count > 0) {
                if (e.setSize > static_cast<size_t>(zelkor_detail_patterns::__PATTERN_UNBOUNDED))
                    zelkor_detail_patterns::__pattern_generationFail("character set is too large for generation");
                int size = static_cast<int>(e.setSize);
                for (int k = 0; k < count; k++)
                    out.push_back(chars[e.setBegin + static_cast<size_t>(gen.next(size))]);
            }
        }
        if (i + 1 < elements.size())
            gen.next(1);
    }
    if (!subpatterns.empty())
        subpatterns[static_cast<size_t>(gen.next(static_cast<int>(subpatterns.size())))].generate(gen, out);
}
