// Verdicts: the shared formatting buffer, the message helpers, the end of the process
// and the run-end guard. The quit procedure itself is beside the streams (quit.cpp).
#include "zelkor/verdicts.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <limits>
#include <new>
#include <string>

#include "zelkor/icpc.h"
#include "zelkor/os.h"
#include "zelkor/strings.h"

ZELKOR_RARE_CODE_BEGIN

namespace zelkor_detail_verdicts {

ZELKOR_INLINE const char OPEN_MARK = '\x0B';
ZELKOR_INLINE const char CLOSE_MARK = '\x11';

// Where the context block of a message is. Both positions are npos unless each
// mark occurs exactly once and the opening one comes first: only then is the
// block well formed and may be extended or printed with brackets.
struct ContextBlock {
    std::string::size_type open = std::string::npos;
    std::string::size_type close = std::string::npos;
    bool found() const { return open != std::string::npos; }
};

ZELKOR_INLINE ContextBlock findContextBlock(const std::string& message) {
    std::string::size_type open = std::string::npos, close = std::string::npos;
    int opens = 0, closes = 0;
    for (std::string::size_type i = 0; i < message.size(); i++) {
        if (message[i] == OPEN_MARK) {
            opens++;
            open = i;
        } else if (message[i] == CLOSE_MARK) {
            closes++;
            close = i;
        }
    }
    ContextBlock block;
    if (opens == 1 && closes == 1 && open < close) {
        block.open = open;
        block.close = close;
    }
    return block;
}

// Everything buffered in user space reaches its file before the process ends
// without running the normal exit path.
ZELKOR_INLINE void flushAllOutput() {
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    fflush(NULL);
}

}  // namespace
ZELKOR_RARE_CODE_END

// ---------------------------------------------------------------- formatting

ZELKOR_INLINE std::string __zelkor_vformat(const char* fmt, va_list ap) {
    if (__zelkor_format_buffer_usage_count != 0)
        __zelkor_fail("FMT_TO_RESULT::__zelkor_format_buffer_usage_count != 0");
    __zelkor_format_buffer_usage_count++;
    int written = vsnprintf(__zelkor_format_buffer, __ZELKOR_FORMAT_BUFFER_SIZE, fmt, ap);
    // An encoding error leaves the buffer undefined: report it as an empty text
    // rather than whatever bytes the last formatting left there.
    if (written < 0)
        __zelkor_format_buffer[0] = '\0';
    __zelkor_format_buffer[__ZELKOR_FORMAT_BUFFER_SIZE - 1] = '\0';
    std::string result(__zelkor_format_buffer);
    __zelkor_format_buffer_usage_count--;
    return result;
}

ZELKOR_INLINE std::string format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string result = __zelkor_vformat(fmt, ap);
    va_end(ap);
    return result;
}

ZELKOR_INLINE std::string format(const std::string fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string result = __zelkor_vformat(fmt.c_str(), ap);
    va_end(ap);
    return result;
}

ZELKOR_RARE_CODE_BEGIN
ZELKOR_INLINE std::string removeDoubleTrailingZeroes(std::string value) {
    while (!value.empty() && value.back() == '0' && value.find('.') != std::string::npos)
        value.pop_back();
    if (!value.empty() && value.back() == '.')
        return value + '0';
    return value;
}

// ---------------------------------------------------------------- verdict helpers

ZELKOR_INLINE int resultExitCode(TResult r) {
    if (r == _ok)
        return 42;
    if (r == _wa || r == _pe)
        return 43;
    if (r == _fail)
        return 3;
    if (r == _dirt)
        return 43;
    if (r == _points)
        return 7;
    if (r == _unexpected_eof)
        return 43;
    if (r > 15)
        return int(r) - 16;
    return 3;
}

ZELKOR_INLINE bool __zelkor_shouldCheckDirt(TResult r) { return r == _ok || r == _points || r > 15; }

