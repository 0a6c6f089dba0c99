// Number guessing: an example interactor.
//
// The test input holds two integers n and x (1 <= x <= n <= 10^9) on one line.
// The interactor tells the contestant n; the contestant then guesses, one
// integer per line, and after each guess reads one answer line: "<" when the
// hidden number is smaller than the guess, ">" when it is larger, "=" when the
// guess is right. Thirty guesses are allowed, enough for a binary search.
//
// On success the number of guesses used is handed to the judge in nextpass.in.
//
// Build: g++ -std=c++17 -O2 -I. examples/interactor/guess.cpp zelkor/*.cpp
// Run:   guess <input-file> <answer-file> <feedback-directory>, with the
//        contestant's output on standard input and its input on standard output.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "zelkor.h"

// A whole line holding one decimal integer (no sign, no blanks), or false.
static bool parseNumber(const std::string& text, long long& value) {
    if (text.empty() || text.size() > 18)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

// One guess: a line of the contestant's output. The line is read only as far as
// a guess can reach, so a contestant that writes without end is stopped at once.
static long long readGuess(long long n) {
    if (ouf.eof())
        quitf(_unexpected_eof, "the contestant stopped before the right guess");
    std::string line;
    while (!ouf.eoln()) {
        if (line.size() == 18)
            quitf(_pe, "a guess expected, found a line starting '%s'", line.c_str());
        line += ouf.readChar();
    }
    long long guess = 0;
    if (!parseNumber(line, guess))
        quitf(_pe, "a guess expected, found '%s'", compress(line).c_str());
    if (guess < 1 || guess > n)
        quitf(_wa, "guess %lld is outside [1, %lld]", guess, n);
    return guess;
}

int main(int argc, char* argv[]) {
    registerInteraction(argc, argv);

    const int maxGuesses = 30;
    long long n = 0, x = 0;
    std::string test = inf.readLine();
    size_t space = test.find(' ');
    // A fault in the test input fails the interactor, naming the input file.
    if (space == std::string::npos || !parseNumber(test.substr(0, space), n) ||
        !parseNumber(test.substr(space + 1), x) || x < 1 || x > n || n > 1000000000)
        inf.quitf(_pe, "the test must be 'n x' with 1 <= x <= n <= 10^9");

    // Always flush: the contestant waits for every line before it answers.
    std::printf("%lld\n", n);
    std::fflush(stdout);

    for (int guesses = 1; guesses <= maxGuesses; guesses++) {
        long long guess = readGuess(n);
        if (guess == x) {
            std::printf("=\n");
            std::fflush(stdout);
            tout << guesses << std::endl;
            quitf(_ok, "guessed %lld, guesses used: %d", x, guesses);
        }
        std::printf("%s\n", x < guess ? "<" : ">");
        std::fflush(stdout);
    }
    quitf(_wa, "no right guess in %d guesses", maxGuesses);
}
