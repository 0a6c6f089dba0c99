// Token patterns: compiling, greedy matching without backtracking, generation, and
// arbitrary pattern text. Generated strings are pinned by tests/patterns_reference.py,
// which builds the pattern trees by hand (no parser) and draws in the language's order.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "zelkor/zelkor.h"

namespace {

using ::testing::ExitedWithCode;

// A string literal with explicit length, so that NUL bytes count.
#define BYTES(literal) std::string(literal, sizeof(literal) - 1)

// The process-ending calls run in a child; the run-end guard is off there because these
// tests register no program. Without a result file the verdict goes to stderr: the label
// "FAIL " and the message.
#define EXPECT_FAILS(statement, message)                                                  \
    EXPECT_EXIT(                                                                          \
        {                                                                                 \
            disableFinalizeGuard();                                                       \
            statement;                                                                    \
        },                                                                                \
        ExitedWithCode(3), ::testing::Eq(std::string("FAIL ") + (message)))

std::string illegal(const std::string& part) {
    return "pattern: Illegal pattern (or part) \"" + part + "\"";
}

const std::string STAR_MESSAGE = "pattern::next(random_t& rnd): can't process character '*' for generation";

random_t seeded(std::string arg) {
    std::string program = "gen";
    char* argv[] = {&program[0], &arg[0], nullptr};
    random_t r;
    r.setSeed(2, argv);
    return r;
}

TEST(PatternMatch, Table) {
    struct Case {
        std::string pattern;
        std::string text;
        bool matches;
    };
    const Case cases[] = {
        {"[a-z]{1,10}", "hello", true},
        {"[a-z]{1,10}", "", false},
        {"[a-z]{1,10}", "Hello", false},
        {"[a-z]{1,10}", "abcdefghijk", false},
        {"a|bc|d", "a", true},
        {"a|bc|d", "bc", true},
        {"a|bc|d", "d", true},
        {"a|bc|d", "b", false},
        {"a|bc|d", "abc", false},
        {"a|bc|d", "", false},
        // unescaped spaces go, escaped ones stay; tabs stay
        {"a b", "ab", true},
        {"a b", "a b", false},
        {"a\\ b", "a b", true},
        {"a\\ b", "ab", false},
        {"a\tb", "a\tb", true},
        {"a\tb", "ab", false},
        {"a{ 2 , 3 }", "aaa", true},
        // escapes
        {"\\[", "[", true},
        {"\\\\", "\\", true},
        {"\\\\\\\\", "\\\\", true},
        {"\\(\\)\\|\\*", "()|*", true},
        {"a\\", BYTES("a\0"), true},  // a backslash at the very end stands for NUL
        {"a\\", "a", false},
        // a character that cannot start a count or a set is itself
        {"*", "*", true},
        {"{3}", "{3}", true},
        {"]", "]", true},
        // sets
        {"[^a]", "b", true},
        {"[^a]", "a", false},
        {"[^a]", BYTES("\0"), true},
        {"[^a]", "\x80", true},
        {"[^a]", "\xff", false},  // 0xFF is never in a negated set
        {"[^]", "\xfe", true},
        {"[^]", "\xff", false},
        {"[a-]", "a", true},
        {"[a-]", "-", true},
        {"[a-]", "b", false},
        {"[-a]", "-", true},
        {"[a-c-e]", "-", true},
        {"[a-c-e]", "b", true},
        {"[a-c-e]", "e", true},
        {"[a-c-e]", "d", false},
        {"[\\]-a]", "^", true},  // ']' .. 'a'
        {"[\\^a]", "^", true},
        {"[\x80-\xff]", "\x90", true},  // ranges compare as signed chars
        {"[\x80-\xff]", "a", false},
        {"[\xf0-a]", "\xff", true},
        {"[\xf0-a]", BYTES("\0"), true},
        {"[\xf0-a]", "b", false},
        {"[()]", "(", true},
        {"[]", "", false},
        {"[]{0}", "", true},
        {"[]?", "", true},
        // counts
        {"x?y", "y", true},
        {"x?y", "xy", true},
        {"x?y", "xxy", false},
        {"x{0}y", "y", true},
        {"x{0}y", "xy", false},
        {"a{3,}", "aaa", true},  // the empty text after the comma is dropped: exactly 3
        {"a{3,}", "aaaa", false},
        {"a{\\ 2}", "aa", true},  // "%d" skips leading white space ...
        {"a{\t+2}", "aa", true},
        {"a{2x}", "aa", true},  // ... and ignores what follows the number
        {"a{-3,2}", "", true},
        {"a{-3,2}", "aa", true},
        {"a{-3,2}", "aaa", false},
        {"a{-2147483648,0}", "", true},
        {"a{0,2147483647}", std::string(1000, 'a'), true},
        // groups and alternatives
        {"(ab|cd)", "ab", true},
        {"(ab|cd)", "cd", true},
        {"(ab|cd)", "abcd", false},
        {"q(ab|cd)", "qab", true},
        {"q(ab|cd)", "qcd", true},
        {"q(ab|cd)", "ab", false},
        {"((a))", "a", true},
        {"(a|b)|c", "b", true},
        {"(a|b)|c", "c", true},
        {"a(b(c|d))", "abd", true},
        {"a(b(c|d))", "abc", true},
        {"a|b*", "bbb", true},
        // a count may hold a parenthesis after its number: the rest stays balanced
        {"a({3)}b", "a(((b", true},
        // greedy, never backtracking
        {"[a-z]*a", "a", false},
        {"[a-z]*a", "ba", false},
        {"a{2}a", "aaa", true},
        {"[0-9]{1,3}[0-9]", "1234", true},
        {"[0-9]{1,3}[0-9]", "123", false},
        {"a*ab", "aab", false},
        {"x[a-z]{2,4}(y|zz)", "xrabzz", false},
        {"x[a-z]{2,4}(y|zz)", "xray", false},
        {"x[a-z]{2,4}(y|zz)", "xrabcy", true},
        {"x[a-z]{2,4}(y|zz)", "xrabczz", true},
        {"(a*|ab)", "ab", true},  // alternatives are each tried from the same place
    };
    for (const Case& c : cases) {
        pattern p(c.pattern);
        EXPECT_EQ(p.matches(c.text), c.matches) << "pattern '" << c.pattern << "', text '" << c.text << "'";
    }
}

TEST(PatternMatch, FromPosition) {
    pattern p("b*");
    EXPECT_TRUE(p.matches("aabb", 2));
    EXPECT_FALSE(p.matches("aabb", 1));
    EXPECT_TRUE(p.matches("aabb", 4));  // the empty rest
    EXPECT_FALSE(p.matches("aabb", 5));  // past the end nothing matches
    EXPECT_FALSE(p.matches("aabb", static_cast<size_t>(-1)));
}

TEST(PatternSource, TextAsWritten) {
    for (const char* text : {"a b", "a\\ b", " [a-z] {1,3} | x ", "(a|b)"}) {
        pattern p(text);
        EXPECT_EQ(p.src(), text);
        pattern copy = p;
        EXPECT_EQ(copy.src(), text);
    }
}

TEST(PatternIllegal, Table) {
    struct Case {
        std::string pattern;
        std::string part;  // the text compiled at the failing level, spaces removed
    };
    const Case cases[] = {
        {"", ""},
        {"()", ""},
        {"a||b", ""},
        {"a|", ""},
        {"|a", ""},
        {"(a|)", ""},
        {"(a", "(a"},
        {"a)", "a)"},
        {"a|b)", "a|b)"},
        {"x(a|b", "x(a|b"},
        {")(", "("},
        // a "(" that does not open a whole group is a character, and its ")" unbalances the rest
        {"(ab)c", "ab)c"},
        {"a(b)c", "b)c"},
        {"(ab){2}", "ab){2}"},
        {"[(]", "[(]"},
        {"[z-a]", "[z-a]"},
        {"x[z-a]", "[z-a]"},
        {"[\x7f-\x80]", "[\x7f-\x80]"},
        {"[a-\\]]", "[a-\\]]"},
        {"[a", "[a"},
        {"[a-", "[a-"},
        {"ab[", "["},
        {"[a\\]", "[a\\]"},
        {"a{,5}", "a{,5}"},
        {"a{}", "a{}"},
        {"a{,}", "a{,}"},
        {"a{3", "a{3"},
        {"a{1,2,3}", "a{1,2,3}"},
        {"a{x}", "a{x}"},
        {"a{-}", "a{-}"},
        {"a{3,2}", "a{3,2}"},
        {"xa{3,2}", "a{3,2}"},
        {"a b {,5}", "b{,5}"},
        {"a{ 1, 2, 3 }", "a{1,2,3}"},
        // counts outside int are refused rather than read as some other number
        {"a{2147483648}", "a{2147483648}"},
        {"a{-2147483649,0}", "a{-2147483649,0}"},
        {"a{99999999999999999999}", "a{99999999999999999999}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pattern '" + c.pattern + "'");
        EXPECT_FAILS(pattern p(c.pattern), illegal(c.part));
    }
}

// From tests/patterns_reference.py: seed argument, pattern, generated string.
TEST(PatternGenerate, ReferenceStrings) {
    struct Case {
        std::string pattern;
        std::string seed;
        std::string generated;
    };
    const Case cases[] = {
        {"[a-c]{3}", "1", "baa"},
        {"a|bc|d", "1", "bc"},
        {"x[a-z]{2,4}(y|zz)", "1", "xudy"},
        {"[aab]{8}", "1", "aaaaaaaa"},
        {"[^a-y]{4}", "1", "^\x86\xb9""5"},
        {"(a|[0-9]{-2,2})", "1", "a"},
        {"q(ab|cd)", "1", "qcd"},
        {"[a-c]{0}z", "1", "z"},
        {"[a-c]{3}", "2", "bcc"},
        {"a|bc|d", "2", "bc"},
        {"x[a-z]{2,4}(y|zz)", "2", "xxovxzz"},
        {"[aab]{8}", "2", "abbbabaa"},
        {"[^a-y]{4}", "2", "\xdb\xe1\xd1\x97"},
        {"(a|[0-9]{-2,2})", "2", ""},
        {"q(ab|cd)", "2", "qab"},
        {"[a-c]{0}z", "2", "z"},
        {"[a-c]{3}", "3", "ccc"},
        {"a|bc|d", "3", "a"},
        {"x[a-z]{2,4}(y|zz)", "3", "xybiqzz"},
        {"[aab]{8}", "3", "bbbbabaa"},
        {"[^a-y]{4}", "3", "\xdd>\xea""C"},
        {"(a|[0-9]{-2,2})", "3", "64"},
        {"q(ab|cd)", "3", "qab"},
        {"[a-c]{0}z", "3", "z"},
        {"a|b*", "10", "a"},
        {"a|b*", "bar", "a"},
    };
    for (const Case& c : cases) {
        random_t r = seeded(c.seed);
        EXPECT_EQ(pattern(c.pattern).next(r), c.generated) << "pattern '" << c.pattern << "', seed " << c.seed;
    }
}

// When each element's set is apart from what can follow it, greedy matching takes exactly
// what generation put there.
TEST(PatternGenerate, GeneratedStringsMatchTheirPattern) {
    const char* patterns[] = {
        "[a-z]{1,10}", "[0-9]{1,3}-[a-z]{2}", "a|bc|d", "q(ab|cd)", "[A-Z][a-z]{0,5}",
        "-?[1-9][0-9]{0,8}", "\\[[0-9]{1,2}\\]", "a b\\ c", "([a-f]|[0-9]{2})", "[^0-9]{0,5}[0-9]{3}",
        "[a-c]{0}z", "(x|y(z|w))", "[a-z]{2,4}(0|12)", "[aab]{3}[c-e]?", "x{-2,2}y",
    };
    for (const char* text : patterns) {
        pattern p(text);
        for (const char* seed : {"1", "2", "x"}) {
            random_t r = seeded(seed);
            for (int i = 0; i < 100; i++) {
                std::string s = p.next(r);
                ASSERT_TRUE(p.matches(s)) << "pattern '" << text << "' generated '" << s << "'";
            }
        }
    }
}

// Otherwise greedy matching can take what a later element generated: on purpose such
// strings are rejected. The letters take the 'y' or the first 'z' here.
TEST(PatternGenerate, GeneratedStringsThatGreedyMatchingRejects) {
    struct Case {
        std::string seed;
        std::string generated;
        bool matches;
    };
    const Case cases[] = {
        {"1", "xudy", false}, {"2", "xxovxzz", true}, {"3", "xybiqzz", true},
        {"4", "xymvy", false}, {"5", "xbxzz", false}, {"6", "xchy", false},
        {"7", "xfulhy", true}, {"8", "xgfyazz", true}, {"9", "xjqlzz", false},
    };
    pattern p("x[a-z]{2,4}(y|zz)");
    for (const Case& c : cases) {
        random_t r = seeded(c.seed);
        std::string s = p.next(r);
        EXPECT_EQ(s, c.generated);
        EXPECT_EQ(p.matches(s), c.matches) << s;
    }
}

TEST(PatternGenerate, SameStateSameString) {
    pattern p("[a-z]{5,20}(-[0-9]{1,4}|_)");
    random_t a = seeded("7"), b = seeded("7");
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(p.next(a), p.next(b));
}

TEST(PatternGenerate, Failures) {
    for (const char* text : {"a+", "a*", "x[a-z]*", "a{0,2147483647}", "a{2147483647}", "x(b+)"}) {
        SCOPED_TRACE(text);
        EXPECT_FAILS(random_t r; pattern(text).next(r), STAR_MESSAGE);
    }
    // only what generation reaches counts: the second alternative is drawn here
    EXPECT_FAILS(random_t r = seeded("1"); pattern("a|b*").next(r), STAR_MESSAGE);
    // an empty set with a positive count
    EXPECT_FAILS(random_t r; pattern("[]").next(r), "random_t::next(int n): n must be positive");
    EXPECT_FAILS(random_t r; pattern("[^\x80-\x7f]").next(r), "random_t::next(int n): n must be positive");
    random_t r;
    EXPECT_EQ(pattern("[]{0}x").next(r), "x");
}

// A count range wider than one draw can cover fails with its own message; a long
// string is generated whole, however far it goes past what a token read accepts.
TEST(PatternGenerate, Bounds) {
    EXPECT_FAILS(random_t r; pattern("a{-1,2147483646}").next(r),
                 "pattern::next(random_t& rnd): count range is too wide for generation");
    {
        random_t r;
        EXPECT_EQ(pattern("a{33554433}").next(r), std::string(33554433, 'a'));
    }
    random_t r;
    EXPECT_EQ(pattern("b{1000000}").next(r), std::string(1000000, 'b'));
}

// ---- arbitrary pattern text ----

struct ChildOutcome {
    bool exited;
    int code;
    std::string stderrText;
};

// Runs body in a forked child, collecting its stderr; exit code 0 when body returns.
ChildOutcome runChild(const std::function<void()>& body) {
    int fds[2];
    if (pipe(fds) != 0)
        return {false, -1, "pipe"};
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 2);
        close(fds[1]);
        disableFinalizeGuard();
        body();
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        text.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Random texts, mostly made of the language's own characters, compiled, matched against
// random strings and generated from. Each either works or ends with one of the library's own
// failures; none crashes, trips a sanitizer or hangs.
TEST(PatternRobustness, RandomTexts) {
    const std::string alphabet = "()[]{}|^-\\,?*+ ab09\t";
    random_t gen = seeded("fuzz");
    int legal = 0;
    for (int i = 0; i < 400; i++) {
        int length = gen.next(4) == 0 ? gen.next(400) : gen.next(24);
        std::string text;
        for (int k = 0; k < length; k++)
            text.push_back(gen.next(8) == 0 ? static_cast<char>(gen.next(256)) : alphabet[gen.next(static_cast<int>(alphabet.size()))]);
        std::vector<std::string> inputs = {""};
        for (int k = 0; k < 4; k++) {
            std::string s;
            int len = gen.next(30);
            for (int j = 0; j < len; j++)
                s.push_back(alphabet[gen.next(static_cast<int>(alphabet.size()))]);
            inputs.push_back(s);
        }
        ChildOutcome out = runChild([&] {
            pattern p(text);
            for (const std::string& s : inputs)
                for (size_t pos = 0; pos <= s.size() + 1; pos++)
                    p.matches(s, pos);
            random_t r;
            for (int k = 0; k < 3; k++)
                p.next(r);
        });
        ASSERT_TRUE(out.exited) << "text '" << text << "': " << out.stderrText;
        if (out.code == 0) {
            legal++;
            continue;
        }
        ASSERT_EQ(out.code, 3) << "text '" << text << "': " << out.stderrText;
        EXPECT_TRUE(startsWith(out.stderrText, "FAIL pattern") ||
                    out.stderrText == "FAIL random_t::next(int n): n must be positive")
            << "text '" << text << "': " << out.stderrText;
    }
    EXPECT_GT(legal, 30);  // the texts do reach matching and generation
}

TEST(PatternRobustness, DeepNesting) {
    // 1000 levels compile, match, generate, copy and go away
    std::string groups = std::string(1000, '(') + "a" + std::string(1000, ')');
    std::string alternatives;
    for (int i = 0; i < 500; i++)
        alternatives += "(b|";
    alternatives += "a" + std::string(500, ')');
    for (const std::string& text : {groups, alternatives}) {
        pattern p(text);
        EXPECT_TRUE(p.matches("a"));
        EXPECT_FALSE(p.matches("c"));
        random_t r;
        std::string s = p.next(r);
        EXPECT_TRUE(s == "a" || s == "b");
        pattern copy = p;
        copy = pattern(text);
        EXPECT_TRUE(copy.matches("a"));
    }

    const std::string tooDeep = "pattern: Pattern is nested deeper than 1000 levels (or part) ";
    EXPECT_FAILS(pattern(std::string(1001, '(') + "a" + std::string(1001, ')')), tooDeep + "\"a\"");
    EXPECT_FAILS(pattern(std::string(100000, '(') + "a" + std::string(100000, ')')),
                 tooDeep + "\"" + std::string(30, '(') + "..." + std::string(31, ')') + "\"");
    EXPECT_FAILS(pattern("x" + std::string(100000, '(') + "a" + std::string(100000, ')')),
                 tooDeep + "\"" + std::string(30, '(') + "..." + std::string(31, ')') + "\"");
    // unbalanced: the illegal-pattern message, with the whole text (cut by the message limit)
    EXPECT_EXIT(
        {
            disableFinalizeGuard();
            pattern p(std::string(100000, '('));
        },
        ExitedWithCode(3), "pattern: Illegal pattern \\(or part\\) \"\\(\\(\\(\\(");
}

TEST(PatternRobustness, LongTexts) {
    // a long sequence is one element after another, not one level per element
    std::string literal;
    for (int i = 0; i < 500000; i++)
        literal += "ab";
    pattern p(literal);
    EXPECT_TRUE(p.matches(literal));
    EXPECT_FALSE(p.matches(literal + "a"));
    EXPECT_FALSE(p.matches(literal.substr(1)));
    random_t r;
    EXPECT_EQ(p.next(r), literal);

    std::string many = "";
    for (int i = 0; i < 100000; i++)
        many += "a|";
    pattern alternatives(many + "b");
    EXPECT_TRUE(alternatives.matches("b"));
    EXPECT_FALSE(alternatives.matches("c"));

    // a set holding balanced parentheses is one element however deep they go
    pattern parens("[" + std::string(100000, '(') + std::string(100000, ')') + "]{2}");
    EXPECT_TRUE(parens.matches("()"));

    // repeated ranges keep every copy (they weigh generation) and still match by lookup
    std::string wide = "[";
    for (int i = 0; i < 10000; i++)
        wide += "\x80-\x7f";
    pattern weighted(wide + "a]{3}");
    EXPECT_TRUE(weighted.matches("\x01\xfe\x7f"));
    EXPECT_EQ(weighted.next(r).size(), 3u);
}

TEST(PatternRobustness, LongInputsAndHugeCounts) {
    std::string input(10000000, 'a');
    EXPECT_TRUE(pattern("[a-z]*").matches(input));
    EXPECT_TRUE(pattern("a{0,1000000000}").matches(input));
    EXPECT_FALSE(pattern("a{1000000000}").matches(input));
    EXPECT_TRUE(pattern("a{10000000}").matches(input));
    // every element of a sequence stops at its own maximum
    EXPECT_FALSE(pattern(std::string(1000, 'a')).matches(input));
    EXPECT_TRUE(pattern(std::string(1000, 'a') + "a*").matches(input));
    input.push_back('0');
    EXPECT_FALSE(pattern("[a-z]*").matches(input));
    EXPECT_TRUE(pattern("[a-z]*0").matches(input));
}

}  // namespace