ZELKOR_INLINE std::string __zelkor_appendMessage(const std::string& message, const std::string& extra) {
    zelkor_detail_verdicts::ContextBlock block = zelkor_detail_verdicts::findContextBlock(message);
    if (block.found()) {
        std::string::size_type at = message.find(extra, block.open);
        if (at != std::string::npos && at < block.close)
            return message;
        std::string result = message;
        result.insert(block.close, ", " + extra);
        return result;
    }
    return message + " " + zelkor_detail_verdicts::OPEN_MARK + extra + zelkor_detail_verdicts::CLOSE_MARK;
}

ZELKOR_INLINE std::string __zelkor_toPrintableMessage(const std::string& message) {
    zelkor_detail_verdicts::ContextBlock block = zelkor_detail_verdicts::findContextBlock(message);
    if (!block.found())
        return message;
    std::string result = message;
    result[block.open] = '(';
    result[block.close] = ')';
    return result;
}

// ---------------------------------------------------------------- ending the process

ZELKOR_INLINE void halt(int code) {
    __zelkor_exitCode = code;
    if (__zelkor_processExiting) {
        // Already inside exit (the run-end guard or another exit-time report): a
        // second `exit` is undefined, so everything written so far is flushed by
        // hand and the process ends at once. The result file is already closed by
        // the quit procedure; the static objects not yet destroyed own nothing
        // that must reach a file.
        zelkor_detail_verdicts::flushAllOutput();
        zelkor_os::exitNow(code);
    }
    __zelkor_processExiting = true;
    exit(code);
}

ZELKOR_INLINE void disableFinalizeGuard() { ZelkorFinalizeGuard::alive = false; }

// ---------------------------------------------------------------- the run-end guard

ZELKOR_INLINE ZelkorFinalizeGuard::ZelkorFinalizeGuard() : quitCount(0), readEofCount(0) {}

// The option step of the check below: has_opt installs it with the request for it.
ZELKOR_INLINE void ZelkorFinalizeGuard::autoEnsureNoUnusedOpts() {
    if (unusedOptionsCheck != NULL)
        unusedOptionsCheck();
}

ZELKOR_INLINE ZelkorFinalizeGuard::~ZelkorFinalizeGuard() {
    // The process is exiting from here on, whether main returned or a verdict
    // called exit: a report made below must end the process without a second exit.
    __zelkor_processExiting = true;

    bool wasAlive = alive;
    alive = false;

    if (wasAlive) {
        if (zelkorMode == _checker && quitCount == 0)
            __zelkor_fail("Checker must end with quit or quitf call.");
        if (zelkorMode == _validator && readEofCount == 0 && quitCount == 0)
            __zelkor_fail("Validator must end with readEof call.");
        autoEnsureNoUnusedOpts();
        if (!registered)
            __zelkor_fail("Call register-function in the first line of the main (registerZelkorCmd or other similar)");
    }

    // The validator's report files, only for a run that ends well (outside validator
    // mode their names are empty and the writer does nothing).
    if (__zelkor_exitCode == 0) {
        if (writeValidatorReports != NULL)
            writeValidatorReports();
        // Under the ICPC convention a valid input ends with 42, after its report
        // files, as a designed validator ends with 0; exit may not be called again.
        if (__zelkor_icpcValidAtExit()) {
            zelkor_detail_verdicts::flushAllOutput();
            zelkor_os::exitNow(42);
        }
    }
}

// ---------------------------------------------------------------- running out of memory
// A read that grows past the memory limit throws std::bad_alloc; uncaught, it would
// end the process by a signal with no word to the judge. Reports are made only for
// an exception nobody catches, so a program that catches std::bad_alloc itself
// keeps doing so.

namespace zelkor_detail_verdicts {

ZELKOR_INLINE const size_t MEMORY_RESERVE_BLOCK_SIZE = 64 * 1024;  // small enough to come from the heap, not a mapping of its own

ZELKOR_INLINE void releaseMemoryReserve() {
    for (void*& block : __zelkor_memoryReserve) {
        std::free(block);
        block = NULL;
    }
}

[[noreturn]] ZELKOR_INLINE void reportUncaughtException() {
    std::exception_ptr current = std::current_exception();
    if (current) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            releaseMemoryReserve();
            __zelkor_fail("Out of memory: an allocation failed and std::bad_alloc was not caught");
        } catch (...) {
        }
    }
    if (__zelkor_previousTerminate != NULL)
        __zelkor_previousTerminate();
    std::abort();
}

}  // namespace

