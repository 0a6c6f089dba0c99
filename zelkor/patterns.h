// Token patterns: matching tokens and producing random strings.
#ifndef ZELKOR_PATTERNS_H
#define ZELKOR_PATTERNS_H

#include <cstddef>
#include <string>
#include <vector>

#include "zelkor/random.h"

// A small regular-expression language: characters, sets '[a-z]' '[^0-9]', counts
// '? * + {n} {n,m}', alternation '|' and groups '( )'. Matching is greedy and never
// gives characters back. An illegal text ends the run when the pattern is built.
class pattern {
public:
    pattern(std::string s);

    std::string src() const;

    // Whether the whole of s (from pos on) matches.
    bool matches(const std::string& s) const;
    bool matches(const std::string& s, size_t pos) const;

    // A random string of the pattern; the same generator state always gives the same string.
    std::string next(random_t& gen) const;

private:
    // One element of a sequence: a character set with its repetition counts. The sets
    // of a node live in one sorted pool (`chars`); duplicates are kept because they
    // weigh the characters when generating.
    struct Element {
        int minCount;
        int maxCount;
        size_t setBegin;
        size_t setSize;
        size_t table;  // sets of more than one character: their membership bits in `tables`
    };

    struct CharTable {
        unsigned long long bits[4];
    };

    pattern();
    friend struct __pattern_compiler;

    bool matchesFrom(const std::string& s, size_t pos) const;
    void generate(random_t& gen, std::string& out) const;

    std::string sourceText;  // kept for the pattern that was built from text only
    // A sequence is stored as the run of its elements rather than as a chain of one-element
    // patterns, so that long patterns cost neither stack depth nor quadratic copies.
    // After the last element (or, with no elements, in place of them) come the group's
    // inside or the alternatives, of which one is taken.
    std::vector<Element> elements;
    std::string chars;
    std::vector<CharTable> tables;
    std::vector<pattern> subpatterns;
};

#endif
