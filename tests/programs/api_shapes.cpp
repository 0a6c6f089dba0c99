// The public calls as problem setters write them, in one program: it builds only if
// every call compiles as written (no overload missing, no default wrong, no call
// ambiguous), warning-free, and each run checks what the calls give. The first
// argument chooses the role; the rest is that role's own command line, so the
// registration sees argv + 1.
//
//   api_shapes gen 5 -n 7 -v true -big 12345678901 --name=abc -real 0.5 -e 1e3
//                                       a generator: options, draws, structures, helpers
//                                       and every read on strings; prints "shapes ok"
//   api_shapes checker <in> <ans> <fb>  bounded reads of integers from the files, then _pc(3)
//   api_shapes end <k> <in> <ans> <fb>  a checker that ends with the k-th verdict call
//   api_shapes validator [flags]        n, then n values of [1, 5] numbered from 0
//   api_shapes scorer-function | scorer-lambda
//   api_shapes interactor <in> <ans> <fb>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "zelkor/zelkor.h"

namespace {

// Counts failed checks across all the gen steps. A failure does not stop the run, so one run
// reports every mismatch, and main turns the count into the exit code.
int failures = 0;

// Writes to stderr, so that stdout carries "shapes ok" and nothing about failures.
void expect(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "shape check failed: %s\n", what);
        failures++;
    }
}

// The condition is a single macro argument, and braces do not protect commas from the
// preprocessor. This is why expected vectors below are written as vector<int>({1, 2}), with
// parentheses around the list. The # operator turns the condition's source text into the message.
#define EXPECT_SHAPE(cond) expect((cond), #cond)

// Compares exactly: int and const int& count as different. The decltype operands passed to it are
// not evaluated, so the assertions below name reads and draws without consuming input or random
// state.
template <typename A, typename B>
constexpr bool same() {
    return std::is_same<A, B>::value;
}

// ---- types and globals ----
static_assert(same<decltype(_pc(3)), TResult>(), "_pc gives a TResult");
// As a constant too: a setter's switch over verdicts may have `case _pc(2):`.
static_assert(_pc(0) == _partially && _pc(3) == 19, "_pc is a constant expression");
// A fixed underlying type matters because _pc(k) produces values such as 19 that have no
// enumerator of their own.
static_assert(same<std::underlying_type<TResult>::type, int>(), "TResult is a signed 32-bit enumeration");
static_assert(_ok == 0 && _wa == 1 && _pe == 2 && _fail == 3 && _dirt == 4 && _points == 5 &&
                  _unexpected_eof == 8 && _partially == 16,
              "verdict codes");
static_assert(_input == 0 && _output == 1 && _answer == 2, "stream roles");
static_assert(_none == 0 && _checker == 1 && _validator == 2 && _generator == 3 && _interactor == 4 && _scorer == 5,
              "run modes");
static_assert(EOF_MARK == 255 && __ZELKOR_MAX_TEST_CASE == 1073741823, "constants");
static_assert(same<decltype(appesMode), bool>(), "appesMode is a bool");
static_assert(same<decltype(tout), std::ofstream>(), "tout is a std::ofstream");
static_assert(same<decltype(zelkorMode), RunMode>(), "zelkorMode");
static_assert(same<decltype(__zelkor_hasTestCase), bool>() && same<decltype(__zelkor_testCase), int>(), "test case");
static_assert(std::is_base_of<InputStreamReader, StringInputStreamReader>::value &&
                  std::is_base_of<InputStreamReader, FileInputStreamReader>::value &&
                  std::is_base_of<InputStreamReader, BufferedFileInputStreamReader>::value,
              "the character sources");
static_assert(std::is_default_constructible<TestResult>::value, "TestResult");
static_assert(std::is_default_constructible<ZelkorOpt>::value, "ZelkorOpt");

// ---- the containers of the reads ----
static_assert(same<decltype(inf.readInts(1)), std::vector<int>>(), "readInts");
static_assert(same<decltype(inf.readIntegers(1)), std::vector<int>>(), "readIntegers");
static_assert(same<decltype(inf.readLongs(1)), std::vector<long long>>(), "readLongs");
static_assert(same<decltype(inf.readUnsignedLongs(1)), std::vector<unsigned long long>>(), "readUnsignedLongs");
static_assert(same<decltype(inf.readReals(1)), std::vector<double>>(), "readReals");
static_assert(same<decltype(inf.readDoubles(1)), std::vector<double>>(), "readDoubles");
static_assert(same<decltype(inf.readWords(1)), std::vector<std::string>>(), "readWords");
static_assert(same<decltype(inf.readTokens(1)), std::vector<std::string>>(), "readTokens");
static_assert(same<decltype(inf.readLines(1)), std::vector<std::string>>(), "readLines");
static_assert(same<decltype(inf.readStrings(1)), std::vector<std::string>>(), "readStrings");
static_assert(same<decltype(inf.getReadChars()), std::vector<int>>(), "getReadChars");

