// The Florrim checker's whole run on an arbitrary test input, answer and contestant
// output (the `checker` target keeps the first two fixed).
//
// Usage: fuzz_florrim SCRATCH_DIR < input
// Input: bytes 0-1 give the length of the test input and bytes 2-3 the length of the
// answer (little-endian, cut to what is there); then the test input, the answer, and
// the rest is the contestant's output, which the checker reads on standard input.
// A run ends with a verdict: 42 accepted, 43 rejected, 3 a fault of the test.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fuzz/harness.h"

#define main florrim_checker_main
#include "checker/main.cpp"
#undef main

namespace {

size_t takeLength(const std::string& data, size_t at) {
    if (data.size() < at + 2)
        return 0;
    return (unsigned char)data[at] | (size_t((unsigned char)data[at + 1]) << 8);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_florrim SCRATCH_DIR < input\n");
        return 2;
    }
    std::string dir = argv[1];
    std::string data = fuzz::readAllStdin();
    size_t inputLength = takeLength(data, 0);
    size_t answerLength = takeLength(data, 2);
    std::string rest = data.size() > 4 ? data.substr(4) : std::string();
    inputLength = std::min(inputLength, rest.size());
    std::string input = rest.substr(0, inputLength);
    rest.erase(0, inputLength);
    answerLength = std::min(answerLength, rest.size());
    std::string answer = rest.substr(0, answerLength);
    std::string output = rest.substr(answerLength);

    fuzz::writeFile(dir + "/input.txt", input);
    fuzz::writeFile(dir + "/answer.txt", answer);
    fuzz::writeFile(dir + "/output.txt", output);
    int fd = open((dir + "/output.txt").c_str(), O_RDONLY);
    if (fd < 0 || dup2(fd, 0) < 0) {
        std::fprintf(stderr, "fuzz_florrim: cannot open the output\n");
        return 2;
    }
    close(fd);

    std::vector<std::string> args = {"checker", dir + "/input.txt", dir + "/answer.txt", dir};
    std::vector<char*> checkerArgv;
    for (std::string& a : args)
        checkerArgv.push_back(&a[0]);
    checkerArgv.push_back(nullptr);
    return florrim_checker_main(int(args.size()), checkerArgv.data());
}
