// Verdicts, the quit procedure's globals, the shared formatting buffer, the basic
// and further verdict calls, and the run-end guard's record.
#ifndef ZELKOR_VERDICTS_H
#define ZELKOR_VERDICTS_H

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <type_traits>

#include "zelkor/base.h"

#define ZELKOR_PRINTF(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))

// ---- run state shared by the quit procedure, the registrations and the guard ----
extern std::string outcomes[17];       // outcome names of the XML result file
extern std::string resultName;         // path of the result file; empty: report on the console
extern bool appesMode;                 // write the result file in the XML form
extern std::string appesModeEncoding;  // encoding named in the XML header
extern bool __zelkor_hasTestCase;
extern int __zelkor_testCase;
extern double __zelkor_points;
extern RunMode zelkorMode;
extern int __zelkor_exitCode;
extern std::ofstream tout;             // the interactor's output; closed unless opened by it
extern std::string __zelkor_toutPath;  // the path tout was opened on

// ---- an uncaught std::bad_alloc ends the run through the quit procedure ----
// Memory held back from the start of the run and given up only then, so that the
// report can still be written when nothing else is left.
const int __ZELKOR_MEMORY_RESERVE_BLOCKS = 16;
extern void* __zelkor_memoryReserve[__ZELKOR_MEMORY_RESERVE_BLOCKS];
extern std::terminate_handler __zelkor_previousTerminate;
void __zelkor_armOutOfMemoryReport();

// ---- the shared formatting buffer ----
const int __ZELKOR_FORMAT_BUFFER_SIZE = 16777216;
extern char __zelkor_format_buffer[__ZELKOR_FORMAT_BUFFER_SIZE];
extern int __zelkor_format_buffer_usage_count;

// Formats through the shared buffer (printf rules, cut at 16777215 bytes).
std::string format(const char* fmt, ...) ZELKOR_PRINTF(1, 2);
std::string format(const std::string fmt, ...);
// Same, from a va_list: the one place that touches the buffer.
std::string __zelkor_vformat(const char* fmt, va_list ap);

std::string removeDoubleTrailingZeroes(std::string value);

// ---- verdict helpers ----
int resultExitCode(TResult r);
bool __zelkor_shouldCheckDirt(TResult r);
// Cold, as the whole quit procedure: it runs once, at the end (and GCC compiles it
// without optimisation, see ZELKOR_RARE_CODE_BEGIN).
[[gnu::cold]] std::string __zelkor_appendMessage(const std::string& message, const std::string& extra);
[[gnu::cold]] std::string __zelkor_toPrintableMessage(const std::string& message);

// Records the exit code and ends the process; at-exit handlers (the run-end guard) run.
// Once the process is exiting (see __zelkor_processExiting) it ends it directly instead.
[[noreturn]] [[gnu::cold]] void halt(int code);
// True from the moment the process has started to exit (a halt, or the run-end guard
// running after main returned). A second `exit` is not allowed then, so halt flushes
// every output and ends the process with `_exit`.
extern bool __zelkor_processExiting;
void disableFinalizeGuard();

// ---- basic verdict calls: all end the process through the quit procedure on ouf ----
[[noreturn]] void quit(TResult r, const char* msg);
[[noreturn]] void quit(TResult r, const std::string& msg);
[[noreturn]] void quitf(TResult r, const char* fmt, ...) ZELKOR_PRINTF(2, 3);
[[noreturn]] void __zelkor_fail(const std::string& msg);

// ---- the run-end guard's record; its exit check runs in the destructor ----
class ZelkorFinalizeGuard {
public:
    static bool alive;
    static bool registered;
    int quitCount;
    int readEofCount;

    ZelkorFinalizeGuard();
    ~ZelkorFinalizeGuard();
    void autoEnsureNoUnusedOpts();

    // Steps of the check that belong to higher rooms, installed by them so that this
    // one includes none of them: the option table's unused-option check (by has_opt)
    // and the validator's report writer (by the validator object). Null until then.
    static void (*unusedOptionsCheck)();
    static void (*writeValidatorReports)();
};

extern ZelkorFinalizeGuard zelkorFinalizeGuard;

