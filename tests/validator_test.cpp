// Validator bookkeeping in process: name rules, bound records and the two logs.
// Registration, the report files and everything that ends the process as a
// validator run are in the black-box part further down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zelkor/zelkor.h"

namespace {

TEST(ValidatorNames, BoundsAnalysableNamesHaveNoDigitsAndNoControlBytes) {
    Validator v;
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},        {"n", true},        {"a b", true},      {"~n~", true},     {"\x7F", true},
        {"a1", false},     {"x[2]", false},    {"9", false},       {"\x1F", false},   {"n\t", false},
        {"\x80x", false},  {"x\xFF", false},   {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) EXPECT_EQ(v.isVariableNameBoundsAnalyzable(c.first), c.second) << c.first;
}

TEST(ValidatorNames, FeatureNamesMayHoldDigitsButNoControlBytes) {
    Validator v;
    EXPECT_TRUE(v.isFeatureNameAnalyzable("a1 [2]"));
    EXPECT_TRUE(v.isFeatureNameAnalyzable(""));
    EXPECT_FALSE(v.isFeatureNameAnalyzable("tab\there"));
    EXPECT_FALSE(v.isFeatureNameAnalyzable("caf\xC3\xA9"));
}

TEST(ValidatorNames, TildeMarkersAreStrippedAndExemptTheirBound) {
    Validator v;
    struct Case {
        std::string name, key;
        bool ignoreMin, ignoreMax;
    };
    const std::vector<Case> cases = {
        {"n", "n", false, false},    {"~n", "n", true, false},  {"n~", "n", false, true},
        {"~n~", "n", true, true},    {"~~~", "~", true, true},  {"~", "~", false, false},
        {"~~", "~~", false, false},  {"~~n", "~n", true, false}, {"", "", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(v.prepVariableName(c.name), c.key) << c.name;
        EXPECT_EQ(v.ignoreMinBound(c.name), c.ignoreMin) << c.name;
        EXPECT_EQ(v.ignoreMaxBound(c.name), c.ignoreMax) << c.name;
    }
}

TEST(ValidatorBoundsHit, MergeKeepsEveryHitAndCountsExemptionsAsHits) {
    EXPECT_EQ(ValidatorBoundsHit::EPS, 1e-12);
    ValidatorBoundsHit none;
    EXPECT_FALSE(none.minHit);
    EXPECT_FALSE(none.maxHit);

    ValidatorBoundsHit m = ValidatorBoundsHit(true, false).merge(ValidatorBoundsHit(false, true), false, false);
    EXPECT_TRUE(m.minHit);
    EXPECT_TRUE(m.maxHit);

    ValidatorBoundsHit exempt = none.merge(none, false, true);
    EXPECT_FALSE(exempt.minHit);
    EXPECT_TRUE(exempt.maxHit);
    exempt = none.merge(none, true, false);
    EXPECT_TRUE(exempt.minHit);
    EXPECT_FALSE(exempt.maxHit);
}

TEST(ValidatorLogs, BoundsAccumulateUnderTheUnmarkedNameInByteOrder) {
    Validator v;
    v.addBoundsHit("n", ValidatorBoundsHit(true, false));
    v.addBoundsHit("n", ValidatorBoundsHit(false, false));
    v.addBoundsHit("n", ValidatorBoundsHit(false, true));
    v.addBoundsHit("~m", ValidatorBoundsHit());
    v.addBoundsHit("k~", ValidatorBoundsHit());
    v.addBoundsHit("z", ValidatorBoundsHit());
    v.addBoundsHit("Z", ValidatorBoundsHit(true, true));
    v.addBoundsHit("~n~", ValidatorBoundsHit());  // same record as "n"
    // Never recorded: digits and bytes outside 0x20..0x7F.
    v.addBoundsHit("a1", ValidatorBoundsHit(true, true));
    v.addBoundsHit("x[2]", ValidatorBoundsHit(true, true));
    v.addBoundsHit("\xE9t\xE9", ValidatorBoundsHit(true, true));
    EXPECT_EQ(v.getBoundsHitLog(),
              "\"Z\": min-value-hit max-value-hit\n"
              "\"k\": max-value-hit\n"
              "\"m\": min-value-hit\n"
              "\"n\": min-value-hit max-value-hit\n"
              "\"z\":\n");
}

TEST(ValidatorLogs, FeaturesListEveryDeclaredNameAndMarkTheHitOnes) {
    Validator v;
    EXPECT_EQ(v.getFeaturesLog(), "");
    EXPECT_EQ(v.getBoundsHitLog(), "");
    v.addFeature("b");
    v.addFeature("a");
    v.addFeature("c 1");
    v.feature("b");
    v.feature("b");
    v.feature("c 1");
    EXPECT_EQ(v.getFeaturesLog(),
              "feature \"a\":\n"
              "feature \"b\": hit\n"
              "feature \"c 1\": hit\n");
}

TEST(ValidatorNames, DefaultsAndSetters) {
    Validator v;
    EXPECT_FALSE(v.isInitialized());
    EXPECT_EQ(v.getTestset(), "tests");
    EXPECT_EQ(v.getGroup(), "");
    v.initialize();
    v.setTestset("pretests");
    v.setGroup("g1");
    EXPECT_TRUE(v.isInitialized());
    EXPECT_EQ(v.getTestset(), "pretests");
    EXPECT_EQ(v.getGroup(), "g1");
}

// Feature misuse ends the run as a failure of the validator itself.
TEST(ValidatorFeaturesDeathTest, MisuseFails) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Validator v;
            v.addFeature("x");
            v.addFeature("x");
        },
        ::testing::ExitedWithCode(3), "FAIL Feature x registered twice\\.");
    EXPECT_EXIT({ Validator().addFeature("x\ty"); }, ::testing::ExitedWithCode(3),
                "FAIL Feature name 'x\ty' contains restricted characters\\.");
    EXPECT_EXIT({ Validator().feature("\x90"); }, ::testing::ExitedWithCode(3),
                "FAIL Feature name '\x90' contains restricted characters\\.");
    EXPECT_EXIT({ Validator().feature("y"); }, ::testing::ExitedWithCode(3),
                "FAIL Feature y didn't registered via addFeature\\(feature\\)\\.");
    // Outside validator mode the global front-ends refuse.
    EXPECT_EXIT(addFeature("x"), ::testing::ExitedWithCode(3), "FAIL Features are supported in validators only\\.");
    EXPECT_EXIT(feature("x"), ::testing::ExitedWithCode(3), "FAIL Features are supported in validators only\\.");
}

