// Checker start-up: the precondition check, checker registration under the
// judge's convention, the help, and the checker settings object.
#ifndef ZELKOR_STARTUP_H
#define ZELKOR_STARTUP_H

#include <string>

#include "zelkor/base.h"
#include "zelkor/streams.h"
#include "zelkor/verdicts.h"

extern std::string checkerName;
extern std::string __zelkor_testset;
extern std::string __zelkor_group;

// Settings object: registration fills it, nothing reads it.
class Checker {
public:
    Checker();
    void initialize();
    void setTestset(const char* testset);
    void setGroup(const char* group);

private:
    bool initialized;
    std::string testset;
    std::string group;
};

extern Checker checker;

const int __ZELKOR_LATEST_FEATURES_COUNT = 91;
extern const char* latestFeatures[__ZELKOR_LATEST_FEATURES_COUNT];

double __zelkor_nan();
bool __zelkor_prelimIsNaN(double r);
bool __zelkor_isNaN(double r);
bool __zelkor_isInfinite(double r);

void __zelkor_ensuresPreconditions();
// Called first by the precondition check, so by every registration: closed standard
// descriptors opened on the null device, the file-size signal ignored, the report of
// an uncaught std::bad_alloc armed.
void __zelkor_prepareProcess();
// Bit k set: descriptor k was closed when the program started.
extern unsigned __zelkor_closedStandardDescriptors;
// Ends the run with _fail when descriptor fd (0, 1 or 2), which the mode needs, was
// closed at start.
void __zelkor_requireStandardDescriptor(int fd);
void setName(const char* format, ...) ZELKOR_PRINTF(1, 2);
void __zelkor_set_testset_and_group(int argc, char* argv[]);
void registerZelkorCmd(int argc, char* argv[]);
void registerZelkor(int count, ...);
std::string getTestset();
std::string getGroup();
std::string make_new_file_in_a_dir(std::string dir, std::string file);
[[noreturn]] void __zelkor_help();

#endif