// ---- the value types of the integer reads ----
static_assert(same<decltype(inf.readInt(1, 10)), int>(), "readInt");
static_assert(same<decltype(inf.readLong(1, 10)), long long>(), "readLong of int bounds");
static_assert(same<decltype(inf.readLong(1, 10LL, "x")), long long>(), "readLong of mixed bounds");
// One unsigned 64-bit bound is enough to make the result unsigned. reads() depends on this when it
// reads 18446744073709551615 through readLong.
static_assert(same<decltype(inf.readLong(0, 10ULL)), unsigned long long>(), "readLong of unsigned bounds");
static_assert(same<decltype(inf.readUnsignedLong(0, 10)), unsigned long long>(), "readUnsignedLong");

// ---- options ----
static_assert(same<decltype(opt("n")), std::string>(), "opt by key is a string");
static_assert(same<decltype(opt(1)), std::string>(), "opt by index is a string");
static_assert(same<decltype(opt<bool>("v")), bool>(), "opt<bool>");
static_assert(same<decltype(opt<int>("n")), int>(), "opt<int>");
static_assert(same<decltype(opt<long long>("n", 5)), long long>(), "opt<long long> with a default");
static_assert(same<decltype(opt("n", 5)), int>(), "the default's type");
// A literal 0 is also a null pointer constant, so it could match a const char* default. The result
// type shows which overload was taken.
static_assert(same<decltype(opt("n", 0)), int>(), "a default of 0 is an int, not a null text");
// The text default comes back as std::string, not as the const char* that was passed.
static_assert(same<decltype(opt("n", "x")), std::string>(), "a text default");
static_assert(same<decltype(optValueToIntegral<int>("1", true)), int>(), "optValueToIntegral");

// ---- the random generator ----
static_assert(same<decltype(rnd.next(10)), int>(), "next(int)");
static_assert(same<decltype(rnd.next(10LL)), long long>(), "next(long long)");
static_assert(same<decltype(rnd.next(10ULL)), unsigned long long>(), "next(unsigned long long)");
static_assert(same<decltype(rnd.next(1, 6)), int>(), "next(int, int)");
static_assert(same<decltype(rnd.next(1, 6LL)), long long>(), "next(int, long long)");
static_assert(same<decltype(rnd.next(0ULL, 6ULL)), unsigned long long>(), "next(unsigned, unsigned)");
static_assert(same<decltype(rnd.next(0.0, 1.0)), double>(), "next(double, double)");
static_assert(same<decltype(rnd.permutation(3)), std::vector<int>>(), "permutation");
static_assert(same<decltype(rnd.sample(1, 1, 3)), std::vector<long long>>(), "sample");
static_assert(same<random_t::result_type, decltype(rnd())>(), "operator()");
// Together with result_type and operator(), these bounds are what the standard library asks of a
// random bit generator. draws() relies on them when it hands rnd to std::shuffle and
// uniform_int_distribution.
static_assert(random_t::min() == 0 && random_t::max() == ~0ULL, "min and max");

// The rand and srand of the C library's declarations reach the library's own.
int (*const randFunction)() = &rand;
// Initialising a typed pointer forces one exact signature to be chosen, int() for rand and
// void(unsigned) for srand. helpers() later uses both pointers.
void (*const srandFunction)(unsigned) = &srand;

// Adds the points of results whose verdict is OK and ignores the others; an empty list gives 0. It
// serves as the scorer-function callback and is also called directly in helpers().
double total(std::vector<TestResult> results) {
    double sum = 0;
    for (const TestResult& result : results)
        if (result.verdict == OK)
            sum += result.points;
    return sum;
}

