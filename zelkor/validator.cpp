// Validator bookkeeping and registration. The global `validator` and its markup
// constants are defined with the other static objects in zelkor.cpp.
#include "zelkor/validator.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "zelkor/icpc.h"
#include "zelkor/numbers.h"
#include "zelkor/os.h"
#include "zelkor/startup.h"

ZELKOR_INLINE const double ValidatorBoundsHit::EPS = 1E-12;

// The run-end guard writes the report files at a good exit through this writer, which
// the setters of the report names and of the test case install (the validator's
// registration sets them from its flags): the guard's room includes this one nowhere,
// and a program that asks for no report does not carry the writers. A writer does
// nothing unless the run asked for its file, so installing it only there changes no run.
namespace zelkor_detail_validator {
ZELKOR_INLINE void writeReportsAtExit() {
    // A report sent to a standard output whose reader is gone fails as a full one does,
    // with its message and exit code 3, instead of ending the validator by SIGPIPE.
    zelkor_os::ignoreBrokenPipe();
    validator.writeTestOverviewLog();
    validator.writeTestMarkup();
    validator.writeTestCase();
}
ZELKOR_INLINE void installReportWriter() { ZelkorFinalizeGuard::writeValidatorReports = writeReportsAtExit; }
}  // namespace zelkor_detail_validator

ZELKOR_INLINE Validator::Validator()
    : initialized(false), testset("tests"), group(), testOverviewLogFileName(), testMarkupFileName(),
      testCase(-1), testCaseFileName() {}

ZELKOR_INLINE void Validator::initialize() { initialized = true; }
ZELKOR_INLINE void Validator::setTestset(const char* value) { testset = value; }
ZELKOR_INLINE void Validator::setGroup(const char* value) { group = value; }
ZELKOR_INLINE void Validator::setTestOverviewLogFileName(const char* value) {
    testOverviewLogFileName = value;
    zelkor_detail_validator::installReportWriter();
}
ZELKOR_INLINE void Validator::setTestMarkupFileName(const char* value) {
    testMarkupFileName = value;
    zelkor_detail_validator::installReportWriter();
}
ZELKOR_INLINE void Validator::setTestCase(int value) {
    testCase = value;
    zelkor_detail_validator::installReportWriter();
}
ZELKOR_INLINE void Validator::setTestCaseFileName(const char* value) {
    testCaseFileName = value;
    zelkor_detail_validator::installReportWriter();
}

ZELKOR_INLINE bool Validator::isInitialized() const { return initialized; }
ZELKOR_INLINE std::string Validator::getTestset() const { return testset; }
ZELKOR_INLINE std::string Validator::getGroup() const { return group; }

// Bytes are taken as signed, so everything from 0x80 up counts as a control byte.
namespace zelkor_detail_validator {
ZELKOR_INLINE bool isRestrictedByte(char c) { return static_cast<signed char>(c) < 0x20; }
}  // namespace zelkor_detail_validator

ZELKOR_INLINE bool Validator::isVariableNameBoundsAnalyzable(const std::string& name) const {
    for (char c : name)
        if ((c >= '0' && c <= '9') || zelkor_detail_validator::isRestrictedByte(c)) return false;
    return true;
}

ZELKOR_INLINE bool Validator::isFeatureNameAnalyzable(const std::string& name) const {
    for (char c : name)
        if (zelkor_detail_validator::isRestrictedByte(c)) return false;
    return true;
}

// A lone "~" and "~~" are names in their own right, not marked names.
namespace zelkor_detail_validator {
ZELKOR_INLINE bool hasBoundMarkers(const std::string& name) { return name.length() > 1 && name != "~~"; }
}  // namespace zelkor_detail_validator

ZELKOR_INLINE bool Validator::ignoreMinBound(const std::string& name) const { return zelkor_detail_validator::hasBoundMarkers(name) && name[0] == '~'; }

ZELKOR_INLINE bool Validator::ignoreMaxBound(const std::string& name) const {
    return zelkor_detail_validator::hasBoundMarkers(name) && name[name.length() - 1] == '~';
}

ZELKOR_INLINE std::string Validator::prepVariableName(const std::string& name) const {
    bool dropFirst = ignoreMinBound(name);
    bool dropLast = ignoreMaxBound(name);
    if (!dropFirst && !dropLast) return name;
    size_t from = dropFirst ? 1 : 0;
    size_t count = name.length() - from - (dropLast ? 1 : 0);
    return name.substr(from, count);
}

