// Comparing a found real with the expected one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "zelkor/zelkor.h"

namespace {

const double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(RealsClose, Table) {
    // Tolerances that are powers of two, so that "at the tolerance" is exact.
    const double T = 0x1p-20;
    struct Case {
        double expected, found, absolute, relative;
        bool close;
    };
    const Case cases[] = {
        {0.5, 0.5, 0, 0, true},
        {0.5, 0.5 + T, T, 0, true},                   // at the absolute tolerance
        {0.5, 0.5 + T + 0x1p-52, T, 0, false},        // just beyond it
        {0.5, 0.5 - T - 0x1p-52, T, 0, false},        // on the other side
        {1024, 1024 + 1024 * T, 0, T, true},          // at the relative tolerance
        {1024, 1024 + 1024 * T + 0x1p-42, 0, T, false},
        {-1024, -1024 - 1024 * T, 0, T, true},        // relative to |expected|
        {1e9, 1e9 + 999, 1e-6, 1e-6, true},           // either one suffices
        {1e-9, 2e-9, 1e-6, 1e-6, true},
        {0, 1e-7, 0, 1e-6, false},                    // relative to zero is exact only
        {0, -0.0, 0, 0, true},
        {INF, INF, 1, 1, true},
        {INF, -INF, 1, 1, false},
        {1e308, INF, 1e300, 1, false},
        {1e308, -1e308, 1e300, 1, false},             // the difference overflows
        {NaN, NaN, 0, 0, true},
        {1, NaN, 1, 1, false},
        {NaN, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.expected << " " << c.found << " " << c.absolute << " " << c.relative);
        EXPECT_EQ(realsClose(c.expected, c.found, c.absolute, c.relative), c.close);
    }
    EXPECT_TRUE(realsClose(100, 100.000009, 1e-7));   // relative 1e-7
    EXPECT_FALSE(realsClose(100, 100.0001, 1e-7));
}

#define EXPECT_QUITS(statement, code, message)                                            \
    EXPECT_EXIT(                                                                          \
        {                                                                                 \
            disableFinalizeGuard();                                                       \
            statement;                                                                    \
        },                                                                                \
        ::testing::ExitedWithCode(code), ::testing::Eq(std::string(message)))

// The wrong-answer path of ensureRealsClose runs in a registered checker: see the token
// example's black-box cases.
TEST(EnsureRealsClose, MessagesAndMisuse) {
    ensureRealsClose(1.5, 1.5000001, 1e-6);
    ensureRealsClose(1.5, 1.5, 0, 0, "x");
    EXPECT_EQ(realsDifferMessage(1.5, 1.5001),
              "expected 1.5, found 1.5001, absolute error 0.0001, relative error 6.66667e-05");
    EXPECT_EQ(realsDifferMessage(0, 0.25, "distance to city 3"),
              "distance to city 3: expected 0, found 0.25, absolute error 0.25, relative error inf");
    EXPECT_EQ(realsDifferMessage(0.1, 0.30000000000000004), "expected 0.1, found 0.3, absolute error 0.2, relative error 2");
    EXPECT_EQ(realsDifferMessage(-2, 123456789.125), "expected -2, found 123456789.125, absolute error 1.23457e+08, relative error 6.17284e+07");
    EXPECT_QUITS(realsClose(1, 1, -1), 3, "FAIL realsClose: the tolerances must not be negative, but they are -1 and -1");
    EXPECT_QUITS(realsClose(1, 1, 0, NaN), 3, "FAIL realsClose: the tolerances must not be negative, but they are 0 and nan");
}

}  // namespace
