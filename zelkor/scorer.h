// Test-result records, their one-line text form and the scorer run.
#ifndef ZELKOR_SCORER_H
#define ZELKOR_SCORER_H

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "zelkor/base.h"

enum TestResultVerdict {
    SKIPPED = 0,
    OK = 1,
    WRONG_ANSWER = 2,
    RUNTIME_ERROR = 3,
    TIME_LIMIT_EXCEEDED = 4,
    IDLENESS_LIMIT_EXCEEDED = 5,
    MEMORY_LIMIT_EXCEEDED = 6,
    COMPILATION_ERROR = 7,
    CRASHED = 8,
    FAILED = 9
};

// One test's result. Field order is the order of the items in the text form.
// A default-constructed record holds zeros, empty texts, SKIPPED and no points
// (NaN), so that a record nobody filled never claims points it was not given.
struct TestResult {
    int number1 = 0;
    std::string text1;
    std::string text2;
    TestResultVerdict verdict = SKIPPED;
    double points = std::numeric_limits<double>::quiet_NaN();
    long long count1 = 0;
    long long count2 = 0;
    std::string text3;
    std::string text4;
    std::string text5;
    int number2 = 0;
    std::string text6;
};

std::string serializeVerdict(TestResultVerdict verdict);
TestResultVerdict deserializeTestResultVerdict(std::string s);
std::string serializePoints(double points);
double deserializePoints(std::string s);
std::string escapeTestResultString(std::string s);
std::string unescapeTestResultString(std::string s);
std::string serializeTestResult(TestResult tr);
TestResult deserializeTestResult(std::string line);
std::vector<TestResult> readTestResults(std::string fileName);

typedef std::function<double(std::vector<TestResult>)> ZelkorScorerFunction;

// Records the scoring function; the score is computed and printed at exit.
void registerScorer(int argc, char* argv[], ZelkorScorerFunction scorer);

// Its destruction at exit reads the result lines from standard input, runs the
// scoring function and prints the score.
class ZelkorScorerGuard {
public:
    ~ZelkorScorerGuard();
    // The scoring run, installed by registerScorer: a program that never registers
    // as a scorer does not carry the result-file reader.
    static void (*scoreAtExit)();
};

extern ZelkorScorerFunction __zelkor_scorer;
extern ZelkorScorerGuard __zelkor_scorer_guard;

#endif