ZELKOR_INLINE void __zelkor_armOutOfMemoryReport() {
    if (__zelkor_memoryReserve[0] == NULL)
        for (void*& block : __zelkor_memoryReserve)
            block = std::malloc(zelkor_detail_verdicts::MEMORY_RESERVE_BLOCK_SIZE);
    std::terminate_handler previous = std::set_terminate(zelkor_detail_verdicts::reportUncaughtException);
    if (previous != zelkor_detail_verdicts::reportUncaughtException)
        __zelkor_previousTerminate = previous;
}
ZELKOR_RARE_CODE_END

// ---------------------------------------------------------------- further verdict calls
// Calls that take a condition return before formatting when it allows: a check that
// passes must cost nothing and must not touch the shared buffer.

ZELKOR_INLINE void __zelkor_ensure(bool cond, const std::string& msg) {
    if (!cond)
        quit(_fail, msg.c_str());
}

ZELKOR_INLINE void ensuref(bool cond, const char* fmt, ...) {
    if (cond)
        return;
    va_list ap;
    va_start(ap, fmt);
    std::string text = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_ensure(cond, text);
}

ZELKOR_RARE_CODE_BEGIN
namespace zelkor_detail_verdicts {

[[noreturn]] ZELKOR_INLINE void quitWithPoints(const std::string& pointsText, const char* message) {
    if (message == NULL || *message == '\0')
        quit(_points, pointsText);
    quit(_points, pointsText + " " + message);
}

}  // namespace

ZELKOR_INLINE void __zelkor_quitp(double points, const char* message) {
    __zelkor_points = points;
    zelkor_detail_verdicts::quitWithPoints(removeDoubleTrailingZeroes(format("%.10f", points)), message);
}

ZELKOR_INLINE void __zelkor_quitp(int points, const char* message) {
    __zelkor_points = double(points);
    zelkor_detail_verdicts::quitWithPoints(format("%d", points), message);
}

ZELKOR_INLINE void quitp(float points, const std::string& message) { __zelkor_quitp(double(points), message.c_str()); }

ZELKOR_INLINE void quitp(double points, const std::string& message) { __zelkor_quitp(points, message.c_str()); }

ZELKOR_INLINE void quitp(long double points, const std::string& message) { __zelkor_quitp(double(points), message.c_str()); }

ZELKOR_INLINE void quitp(int points, const std::string& message) { __zelkor_quitp(points, message.c_str()); }

ZELKOR_INLINE void quitpi(const std::string& points_info, const std::string& message) {
    if (points_info.find(' ') != std::string::npos)
        quit(_fail, "Parameter 'points_info' can't contain spaces");
    if (message.empty())
        quit(_points, "points_info=" + points_info);
    quit(_points, "points_info=" + points_info + " " + message);
}

ZELKOR_INLINE void __zelkor_expectedButFound(TResult result, std::string expected, std::string found, const char* prepend) {
    std::string shownExpected = compress(expected);
    std::string shownFound = compress(found);
    std::string shownPrepend = compress(prepend == NULL ? "" : prepend);
    std::string message;
    if (!shownPrepend.empty())
        message = format("%s: expected '%s', but found '%s'", shownPrepend.c_str(), shownExpected.c_str(),
                         shownFound.c_str());
    else
        message = format("expected '%s', but found '%s'", shownExpected.c_str(), shownFound.c_str());
    quit(result, message);
}

ZELKOR_INLINE void __zelkor_expectedButFound(TResult result, double expected, double found, const char* prepend) {
    std::string expectedText = removeDoubleTrailingZeroes(format("%.12f", expected));
    std::string foundText = removeDoubleTrailingZeroes(format("%.12f", found));
    __zelkor_expectedButFound(result, expectedText, foundText, prepend);
}

