// The quit procedure: every run of a program built on the library ends here, with a
// message written where the judge reads it and an exit code. It is a member of the
// stream (a stream reports its own faults), with the verdict calls that end the run on
// a stream.
#include <cstring>
#include <limits>
#include <string>

#include "zelkor/icpc.h"
#include "zelkor/os.h"
#include "zelkor/streams.h"
#include "zelkor/strings.h"
#include "zelkor/verdicts.h"

ZELKOR_RARE_CODE_BEGIN

// ---------------------------------------------------------------- console and files

ZELKOR_INLINE void InStream::textColor(unsigned short colour) {
    if (!zelkor_os::isTerminal(2))
        return;
    const char* sequence;
    switch (colour) {
        case 10: sequence = "\x1b[1;32m"; break;
        case 11: sequence = "\x1b[1;36m"; break;
        case 12: sequence = "\x1b[1;31m"; break;
        case 14: sequence = "\x1b[1;33m"; break;
        default: sequence = "\x1b[0m"; break;
    }
    fputs(sequence, stderr);
}

ZELKOR_INLINE void InStream::quitscr(unsigned short colour, const char* text) {
    if (!resultName.empty())
        return;
    textColor(colour);
    fputs(text, stderr);
    textColor(7);
}

ZELKOR_INLINE void InStream::quitscrS(unsigned short colour, std::string text) { quitscr(colour, text.c_str()); }

ZELKOR_INLINE void InStream::xmlSafeWrite(FILE* file, const char* text) {
    for (const char* p = text; *p != '\0'; p++) {
        unsigned char c = (unsigned char)*p;
        if (c == '&')
            fputs("&amp;", file);
        else if (c == '<')
            fputs("&lt;", file);
        else if (c == '>')
            fputs("&gt;", file);
        else if (c == '"')
            fputs("&quot;", file);
        else if (c < 0x20)
            fputc('.', file);
        else
            fputc(c, file);
    }
}

// ---------------------------------------------------------------- the quit procedure

ZELKOR_INLINE void InStream::quit(TResult result, const char* msg) {
    if (ZelkorFinalizeGuard::alive)
        zelkorFinalizeGuard.quitCount++;

    // The console line may go to a pipe that nobody reads any more: that write must
    // fail quietly, not end the process by a signal before its exit code is given.
    zelkor_os::ignoreBrokenPipe();

    std::string message = trim(msg == NULL ? "" : msg);

    if (__zelkor_hasTestCase) {
        std::string number = std::to_string(__zelkor_testCase);
        if (result != _ok)
            message = __zelkor_appendMessage(message, "test case " + number);
        else if (__zelkor_testCase == 1)
            message = __zelkor_appendMessage(message, number + " test case");
        else
            message = __zelkor_appendMessage(message, number + " test cases");
    }

    if (message.size() > maxMessageLength) {
        std::string prefix = "message length exceeds " + std::to_string(maxMessageLength) +
                        ", the message is truncated: ";
        // A limit shorter than the prefix itself keeps the prefix alone rather
        // than wrapping the unsigned subtraction round to "keep everything".
        unsigned long long keep = maxMessageLength > prefix.size() ? maxMessageLength - prefix.size() : 0;
        message = prefix + message.substr(0, keep);
    }

    if (result == _unexpected_eof)
        result = _pe;

    if (zelkorMode == _scorer && result != _fail)
        quits(_fail, "Scorer should return points only. Don't use a quit function.");

    // A fault in the test input or the jury's answer is the jury's, never the
    // contestant's: it becomes a checker failure that names the file.
    if (mode != _output && result != _fail) {
        if (mode == _input && zelkorMode == _validator && lastReadLine != -1)
            quits(_fail, __zelkor_appendMessage(__zelkor_appendMessage(message, name),
                                                "line " + std::to_string(lastReadLine)));
        quits(_fail, __zelkor_appendMessage(message, name));
    }

    if (__zelkor_shouldCheckDirt(result) && zelkorMode != _interactor && !ouf.seekEof())
        quit(_dirt, "Extra information in the output file");

    // What the interactor wrote for the judge must be on disk before the verdict
    // says the run went well: a full disk found only when tout is closed would pass
    // unnoticed. A failure already on its way keeps its own message.
    if (tout.is_open()) {
        tout.close();
        if (tout.fail() && result != _fail)
            quits(_fail, "Can not write to the test-output-file '" + __zelkor_toutPath + "'");
    }

    bool isPartially = false;
    int pctype = 0;
    switch (int(result)) {
        case _ok: quitscrS(10, "ok "); break;
        case _wa: quitscrS(12, "wrong answer "); break;
        case _pe: quitscrS(12, "wrong output format "); break;
        case _fail: quitscrS(12, "FAIL "); break;
        case _dirt:
            quitscrS(11, "wrong output format ");
            result = _pe;
            break;
        case _points: quitscrS(14, "points "); break;
        default:
            if (result > 15) {
                quitscrS(14, format("partially correct (%d) ", int(result) - 16));
                isPartially = true;
                pctype = int(result) - 16;
            } else {
                quit(_fail, "What is the code ??? ");
            }
    }

    std::string printable = __zelkor_toPrintableMessage(message);

    if (!resultName.empty()) {
        // Everything that can still fail is decided before the file is opened, so
        // that a nested failure never leaves a half-written file behind it.
        // The header and the element are put together without the shared buffer:
        // a failure that reports the buffer in use must still reach an XML file
        // instead of finding the buffer busy again on its own way out. The texts are
        // taken up to their first zero byte, as "%s" would take them.
        std::string header, element;
        if (appesMode) {
            header = "<?xml version=\"1.0\" encoding=\"" + std::string(appesModeEncoding.c_str()) + "\"?>";
            if (isPartially) {
                element = "<result outcome = \"" + std::string(outcomes[16].c_str()) + "\" pctype = \"" +
                          std::to_string(pctype) + "\">";
            } else if (result == _points) {
                if (__zelkor_points == std::numeric_limits<double>::infinity())
                    quit(_fail, "Expected points, but infinity found");
                std::string points = removeDoubleTrailingZeroes(format("%.10f", __zelkor_points));
                element = "<result outcome = \"" + std::string(outcomes[_points].c_str()) + "\" points = \"" +
                          std::string(points.c_str()) + "\">";
            } else {
                element = "<result outcome = \"" + std::string(outcomes[result].c_str()) + "\">";
            }
        }

        // Written whole or not at all: a judge that finds the file must find the
        // whole message (a full disk or a file-size limit must not leave half of it).
        zelkor_os::OutputFile output;
        if (!zelkor_os::openOutputFile(resultName, "w", output)) {
            resultName = "";
            quit(_fail, "Can not write to the result file");
        }
        FILE* resultFile = output.file;
        if (appesMode) {
            fputs(header.c_str(), resultFile);
            fputs(element.c_str(), resultFile);
            xmlSafeWrite(resultFile, printable.c_str());
            fputs("</result>\n", resultFile);
        } else {
            fwrite(printable.data(), 1, printable.size(), resultFile);
        }
        // A write that failed earlier (a full disk) may leave nothing for fclose to
        // report, so the stream's error flag is asked as well: the judge must never
        // read a cut message as if it were whole.
        if (!zelkor_os::closeOutputFile(output)) {
            resultName = "";
            quit(_fail, "Can not write to the result file");
        }
    }

    quitscr(7, printable.c_str());

    inf.close();
    ouf.close();
    ans.close();
    if (tout.is_open())
        tout.close();

    textColor(7);

    halt(__zelkor_icpcExitCode(resultExitCode(result)));
}