// Every program that includes the library links the unit that holds the global
// objects and the guard, even when it references nothing else of it: without this
// a static library would drop that unit and the run-end check with it.
static ZelkorFinalizeGuard* const __zelkor_guard_anchor __attribute__((used)) = &zelkorFinalizeGuard;

// ---- further verdict calls ----
// The calls that take a condition format their message only when they go on to
// quit, so a passing check costs nothing and never touches the shared buffer.

// Quits on ouf when `cond` holds (InStream::quitif does the same on one stream).
void quitif(bool cond, TResult result, const char* fmt, ...) ZELKOR_PRINTF(3, 4);

// A failed check is the program's own fault here (_fail); the stream forms
// InStream::__zelkor_ensure and InStream::ensuref give the stream's _wa instead.
void __zelkor_ensure(bool cond, const std::string& msg);
void ensuref(bool cond, const char* fmt, ...) ZELKOR_PRINTF(2, 3);

// Points verdicts: the message is the points, then " " and the message if any.
[[noreturn]] void __zelkor_quitp(double points, const char* message);
[[noreturn]] void __zelkor_quitp(int points, const char* message);
[[noreturn]] void quitp(float points, const std::string& message = "");
[[noreturn]] void quitp(double points, const std::string& message = "");
[[noreturn]] void quitp(long double points, const std::string& message = "");
[[noreturn]] void quitp(int points, const std::string& message = "");
[[noreturn]] void quitpi(const std::string& points_info, const std::string& message = "");

// Integer types beyond the designed forms (quitp(int), expectedButFound of reals and
// texts), for which a call would otherwise be ambiguous and not compile: an integer of
// at least int's width other than int, and any integer value, written in decimal.
// Types that convert to int by promotion (short, char) still reach quitp(int).
template <typename T>
struct __zelkor_isIntegerValue
    : std::integral_constant<bool, std::is_integral<T>::value && !std::is_same<T, bool>::value &&
                                       !std::is_same<T, char>::value && !std::is_same<T, signed char>::value &&
                                       !std::is_same<T, unsigned char>::value && !std::is_same<T, wchar_t>::value &&
                                       !std::is_same<T, char16_t>::value && !std::is_same<T, char32_t>::value> {};

template <typename T, typename std::enable_if<__zelkor_isIntegerValue<T>::value && !std::is_same<T, int>::value &&
                                                  sizeof(T) >= sizeof(int),
                                              int>::type = 0>
[[noreturn]] void quitp(T points, const std::string& message = "") {
    __zelkor_points = double(points);
    // The message up to its first NUL, as the designed forms take it.
    const char* text = message.c_str();
    if (*text == '\0')
        quit(_points, std::to_string(points));
    quit(_points, std::to_string(points) + " " + text);
}

// "[prepend: ]expected 'E', but found 'F'" on ouf, every piece quoted through compress.
// The printf-style forms build the prepend from fmt and its arguments.
[[noreturn]] void __zelkor_expectedButFound(TResult result, std::string expected, std::string found,
                                            const char* prepend);
[[noreturn]] void __zelkor_expectedButFound(TResult result, double expected, double found, const char* prepend);
[[noreturn]] void expectedButFound(TResult result, std::string expected, std::string found, const char* fmt = "",
                                   ...);
[[noreturn]] void expectedButFound(TResult result, const char* expected, const char* found, const char* fmt = "",
                                   ...);
[[noreturn]] void expectedButFound(TResult result, double expected, double found, const char* fmt = "", ...);
[[noreturn]] void expectedButFound(TResult result, float expected, float found, const char* fmt = "", ...);
[[noreturn]] void expectedButFound(TResult result, long double expected, long double found,
                                   const char* fmt = "", ...);
template <typename T, typename std::enable_if<__zelkor_isIntegerValue<T>::value, int>::type = 0>
[[noreturn]] void expectedButFound(TResult result, T expected, T found, const char* fmt = "", ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string prepend = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_expectedButFound(result, std::to_string(expected), std::to_string(found), prepend.c_str());
}

// Standard-output helpers: "a b\n" flushed; s as it is.
void println(const char* a, const char* b);
void __zelkor_print_one(const std::string& s);

// Encoding named in the XML result file; only the names of a fixed table, in any case.
void setAppesModeEncoding(std::string encoding);

#endif