ZELKOR_INLINE void Validator::addBoundsHitOfNewName(const std::string& name, ValidatorBoundsHit hit) {
    if (!isVariableNameBoundsAnalyzable(name)) return;
    lastBoundsHit.record = &boundsHitByVariableName[prepVariableName(name)];
    lastBoundsHit.name = name;
    lastBoundsHit.ignoreMin = ignoreMinBound(name);
    lastBoundsHit.ignoreMax = ignoreMaxBound(name);
    ValidatorBoundsHit& record = *lastBoundsHit.record;
    record = hit.merge(record, lastBoundsHit.ignoreMin, lastBoundsHit.ignoreMax);
}

ZELKOR_INLINE void Validator::addBoundsHitOfNewName(const char* name, ValidatorBoundsHit hit) {
    addBoundsHitOfNewName(std::string(name), hit);
}

ZELKOR_INLINE std::string Validator::getBoundsHitLog() const {
    std::string result;
    for (const auto& entry : boundsHitByVariableName) {
        result += "\"" + entry.first + "\":";
        if (entry.second.minHit) result += " min-value-hit";
        if (entry.second.maxHit) result += " max-value-hit";
        result += "\n";
    }
    return result;
}

ZELKOR_INLINE std::string Validator::getFeaturesLog() const {
    std::string result;
    for (const std::string& name : features) {
        result += "feature \"" + name + "\":";
        if (hitFeatures.count(name)) result += " hit";
        result += "\n";
    }
    return result;
}

ZELKOR_INLINE void Validator::addFeature(const std::string& name) {
    if (features.count(name)) __zelkor_fail("Feature " + name + " registered twice.");
    if (!isFeatureNameAnalyzable(name)) __zelkor_fail("Feature name '" + name + "' contains restricted characters.");
    features.insert(name);
}

ZELKOR_INLINE void Validator::feature(const std::string& name) {
    if (!isFeatureNameAnalyzable(name)) __zelkor_fail("Feature name '" + name + "' contains restricted characters.");
    if (!features.count(name)) __zelkor_fail("Feature " + name + " didn't registered via addFeature(feature).");
    hitFeatures.insert(name);
}

// ---- report files ----

namespace zelkor_detail_validator {

// Where a report goes: "stdout" and "stderr" name the standard handles, which are
// only flushed, never closed; any other name is a file written here whole or not at
// all. A standard handle that was closed when the program started is open on the
// null device, where a report would vanish, so it counts as one that cannot be
// written; so does one whose bytes did not all go out.
struct ReportOutput {
    FILE* file = nullptr;
    bool openedHere = false;
    zelkor_os::OutputFile output;

    bool open(const std::string& name, bool emptyMeansStdout) {
        if (name == "stdout" || (emptyMeansStdout && name.empty())) {
            file = (__zelkor_closedStandardDescriptors & 2u) != 0 ? nullptr : stdout;
        } else if (name == "stderr") {
            file = (__zelkor_closedStandardDescriptors & 4u) != 0 ? nullptr : stderr;
        } else {
            openedHere = zelkor_os::openOutputFile(name, "wb", output);
            file = output.file;
        }
        return file != nullptr;
    }

    // False when the report could not be written completely: a short report must
    // not pass for a written one. The caller's message says which step failed.
    bool finish() {
        if (!openedHere) {
            bool flushed = std::fflush(file) == 0;
            return flushed && std::ferror(file) == 0;
        }
        file = nullptr;
        return zelkor_os::closeOutputFile(output);
    }
};

// A report that failed is named as one that could not be written when it went to a
// standard handle (nothing was closed there), as one that could not be closed
// otherwise.
[[noreturn]] ZELKOR_INLINE void failReport(const ReportOutput& out, const std::string& notWritten, const std::string& notClosed) {
    __zelkor_fail(out.openedHere ? notClosed : notWritten);
}

// Collects bytes and hands them to stdio in large blocks. Reports hold the input
// exactly as read, NUL bytes included, so they are written by length, never as
// zero-terminated text.
class BlockWriter {
public:
    explicit BlockWriter(FILE* out) : file(out) { block.reserve(CAPACITY); }
    void put(char c) {
        block.push_back(c);
        if (block.size() >= CAPACITY) drain();
    }
    void put(const char* data, size_t count) {
        if (block.size() + count > CAPACITY) drain();
        if (count >= CAPACITY)
            std::fwrite(data, 1, count, file);
        else
            block.append(data, count);
    }
    void put(const std::string& s) { put(s.data(), s.size()); }
    void drain() {
        if (!block.empty()) std::fwrite(block.data(), 1, block.size(), file);
        block.clear();
    }

private:
    static const size_t CAPACITY = 1 << 16;
    FILE* file;
    std::string block;
};

ZELKOR_INLINE bool isTestCaseMarker(int entry) { return entry > 256; }

// The read-character log of inf, walked in place: a validator that read 100 MB
// must not build a list of ints four times that size to report it. Where the
// stream keeps no log, its own getReadChars reports why (or, for an inf that
// never opened, that nothing was read), and the log counts as empty.
ZELKOR_INLINE const ReadCharsLog* readCharsOfInf() {
    const ReadCharsLog* log = inf.readCharsLog();
    if (log == nullptr) inf.getReadChars();
    return log;
}

ZELKOR_INLINE bool isEmpty(const ReadCharsLog* log) { return log == nullptr || log->empty(); }

}  // namespace