ZELKOR_INLINE void InStream::quits(TResult result, std::string msg) { quit(result, msg.c_str()); }

ZELKOR_INLINE void InStream::quitf(TResult result, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string message = __zelkor_vformat(fmt, ap);
    va_end(ap);
    quit(result, message.c_str());
}

// ---------------------------------------------------------------- basic calls

ZELKOR_INLINE void quit(TResult r, const char* msg) { ouf.quit(r, msg); }

ZELKOR_INLINE void quit(TResult r, const std::string& msg) { ouf.quit(r, msg.c_str()); }

ZELKOR_INLINE void quitf(TResult r, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string message = __zelkor_vformat(fmt, ap);
    va_end(ap);
    ouf.quit(r, message.c_str());
}

// The library's own faults include "the formatting buffer is in use"; formatting
// that report through the same buffer would fail again forever. The text is the
// one formatting "%s" would give (cut where the buffer would cut it), without
// touching the buffer.
ZELKOR_INLINE void __zelkor_fail(const std::string& msg) {
    std::string text = msg.substr(0, strnlen(msg.c_str(), __ZELKOR_FORMAT_BUFFER_SIZE - 1));
    // Marks the failure as the program's own for conventions that tell it apart
    // from a rejected input.
    __zelkor_libraryFault = true;
    ouf.quit(_fail, text.c_str());
}
ZELKOR_RARE_CODE_END

// ---------------------------------------------------------------- verdict calls on a stream
// Calls that take a condition return before formatting when it allows: a check that
// passes must cost nothing and must not touch the shared buffer.

ZELKOR_INLINE void quitif(bool cond, TResult result, const char* fmt, ...) {
    if (!cond)
        return;
    va_list ap;
    va_start(ap, fmt);
    std::string text = __zelkor_vformat(fmt, ap);
    va_end(ap);
    ouf.quit(result, text.c_str());
}

ZELKOR_INLINE void InStream::quitif(bool cond, TResult result, const char* fmt, ...) {
    if (!cond)
        return;
    va_list ap;
    va_start(ap, fmt);
    std::string text = __zelkor_vformat(fmt, ap);
    va_end(ap);
    quit(result, text.c_str());
}

ZELKOR_INLINE void InStream::__zelkor_ensure(bool cond, const std::string& msg) {
    if (!cond)
        quit(_wa, msg.c_str());
}

ZELKOR_INLINE void InStream::ensuref(bool cond, const char* fmt, ...) {
    if (cond)
        return;
    va_list ap;
    va_start(ap, fmt);
    std::string text = __zelkor_vformat(fmt, ap);
    va_end(ap);
    __zelkor_ensure(cond, text);
}
