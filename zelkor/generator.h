// Generator registration, numbered test files and the rand/srand traps.
#ifndef ZELKOR_GENERATOR_H
#define ZELKOR_GENERATOR_H

// The traps are defined under the C library's own declarations of rand and srand.
#include <cstdlib>

#include "zelkor/verdicts.h"

// Fixes the random generator version (0 or 1), enters generator mode, seeds rnd
// from the command line and parses it as options. Ends the run on a bad version.
void registerGen(int argc, char* argv[], int randomGeneratorVersion);
// The same with version 0, after a warning on stderr to choose a version.
void registerGen(int argc, char* argv[]);

// Sends standard output to the file named by the test number (in the current
// directory), closing the previous test's file. Ends the run if it cannot.
void startTest(int test);

// rand() and srand() end the run: a generator draws from rnd only, so that its
// output depends on nothing but its command line. The traps take the place of the
// C library's functions at link time, so they must be in every program, also one
// linked against the static library whose own code never calls either: this
// reference pulls their unit in, as verdicts.h does for the global objects.
static int (*const __zelkor_rand_trap_anchor)() __attribute__((used)) = &rand;

#endif