// The printf-style forms build the prepend first, through the shared buffer; the
// base form formats again only after that text is out of the buffer.

ZELKOR_INLINE void expectedButFound(TResult result, std::string expected, std::string found, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string prepend = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_expectedButFound(result, expected, found, prepend.c_str());
}

ZELKOR_INLINE void expectedButFound(TResult result, const char* expected, const char* found, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string prepend = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_expectedButFound(result, std::string(expected), std::string(found), prepend.c_str());
}

ZELKOR_INLINE void expectedButFound(TResult result, double expected, double found, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string prepend = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_expectedButFound(result, expected, found, prepend.c_str());
}

ZELKOR_INLINE void expectedButFound(TResult result, float expected, float found, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string prepend = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_expectedButFound(result, double(expected), double(found), prepend.c_str());
}

ZELKOR_INLINE void expectedButFound(TResult result, long double expected, long double found, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string prepend = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_expectedButFound(result, double(expected), double(found), prepend.c_str());
}
ZELKOR_RARE_CODE_END

ZELKOR_INLINE void println(const char* a, const char* b) {
    std::fputs(a, stdout);
    std::fputc(' ', stdout);
    std::fputs(b, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

ZELKOR_INLINE void __zelkor_print_one(const std::string& s) { std::fwrite(s.data(), 1, s.size(), stdout); }

ZELKOR_RARE_CODE_BEGIN
namespace zelkor_detail_verdicts {

// Lower-case names only: the argument is lower-cased before the comparison.
ZELKOR_INLINE const char* const ENCODINGS[] = {
    "ascii", "utf-7", "utf-8", "utf-16", "utf-16le", "utf-16be", "utf-32", "utf-32le", "utf-32be",
    "iso-8859-1", "iso-8859-2", "iso-8859-3", "iso-8859-4", "iso-8859-5", "iso-8859-6", "iso-8859-7",
    "iso-8859-8", "iso-8859-9", "iso-8859-10", "iso-8859-11", "iso-8859-13", "iso-8859-14", "iso-8859-15",
    "iso-8859-16", "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254",
    "windows-1255", "windows-1256", "windows-1257", "windows-1258", "gb2312", "gbk", "gb18030", "big5",
    "shift-jis", "euc-jp", "euc-kr", "euc-cn", "euc-tw", "koi8-r", "koi8-u", "tis-620", "ibm437", "ibm850",
    "ibm852", "ibm855", "ibm857", "ibm860", "ibm861", "ibm862", "ibm863", "ibm865", "ibm866", "ibm869",
    "macroman", "maccentraleurope", "maciceland", "maccroatian", "macromania", "maccyrillic", "macukraine",
    "macgreek", "macturkish", "machebrew", "macarabic", "macthai", "hz-gb-2312", "iso-2022-jp", "iso-2022-kr",
    "iso-2022-cn", "armscii-8", "tscii", "iscii", "viscii", "geostd8", "cp949", "cp874", "cp1006", "cp775",
    "cp858", "cp737", "cp853", "cp856", "cp922", "cp1046", "cp1125", "cp1131", "ptcp154", "koi8-t", "koi8-ru",
    "mulelao-1", "cp1133", "iso-ir-166", "tcvn", "iso-ir-14", "iso-ir-87", "iso-ir-159"};

static_assert(sizeof(ENCODINGS) / sizeof(ENCODINGS[0]) == 100, "the encoding table has 100 names");

}  // namespace

ZELKOR_INLINE void setAppesModeEncoding(std::string encoding) {
    std::string name = lowerCase(encoding);
    for (const char* known : zelkor_detail_verdicts::ENCODINGS)
        if (name == known) {
            appesModeEncoding = name;
            return;
        }
    quit(_fail, "Unexpected encoding for setAppesModeEncoding(encoding)");
}

ZELKOR_RARE_CODE_END
