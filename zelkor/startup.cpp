// Checker start-up: the precondition check, registration under the judge's
// convention (input, answer, feedback directory; contestant output on stdin),
// the help and the checker settings object.
#include "zelkor/startup.h"

#include "zelkor/icpc.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "zelkor/os.h"


// ---------------------------------------------------------------- floating-point helpers
//
// Every value here passes through a volatile object and memcpy of its bits, so
// the compiler cannot fold the tests: a build that assumes NaNs never occur
// (-ffast-math) really evaluates the comparisons at run time and gets them wrong,
// which is what the precondition check has to see.

namespace zelkor_detail_startup {

ZELKOR_INLINE uint64_t bitsOf(double r) {
    volatile double stored = r;
    double value = stored;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

ZELKOR_INLINE double fromBits(uint64_t bits) {
    volatile uint64_t stored = bits;
    uint64_t value = stored;
    double r;
    std::memcpy(&r, &value, sizeof r);
    return r;
}

ZELKOR_INLINE const uint64_t QUIET_NAN_BITS = 0x7FF8000000000000ULL;
ZELKOR_INLINE const uint64_t NEGATIVE_QUIET_NAN_BITS = 0xFFF8000000000000ULL;
ZELKOR_INLINE const uint64_t SIGN_BIT = 0x8000000000000000ULL;

[[noreturn]] ZELKOR_INLINE void failPreconditions() {
    quit(_fail, "Function __zelkor_isNaN is not working correctly: possible reason is '-ffast-math'");
}

ZELKOR_INLINE bool builtAssumingNoNaNs() {
#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__ > 0)
    return true;
#else
    return false;
#endif
}

}  // namespace

ZELKOR_INLINE double __zelkor_nan() { return zelkor_detail_startup::fromBits(zelkor_detail_startup::QUIET_NAN_BITS); }

ZELKOR_INLINE bool __zelkor_prelimIsNaN(double r) {
    volatile double stored = r;
    double a = stored;
    double b = stored;
    double one = 1.0;
    return (a != b) && !(a == b) && !(one > a) && !(one < a);
}

ZELKOR_INLINE bool __zelkor_isNaN(double r) {
    // The sign is flipped on the bits, not with unary minus, so that no
    // floating-point rule of the compiler can change it.
    return __zelkor_prelimIsNaN(r) || zelkor_detail_startup::bitsOf(r) == zelkor_detail_startup::NEGATIVE_QUIET_NAN_BITS ||
           (zelkor_detail_startup::bitsOf(r) ^ zelkor_detail_startup::SIGN_BIT) == zelkor_detail_startup::NEGATIVE_QUIET_NAN_BITS;
}

ZELKOR_INLINE bool __zelkor_isInfinite(double r) {
    volatile double stored = r;
    double value = stored;
    return value > 1e300 || value < -1e300;
}

// The two bit-pattern fallbacks of __zelkor_isNaN recognise the standard quiet NaN
// of either sign even when comparisons are broken, so checking only
// __zelkor_isNaN on those two values would let a -ffast-math build through, and
// that build then takes a NaN with any other payload (the number parser's
// "nan(...)" forms) for an ordinary number. The comparison test on its own is
// therefore required as well.
//
// A compiler may also evaluate the comparisons exactly in spite of the flag (clang
// without optimisation does), so the test passes while the rest of the program is
// still built on the assumption; the flag's own macros are therefore asked too.
ZELKOR_INLINE void __zelkor_ensuresPreconditions() {
    __zelkor_prepareProcess();
    if (zelkor_detail_startup::builtAssumingNoNaNs())
        zelkor_detail_startup::failPreconditions();
    if (!__zelkor_isNaN(__zelkor_nan()))
        zelkor_detail_startup::failPreconditions();
    if (!__zelkor_isNaN(zelkor_detail_startup::fromBits(zelkor_detail_startup::QUIET_NAN_BITS ^ zelkor_detail_startup::SIGN_BIT)))
        zelkor_detail_startup::failPreconditions();
    if (!__zelkor_prelimIsNaN(__zelkor_nan()))
        zelkor_detail_startup::failPreconditions();
}

ZELKOR_RARE_CODE_BEGIN
// ---------------------------------------------------------------- the process itself

// Every registration starts here, before any file is opened: a standard descriptor
// that the judge left closed would otherwise be given to the first file opened, and
// that file would then be read as the contestant's output or written to as if it
// were the console.
ZELKOR_INLINE void __zelkor_prepareProcess() {
    __zelkor_closedStandardDescriptors |= zelkor_os::openClosedStandardDescriptors();
    // Past a file-size limit a write then fails, and the writer reports it, instead
    // of the signal ending the process with no verdict.
    zelkor_os::ignoreFileSizeSignal();
    __zelkor_armOutOfMemoryReport();
}

ZELKOR_INLINE void __zelkor_requireStandardDescriptor(int fd) {
    if ((__zelkor_closedStandardDescriptors & (1u << fd)) == 0)
        return;
    static const char* const names[3] = {"Standard input", "Standard output", "Standard error"};
    quit(_fail, std::string(names[fd]) + " was closed when the program started");
}

// ---------------------------------------------------------------- names and settings

ZELKOR_INLINE void setName(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string name = __zelkor_vformat(format, ap);
    va_end(ap);
    checkerName = name;
}

ZELKOR_INLINE Checker::Checker() : initialized(false), testset("tests"), group() {}

ZELKOR_INLINE void Checker::initialize() { initialized = true; }

ZELKOR_INLINE void Checker::setTestset(const char* value) { testset = value; }

ZELKOR_INLINE void Checker::setGroup(const char* value) { group = value; }

ZELKOR_INLINE std::string getTestset() { return __zelkor_testset; }

ZELKOR_INLINE std::string getGroup() { return __zelkor_group; }

// An empty directory names the current directory: the file then stands alone.
// Adding "/" to it would silently move the file to the root of the file system.
ZELKOR_INLINE std::string make_new_file_in_a_dir(std::string dir, std::string file) {
    if (dir.empty())
        return file;
    if (dir.back() != '/')
        dir += '/';
    return dir + file;
}

// ---------------------------------------------------------------- registration

ZELKOR_INLINE void __zelkor_set_testset_and_group(int argc, char* argv[]) {
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp("--testset", argv[i])) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
                quit(_fail, "Expected non-empty testset after --testset command line parameter");
            __zelkor_testset = argv[++i];
        } else if (!std::strcmp("--group", argv[i])) {
            if (i + 1 >= argc)
                quit(_fail, "Expected group after --group command line parameter");
            __zelkor_group = argv[++i];
        }
    }
}