// Reads of every shape over strings, each from its own stream based on ouf.
void reads() {
    {
        // The checks consume this text from left to right, so adding, removing or moving one
        // shifts all that follow. The split is 7, 8, 9, then n = 3, then 1 2 3, 4 5 1, 2 3, 4 5, 2
        // and 1 2.
        InStream in(ouf, "7 8 9 3 1 2 3 4 5 1 2 3 4 5 2 1 2");
        EXPECT_SHAPE(in.readInt(1, 10) == 7);
        EXPECT_SHAPE(in.readInt(1, 10, "n") == 8);
        EXPECT_SHAPE(in.readInt(1, 10, std::string("n")) == 9);
        // Takes the 3 from the text, and this is the length of the next two reads.
        int n = in.readInt();
        EXPECT_SHAPE(in.readInts(n, 1, 5, "a") == std::vector<int>({1, 2, 3}));
        EXPECT_SHAPE(in.readInts(n, 1, 5, "a", 0) == std::vector<int>({4, 5, 1}));
        EXPECT_SHAPE(in.readInts(2) == std::vector<int>({2, 3}));
        // With only two arguments the second is the number given to the first element, not a bound
        // on the values.
        EXPECT_SHAPE(in.readInts(2, 0) == std::vector<int>({4, 5}));
        EXPECT_SHAPE(in.readInteger() == 2);
        EXPECT_SHAPE(in.readIntegers(2, 1, 2, "b", 0) == std::vector<int>({1, 2}));
        // Holds only if the reads above took all 17 numbers, so it also guards their counts.
        EXPECT_SHAPE(in.seekEof());
    }
    {
        // The second value needs more than 32 bits, and the third is 2^64 - 1, which no signed
        // 64-bit type can hold.
        InStream in(ouf, "-5 12345678901 18446744073709551615 4 5 9 6 7 1 2 3 4 5 6 7 8");
        EXPECT_SHAPE(in.readLong() == -5);
        EXPECT_SHAPE(in.readLong(1, 20000000000LL, "x") == 12345678901LL);
        EXPECT_SHAPE(in.readLong(0, ~0ULL, "u") == ~0ULL);
        EXPECT_SHAPE(in.readLong(1, 10) == 4);
        EXPECT_SHAPE(in.readLong(1LL, 10LL) == 5);
        // Bounds of two different unsigned types, neither of them unsigned long long by spelling,
        // must still resolve to one overload.
        EXPECT_SHAPE(in.readLong(0u, std::size_t(10), "z") == 9);
        EXPECT_SHAPE(in.readUnsignedLong(0, 10) == 6);
        EXPECT_SHAPE(in.readUnsignedLong(0, 10, std::string("u")) == 7);
        EXPECT_SHAPE(in.readLongs(2, 1, 5, "l") == std::vector<long long>({1, 2}));
        EXPECT_SHAPE(in.readLongs(2, 1, 5, "l", 0) == std::vector<long long>({3, 4}));
        EXPECT_SHAPE(in.readUnsignedLongs(2, 0, 9, "u", 0) == std::vector<unsigned long long>({5, 6}));
        EXPECT_SHAPE(in.readLongs(1) == std::vector<long long>({7}));
        EXPECT_SHAPE(in.readUnsignedLongs(1, 0) == std::vector<unsigned long long>({8}));
    }
    {
        // Each value is a sum of powers of two, such as 4.25 = 4 + 1/4, so a double holds it
        // exactly and comparing with == is reliable.
        InStream in(ouf, "0.5 1.5 2.5 3.5 4.25 5.25 6.5 7.5 1 2 1.5 2.5 0.5 1.5");
        EXPECT_SHAPE(in.readReal() == 0.5);
        EXPECT_SHAPE(in.readDouble(0, 2) == 1.5);
        EXPECT_SHAPE(in.readReal(0, 3, "r") == 2.5);
        EXPECT_SHAPE(in.readDouble(0.0, 4.0, std::string("d")) == 3.5);
        // The last two numbers limit the digits after the point: 4.25 has two, which fits 1 to 2.
        // The next call asks for exactly two, and 5.25 meets that.
        EXPECT_SHAPE(in.readStrictReal(0, 5, 1, 2) == 4.25);
        EXPECT_SHAPE(in.readStrictDouble(0, 6, 2, 2, "s") == 5.25);
        EXPECT_SHAPE(in.readReals(2, 0, 8, "r", 0) == std::vector<double>({6.5, 7.5}));
        EXPECT_SHAPE(in.readDoubles(2) == std::vector<double>({1, 2}));
        EXPECT_SHAPE(in.readStrictReals(2, 0, 3, 1, 1, "s", 0) == std::vector<double>({1.5, 2.5}));
        EXPECT_SHAPE(in.readStrictDoubles(2, 0, 3, 1, 1) == std::vector<double>({0.5, 1.5}));
    }
    {
        pattern p("[a-z]+");
        // The first token contains a digit and would not match [a-z]+, so it is read without a
        // pattern. The remaining tokens are distinct, which makes a read that is off by one
        // visible.
        InStream in(ouf, "w1 ab cd ef gh ij kl mn op qr st uv wx yz aa bb cc dd ee");
        EXPECT_SHAPE(in.readWord() == "w1");
        EXPECT_SHAPE(in.readToken("[a-z]+") == "ab");
        EXPECT_SHAPE(in.readWord(p, "w") == "cd");
        EXPECT_SHAPE(in.readToken(p) == "ef");
        EXPECT_SHAPE(in.readWord("[a-z]+", std::string("w")) == "gh");
        std::string word;
        // The To forms write into the caller's string. The same variable is reused on purpose
        // below, since each check then shows that the former value was replaced.
        in.readWordTo(word);
        EXPECT_SHAPE(word == "ij");
        in.readTokenTo(word, "[a-z]+", "t");
        EXPECT_SHAPE(word == "kl");
        in.readWordTo(word, p);
        EXPECT_SHAPE(word == "mn");
        in.readTokenTo(word);
        EXPECT_SHAPE(word == "op");
        EXPECT_SHAPE(in.readWords(2, "[a-z]+", "w", 0) == std::vector<std::string>({"qr", "st"}));
        EXPECT_SHAPE(in.readTokens(2, p) == std::vector<std::string>({"uv", "wx"}));
        // A literal 0 could also convert to a null const char*, so this call tests that the
        // integer meaning wins over a pattern given as text.
        EXPECT_SHAPE(in.readWords(2, 0) == std::vector<std::string>({"yz", "aa"}));
        EXPECT_SHAPE(in.readTokens(3) == std::vector<std::string>({"bb", "cc", "dd"}));
        EXPECT_SHAPE(in.readWords(1, p, "w") == std::vector<std::string>({"ee"}));
        // The text has no trailing blank, so the plain eof holds right after the last token.
        EXPECT_SHAPE(in.eof());
    }
    {
        // The escaped space in the class lets a line hold several words, and the star accepts an
        // empty line as well.
        pattern p("[a-z\\ ]*");
        // Fourteen lines, each closed by a newline. A line read also consumes its newline, which
        // is why eof holds after "w" without a further call.
        InStream in(ouf, "one\ntwo two\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten\nx\ny\nz\nw\n");
        EXPECT_SHAPE(in.readLine() == "one");
        EXPECT_SHAPE(in.readLine("[a-z\\ ]+", "l") == "two two");
        EXPECT_SHAPE(in.readString() == "three");
        EXPECT_SHAPE(in.readString(p, "s") == "four");
        std::string line;
        in.readLineTo(line);
        EXPECT_SHAPE(line == "five");
        in.readStringTo(line, "[a-z]+");
        EXPECT_SHAPE(line == "six");
        in.readLineTo(line, p, "l");
        EXPECT_SHAPE(line == "seven");
        in.readStringTo(line);
        EXPECT_SHAPE(line == "eight");
        EXPECT_SHAPE(in.readLines(2) == std::vector<std::string>({"nine", "ten"}));
        EXPECT_SHAPE(in.readLines(2, "[a-z]", "l", 0) == std::vector<std::string>({"x", "y"}));
        EXPECT_SHAPE(in.readStrings(1, p) == std::vector<std::string>({"z"}));
        EXPECT_SHAPE(in.readStrings(1, 0) == std::vector<std::string>({"w"}));
        EXPECT_SHAPE(in.eof());
    }
    {
        // The position matters at each step here. Peeking with curChar leaves 'a' in place,
        // nextChar takes it, and unreadChar puts it back for the next readChar.
        InStream in(ouf, "ab c\t\nd \n\n  \n \n");
        EXPECT_SHAPE(in.curChar() == 'a');
        EXPECT_SHAPE(in.nextChar() == 'a');
        in.unreadChar('a');
        EXPECT_SHAPE(in.readChar() == 'a');
        EXPECT_SHAPE(in.readChar('b') == 'b');
        in.readSpace();
        in.skipChar();
        // At this point the tab and the newline are next. seekEoln passes over both, as the
        // following read gives 'd'.
        EXPECT_SHAPE(in.seekEoln());
        EXPECT_SHAPE(in.readChar() == 'd');
        // The blank after 'd' is next, so this is false and leaves the blank for readSpace.
        EXPECT_SHAPE(!in.eoln());
        in.readSpace();
        EXPECT_SHAPE(in.eoln());
        in.readEoln();
        in.nextLine();
        // Only blanks and line ends are left, which is where the two calls differ: eof looks at
        // the very next character, while seekEof looks past white space.
        EXPECT_SHAPE(!in.eof() && in.seekEof());
        in.skipBlanks();
        EXPECT_SHAPE(in.eof());
        // These three must return. quitif acts on a true condition, whereas ensuref and
        // __zelkor_ensure act on a false one; end() covers the opposite outcomes.
        in.quitif(false, _wa, "not %d", 1);
        in.ensuref(true, "not %s", "taken");
        in.__zelkor_ensure(true, "not taken");
        in.close();
    }
    {
        // A stream of the caller's own over a file.
        std::ofstream("api_shapes_input.txt") << "11 12\n";
        InStream in;
        // The temporary ofstream above is destroyed at the end of its statement, so the text is
        // flushed and the file closed before it is opened here.
        in.init(std::string("api_shapes_input.txt"), _input);
        in.maxFileSize = 1000;
        in.maxTokenLength = 100;
        in.maxMessageLength = 1000;
        EXPECT_SHAPE(in.readInt(1, 20, "x") == 11);
        in.readSpace();
        EXPECT_SHAPE(in.readInt(1, 20) == 12);
        in.readEoln();
        in.readEof();
        // Closing comes before the removal because some platforms refuse to delete a file that is
        // still open.
        in.close();
        std::remove("api_shapes_input.txt");
    }
}

