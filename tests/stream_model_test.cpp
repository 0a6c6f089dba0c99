// The stream core against a model written from its steps (tests/stream_core_model.py):
// random inputs and sequences of character calls, line ends, lines, byte-order marks,
// unreads, closes, resets and the validator's log, on a named file, standard input from
// a file and from a pipe, a stream over a string and a validator's inf. Every result,
// line number, message and exit code must be the model's, also where the calls cross
// the edges of the sources' blocks.
#include <gtest/gtest.h>

#include <string>

#include "support/support.h"

namespace {

zt::RunResult runModel(const std::string& seed, const std::string& count, const std::string& filledShare) {
    zt::Command command;
    command.program = "/usr/bin/env";
    command.args = {"python3", zt::sourcePath("tests/stream_core_model.py"), zt::programPath("core_calls"), seed,
                    count, filledShare};
    command.timeoutSeconds = 240;
    return zt::run(command);
}

TEST(StreamModel, ShortInputsOnEverySource) {
    zt::RunResult r = runModel("1", "1500", "0");
    EXPECT_EQ(r.exitCode, 0) << r.describe() << r.out;
}

// Inputs led by a filler that ends a few bytes before or after a block edge.
TEST(StreamModel, CallsAcrossBlockEdges) {
    zt::RunResult r = runModel("2", "12", "1");
    EXPECT_EQ(r.exitCode, 0) << r.describe() << r.out;
}

}  // namespace
