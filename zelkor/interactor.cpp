#include "zelkor/interactor.h"

#include <cstring>
#include <string>
#include <vector>

#include "zelkor/icpc.h"
#include "zelkor/os.h"
#include "zelkor/startup.h"
#include "zelkor/streams.h"
#include "zelkor/verdicts.h"

ZELKOR_RARE_CODE_BEGIN

ZELKOR_INLINE void registerInteraction(int argc, char* argv[]) {
    __zelkor_ensuresPreconditions();
    __zelkor_set_testset_and_group(argc, argv);
    ZelkorFinalizeGuard::registered = true;
    zelkorMode = _interactor;
    __zelkor_set_binary(stdin);

    // The contestant's program may end at any moment, closing the pipe that our
    // standard output writes into. By default that write kills the interactor with
    // SIGPIPE, and the judge then gets neither a verdict nor a message. Ignored,
    // the write merely fails (the stream's error flag is set and later output is
    // dropped), and the next read from the contestant meets the end of input and
    // ends the run with its own verdict.
    zelkor_os::ignoreBrokenPipe();

    if (argc > 1 && std::strcmp("--help", argv[1]) == 0)
        __zelkor_help();

    // Without a test input there is nothing to interact on. Rather than read an
    // argument that is not there, fail the run with the usage line; with fewer
    // than four entries there is no result file, so this goes to the console.
    if (argc < 2)
        quit(_fail, "Program must be run with the following arguments: "
                    "<input-file> [<answer-file> [<feedback-dir>]]");

    // Under the ICPC convention the judge's flags follow the feedback directory.
    bool hasFeedbackDirectory = argc == 4 || (__zelkor_icpc && argc > 4);
    if (hasFeedbackDirectory)
        resultName = make_new_file_in_a_dir(argv[3], "judgemessage.txt");

    // The solution's output comes on standard input and the replies go out on
    // standard output: with either one closed there is no dialogue to judge (and
    // the replies would land in a file opened later).
    __zelkor_requireStandardDescriptor(0);
    __zelkor_requireStandardDescriptor(1);

    if (hasFeedbackDirectory) {
        std::string path = make_new_file_in_a_dir(argv[3], "nextpass.in");
        __zelkor_toutPath = path;
        tout.open(path.c_str(), std::ios_base::out | std::ios_base::trunc);
        if (tout.fail() || !tout.is_open())
            quit(_fail, std::string("Can not write to the test-output-file '") + path + "'");
        appesMode = false;
    }

    inf.init(argv[1], _input);
    ouf.init(stdin, _output);
    if (argc <= 2)
        ans.name = "unopened answer stream";
    else
        ans.init(argv[2], _answer);
    __zelkor_icpcTakePositional(std::vector<std::string>(argv, argv + argc), 3);
}

ZELKOR_RARE_CODE_END