void helpers() {
    EXPECT_SHAPE(stringToLongLong(inf, "42") == 42);
    EXPECT_SHAPE(stringToLongLong(inf, std::string("-42")) == -42);
    EXPECT_SHAPE(stringToUnsignedLongLong(inf, "42") == 42);
    EXPECT_SHAPE(stringToDouble(ouf, "1.5") == 1.5);
    EXPECT_SHAPE(stringToStrictDouble(ans, "1.50", 2, 2) == 1.5);
    EXPECT_SHAPE(stringToStrictDouble(ans, std::string("1.5"), 1, 3) == 1.5);

    // The smallest long long is written as a subtraction because 9223372036854775808 does not fit
    // in a long long, so negating that literal would not give it.
    EXPECT_SHAPE(vtos(5) == "5" && vtos(-9223372036854775807LL - 1) == "-9223372036854775808");
    EXPECT_SHAPE(vtos(1.5) == "1.5" && toString(7) == "7");
    EXPECT_SHAPE(toHumanReadableString(1000000000) == "10^9" && toHumanReadableString(20000000ULL) == "2*10^7");
    EXPECT_SHAPE(format("%d-%s", 5, "x") == "5-x");
    EXPECT_SHAPE(format(std::string("%d"), 6) == "6");
    EXPECT_SHAPE(compress(std::string(70, 'a')).size() == 64 && __zelkor_part("a") == "a");
    // split keeps empty parts, so "a,b,,c" gives a, b, an empty text and c. tokenize drops them,
    // so "a,,b" gives two. A separator text is a set of characters, each of which separates on its
    // own.
    EXPECT_SHAPE(split("a,b,,c", ',').size() == 4 && split("a,b;c", ",;").size() == 3);
    EXPECT_SHAPE(tokenize("a,,b", ',').size() == 2 && tokenize("a,;b", std::string(",;")).size() == 2);
    EXPECT_SHAPE(lowerCase("AbC") == "abc" && trim(" x\t") == "x");

    pattern p("[a-c]{3}");
    // The whole text must match, so "abcd" fails on its fourth letter. The second argument is a
    // start index: from 1, "xabc" is compared as "abc".
    EXPECT_SHAPE(p.matches("abc") && !p.matches("abcd") && p.matches("xabc", 1));
    EXPECT_SHAPE(p.next(rnd).size() == 3 && p.src() == "[a-c]{3}");

    // Each text field gets a different value, so a round trip that shifted or mixed the fields
    // would give something other than "t6".
    TestResult result;
    result.number1 = 1;
    result.text1 = "t1";
    result.text2 = "t2";
    result.verdict = OK;
    result.points = 2.5;
    result.count1 = 3;
    result.count2 = 4;
    result.text3 = "t3";
    result.text4 = "t4";
    result.text5 = "t5";
    result.number2 = 5;
    result.text6 = "t6";
    EXPECT_SHAPE(deserializeTestResult(serializeTestResult(result)).text6 == "t6");
    // The default-constructed result must add nothing to the total.
    EXPECT_SHAPE(total({result, TestResult()}) == 2.5);

    EXPECT_SHAPE(make_new_file_in_a_dir("d", "f") == "d/f" && getTestset().empty() && getGroup().empty());
    EXPECT_SHAPE(serializeVerdict(OK) == "OK" && deserializeTestResultVerdict("CRASHED") == CRASHED);
    EXPECT_SHAPE(serializePoints(2.5) == "2.500" && deserializePoints("2.5") == 2.5);
    EXPECT_SHAPE(unescapeTestResultString(escapeTestResultString("a;b")) == "a;b");
    EXPECT_SHAPE(isBlanks(' ') && isBlanks(int('\t')) && !isBlanks(EOF_MARK) && isEoln('\r') && isEoln(LF));
    EXPECT_SHAPE(doubleDelta(1.0, 1.0) == 0 && __zelkor_abs(-2) == 2 && __zelkor_min(1.5, 2.5) == 1.5);
    EXPECT_SHAPE(removeDoubleTrailingZeroes("1.500") == "1.5");
    // The name is stored in lower case, as the next check shows.
    setAppesModeEncoding("UTF-8");
    EXPECT_SHAPE(appesModeEncoding == "utf-8");
    setName("shapes %d", 1);
    EXPECT_SHAPE(checkerName == "shapes 1" && resultName.empty() && outcomes[0] == "accepted");
    checker.setGroup("g");
    // A static member, shared by every generator including rnd, so this setting also applies to
    // draws(), which runs afterwards.
    random_t::version = 1;
    EXPECT_SHAPE(random_t::multiplier == 0x5DEECE66DULL && random_t::addend == 0xB && random_t::lim == 25);

    ValidatorBoundsHit hit(true);
    EXPECT_SHAPE(hit.minHit && !hit.maxHit);
    ZelkorOpt option;
    EXPECT_SHAPE(!option.used);

    inf.maxFileSize = 134217728;
    ouf.maxTokenLength = 33554432;
    ouf.maxMessageLength = 32000;
    appesMode = false;
    EXPECT_SHAPE(!tout.is_open());
    EXPECT_SHAPE(randFunction != nullptr && srandFunction != nullptr);
    // Only the address is taken. The function is not called, and the check below expects the
    // convention to be off.
    void (*icpc)() = &useIcpcConvention;
    EXPECT_SHAPE(icpc != nullptr && !usingIcpcConvention());
}