// Outside validator mode setTestCase only records the number; its zero-based
// switch is decided by the very first call of the process.
TEST(ValidatorTestCaseDeathTest, FirstCallDecidesZeroBasedNumbering) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto record = [](std::vector<int> calls, bool unsetAfter) {
        std::string seen;
        for (int c : calls) {
            setTestCase(c);
            seen += std::to_string(__zelkor_testCase) + (__zelkor_hasTestCase ? " " : "? ");
        }
        if (unsetAfter) {
            unsetTestCase();
            seen += std::to_string(__zelkor_testCase) + (__zelkor_hasTestCase ? "" : " unset");
            setTestCase(7);
            seen += " " + std::to_string(__zelkor_testCase);
        }
        std::fprintf(stderr, "[%s]", seen.c_str());
        std::fflush(stderr);
        std::_Exit(0);
    };
    EXPECT_EXIT(record({0, 1, 2}, false), ::testing::ExitedWithCode(0), "\\[1 2 3 \\]");
    EXPECT_EXIT(record({5, 0, 2}, false), ::testing::ExitedWithCode(0), "\\[5 0 2 \\]");
    EXPECT_EXIT(record({0}, true), ::testing::ExitedWithCode(0), "\\[1 -1 unset 8\\]");
}

}  // namespace
