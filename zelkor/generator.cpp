/*
 * Puts the program into generator mode and controls where its randomness and output go.
 * Registration checks the version, sets the shared mode and version, then seeds rnd from the
 * command line, so it belongs before the first draw. After that, each numbered test redirects
 * stdout, while calls to the C random functions end the run.
 */
#include "zelkor/generator.h"

#include <cstdio>
#include <string>

#include "zelkor/options.h"
#include "zelkor/random.h"
#include "zelkor/startup.h"
#include "zelkor/streams.h"

ZELKOR_RARE_CODE_BEGIN

ZELKOR_INLINE void registerGen(int argc, char* argv[], int randomGeneratorVersion) {
    // Before anything is set: the run still ends in the mode it had before the call.
    if (randomGeneratorVersion < 0 || randomGeneratorVersion > 1)
        quitf(_fail, "Random generator version is expected to be 0 or 1.");
    random_t::version = randomGeneratorVersion;

    __zelkor_ensuresPreconditions();
    ZelkorFinalizeGuard::registered = true;
    zelkorMode = _generator;
    __zelkor_set_binary(stdin);

    // Every argument, options included, takes part in the seed.
    rnd.setSeed(argc, argv);
    prepareOpts(argc, argv);
}

ZELKOR_INLINE void registerGen(int argc, char* argv[]) {
    static const char warning[] =
        "Use registerGen(argc, argv, 0) or registerGen(argc, argv, 1). The third parameter stands for the "
        "random generator version. If you are trying to compile old generator use macro "
        "-DUSE_RND_AS_BEFORE_087 or registerGen(argc, argv, 0). Version 1 has been released on Spring, 2013. "
        "Use it to write new generators.\n\n";
    // The count leaves out the closing NUL; changing the text's length without updating 309 stops
    // the build.
    static_assert(sizeof(warning) - 1 == 309, "the warning is written as one block of 309 bytes");
    std::fwrite(warning, 1, sizeof(warning) - 1, stderr);
    registerGen(argc, argv, 0);
}

ZELKOR_INLINE void startTest(int test) {
    std::string name = std::to_string(test);
    // Test 7 goes to a file named "7", with no extension; an existing file of that name is
    // truncated.
    if (std::freopen(name.c_str(), "wt", stdout) == nullptr)
        __zelkor_fail("Unable to write file '" + name + "'");
}

// There is no return statement, so this relies on quitf ending the run.
extern "C" ZELKOR_INLINE int rand(void) noexcept {
    quitf(_fail, "Don't use rand(), use rnd.next() instead");
}

extern "C" ZELKOR_INLINE void srand(unsigned int seed) noexcept {
    quitf(_fail,
          "Don't use srand(), you should use 'registerGen(argc, argv, 1);' to initialize generator seed by hash code "
          "of the command line params. The third parameter is randomGeneratorVersion (currently the latest is 1) "
          "[ignored seed=%u].",
          seed);
}

ZELKOR_RARE_CODE_END