// The expected values are fixed to the command line given at the top. Since main passes argv + 1,
// index 0 is "gen" and index 1 is "5".
void options(int argc, char* argv[]) {
    EXPECT_SHAPE(opt(0) == "gen" && opt(1) == "5" && opt<int>(1) == 5);
    // Index 40 is past the end of the command line, so the default is returned, and it also sets
    // the type.
    EXPECT_SHAPE(opt(1, "none") == "5" && opt(40, "none") == "none" && opt(40, 3) == 3);
    EXPECT_SHAPE(has_opt("n") && !has_opt("absent"));
    EXPECT_SHAPE(opt("n") == "7" && opt<int>("n") == 7 && opt<long long>("n", 5) == 7);
    EXPECT_SHAPE(opt<long long>("absent", 5) == 5 && opt("absent", 10) == 10 && opt("absent", "d") == "d");
    // An absent flag reads as false even without a default.
    EXPECT_SHAPE(opt<bool>("v") && !opt<bool>("absent"));
    EXPECT_SHAPE(opt<long long>("big") == 12345678901LL && opt<unsigned long long>(std::string("big")) == 12345678901ULL);
    EXPECT_SHAPE(opt("name", std::string("d")) == "abc" && opt<std::string>("name") == "abc");
    EXPECT_SHAPE(opt<double>("real") == 0.5 && opt("real", 1.0) == 0.5);
    EXPECT_SHAPE(opt<int>("e") == 1000 && optValueToIntegral<int>("1e3", true) == 1000);
    EXPECT_SHAPE(opt<float>("real") == 0.5f && opt<long double>("real") == 0.5L && opt<unsigned>("n") == 7u);
    // 1e19 lies above the signed 64-bit maximum of about 9.22e18 but below the unsigned one of
    // about 1.84e19, so it tests the unsigned path.
    EXPECT_SHAPE(opt<short>("n") == 7 && optValueToIntegral<unsigned long long>("1e19", true) == 10000000000000000000ULL);

    // A second generator seeded from the same command line draws as rnd does.
    random_t other;
    // This compares first draws, so nothing may draw from rnd between registerGen and here. That
    // is why main runs options() before helpers(), where a pattern draws from rnd.
    other.setSeed(argc, argv);
    EXPECT_SHAPE(other.next(1000000) == rnd.next(1000000));
}

