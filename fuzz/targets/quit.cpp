// The quit procedure with arbitrary message bytes, verdict codes and run states.
//
// Usage: fuzz_quit SCRATCH_DIR < input
// Input: byte 0 is the verdict code (as a signed byte: valid codes, the reserved
// ones, negative ones, partially correct up to 111); byte 1 holds flags (bit 0 XML
// form, bit 1 a test case is set, bits 2-3 the stream: output, input, answer, bit 4
// no result file, bit 5 validator mode, bit 6 interactor mode, bit 7 through quitf);
// byte 2 the test case number, byte 3 the message length limit, byte 4 the input's
// last read line, byte 5 the points; then the message up to the first NUL byte, and
// after it what is left of the contestant's output. The message may hold the
// context-block marks 0x0B and 0x11 in any number and order.
//
// At exit the result file is checked against the verdict's exit code and the form
// it was asked in.
#include "zelkor/zelkor.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "fuzz/harness.h"

namespace {

std::string resultPath;
bool expectFile = false;
bool xmlForm = false;
unsigned long long messageLimit = 0;

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The exit code the result file's outcome stands for, or -1 when the element is not
// one of the designed forms.
int exitCodeOfElement(const std::string& element) {
    if (element == "<result outcome = \"accepted\">")
        return 42;
    if (element == "<result outcome = \"wrong-answer\">" || element == "<result outcome = \"presentation-error\">")
        return 43;
    if (element == "<result outcome = \"fail\">")
        return 3;
    if (element.compare(0, 36, "<result outcome = \"points\" points = ") == 0)
        return 7;
    const std::string pc = "<result outcome = \"partially-correct\" pctype = \"";
    if (element.compare(0, pc.size(), pc) == 0)
        return std::atoi(element.c_str() + pc.size());
    return -1;
}

void checkResultFile() {
    bool exists = false;
    std::string file = fuzz::readFile(resultPath, &exists);
    if (!expectFile) {
        fuzz::require(!exists, "a result file was written although none was set");
        return;
    }
    // A write failure is reported on the console, with the file name cleared.
    if (!exists) {
        fuzz::require(__zelkor_exitCode == 3, "no result file, and the run did not fail");
        return;
    }
    if (!xmlForm) {
        // Nested reports cap their message again, so the limit holds at the end; a
        // limit shorter than the truncation note keeps just the note.
        unsigned long long cap = std::max<unsigned long long>(messageLimit, 51 + std::to_string(messageLimit).size());
        fuzz::require(file.size() <= cap, "the judge message is longer than the stream's limit");
        return;
    }
    const std::string header = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
    fuzz::require(file.compare(0, header.size(), header) == 0, "the XML result does not start with its header");
    fuzz::require(endsWith(file, "</result>\n"), "the XML result does not end with its closing element");
    std::string::size_type elementEnd = file.find('>', header.size());
    fuzz::require(elementEnd != std::string::npos, "the XML result has no opening element");
    std::string element = file.substr(header.size(), elementEnd + 1 - header.size());
    int code = exitCodeOfElement(element);
    fuzz::require(code >= 0, "the XML result's opening element is not one of the designed forms");
    fuzz::require((code & 0xFF) == (__zelkor_exitCode & 0xFF), "the XML outcome and the exit code disagree");
    std::string body = file.substr(elementEnd + 1, file.size() - 10 - (elementEnd + 1));
    for (std::string::size_type i = 0; i < body.size(); i++) {
        unsigned char c = (unsigned char)body[i];
        fuzz::require(c >= 0x20, "a control byte reached the XML result");
        fuzz::require(c != '<' && c != '>' && c != '"', "an unescaped markup character reached the XML result");
        if (c == '&')
            fuzz::require(body.compare(i, 5, "&amp;") == 0 || body.compare(i, 4, "&lt;") == 0 ||
                              body.compare(i, 4, "&gt;") == 0 || body.compare(i, 6, "&quot;") == 0,
                          "a bare ampersand reached the XML result");
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_quit SCRATCH_DIR < input\n");
        return 2;
    }
    std::string dir = argv[1];
    std::string data = fuzz::readAllStdin();
    if (data.size() < 6)
        return 0;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(data.data());
    TResult result = TResult((signed char)b[0]);
    // The fuzzer takes exit codes 23 and 86 of a sanitized program for the leak and
    // memory sanitizers' reports; the partially-correct verdicts that exit with them
    // are fuzzed as their neighbours instead.
    if (result == _pc(23) || result == _pc(86))
        result = TResult(result + 1);
    unsigned flags = b[1];
    std::string::size_type nul = data.find('\0', 6);
    std::string message = data.substr(6, nul == std::string::npos ? std::string::npos : nul - 6);
    std::string rest = nul == std::string::npos ? std::string() : data.substr(nul + 1);

    resultPath = dir + "/judgemessage.txt";
    std::remove(resultPath.c_str());
    fuzz::writeFile(dir + "/output.txt", rest);

    ZelkorFinalizeGuard::registered = true;
    zelkorMode = (flags & 0x20) ? _validator : (flags & 0x40) ? _interactor : _checker;
    appesMode = (flags & 1) != 0;
    xmlForm = appesMode;
    if (flags & 2) {
        __zelkor_hasTestCase = true;
        __zelkor_testCase = b[2] == 0xFF ? __ZELKOR_MAX_TEST_CASE : int(b[2]) - 1;
    }
    expectFile = (flags & 0x10) == 0;
    if (expectFile)
        resultName = resultPath;

    static const double POINTS[8] = {std::numeric_limits<double>::infinity(), 0, 1.5, -1, 1e300,
                                     std::numeric_limits<double>::quiet_NaN(),
                                     -std::numeric_limits<double>::infinity(), 1e-10};
    __zelkor_points = POINTS[b[5] & 7];

    // The contestant's output on standard input, as a checker reads it. The other two
    // streams only lend their names and roles to the messages: left without a source,
    // they cost no buffers, which keeps the executions fast.
    if (std::freopen((dir + "/output.txt").c_str(), "rb", stdin) == nullptr)
        fuzz::finding("cannot reopen standard input");
    ouf.init(stdin, _output);
    inf.name = dir + "/input.txt";
    inf.mode = _input;
    ans.name = dir + "/answer.txt";
    ans.mode = _answer;
    inf.lastReadLine = b[4] == 0 ? -1 : int(b[4]);

    InStream* streams[4] = {&ouf, &inf, &ans, &ouf};
    InStream& stream = *streams[(flags >> 2) & 3];
    unsigned long long limit = b[3] == 0 ? 32000 : b[3] == 0xFF ? 0 : b[3];
    // Every nested report may go through any of the streams; all of them get the limit.
    ouf.maxMessageLength = inf.maxMessageLength = ans.maxMessageLength = limit;
    messageLimit = limit;

    std::atexit(checkResultFile);
    if (flags & 0x80)
        stream.quitf(result, "%s", message.c_str());
    stream.quit(result, message.c_str());
}
