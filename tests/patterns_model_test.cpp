// Token patterns against a plain model of the language. The library compiles a pattern
// into flat runs of elements over ranges of one text; the model below builds the tree
// the way the language is defined, one new pattern per group, alternative and rest of a
// sequence, each from its own copied text. Random texts must agree on legality (and the
// exact illegal part), on matching, and on generated strings and the draws they consume.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "zelkor/zelkor.h"

namespace {

// Thrown where the library would end the process, so one test run can carry on past any number of
// illegal texts. The message has to equal the library's verdict character for character, because
// both end up in compared records.
struct ModelFailure {
    std::string message;
};

// Counts the backslashes right before pos: an even number leaves c as an operator, an odd number
// makes it a literal. In "\\(" with two backslashes the parenthesis still opens a group, with one
// it is plain text.
bool modelCommand(const std::string& s, size_t pos, char c) {
    if (pos >= s.size() || s[pos] != c)
        return false;
    size_t slashes = 0;
    while (slashes < pos && s[pos - 1 - slashes] == '\\')
        slashes++;
    return slashes % 2 == 0;
}

// An escape takes two positions. With a lone backslash at the very end pos lands one past size()
// and the result is NUL, so callers test for the end with < or >=, not ==.
char modelChar(const std::string& s, size_t& pos) {
    if (s[pos] == '\\') {
        pos += 2;
        return pos - 1 < s.size() ? s[pos - 1] : '\0';
    }
    return s[pos++];
}

// Whether plain char is signed depends on the platform. Casting fixes the order, in which 0x80 is
// the lowest byte (-128), so "[\x80-b]" is a rising range.
bool signedLess(char a, char b) {
    return static_cast<signed char>(a) < static_cast<signed char>(b);
}

// A node is either one character element with counts, followed by at most one sub for the rest of
// the sequence, or a bare list of subs for a group or alternatives. In the second form maxCount
// stays 0, which makes matching and generation go straight to the subs.
struct Model {
    std::vector<Model> subs;
    std::vector<char> chars;
    int minCount = 0;
    int maxCount = 0;

    [[noreturn]] static void illegal(const std::string& t) {
        throw ModelFailure{"pattern: Illegal pattern (or part) \"" + t + "\""};
    }

    static std::vector<char> scanSet(const std::string& t, size_t& pos) {
        if (pos >= t.size())
            illegal(t);
        if (!modelCommand(t, pos, '['))
            return {modelChar(t, pos)};
        pos++;
        bool negated = modelCommand(t, pos, '^');
        if (negated)
            pos++;
        std::vector<char> set;
        // The last character read is held in p until the next one shows whether it starts a range.
        // Both the branch below and the end of the loop must flush it, or it would be lost.
        bool pending = false;
        char p = 0;
        while (pos < t.size() && !modelCommand(t, pos, ']')) {
            if (pending && modelCommand(t, pos, '-')) {
                pos++;
                // A '-' just before the closing bracket is a literal. It becomes the new held
                // character, so "[a-]" yields 'a' and '-'.
                if (pos + 1 >= t.size() || modelCommand(t, pos, ']')) {
                    set.push_back(p);
                    p = '-';
                    continue;
                }
                char e = modelChar(t, pos);
                if (signedLess(e, p))
                    illegal(t);
                // An int counter lets the loop end when e is 127. Repeated characters are kept on
                // purpose, since duplicates weigh the draw in next().
                for (int c = static_cast<signed char>(p); c <= static_cast<signed char>(e); c++)
                    set.push_back(static_cast<char>(c));
                // The end of a range cannot start another one: in "[a-c-e]" the second '-' is read
                // as a plain character, giving a, b, c, '-' and e.
                pending = false;
            } else {
                if (pending)
                    set.push_back(p);
                p = modelChar(t, pos);
                pending = true;
            }
        }
        if (pending)
            set.push_back(p);
        if (pos >= t.size())
            illegal(t);
        pos++;
        if (negated) {
            std::vector<char> rest;
            // Stopping at 254 keeps 0xFF out of every negated set.
            for (int v = 0; v < 255; v++)
                if (std::find(set.begin(), set.end(), static_cast<char>(v)) == set.end())
                    rest.push_back(static_cast<char>(v));
            set = rest;
        }
        // The binary search in matches() needs this order, and it also decides which character a
        // drawn index picks. A negated set was filled in unsigned order, so it needs the sort as
        // well.
        std::stable_sort(set.begin(), set.end(), signedLess);
        return set;
    }