// Checks ranges, sizes and sums and never a particular drawn value, so it does not depend on the
// seed.
void draws() {
    int small = rnd.next(10);
    EXPECT_SHAPE(small >= 0 && small < 10);
    long long wide = rnd.next(10000000000LL);
    EXPECT_SHAPE(wide >= 0 && wide < 10000000000LL);
    unsigned long long unsignedWide = rnd.next(10ULL);
    EXPECT_SHAPE(unsignedWide < 10);
    // Two integer bounds are both included, unlike the single-argument form, which excludes its
    // bound. The real forms below exclude the upper one.
    int die = rnd.next(1, 6);
    EXPECT_SHAPE(die >= 1 && die <= 6);
    long long big = rnd.next(1, 1000000000000LL);
    EXPECT_SHAPE(big >= 1 && big <= 1000000000000LL);
    // The range holds 2^64 values, one more than an unsigned 64-bit count can express, so it is an
    // edge case for computing the width.
    EXPECT_SHAPE(rnd.next(-9223372036854775807LL - 1, 9223372036854775807LL) <= 9223372036854775807LL);
    double real = rnd.next(0.0, 1.0);
    EXPECT_SHAPE(real >= 0 && real < 1);
    double mixed = rnd.next(1, 2.0);
    EXPECT_SHAPE(mixed >= 1 && mixed < 2);
    EXPECT_SHAPE(rnd.nextBits(31) >= 0);

    std::vector<int> values = {1, 2, 3, 4, 5};
    std::size_t at = rnd.next(values.size());
    EXPECT_SHAPE(at < values.size());
    // In ordinary arithmetic, -1 beside a size_t turns into a huge unsigned number. The call has
    // to keep it as a negative lower bound.
    EXPECT_SHAPE(rnd.next(-1, values.size()) >= -1);
    rnd.shuffle(values.begin(), values.end());
    std::shuffle(values.begin(), values.end(), rnd);
    EXPECT_SHAPE(std::uniform_int_distribution<int>(1, 6)(rnd) >= 1);
    int chosen = rnd.choice(values);
    EXPECT_SHAPE(chosen >= 1 && chosen <= 5);
    EXPECT_SHAPE(rnd.choice({7, 8}) >= 7 && rnd.choice(std::string("ab")) >= 'a');
    std::vector<int> permutation = rnd.permutation(5);
    // Sorting removes the random order, leaving a check that each value occurs exactly once.
    std::sort(permutation.begin(), permutation.end());
    EXPECT_SHAPE(permutation == std::vector<int>({1, 2, 3, 4, 5}));
    permutation = rnd.permutation(3, 0);
    std::sort(permutation.begin(), permutation.end());
    EXPECT_SHAPE(permutation == std::vector<int>({0, 1, 2}));
    std::vector<long long> sample = rnd.sample(3, 1, 10);
    EXPECT_SHAPE(sample.size() == 3);
    // A weight of zero is never picked, so index 1 is the only possible result.
    EXPECT_SHAPE(rnd.weightedIndex(std::vector<int>{0, 1}) == 1 && rnd.weightedIndex({0.0, 2.0}) == 1);
    std::vector<int> parts = rnd.composition(10, 3, 1);
    EXPECT_SHAPE(parts.size() == 3 && parts[0] + parts[1] + parts[2] == 10);
    // The element type follows the total: 10LL gives long long parts, 10 gives int and 10u gives
    // unsigned.
    std::vector<long long> longParts = rnd.composition(10LL, 2, 0);
    EXPECT_SHAPE(longParts.size() == 2 && longParts[0] + longParts[1] == 10);
    std::vector<unsigned> unsignedParts = rnd.composition(10u, 2, 1u);
    EXPECT_SHAPE(unsignedParts.size() == 2 && unsignedParts[0] + unsignedParts[1] == 10);
    short shortDraw = rnd.next(short(5));
    EXPECT_SHAPE(shortDraw >= 0 && shortDraw < 5);
    const std::vector<std::string> names = {"a", "b"};
    EXPECT_SHAPE(rnd.choice(names).size() == 1 && rnd.weightedIndex(std::vector<double>{1.0}) == 0);

    zelkor::Tree tree = zelkor::Tree::random(6);
    EXPECT_SHAPE(tree.edges().size() == 5 && tree.shuffled().edges().size() == 5);
    // Vertices are numbered from 1, and the comparison fixes the order of the edges and of their
    // ends.
    EXPECT_SHAPE(zelkor::Tree::path(3).edges() == zelkor::EdgeList({{1, 2}, {2, 3}}));
    EXPECT_SHAPE(zelkor::Tree::star(3).edges() == zelkor::EdgeList({{1, 2}, {1, 3}}));
    // With three vertices the binary tree has the same edges as the star, since 2 and 3 are both
    // children of 1.
    EXPECT_SHAPE(zelkor::Tree::binary(3).edges() == zelkor::EdgeList({{1, 2}, {1, 3}}));
    EXPECT_SHAPE(zelkor::Tree::caterpillar(6, 3).edges().size() == 5);
    zelkor::Graph graph = zelkor::Graph::random(5, 6, true);
    EXPECT_SHAPE(graph.edges().size() == 6 && graph.shuffled().edges().size() == 6);
    EXPECT_SHAPE(zelkor::Graph::random(4, 2).edges().size() == 2);
    for (const std::pair<int, int>& edge : graph.edges())
        EXPECT_SHAPE(edge.first >= 1 && edge.second <= 5 && edge.first != edge.second);
}

