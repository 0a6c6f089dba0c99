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
ZELKOR_INLINE bool appesMode = false;
ZELKOR_INLINE bool __zelkor_hasTestCase = false;
ZELKOR_INLINE int __zelkor_testCase = -1;
ZELKOR_INLINE double __zelkor_points = std::numeric_limits<double>::infinity();
ZELKOR_INLINE RunMode zelkorMode = _none;
ZELKOR_INLINE int __zelkor_exitCode = 0;
ZELKOR_INLINE bool __zelkor_processExiting = false;
ZELKOR_INLINE char __zelkor_format_buffer[__ZELKOR_FORMAT_BUFFER_SIZE];
ZELKOR_INLINE int __zelkor_format_buffer_usage_count = 0;
ZELKOR_INLINE bool ZelkorFinalizeGuard::alive = true;
ZELKOR_INLINE bool ZelkorFinalizeGuard::registered = false;
ZELKOR_INLINE void (*ZelkorFinalizeGuard::unusedOptionsCheck)() = NULL;
ZELKOR_INLINE void (*ZelkorFinalizeGuard::writeValidatorReports)() = NULL;
ZELKOR_INLINE void (*ZelkorScorerGuard::scoreAtExit)() = NULL;
ZELKOR_INLINE void (*FileInputStreamReader::resyncStep)(FileInputStreamReader&) = NULL;
ZELKOR_INLINE int (*FileInputStreamReader::takeMirroredStep)(FileInputStreamReader&) = NULL;
ZELKOR_INLINE void (*ReadCharsLog::checkMirrorStep)(const ReadCharsLog&) = NULL;
ZELKOR_INLINE void (*ReadCharsLog::readMirrorStep)(const ReadCharsLog&, unsigned long long, unsigned char*, size_t) = NULL;
ZELKOR_INLINE unsigned __zelkor_closedStandardDescriptors = 0;
ZELKOR_INLINE void* __zelkor_memoryReserve[__ZELKOR_MEMORY_RESERVE_BLOCKS] = {};
ZELKOR_INLINE std::terminate_handler __zelkor_previousTerminate = nullptr;
ZELKOR_INLINE bool __zelkor_icpc = false;
ZELKOR_INLINE bool __zelkor_icpcRegistered = false;
ZELKOR_INLINE bool __zelkor_libraryFault = false;
ZELKOR_INLINE int __zelkor_mainExitStatus = -1;
ZELKOR_INLINE bool __zelkor_teamMessageStarted = false;
ZELKOR_INLINE bool __zelkor_hasFeedbackDir = false;

// 1. Outcome names of the XML result file.
ZELKOR_INLINE std::string outcomes[17] = {
    "accepted", "wrong-answer", "presentation-error", "fail", "fail", "points", "reserved", "reserved",
    "unexpected-eof", "reserved", "reserved", "reserved", "reserved", "reserved", "reserved", "reserved",
    "partially-correct"};

// 2. The three streams.
ZELKOR_INLINE InStream inf;
ZELKOR_INLINE InStream ouf;
ZELKOR_INLINE InStream ans;

// 3. Result-file and checker names.
ZELKOR_INLINE std::string appesModeEncoding = "windows-1251";
ZELKOR_INLINE std::string resultName;
ZELKOR_INLINE std::string checkerName = "untitled checker";

// 4. The random generator.
ZELKOR_INLINE random_t rnd;

// 5. The validator and its markup constants.
ZELKOR_INLINE const std::string Validator::TEST_MARKUP_HEADER("MU\xF3\x01", 4);
ZELKOR_INLINE const std::string Validator::TEST_CASE_OPEN_TAG = "!c";
ZELKOR_INLINE const std::string Validator::TEST_CASE_CLOSE_TAG = ";";
ZELKOR_INLINE Validator validator;

// 6. The interactor's output stream.
ZELKOR_INLINE std::ofstream tout;
ZELKOR_INLINE std::string __zelkor_toutPath;

// 7. Test set and group, and the checker settings object.
ZELKOR_INLINE std::string __zelkor_testset;
ZELKOR_INLINE std::string __zelkor_group;
ZELKOR_INLINE Checker checker;

// 8. The argument list and the option table.
ZELKOR_INLINE std::vector<std::string> __zelkor_argv;
ZELKOR_INLINE std::map<std::string, ZelkorOpt> __zelkor_opts;

// 9. The scorer function and the scorer guard. The guard is built before the
// run-end guard, so at exit the run-end check runs first and the scorer after it.
ZELKOR_INLINE ZelkorScorerFunction __zelkor_scorer;
ZELKOR_INLINE ZelkorScorerGuard __zelkor_scorer_guard;

// 9a. The judge's flags and feedback directory of the opt-in ICPC convention; no
// destructor reads them, the place only keeps them with the other registration state.
ZELKOR_INLINE std::vector<std::string> __zelkor_judgeFlags;
ZELKOR_INLINE std::string __zelkor_feedbackDir;

// 10. The run-end guard, last: see the note at the top.
ZELKOR_INLINE ZelkorFinalizeGuard zelkorFinalizeGuard;