ZELKOR_RARE_CODE_BEGIN
ZELKOR_INLINE void Validator::writeTestOverviewLog() {
    if (testOverviewLogFileName.empty()) return;
    // Written at most once per run.
    std::string name = testOverviewLogFileName;
    testOverviewLogFileName.clear();

    zelkor_detail_validator::ReportOutput out;
    if (!out.open(name, false))
        __zelkor_fail("Validator::writeTestOverviewLog: can't write test overview log to (" + name + ")");
    std::string text = getBoundsHitLog() + getFeaturesLog();
    std::fwrite(text.data(), 1, text.size(), out.file);
    if (!out.finish())
        zelkor_detail_validator::failReport(out, "Validator::writeTestOverviewLog: can't write test overview log to (" + name + ")",
                   "Validator::writeTestOverviewLog: can't close test overview log file (" + name + ")");
}
ZELKOR_RARE_CODE_END

// An end-of-file entry of the log records that the reader met the end, not a byte
// of the input, so no report shows it, wherever it stands in the log.
ZELKOR_INLINE void Validator::writeTestMarkup() {
    if (testMarkupFileName.empty()) return;
    const ReadCharsLog* log = zelkor_detail_validator::readCharsOfInf();
    if (zelkor_detail_validator::isEmpty(log)) return;

    zelkor_detail_validator::ReportOutput out;
    if (!out.open(testMarkupFileName, false))
        __zelkor_fail("Validator::writeTestMarkup: can't write test markup to (" + testMarkupFileName + ")");
    zelkor_detail_validator::BlockWriter writer(out.file);
    writer.put(TEST_MARKUP_HEADER);
    log->forEachRun(
        [&](const unsigned char* data, size_t count) {
            const char* text = reinterpret_cast<const char*>(data);
            size_t start = 0;
            for (size_t k = 0; k < count; k++) {
                if (text[k] == '\\' || text[k] == '!') {
                    writer.put(text + start, k - start);
                    writer.put('\\');
                    start = k;
                }
            }
            writer.put(text + start, count - start);
        },
        [&](int entry) {
            if (!zelkor_detail_validator::isTestCaseMarker(entry)) return;  // end of file: no byte of the input
            writer.put(TEST_CASE_OPEN_TAG);
            writer.put(std::to_string(entry - 256));
            writer.put(TEST_CASE_CLOSE_TAG);
        });
    writer.drain();
    if (!out.finish())
        zelkor_detail_validator::failReport(out, "Validator::writeTestMarkup: can't write test markup to (" + testMarkupFileName + ")",
                   "Validator::writeTestMarkup: can't close test markup file (" + testMarkupFileName + ")");
}

ZELKOR_INLINE void Validator::writeTestCase() {
    if (testCase <= 0) return;
    const ReadCharsLog* log = zelkor_detail_validator::readCharsOfInf();
    if (zelkor_detail_validator::isEmpty(log)) return;

    // First pass: find the stretch of the log that the last marker of the
    // requested test case opens, as entry positions [from, to), and how many
    // characters it holds. The text itself is copied in a second pass, so a
    // large input is never held twice in memory.
    unsigned long long position = 0;
    bool inside = false;
    unsigned long long curFrom = 0, curChars = 0;
    unsigned long long from = 0, to = 0, chars = 0;
    log->forEachRun(
        [&](const unsigned char*, size_t count) {
            curChars += count;
            position += count;
        },
        [&](int entry) {
            if (zelkor_detail_validator::isTestCaseMarker(entry)) {
                if (inside) {
                    from = curFrom;
                    to = position;
                    chars = curChars;
                    inside = false;
                }
                curChars = 0;
                if (entry - 256 == testCase) {
                    inside = true;
                    curFrom = position + 1;
                }
            }
            position++;
        });
    if (inside) {
        from = curFrom;
        to = position;
        chars = curChars;
    }
    if (chars == 0) return;

    zelkor_detail_validator::ReportOutput out;
    if (!out.open(testCaseFileName, true))
        __zelkor_fail("Validator::writeTestCase: can't write test case to (" + testCaseFileName + ")");
    position = 0;
    log->forEachRun(
        [&](const unsigned char* data, size_t count) {
            unsigned long long begin = std::max(position, from), end = std::min(position + count, to);
            if (begin < end) std::fwrite(data + (begin - position), 1, size_t(end - begin), out.file);
            position += count;
        },
        [&](int) { position++; });  // the stretch holds no marker; an end of file adds no byte
    if (!out.finish())
        zelkor_detail_validator::failReport(out, "Validator::writeTestCase: can't write test case to (" + testCaseFileName + ")",
                   "Validator::writeTestCase: can't close test case file (" + testCaseFileName + ")");
}

