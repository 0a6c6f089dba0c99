// The ICPC judges' convention, opt-in. Its state is defined with the other static
// objects in zelkor.cpp.
#include "zelkor/icpc.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "zelkor/verdicts.h"

ZELKOR_RARE_CODE_BEGIN

namespace zelkor_detail_icpc {

// The exit status given to exit() (or returned from main) is what tells a valid
// input (0) from a program that ended on its own with another code. Only glibc
// hands it to a handler; registered from main, the handler runs before the static
// objects are destroyed, so the run-end guard already knows it.
#if defined(__GLIBC__)
ZELKOR_INLINE void recordExitStatus(int status, void*) { __zelkor_mainExitStatus = status; }
#endif

ZELKOR_INLINE std::string joinPath(const std::string& dir, const std::string& file) {
    if (dir.empty())
        return file;
    return dir.back() == '/' ? dir + file : dir + "/" + file;
}

}  // namespace

ZELKOR_INLINE void useIcpcConvention() {
    if (zelkorMode != _none)
        __zelkor_fail("useIcpcConvention() must be called before the register-function");
    if (__zelkor_icpc)
        return;
    __zelkor_icpc = true;
#if defined(__GLIBC__)
    on_exit(zelkor_detail_icpc::recordExitStatus, NULL);
#endif
}

ZELKOR_INLINE bool usingIcpcConvention() { return __zelkor_icpc; }

ZELKOR_INLINE const std::vector<std::string>& judgeFlags() { return __zelkor_judgeFlags; }

ZELKOR_INLINE bool hasJudgeFlag(const std::string& name) {
    for (const std::string& word : __zelkor_judgeFlags)
        if (word == name)
            return true;
    return false;
}

ZELKOR_INLINE std::string judgeFlagValue(const std::string& name, const std::string& defaultValue) {
    std::string value = defaultValue;
    for (size_t i = 0; i < __zelkor_judgeFlags.size(); i++) {
        if (__zelkor_judgeFlags[i] != name)
            continue;
        if (i + 1 == __zelkor_judgeFlags.size())
            __zelkor_fail("Judge flag '" + name + "' must be followed by a value");
        value = __zelkor_judgeFlags[++i];
    }
    return value;
}

ZELKOR_INLINE double judgeFlagDouble(const std::string& name, double defaultValue) {
    if (!hasJudgeFlag(name))
        return defaultValue;
    std::string text = judgeFlagValue(name);
    const char* begin = text.c_str();
    char* end = NULL;
    errno = 0;
    double value = std::strtod(begin, &end);
    // strtod skips leading blanks and stops at the first character it cannot use:
    // only a value that is one whole number, and a finite one, is taken.
    bool blankFirst = !text.empty() && std::strchr(" \t\n\r\f\v", text[0]) != NULL;
    if (text.empty() || blankFirst || *end != '\0' || errno == ERANGE || value != value || value > 1e300 ||
        value < -1e300)
        __zelkor_fail("Judge flag '" + name + "' expects a number, found '" + text + "'");
    return value;
}

ZELKOR_INLINE std::string feedbackDirectory() { return __zelkor_feedbackDir; }

ZELKOR_INLINE void teamMessage(const std::string& text) {
    if (!__zelkor_icpc)
        __zelkor_fail("teamMessage needs useIcpcConvention() before the register-function");
    if (!__zelkor_hasFeedbackDir)
        return;
    std::string path = zelkor_detail_icpc::joinPath(__zelkor_feedbackDir, "teammessage.txt");
    FILE* file = fopen(path.c_str(), __zelkor_teamMessageStarted ? "ab" : "wb");
    if (file == NULL)
        __zelkor_fail("Can not write to the team message file '" + path + "'");
    __zelkor_teamMessageStarted = true;
    fwrite(text.data(), 1, text.size(), file);
    bool writeFailed = ferror(file) != 0;
    if (fclose(file) != 0 || writeFailed)
        __zelkor_fail("Can not write to the team message file '" + path + "'");
}

ZELKOR_INLINE void teamMessagef(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string text = __zelkor_vformat(fmt, ap);
    va_end(ap);
    teamMessage(text);
}

// ---------------------------------------------------------------- the library's side

ZELKOR_INLINE void __zelkor_icpcTakePositional(const std::vector<std::string>& args, size_t positional) {
    if (!__zelkor_icpc)
        return;
    if (args.size() > positional) {
        __zelkor_hasFeedbackDir = true;
        __zelkor_feedbackDir = args[positional];
        __zelkor_judgeFlags.assign(args.begin() + static_cast<std::ptrdiff_t>(positional) + 1, args.end());
    }
    __zelkor_icpcRegistered = true;
}

// The validator's own flags, with their values, are not the judge's. The walk
// mirrors the registration's scan: each of its tests looks at the argument at the
// current position, so a value that spells a later flag is taken as that flag too.
ZELKOR_INLINE void __zelkor_icpcTakeValidatorArgs(int argc, char* argv[]) {
    if (!__zelkor_icpc)
        return;
    const char* const OWN_FLAGS[] = {"--testset",          "--group",    "--testOverviewLogFileName",
                                            "--testMarkupFileName", "--testCase", "--testCaseFileName"};
    std::vector<bool> own(argc > 0 ? static_cast<size_t>(argc) : 0, false);
    for (int i = 1; i < argc; i++)
        for (const char* flag : OWN_FLAGS)
            if (i + 1 < argc && std::strcmp(argv[i], flag) == 0) {
                own[static_cast<size_t>(i)] = own[static_cast<size_t>(i) + 1] = true;
                i++;
            }
    __zelkor_judgeFlags.clear();
    for (int i = 1; i < argc; i++)
        if (!own[static_cast<size_t>(i)])
            __zelkor_judgeFlags.push_back(argv[i]);
    __zelkor_icpcRegistered = true;
}

ZELKOR_INLINE int __zelkor_icpcExitCode(int designedCode) {
    // Before its registration is complete a validator has read nothing, so a
    // failure then is its command line's, never the input's.
    if (!__zelkor_icpc || zelkorMode != _validator || !__zelkor_icpcRegistered || __zelkor_libraryFault)
        return designedCode;
    // Every verdict of a validator is a designed failure (even _ok: the validator's
    // ouf is no output stream, so it becomes _fail); a valid input is a normal end,
    // which the run-end guard turns into 42 after the report files.
    return 43;
}

ZELKOR_INLINE bool __zelkor_icpcValidAtExit() {
    return __zelkor_icpc && zelkorMode == _validator && (__zelkor_mainExitStatus == 0 || __zelkor_mainExitStatus == -1);
}

ZELKOR_RARE_CODE_END
