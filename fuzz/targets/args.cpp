// The registration of a checker, validator, interactor or scorer on an arbitrary
// command line, then a short run.
//
// Usage: fuzz_args SCRATCH_DIR < input
// Input: byte 0 picks the program (bits 0-1: checker, validator, interactor, scorer)
// and whether it follows the ICPC convention (bit 2); byte 1 is the number of
// arguments (up to 15), then as many NUL-terminated arguments; the rest is standard
// input. The run takes place in SCRATCH_DIR, emptied first, which holds a test input
// `in`, an answer `ans` and a feedback directory `fb`. An argument that could reach
// outside the directory (an absolute path or a `..` step) is replaced by `x`, so the
// files a run writes stay in it.
//
// After registration a checker reads its output's tokens and accepts, a validator
// reads every byte of its input and its end, an interactor copies the output's tokens
// to standard output and accepts, and a scorer counts the results. Designed ends: 0 (a
// validator or scorer), 3, 42, 43.
#include "zelkor/zelkor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "fuzz/harness.h"

namespace {

void removeTree(const std::string& path) {
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr)
        return;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.push_back(entry->d_name);
    closedir(dir);
    for (const std::string& name : names) {
        std::string child = path + "/" + name;
        struct stat st;
        if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            removeTree(child);
            rmdir(child.c_str());
        } else {
            unlink(child.c_str());
        }
    }
}

bool staysInside(const std::string& arg) {
    if (!arg.empty() && arg[0] == '/')
        return false;
    size_t start = 0;
    for (;;) {
        size_t end = arg.find('/', start);
        std::string step = arg.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (step == "..")
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

double countResults(std::vector<TestResult> results) { return double(results.size()); }

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: fuzz_args SCRATCH_DIR < input\n");
        return 2;
    }
    std::string data = fuzz::readAllStdin();
    removeTree(".");
    fuzz::writeFile("in", "RED\nBLUE\n");
    fuzz::writeFile("ans", "1 2\n");
    mkdir("fb", 0755);

    unsigned control = data.empty() ? 0 : (unsigned char)data[0];
    size_t count = data.size() < 2 ? 0 : (unsigned char)data[1] % 16;
    size_t at = std::min<size_t>(2, data.size());
    std::vector<std::string> args = {"program"};
    while (args.size() <= count && at < data.size()) {
        size_t end = data.find('\0', at);
        if (end == std::string::npos)
            end = data.size();
        std::string arg = data.substr(at, end - at);
        args.push_back(staysInside(arg) ? arg : "x");
        at = std::min(end + 1, data.size());
    }
    fuzz::writeFile("stdin.txt", data.substr(at));
    int fd = open("stdin.txt", O_RDONLY);
    if (fd < 0 || dup2(fd, 0) < 0) {
        std::fprintf(stderr, "fuzz_args: cannot open the standard input\n");
        return 2;
    }
    close(fd);

    std::vector<char*> programArgv;
    for (std::string& a : args)
        programArgv.push_back(&a[0]);
    programArgv.push_back(nullptr);
    int programArgc = int(args.size());

    if (control & 4)
        useIcpcConvention();
    switch (control & 3) {
        case 0:
            registerZelkorCmd(programArgc, programArgv.data());
            while (!ouf.seekEof())
                ouf.readToken();
            quitf(_ok, "%d tokens", 1);
        case 1:
            registerValidation(programArgc, programArgv.data());
            while (!inf.eof())
                inf.readChar();
            inf.readEof();
            return 0;
        case 2:
            registerInteraction(programArgc, programArgv.data());
            while (!ouf.seekEof())
                std::cout << ouf.readToken() << std::endl;
            quitf(_ok, "dialogue over");
        default:
            registerScorer(programArgc, programArgv.data(), countResults);
            return 0;
    }
}
