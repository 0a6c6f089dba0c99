// The compile-time floor of bench/run: a program that includes what nearly every
// contest program includes, and nothing of the library.
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    std::vector<std::string> words(argv, argv + argc);
    std::printf("%zu\n", words.size());
    return 0;
}
