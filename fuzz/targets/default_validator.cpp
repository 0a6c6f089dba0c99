// The default output validator, on an answer, an output and flags from the fuzz input.
//
// Usage: fuzz_default_validator SCRATCH_DIR < input
// The input's first line holds the judge's flags, separated by spaces. The rest is the
// answer, then a NUL byte, then the output; without a NUL byte the output is the answer
// itself, which must be accepted whatever the flags (unless they are malformed).
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/harness.h"

#define main default_validator_main
#include "default_validator/default_validator.cpp"
#undef main

namespace {

bool identical = false;

void checkIdenticalAccepted() {
    if (identical && __zelkor_exitCode == 43)
        fuzz::finding("an output equal to the answer was rejected");
}

void write(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == NULL || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "fuzz_default_validator: cannot write %s\n", path.c_str());
        std::exit(2);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_default_validator SCRATCH_DIR < input\n");
        return 2;
    }
    std::string dir = argv[1];
    std::string data = fuzz::readAllStdin();
    size_t eol = data.find('\n');
    std::string flags = eol == std::string::npos ? data : data.substr(0, eol);
    std::string rest = eol == std::string::npos ? std::string() : data.substr(eol + 1);
    size_t nul = rest.find('\0');
    identical = nul == std::string::npos;
    std::string answer = identical ? rest : rest.substr(0, nul);
    std::string output = identical ? rest : rest.substr(nul + 1);

    write(dir + "/input.txt", "");
    write(dir + "/answer.txt", answer);
    write(dir + "/output.txt", output);
    int fd = open((dir + "/output.txt").c_str(), O_RDONLY);
    if (fd < 0 || dup2(fd, 0) < 0) {
        std::fprintf(stderr, "fuzz_default_validator: cannot open the output\n");
        return 2;
    }
    close(fd);

    std::vector<std::string> args = {"default_validator", dir + "/input.txt", dir + "/answer.txt", dir};
    for (size_t i = 0; i < flags.size();) {
        size_t j = flags.find(' ', i);
        if (j == std::string::npos)
            j = flags.size();
        if (j > i)
            args.push_back(flags.substr(i, j - i));
        i = j + 1;
    }
    std::vector<char*> argvOut;
    for (std::string& a : args)
        argvOut.push_back(&a[0]);
    argvOut.push_back(nullptr);
    std::atexit(checkIdenticalAccepted);
    return default_validator_main(static_cast<int>(args.size()), argvOut.data());
}
