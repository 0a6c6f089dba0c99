// Number guessing: an example interactor.
//
// The test input holds two integers n and x (1 <= x <= n <= 10^9). The
// interactor tells the contestant n; the contestant then guesses, one integer
// per line, and after each guess reads one answer line: "<" when the hidden
// number is smaller than the guess, ">" when it is larger, "=" when the guess is
// right. Thirty guesses are allowed, enough for a binary search.
//
// On success the number of guesses used is handed to the judge in nextpass.in.
//
// Build: g++ -std=c++17 -O2 -I. examples/interactor/guess.cpp zelkor/*.cpp
// Run:   guess <input-file> <answer-file> <feedback-directory>, with the
//        contestant's output on standard input and its input on standard output.
#include <cstdio>

#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
    registerInteraction(argc, argv);

    const int maxGuesses = 30;
    int n = inf.readInt(1, 1000000000, "n");
    int x = inf.readInt(1, n, "x");

    // Always flush: the contestant waits for every line before it answers.
    std::printf("%d\n", n);
    std::fflush(stdout);

    for (int guesses = 1; guesses <= maxGuesses; guesses++) {
        int guess = ouf.readInt(1, n, "guess");
        if (guess == x) {
            std::printf("=\n");
            std::fflush(stdout);
            tout << guesses << std::endl;
            quitf(_ok, "guessed %d in %d guesses", x, guesses);
        }
        std::printf("%s\n", x < guess ? "<" : ">");
        std::fflush(stdout);
    }
    quitf(_wa, "no right guess in %d guesses", maxGuesses);
}