    void scanCounts(const std::string& t, size_t& pos) {
        minCount = maxCount = 1;
        if (modelCommand(t, pos, '{')) {
            pos++;
            std::vector<std::string> parts;
            std::string current;
            while (pos < t.size() && !modelCommand(t, pos, '}')) {
                if (modelCommand(t, pos, ',')) {
                    parts.push_back(current);
                    current.clear();
                    pos++;
                } else {
                    current.push_back(modelChar(t, pos));
                }
            }
            if (pos >= t.size())
                illegal(t);
            pos++;
            // Only an empty last part is dropped: "{3,}" leaves one part and means exactly 3,
            // while "{,5}" keeps its empty first part and is illegal.
            if (!current.empty())
                parts.push_back(current);
            if (parts.empty() || parts.size() > 2)
                illegal(t);
            int values[2] = {0, 0};
            // "%d" accepts leading white space and a sign, and ignores whatever follows the
            // number. Negative counts such as "{-1,1}" are therefore legal.
            for (size_t i = 0; i < parts.size(); i++)
                if (parts[i].empty() || std::sscanf(parts[i].c_str(), "%d", &values[i]) != 1)
                    illegal(t);
            minCount = values[0];
            maxCount = values[parts.size() - 1];
            if (maxCount < minCount)
                illegal(t);
        } else if (modelCommand(t, pos, '?')) {
            minCount = 0, pos++;
        } else if (modelCommand(t, pos, '*')) {
            // The largest int doubles as the mark for "no limit", which next() refuses to
            // generate.
            minCount = 0, maxCount = 2147483647, pos++;
        } else if (modelCommand(t, pos, '+')) {
            maxCount = 2147483647, pos++;
        }
    }

    Model() {}

    explicit Model(const std::string& s) {
        std::string t;
        for (size_t i = 0; i < s.size(); i++)
            if (!modelCommand(s, i, ' '))
                t.push_back(s[i]);
        // d is the parenthesis depth, and first the place where it first returns to zero. Square
        // brackets are not considered, so a parenthesis or bar inside a set counts here too.
        long d = 0;
        long first = -1;
        std::vector<size_t> bars;
        for (size_t i = 0; i < t.size(); i++) {
            if (modelCommand(t, i, '(')) {
                d++;
            } else if (modelCommand(t, i, ')')) {
                if (--d == 0 && first < 0)
                    first = static_cast<long>(i);
            } else {
                if (d < 0)
                    illegal(t);
                if (d == 0 && modelCommand(t, i, '|'))
                    bars.push_back(i);
            }
        }
        if (d != 0)
            illegal(t);
        // The text is one group only if the opening parenthesis closes at the very end. For
        // "(a)(b)" first is 2 and the size 6, so the first "(" is read as a character instead.
        if (bars.empty() && first + 1 == static_cast<long>(t.size()) && modelCommand(t, 0, '(') &&
            modelCommand(t, t.size() - 1, ')')) {
            subs.push_back(Model(t.substr(1, t.size() - 2)));
            return;
        }
        if (!bars.empty()) {
            size_t from = 0;
            // n bars give n + 1 alternatives. An empty one, as in "a|", is passed on and found
            // illegal by scanSet.
            for (size_t k = 0; k <= bars.size(); k++) {
                size_t to = k < bars.size() ? bars[k] : t.size();
                subs.push_back(Model(t.substr(from, to - from)));
                from = to + 1;
            }
            return;
        }
        size_t pos = 0;
        chars = scanSet(t, pos);
        scanCounts(t, pos);
        if (pos < t.size())
            subs.push_back(Model(t.substr(pos)));
    }

    // Greedy, with no backtracking: for "a*ab" on "aab" the star takes both letters, the next 'a'
    // meets 'b', and the match fails.
    bool matches(const std::string& s, size_t pos) const {
        if (maxCount > 0) {
            size_t n = 0;
            while (pos + n < s.size() && std::binary_search(chars.begin(), chars.end(), s[pos + n], signedLess))
                n++;
            // minCount may be negative, and compared directly with a size_t it would turn into a
            // huge value.
            if (static_cast<long long>(n) < minCount)
                return false;
            pos += std::min(n, static_cast<size_t>(maxCount));
        }
        if (subs.empty())
            return pos == s.size();
        for (const Model& sub : subs)
            if (sub.matches(s, pos))
                return true;
        return false;
    }

