// Every library object with static lifetime is defined here, in one translation
// unit, so that their construction order is fixed by this file alone and does not
// depend on the order in which sources are given to the compiler or linker.
//
// Objects are built top to bottom and destroyed bottom to top. The run-end guard
// is built last of all: its destructor runs first at exit and reports through the
// streams, the result-file globals, the validator and the option table, which must
// all still be alive then.
#include "zelkor/zelkor.h"

#include <cmath>
#include <limits>

// Plain flags and counters: constant-initialised, so their place does not matter.
bool appesMode = false;
bool __zelkor_hasTestCase = false;
int __zelkor_testCase = -1;
double __zelkor_points = std::numeric_limits<double>::infinity();
RunMode zelkorMode = _none;
int __zelkor_exitCode = 0;
bool __zelkor_processExiting = false;
char __zelkor_format_buffer[__ZELKOR_FORMAT_BUFFER_SIZE];
int __zelkor_format_buffer_usage_count = 0;
bool ZelkorFinalizeGuard::alive = true;
bool ZelkorFinalizeGuard::registered = false;
void (*ZelkorFinalizeGuard::unusedOptionsCheck)() = NULL;
void (*ZelkorFinalizeGuard::writeValidatorReports)() = NULL;
unsigned __zelkor_closedStandardDescriptors = 0;
void* __zelkor_memoryReserve[__ZELKOR_MEMORY_RESERVE_BLOCKS] = {};
std::terminate_handler __zelkor_previousTerminate = nullptr;
bool __zelkor_icpc = false;
bool __zelkor_icpcRegistered = false;
bool __zelkor_libraryFault = false;
int __zelkor_mainExitStatus = -1;
bool __zelkor_teamMessageStarted = false;
bool __zelkor_hasFeedbackDir = false;

// 1. Outcome names of the XML result file.
std::string outcomes[17] = {
    "accepted", "wrong-answer", "presentation-error", "fail", "fail", "points", "reserved", "reserved",
    "unexpected-eof", "reserved", "reserved", "reserved", "reserved", "reserved", "reserved", "reserved",
    "partially-correct"};

// 2. The three streams.
InStream inf;
InStream ouf;
InStream ans;

// 3. Result-file and checker names.
std::string appesModeEncoding = "windows-1251";
std::string resultName;
std::string checkerName = "untitled checker";

// 4. The random generator.
random_t rnd;

// 5. The validator and its markup constants.
const std::string Validator::TEST_MARKUP_HEADER("MU\xF3\x01", 4);
const std::string Validator::TEST_CASE_OPEN_TAG = "!c";
const std::string Validator::TEST_CASE_CLOSE_TAG = ";";
Validator validator;

// 6. The interactor's output stream.
std::ofstream tout;
std::string __zelkor_toutPath;

// 7. Test set and group, and the checker settings object.
std::string __zelkor_testset;
std::string __zelkor_group;
Checker checker;

// 8. The argument list and the option table.
std::vector<std::string> __zelkor_argv;
std::map<std::string, ZelkorOpt> __zelkor_opts;

// 9. The scorer function and the scorer guard. The guard is built before the
// run-end guard, so at exit the run-end check runs first and the scorer after it.
ZelkorScorerFunction __zelkor_scorer;
ZelkorScorerGuard __zelkor_scorer_guard;

// 9a. The judge's flags and feedback directory of the opt-in ICPC convention; no
// destructor reads them, the place only keeps them with the other registration state.
std::vector<std::string> __zelkor_judgeFlags;
std::string __zelkor_feedbackDir;

// 10. The run-end guard, last: see the note at the top.
ZelkorFinalizeGuard zelkorFinalizeGuard;
