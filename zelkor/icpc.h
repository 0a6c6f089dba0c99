// The convention of ICPC-format judges, taken on by one call before the
// register-function:
//
//   useIcpcConvention();
//   registerValidation(argc, argv);      // or registerZelkorCmd, registerInteraction
//
// Without that call nothing here changes any behaviour of the library.
//
// With it:
//   - a validator ends with 42 on a valid input (its report files are written as
//     they are on a designed exit 0) and with 43 on every rejection (every verdict
//     it gives, all of them designed failures), its message still on standard error. Faults of the validator program that the library
//     itself detects (__zelkor_fail: a missing readEof, a misused feature, a report
//     file that cannot be written, ...) and a malformed command line keep exit
//     code 3, so a broken validator never reads as "input rejected";
//   - checkers and interactors take the judge's flags after the feedback directory
//     and still write judgemessage.txt there; validators take every argument that
//     is not one of their own flags. Either way the words are in judgeFlags();
//   - teamMessage() writes teammessage.txt in the feedback directory.
#ifndef ZELKOR_ICPC_H
#define ZELKOR_ICPC_H

#include <string>
#include <vector>

#include "zelkor/base.h"

// ---- the program's side ----

// Opt-in; before the register-function (after it, the run fails with exit code 3).
void useIcpcConvention();
bool usingIcpcConvention();

// The judge's flags, in the order given.
const std::vector<std::string>& judgeFlags();
bool hasJudgeFlag(const std::string& name);
// The word after `name` ("float_tolerance 1e-6"); the last such pair wins. An absent
// flag gives the default; a flag that is the last word, with no value, fails the run.
std::string judgeFlagValue(const std::string& name, const std::string& defaultValue = "");
// The same value as a number (strtod form); text that is not one whole number fails the run.
double judgeFlagDouble(const std::string& name, double defaultValue);

// The feedback directory a checker or interactor was given, empty when none.
std::string feedbackDirectory();

// Feedback for the team: the first call of a run creates teammessage.txt in the
// feedback directory, later calls append to it. Without a feedback directory
// nothing is written.
void teamMessage(const std::string& text);
void teamMessagef(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// ---- the library's side: registrations and the quit procedure consult these ----

extern bool __zelkor_icpc;
extern bool __zelkor_icpcRegistered;
extern bool __zelkor_libraryFault;
extern int __zelkor_mainExitStatus;
extern bool __zelkor_teamMessageStarted;
extern std::vector<std::string> __zelkor_judgeFlags;
extern bool __zelkor_hasFeedbackDir;   // an empty directory argument is the current one
extern std::string __zelkor_feedbackDir;

// Called by the registrations once their own arguments are taken.
void __zelkor_icpcTakePositional(const std::vector<std::string>& args, size_t positional);
void __zelkor_icpcTakeValidatorArgs(int argc, char* argv[]);
// The exit code the quit procedure ends with, given the designed one.
int __zelkor_icpcExitCode(int designedCode);
// True when a run that ended normally is a valid input under the convention.
bool __zelkor_icpcValidAtExit();

#endif