    // The order of draws is part of what is compared: the count, then each character, then the
    // sub. A failure arises only on a branch that is actually drawn.
    std::string next(random_t& rnd) const {
        if (maxCount == 2147483647)
            throw ModelFailure{"pattern::next(random_t& rnd): can't process character '*' for generation"};
        std::string result;
        if (maxCount > 0) {
            // The count is drawn even if only one value is possible. For "{-1,1}" the draw gives
            // -1, 0 or 1, and a negative count adds no characters, just like 0.
            int count = rnd.next(maxCount - minCount + 1) + minCount;
            for (int i = 0; i < count; i++) {
                if (chars.empty())
                    throw ModelFailure{"random_t::next(int n): n must be positive"};
                result.push_back(chars[static_cast<size_t>(rnd.next(static_cast<int>(chars.size())))]);
            }
        }
        if (!subs.empty())
            result += subs[static_cast<size_t>(rnd.next(static_cast<int>(subs.size())))].next(rnd);
        return result;
    }
};

// The argument is taken by value because argv needs writable characters. Equal arguments give
// equal starting states, which lets the two sides be compared draw by draw.
random_t seeded(std::string arg) {
    std::string program = "gen";
    char* argv[] = {&program[0], &arg[0], nullptr};
    random_t r;
    r.setSeed(2, argv);
    return r;
}

// One line per observation: the match results, each generated string with whether it
// matches, and the generator's next state. Lines are added to record as they come (and
// echoed to stderr in the library's child), so a failure keeps what came before it.
template <typename Pattern>
void observe(const Pattern& p, const std::vector<std::string>& inputs, const std::string& seed,
             std::string& record, bool echo) {
    auto put = [&](const std::string& line) {
        record += line;
        if (echo)
            fwrite(line.data(), 1, line.size(), stderr);
    };
    std::string flags;
    for (const std::string& s : inputs)
        flags += p.matches(s, 0) ? '1' : '0';
    put("compiled " + flags + "\n");
    random_t r = seeded(seed);
    for (int k = 0; k < 4; k++) {
        std::string x = p.next(r);
        put(std::to_string(x.size()) + ":" + x + (p.matches(x, 0) ? "+\n" : "-\n"));
    }
    // Equal strings could still come from different numbers of draws; the next raw bits expose
    // that.
    put(std::to_string(r.nextBits(48)) + "\n");
}

std::string modelRecord(const std::string& text, const std::vector<std::string>& inputs, const std::string& seed) {
    std::string record;
    try {
        Model m(text);
        observe(m, inputs, seed, record, false);
    } catch (const ModelFailure& f) {
        // What was recorded before the failure stays in front, as in the child, whose lines are
        // already written when its verdict follows.
        record += "FAIL " + f.message;
    }
    return record;
}

// The library's record, from a child: its failures end the process, with the verdict on stderr.
std::string libraryRecord(const std::string& text, const std::vector<std::string>& inputs, const std::string& seed) {
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe";
    // Unflushed output would be copied into the child and could be printed twice.
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 2);
        close(fds[1]);
        disableFinalizeGuard();
        pattern p(text);
        std::string record;
        observe(p, inputs, seed, record, true);
        _exit(0);
    }
    // While the parent holds the write end open, the read loop below would never see the end of
    // the pipe.
    close(fds[1]);
    std::string record;
    char buf[4096];
    ssize_t n;
    // Reading to the end comes before waitpid: a child blocked on a full pipe would never exit.
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        record.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    bool failed = record.find("FAIL ") != std::string::npos;
    // A verdict must go with exit code 3 and its absence with 0. Anything else, such as a signal,
    // adds a line the model never writes, so the comparison fails.
    if (code != (failed ? 3 : 0))
        record += "\n[exit status " + std::to_string(status) + "]";
    return record;
}

TEST(PatternModel, RandomTextsAgreeWithTheModel) {
    // Pieces of the language: most texts are legal, and they reach every rule.
    const std::vector<std::string> pieces = {
        "a", "b", "[ab]", "[a-b]", "[^a]", "(", "|", ")", "{1,2}", "?", "{0}", "{2}", "{-1,1}", "\\(", "[a-]",
        "[-a]", "{0,3}", "[]", "{3,}", " ", "\\|", "[", "]", "^", "-", "{", "}", ",", "0", "1", "*", "+", "\\",
        "\\\\", "\\ ", "z", "\x80", "\xff", "[\x80-b]"};
    const std::string inputBytes = "ab-z()[]|\\ ,01^\x80\xff";
    // The fixed seed makes each run produce the same texts, so a failure can be repeated.
    random_t gen = seeded("model");
    int compiled = 0;
    for (int i = 0; i < 1500; i++) {
        int length = gen.next(i % 3 == 0 ? 30 : 14);
        std::string text;
        for (int k = 0; k < length; k++)
            text += pieces[static_cast<size_t>(gen.next(static_cast<int>(pieces.size())))];
        std::vector<std::string> inputs;
        for (int k = 0; k < 10; k++) {
            std::string s;
            int len = gen.next(6);
            for (int j = 0; j < len; j++)
                s.push_back(inputBytes[static_cast<size_t>(gen.next(static_cast<int>(inputBytes.size())))]);
            inputs.push_back(s);
        }
        std::string seed = std::to_string(gen.next(1000));
        std::string expected = modelRecord(text, inputs, seed);
        ASSERT_EQ(libraryRecord(text, inputs, seed), expected) << "pattern '" << text << "'";
        // Texts that compile but fail later in generation count too, since their record already
        // starts with this line.
        if (expected.compare(0, 9, "compiled ") == 0)
            compiled++;
    }
    EXPECT_GT(compiled, 400);  // the texts do reach matching and generation
}

}  // namespace