namespace zelkor_detail_startup {

ZELKOR_INLINE const char* const USAGE_PREFIX = "Program must be run with the following arguments: ";
ZELKOR_INLINE const char* const GENERAL_USAGE =
    "[--testset testset] [--group group] <input-file> <output-file> <answer-file> [<report-file> [<-appes>]]";

}  // namespace

ZELKOR_INLINE void registerZelkorCmd(int argc, char* argv[]) {
    __zelkor_ensuresPreconditions();

    __zelkor_set_testset_and_group(argc, argv);

    ZelkorFinalizeGuard::registered = true;
    zelkorMode = _checker;
    __zelkor_set_binary(stdin);

    // An exec with an empty argument vector gives no program name; the list
    // still starts with one so that entry 1 is always the first positional one.
    std::vector<std::string> args(1, argc >= 1 && argv[0] != NULL ? argv[0] : "");
    checker.initialize();
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp("--testset", argv[i])) {
            checker.setTestset(argv[i + 1]);
            i++;
        } else if (!std::strcmp("--group", argv[i])) {
            checker.setGroup(argv[i + 1]);
            i++;
        } else {
            args.push_back(argv[i]);
        }
    }

    if (args.size() >= 2 && args[1] == "--help")
        __zelkor_help();

    // Under the ICPC convention the judge's flags follow the feedback directory.
    if (args.size() == 4 || (__zelkor_icpc && args.size() > 4)) {
        resultName = make_new_file_in_a_dir(args[3], "judgemessage.txt");
        appesMode = false;
    }
    __zelkor_icpcTakePositional(args, 3);

    // Without both file names there is nothing to open: end in order, before any
    // stream is touched, with the judge's form of the command line. No result
    // file is set in this case, so the verdict goes to the console.
    if (args.size() < 3)
        quit(_fail, std::string(zelkor_detail_startup::USAGE_PREFIX) + "[--testset testset] [--group group] <input-file> <answer-file> "
                                           "<feedback-dir> (the contestant's output on standard input)");

    // The contestant's output arrives on standard input. Checked once the result
    // file is known, so that the failure reaches the judge message file.
    __zelkor_requireStandardDescriptor(0);

    inf.init(args[1], _input);
    ouf.init(stdin, _output);
    ouf.skipBom();
    ans.init(args[2], _answer);
}

