#include "zelkor/scorer.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "zelkor/startup.h"
#include "zelkor/streams.h"
#include "zelkor/verdicts.h"

ZELKOR_RARE_CODE_BEGIN

namespace zelkor_detail_scorer {

ZELKOR_INLINE const char* const VERDICT_NAMES[] = {
    "SKIPPED",
    "OK",
    "WRONG_ANSWER",
    "RUNTIME_ERROR",
    "TIME_LIMIT_EXCEEDED",
    "IDLENESS_LIMIT_EXCEEDED",
    "MEMORY_LIMIT_EXCEEDED",
    "COMPILATION_ERROR",
    "CRASHED",
    "FAILED",
};
ZELKOR_INLINE const int VERDICT_COUNT = sizeof(VERDICT_NAMES) / sizeof(VERDICT_NAMES[0]);

ZELKOR_INLINE const int TEST_RESULT_ITEMS = 12;

ZELKOR_INLINE void ensureScorer(bool cond, const std::string& message) {
    if (!cond)
        __zelkor_fail(message);
}

// Integer items are read the way the standard text-to-number conversions read
// them: white space skipped, a sign allowed, anything after the digits ignored.
// Those conversions have no result for an item without digits or with a value
// out of the field's range; a results file like that is broken, so the run fails
// and names the item rather than scoring with a made-up value.
ZELKOR_INLINE long long parseIntegerItem(const std::string& item, int index, long long low, long long high) {
    const char* begin = item.c_str();
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(begin, &end, 10);
    bool valid = end != begin && errno != ERANGE && low <= value && value <= high;
    if (!valid)
        __zelkor_fail(format("Invalid TestResult serialization: item %d is not an integer in range", index));
    return value;
}

}  // namespace

ZELKOR_INLINE std::string serializeVerdict(TestResultVerdict verdict) {
    int index = static_cast<int>(verdict);
    if (index < 0 || index >= zelkor_detail_scorer::VERDICT_COUNT)
        __zelkor_fail("Unexpected verdict");
    return zelkor_detail_scorer::VERDICT_NAMES[index];
}

ZELKOR_INLINE TestResultVerdict deserializeTestResultVerdict(std::string s) {
    for (int i = 0; i < zelkor_detail_scorer::VERDICT_COUNT; i++)
        if (s == zelkor_detail_scorer::VERDICT_NAMES[i])
            return static_cast<TestResultVerdict>(i);
    zelkor_detail_scorer::ensureScorer(false, "Unexpected serialized TestResultVerdict");
    return SKIPPED;
}

ZELKOR_INLINE std::string serializePoints(double points) {
    if (std::isnan(points))
        return "";
    // The whole text, however long: the largest doubles have over 300 digits before
    // the point, and a text cut to a fixed buffer would read back as another number.
    int length = std::snprintf(nullptr, 0, "%.03lf", points);
    std::string text(size_t(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%.03lf", points);
    text.resize(size_t(length));
    return text;
}

ZELKOR_INLINE double deserializePoints(std::string s) {
    if (s.empty())
        return std::numeric_limits<double>::quiet_NaN();
    double result = 0;
    zelkor_detail_scorer::ensureScorer(std::sscanf(s.c_str(), "%lf", &result) == 1, "Invalid serialized points");
    return result;
}

ZELKOR_INLINE std::string escapeTestResultString(std::string s) {
    std::string result;
    result.reserve(s.size());
    for (char c : s) {
        if (c == '\r')
            continue;
        if (c == '\n')
            result += "\\n";
        else if (c == '\\')
            result += "\\\\";
        else if (c == ';')
            result += "\\;";
        else
            result += c;
    }
    return result;
}

ZELKOR_INLINE std::string unescapeTestResultString(std::string s) {
    std::string result;
    result.reserve(s.size());
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char next = s[i + 1];
            if (next == 'n') {
                result += '\n';
                i++;
                continue;
            }
            if (next == ';' || next == '\\') {
                result += next;
                i++;
                continue;
            }
        }
        result += s[i];
    }
    return result;
}

