// Shared pieces of the fuzz targets. Every target is a plain program that takes its
// fuzz input on standard input, so one binary serves both the fuzzer (built with
// the fuzzer's compiler) and the replay of the committed corpora (built with the
// project's compiler and sanitizers).
//
// A target ends either by returning from main (exit 0) or through the library's
// quit procedure with one of its designed exit codes. Anything else (a signal, a
// sanitizer report, a hang) is a finding. A target that checks a property of the
// library's result calls `fuzzFinding`, which aborts, so the fuzzer saves the input.
#ifndef ZELKOR_FUZZ_HARNESS_H
#define ZELKOR_FUZZ_HARNESS_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzz {

// All of standard input, NUL bytes included.
inline std::string readAllStdin() {
    std::string data;
    char buffer[65536];
    ssize_t got;
    while ((got = read(0, buffer, sizeof(buffer))) > 0)
        data.append(buffer, size_t(got));
    return data;
}

// A property of the library's result does not hold: report it as a crash.
[[noreturn]] inline void finding(const char* what) {
    std::fprintf(stderr, "FUZZ FINDING: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

inline void require(bool cond, const char* what) {
    if (!cond)
        finding(what);
}

// Whole-file bytes, or `missing` when the file cannot be opened.
inline std::string readFile(const std::string& path, bool* exists = nullptr) {
    std::string data;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (exists)
        *exists = f != nullptr;
    if (!f)
        return data;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        data.append(buffer, got);
    std::fclose(f);
    return data;
}

inline void writeFile(const std::string& path, const std::string& data) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        finding("cannot write a scratch file of the fuzz target");
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

}  // namespace fuzz

#endif
