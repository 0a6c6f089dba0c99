// A contestant for the guessing interactor, in several behaviours chosen by
// argument 1. It uses nothing of the library: it stands for the solution.
//   search        binary search (accepted)
//   ones          guesses 1 every time (wrong answer unless the number is 1)
//   early         closes its input, guesses 1 once and exits
//   flood         writes guesses of 1 without end and never reads
//   stream        writes digits without end, never ending the line
//   cheat X       writes X and a line of junk in one go, then reads one answer
//   idle          writes nothing and never ends
//   crash         ends at once by a signal, before writing anything
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static void writeAll(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(1, text.data() + done, text.size() - done);
        if (n <= 0)
            std::exit(1);
        done += n;
    }
}

int main(int argc, char* argv[]) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "early") {
        close(0);
        writeAll("1\n");
        return 0;
    }
    if (mode == "flood") {
        std::string block;
        for (int i = 0; i < 4096; i++)
            block += "1\n";
        for (;;)
            writeAll(block);
    }
    if (mode == "stream") {
        std::string block(8192, '7');
        for (;;)
            writeAll(block);
    }
    if (mode == "idle")
        for (;;)
            pause();
    if (mode == "crash")
        std::abort();
    if (mode == "cheat" && argc > 2) {
        writeAll(std::string(argv[2]) + "\nthis junk is never read\n");
        char answer[8];
        return std::scanf("%7s", answer) == 1 ? 0 : 1;
    }

    long long n;
    if (std::scanf("%lld", &n) != 1)
        return 1;
    long long low = 1, high = n;
    for (;;) {
        long long guess = mode == "ones" ? 1 : (low + high) / 2;
        writeAll(std::to_string(guess) + "\n");
        char answer[8];
        if (std::scanf("%7s", answer) != 1)
            return 0;
        if (std::strcmp(answer, "=") == 0)
            return 0;
        if (std::strcmp(answer, "<") == 0)
            high = guess - 1;
        else
            low = guess + 1;
    }
}