ZELKOR_INLINE void registerZelkor(int count, ...) {
    if (count < 3 || count > 5)
        quit(_fail, std::string(zelkor_detail_startup::USAGE_PREFIX) + "<input-file> <output-file> <answer-file> [<report-file> [<-appes>]]");

    std::vector<std::string> names(1, "");
    va_list ap;
    va_start(ap, count);
    for (int i = 0; i < count; i++) {
        const char* name = va_arg(ap, const char*);
        names.push_back(name == NULL ? "" : name);
    }
    va_end(ap);

    std::vector<char*> argv;
    for (std::string& name : names)
        argv.push_back(&name[0]);
    argv.push_back(NULL);
    registerZelkorCmd(count + 1, argv.data());
}

// ---------------------------------------------------------------- help

ZELKOR_INLINE const char* latestFeatures[__ZELKOR_LATEST_FEATURES_COUNT] = {
    "Checkers follow the judge's convention: input file, answer file, feedback directory, output on stdin",
    "The verdict message is written to judgemessage.txt in the feedback directory",
    "Exit code 42 means accepted, 43 rejected and 3 a failure of the checker itself",
    "A trailing slash on the feedback directory is optional",
    "An empty feedback directory argument means the current directory",
    "Fewer than two file names end the run with a usage message instead of reading missing arguments",
    "--testset and --group may stand anywhere on the command line and are never positional",
    "getTestset() and getGroup() return the values given on the command line",
    "A UTF-8 byte-order mark at the start of the contestant's output is skipped",
    "Without a feedback directory the verdict is printed on the console with a coloured label",
    "Console colours are used only when standard error is a terminal",
    "Every message is trimmed of blanks at both ends before it is written",
    "Messages longer than the stream's limit are cut, and say so at their start",
    "The message limit is a public field of each stream (maxMessageLength)",
    "A fault in the test input or the answer file is always a checker failure",
    "Such a failure names the file it was found in, in brackets after the message",
    "Validators report the line at which a fault in their input was found",
    "The current test case is added to messages of multi-test inputs",
    "An accepting verdict checks that only blanks are left in the contestant's output",
    "Extra output after an accepted answer is reported as a wrong output format",
    "Unexpected end of the contestant's output is a wrong output format",
    "Partially correct verdicts _pc(k) exit with code k",
    "Unknown verdict codes end the run as a checker failure",
    "An unwritable result file is reported on the console with exit code 3",
    "Result files can be written in an XML form with an outcome attribute",
    "XML result files escape ampersands, angle brackets and quotes",
    "Control characters in XML result files are written as dots",
    "The encoding named in the XML header can be chosen from a fixed list",
    "Points verdicts carry their value in the XML result file",
    "quitf, quitif and ensuref take printf-style formats checked by the compiler",
    "All formatting shares one 16 MiB buffer whose re-entry is detected",
    "format() returns a std::string built with printf rules",
    "removeDoubleTrailingZeroes() drops needless zeros after a decimal point",
    "expectedButFound() builds the usual 'expected X, but found Y' message",
    "Long values quoted in messages are shortened to their two ends",
    "NUL bytes in quoted values are shown as '~'",
    "Every program ends through one quit procedure, so no verdict is written twice",
    "A checker that returns from main without a verdict fails with a clear message",
    "A validator that never reads the end of its input fails at exit",
    "A program that never registers is failed at exit",
    "disableFinalizeGuard() lets a program end without a verdict on purpose",
    "Reports made while the process is exiting still reach the result file",
    "All global objects live in one unit, so a one-command build behaves like any other",
    "The start-up check refuses builds in which NaN tests do not work, such as -ffast-math",
    "Named input files are read in large blocks; standard input byte by byte",
    "Standard input is never read more than one byte beyond what was consumed",
    "A 0xFF byte on standard input reads as end of input",
    "Files larger than the stream's maxFileSize limit are refused when opened",
    "Standard input is never measured, so contestant output of any size can be read",
    "A missing answer file is a checker failure, a missing output file a format error",
    "Up to a million characters can be pushed back on a named file",
    "Line ends may be LF or CR LF for checkers; validators accept LF only",
    "Strict mode for validators: no blank is skipped silently",
    "readLine() returns lines without their line end",
    "eof() and seekEof() tell whether the input is used up, with or without blanks",
    "eoln() and seekEoln() test for a line end, the latter after spaces and tabs",
    "readChar(c) and readSpace() demand an exact character",
    "Blanks are exactly space, tab, line feed and carriage return",
    "Word and token reads have a length limit per stream (maxTokenLength)",
    "Tokens can be checked against patterns as they are read",
    "Patterns support character sets, ranges, alternatives and repetition counts",
    "The same patterns generate random strings for generators",
    "Integer reads check their range and name the variable in messages",
    "64-bit integers are parsed strictly, with overflow reported as an error",
    "Leading zeros and a minus sign on zero are rejected in strict reads",
    "Real numbers can be read with a required number of digits after the point",
    "Real reads reject NaN, infinities and magnitudes above 1e300",
    "Arrays of numbers, words and tokens are read in one call with an index base",
    "Array reads name the failing element by its index",
    "Validators require exactly one space between array elements",
    "Numbers are turned into text with vtos, toString and toHumanReadableString",
    "The random generator is seeded from the whole command line of a generator",
    "rnd.next(n) gives a uniformly distributed integer in [0, n)",
    "Random draws come from a 48-bit linear congruential generator",
    "The same generator command line always gives the same test",
    "Any change in a generator's arguments changes its random sequence",
    "rand() and srand() are traps that stop a generator from using them by mistake",
    "Generators can write numbered test files",
    "Generator options by key (-n 10, --n=10) and by position",
    "Options are converted to the wanted type: opt<int>, opt<bool>, opt<long long> and more",
    "Options that were given but never read can be reported as an error",
    "Validators can mark the test cases of a multi-test input",
    "Validators record which bounds of their reads were hit",
    "Validators record named features that a test has",
    "The validator writes a test overview log, a test markup file and a test-case file",
    "Interactors follow the judge's convention and write their verdict like checkers",
    "Interactors write the data for the next pass to their own output file",
    "Scorers read one test result per line and compute a score",
    "Scorers must return points and may not end with another verdict",
    "String helpers split, tokenize, trim and lower-case text by bytes",
    "Everything is plain C++17 and needs nothing beyond the standard library",
};

[[noreturn]] ZELKOR_INLINE void __zelkor_help() {
    // A help asked for by a script that stops reading early still ends with 3.
    zelkor_os::ignoreBrokenPipe();
    InStream::textColor(11);
    fprintf(stderr, "ZELKOR %s, ", ZELKOR_VERSION);
    fprintf(stderr, "the Zelkor library for checkers, validators, generators, interactors and scorers; "
                    "written and kept by the Zelkor developers\n");
    fprintf(stderr, "Checker name: \"%s\"\n", checkerName.c_str());
    InStream::textColor(7);
    fprintf(stderr, "\n");
    fprintf(stderr, "Latest features: \n");
    for (int i = 0; i < __ZELKOR_LATEST_FEATURES_COUNT; i++)
        fprintf(stderr, "*) %s\n", latestFeatures[i]);
    fprintf(stderr, "\n");
    fprintf(stderr, "Program must be run with the following arguments: \n");
    fprintf(stderr, "    %s\n\n", zelkor_detail_startup::GENERAL_USAGE);
    // halt records the exit code, so the run-end guard sees that the help ended
    // the run and skips the validator's report files.
    halt(3);
}

ZELKOR_RARE_CODE_END