// The verdict calls, one chosen by number; each ends the run.
void end(int which) {
    // Cases without a break rely on their call never returning. The conditional calls can return
    // when their condition is not met, so they are followed by a break even though the conditions
    // here always fire.
    switch (which) {
        case 0: quitf(_pc(3), "partial");
        case 1: quitf(_wa, "wrong %d", 1);
        case 2: quit(_pe, "format");
        case 3: quit(_wa, std::string("wrong"));
        case 4: ouf.quitf(_wa, "on %s", "ouf");
        case 5: ans.quit(_wa, "on ans");
        case 6: ouf.quits(_pe, std::string("quits"));
        case 7: quitp(0.25);
        case 8: quitp(3, "ok");
        case 9: quitp(0.5f, std::string("half"));
        case 10: quitp(1.5L);
        case 11: quitpi("x=1");
        case 12: quitpi("x=1", "info");
        case 13: expectedButFound(_wa, std::string("a"), std::string("b"));
        case 14: expectedButFound(_wa, "a", "b", "line %d", 4);
        case 15: expectedButFound(_wa, 1.5, 2.0);
        case 16: expectedButFound(_wa, 1.5f, 2.0f, "x");
        case 17: expectedButFound(_wa, 1.5L, 2.0L);
        case 18: quitif(true, _wa, "cond %d", 2);
            break;
        case 19: ouf.quitif(true, _pe, "cond");
            break;
        case 20: ensuref(false, "ensured %d", 3);
            break;
        case 21: __zelkor_ensure(false, "ensured");
            break;
        case 22: ouf.ensuref(false, "stream %s", "ensured");
            break;
        case 23: __zelkor_fail("failed");
        case 24: quitf(_ok, "ok");
        // Cases 25, 26, 30 and 31 repeat quitp with other integer types, where a call could become
        // ambiguous between the integer and floating-point overloads.
        case 25: quitp(5LL, "ll");
        case 26: quitp(7u);
        case 27: expectedButFound(_wa, 3, 4);
        case 28: expectedButFound(_wa, -9223372036854775807LL - 1, 4LL, "line %d", 2);
        // The largest size_t must be handled as unsigned; read as signed it would be -1.
        case 29: expectedButFound(_wa, ~std::size_t(0), std::size_t(0));
        // The explicit length of 10 keeps the zero character and the text after it inside the
        // string; built from the literal alone, it would stop at "ll".
        case 30: quitp(5LL, std::string("ll\0 hidden", 10));
        case 31: quitp(5, std::string("ll\0 hidden", 10));
        default: break;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // Without arguments the role is empty, matches no branch and ends in the unknown-role exit.
    std::string role = argc > 1 ? argv[1] : "";
    if (role == "gen") {
        // Registration comes first because options() reads the command line through opt and
        // expects rnd to be seeded already.
        registerGen(argc - 1, argv + 1, 1);
        options(argc - 1, argv + 1);
        reads();
        helpers();
        draws();
        if (failures == 0)
            std::printf("shapes ok\n");
        return failures == 0 ? 0 : 1;
    }
    if (role == "checker") {
        setName("shapes %s", "checker");
        registerZelkorCmd(argc - 1, argv + 1);
        // The lower bound of 1 also protects the back() calls below, which are undefined on an
        // empty vector.
        int n = inf.readInt(1, 10, "n");
        std::vector<int> a = inf.readInts(n, 1, 5, "a");
        std::vector<int> b = inf.readInts(n, 1, 5, "b", 0);
        int k = ans.readInt(0, 100);
        // With k = 3 the verdict is _pc(3), that is 19. The call ends the run, so control does not
        // reach the role tests below.
        quitf(_pc(k), "n=%d a=%d b=%d", n, a.back(), b.back());
    }
    if (role == "end" && argc > 2) {
        // Skipping two arguments puts k in the program-name slot, with the file names after it.
        // The next line still uses the original argv, where k is argv[2].
        registerZelkorCmd(argc - 2, argv + 2);
        // A number outside the cases makes end() return, and control then runs down to the final
        // return 2. Text that is not a number becomes 0 and picks the first case.
        end(std::atoi(argv[2]));
    }
    if (role == "validator") {
        registerValidation(argc - 1, argv + 1);
        int n = inf.readInt(1, 10, "n");
        inf.readEoln();
        // The values are dropped because the read itself checks the count and the range. The
        // line-end and end-of-file reads around it fix the exact layout.
        inf.readInts(n, 1, 5, "a", 0);
        inf.readEoln();
        inf.readEof();
        return 0;
    }
    if (role == "scorer-function") {
        registerScorer(argc - 1, argv + 1, total);
        return 0;
    }
    if (role == "scorer-lambda") {
        // Counts all results whatever their verdict, unlike total. The cast makes the lambda
        // return double, since size() is an integer.
        registerScorer(argc - 1, argv + 1, [](std::vector<TestResult> results) { return double(results.size()); });
        return 0;
    }
    if (role == "interactor") {
        registerInteraction(argc - 1, argv + 1);
        int n = inf.readInt();
        // endl flushes, so the number is written out before the guess is awaited.
        tout << n << std::endl;
        int guess = ouf.readInt(1, 100, "guess");
        if (guess != n)
            quitf(_wa, "guessed %d", guess);
        quitf(_ok, "guessed");
    }
    // Reached by an unknown role, by "end" without a number, and when end() returns.
    std::fprintf(stderr, "api_shapes: unknown role\n");
    return 2;
}
