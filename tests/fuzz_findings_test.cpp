// Regression cases for faults the fuzz targets (fuzz/) found: one test per finding,
// each named after the fault it keeps fixed. The input that found a fault also
// stays in its target's corpus, which CI replays under the sanitizers.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "support/support.h"
#include "zelkor/zelkor.h"

namespace {

// Points of 1e60 and more were cut to 63 characters and read back as another
// number (1e308 came back as about 1e62).
TEST(FuzzFindings, HugePointsSurviveTheTextForm) {
    for (double points : {1e60, 1e308, DBL_MAX, -DBL_MAX}) {
        std::string text = serializePoints(points);
        EXPECT_EQ(deserializePoints(text), points) << text;
        EXPECT_EQ(text.substr(text.size() - 4), ".000");
    }
    TestResult record = deserializeTestResult("1;;;OK;1e308;0;0;;;;0;");
    TestResult again = deserializeTestResult(serializeTestResult(record));
    EXPECT_EQ(again.points, 1e308);
}

}  // namespace