ZELKOR_INLINE std::string serializeTestResult(TestResult tr) {
    std::string result;
    result += std::to_string(tr.number1) + ";";
    result += escapeTestResultString(tr.text1) + ";";
    result += escapeTestResultString(tr.text2) + ";";
    result += serializeVerdict(tr.verdict) + ";";
    result += serializePoints(tr.points) + ";";
    result += std::to_string(tr.count1) + ";";
    result += std::to_string(tr.count2) + ";";
    result += escapeTestResultString(tr.text3) + ";";
    result += escapeTestResultString(tr.text4) + ";";
    result += escapeTestResultString(tr.text5) + ";";
    result += std::to_string(tr.number2) + ";";
    result += escapeTestResultString(tr.text6);
    return result;
}

ZELKOR_INLINE TestResult deserializeTestResult(std::string line) {
    std::vector<std::string> items;
    std::string item;
    for (size_t i = 0; i < line.size(); i++) {
        char c = line[i];
        if (c == '\\') {
            // An escaped separator stays inside its item; unescaping comes later.
            item += c;
            if (i + 1 < line.size())
                item += line[++i];
        } else if (c == ';') {
            items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    items.push_back(item);

    zelkor_detail_scorer::ensureScorer(items.size() == zelkor_detail_scorer::TEST_RESULT_ITEMS,
                 "Invalid TestResult serialization: expected exactly 12 items");

    TestResult tr;
    tr.number1 = static_cast<int>(zelkor_detail_scorer::parseIntegerItem(items[0], 1, INT_MIN, INT_MAX));
    tr.text1 = unescapeTestResultString(items[1]);
    tr.text2 = unescapeTestResultString(items[2]);
    tr.verdict = deserializeTestResultVerdict(items[3]);
    tr.points = deserializePoints(items[4]);
    tr.count1 = zelkor_detail_scorer::parseIntegerItem(items[5], 6, LLONG_MIN, LLONG_MAX);
    tr.count2 = zelkor_detail_scorer::parseIntegerItem(items[6], 7, LLONG_MIN, LLONG_MAX);
    tr.text3 = unescapeTestResultString(items[7]);
    tr.text4 = unescapeTestResultString(items[8]);
    tr.text5 = unescapeTestResultString(items[9]);
    tr.number2 = static_cast<int>(zelkor_detail_scorer::parseIntegerItem(items[10], 11, INT_MIN, INT_MAX));
    tr.text6 = unescapeTestResultString(items[11]);
    return tr;
}

ZELKOR_INLINE std::vector<TestResult> readTestResults(std::string fileName) {
    std::ifstream in(fileName.c_str(), std::ios_base::in | std::ios_base::binary);
    zelkor_detail_scorer::ensureScorer(in.is_open(), format("Can't read test results file '%s'", fileName.c_str()));
    std::vector<TestResult> result;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            result.push_back(deserializeTestResult(line));
    in.close();
    return result;
}

namespace zelkor_detail_scorer {
ZELKOR_INLINE void scoreAtExit();
}

ZELKOR_INLINE void registerScorer(int argc, char* argv[], ZelkorScorerFunction scorer) {
    (void)argc;
    (void)argv;
    __zelkor_ensuresPreconditions();
    ZelkorFinalizeGuard::registered = true;
    zelkorMode = _scorer;
    __zelkor_set_binary(stdin);
    __zelkor_requireStandardDescriptor(0);
    inf.init(stdin, _input);
    inf.strict = false;
    __zelkor_scorer = scorer;
    ZelkorScorerGuard::scoreAtExit = zelkor_detail_scorer::scoreAtExit;
}

ZELKOR_INLINE ZelkorScorerGuard::~ZelkorScorerGuard() {
    if (zelkorMode == _scorer && scoreAtExit != NULL)
        scoreAtExit();
}

namespace zelkor_detail_scorer {
ZELKOR_INLINE void scoreAtExit() {
    // A run that already went through the quit procedure (a failure, or a quit
    // call refused in scorer mode) has its verdict and exit code, and its input
    // is closed: there is nothing left to read and no score to give.
    if (__zelkor_exitCode != 0)
        return;
    // Registered with an empty function object: fail instead of calling it.
    if (!__zelkor_scorer)
        __zelkor_fail("Scorer function is not set");

    std::vector<TestResult> results;
    while (!inf.eof()) {
        std::string line = inf.readLine();
        if (!line.empty())
            results.push_back(deserializeTestResult(line));
    }
    inf.readEof();

    double score = __zelkor_scorer(results);
    std::printf("%.3f\n", score);
}
}  // namespace zelkor_detail_scorer

ZELKOR_RARE_CODE_END