// ---- registration and test cases ----

ZELKOR_RARE_CODE_BEGIN
// Both forms of the registration, up to reading the command line.
namespace zelkor_detail_validator {
ZELKOR_INLINE void startValidation() {
    __zelkor_ensuresPreconditions();
    ZelkorFinalizeGuard::registered = true;
    zelkorMode = _validator;
    FileInputStreamReader::allowMirrors();
    __zelkor_set_binary(stdin);
    __zelkor_set_binary(stdout);
    __zelkor_set_binary(stderr);
    __zelkor_requireStandardDescriptor(0);
    inf.init(stdin, _input);
    inf.strict = true;
}
}  // namespace zelkor_detail_validator

ZELKOR_INLINE void registerValidation() {
    zelkor_detail_validator::startValidation();
    __zelkor_icpcTakeValidatorArgs(0, NULL);
}

namespace zelkor_detail_validator {
[[noreturn]] ZELKOR_INLINE void validatorUsage() {
    quit(_fail,
         "Validator must be run with the following arguments: [--testset testset] [--group group] "
         "[--testOverviewLogFileName fileName] [--testMarkupFileName fileName] [--testCase testCase] "
         "[--testCaseFileName fileName]");
}
}  // namespace zelkor_detail_validator

ZELKOR_INLINE void registerValidation(int argc, char* argv[]) {
    zelkor_detail_validator::startValidation();
    __zelkor_set_testset_and_group(argc, argv);
    validator.initialize();
    ZelkorFinalizeGuard::registered = true;

    // Each flag test looks at the argument at the current position, so when one
    // flag takes a value the later tests of the same step see that value.
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--testset") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') zelkor_detail_validator::validatorUsage();
            validator.setTestset(argv[++i]);
        }
        if (std::strcmp(argv[i], "--group") == 0) {
            if (i + 1 >= argc) zelkor_detail_validator::validatorUsage();
            validator.setGroup(argv[++i]);
        }
        if (std::strcmp(argv[i], "--testOverviewLogFileName") == 0) {
            if (i + 1 >= argc) zelkor_detail_validator::validatorUsage();
            validator.setTestOverviewLogFileName(argv[++i]);
        }
        if (std::strcmp(argv[i], "--testMarkupFileName") == 0) {
            if (i + 1 >= argc) zelkor_detail_validator::validatorUsage();
            validator.setTestMarkupFileName(argv[++i]);
        }
        if (std::strcmp(argv[i], "--testCase") == 0) {
            if (i + 1 >= argc) zelkor_detail_validator::validatorUsage();
            long long testCase = stringToLongLong(inf, argv[++i]);
            if (testCase < 1 || testCase > __ZELKOR_MAX_TEST_CASE)
                quit(_fail, format("Argument testCase should be between 1 and %d, but ", __ZELKOR_MAX_TEST_CASE) +
                                std::to_string(testCase) + " found");
            validator.setTestCase(static_cast<int>(testCase));
        }
        if (std::strcmp(argv[i], "--testCaseFileName") == 0) {
            if (i + 1 >= argc) zelkor_detail_validator::validatorUsage();
            validator.setTestCaseFileName(argv[++i]);
        }
    }
    __zelkor_icpcTakeValidatorArgs(argc, argv);
}
ZELKOR_RARE_CODE_END

ZELKOR_INLINE void addFeature(const std::string& name) {
    if (zelkorMode != _validator) quit(_fail, "Features are supported in validators only.");
    validator.addFeature(name);
}

ZELKOR_INLINE void feature(const std::string& name) {
    if (zelkorMode != _validator) quit(_fail, "Features are supported in validators only.");
    validator.feature(name);
}

ZELKOR_INLINE void setTestCase(int testCase) {
    static bool first_run = true;
    static bool zero_based = false;

    if (first_run && testCase == 0) zero_based = true;
    // Past the largest test case no number is valid anyway; the increment wraps
    // instead of overflowing so that the range check still sees a number.
    if (zero_based) testCase = static_cast<int>(static_cast<unsigned>(testCase) + 1u);
    __zelkor_hasTestCase = true;
    __zelkor_testCase = testCase;
    if (zelkorMode == _validator) inf.setTestCase(testCase);
    first_run = false;
}

ZELKOR_INLINE void unsetTestCase() {
    __zelkor_hasTestCase = false;
    __zelkor_testCase = -1;
}
