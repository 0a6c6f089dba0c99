// Shared by the tests of the draws and of the random structures: seeding from a command
// line, and a chi-square check of counts against equal or given probabilities.
#ifndef ZELKOR_TESTS_DRAW_HELPERS_H
#define ZELKOR_TESTS_DRAW_HELPERS_H

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "zelkor/zelkor.h"

namespace zt {

// A generator seeded from the command line 'gen' args...
inline random_t seeded(std::vector<std::string> args) {
    std::vector<char*> argv;
    std::string program = "gen";
    argv.push_back(&program[0]);
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    random_t r;
    r.setSeed(static_cast<int>(args.size() + 1), argv.data());
    return r;
}

// Pearson's statistic of the counts against the probabilities (equal when empty), checked
// against the 0.999 quantile of the chi-square law (Wilson-Hilferty). Every outcome that
// may occur must be a key of `counts`, with a zero count if it never came up; a key
// outside `outcomes` (when given) is a fault by itself.
template <typename Key>
void expectChiSquare(const std::map<Key, long long>& counts, std::size_t outcomes,
                     std::vector<double> probabilities = {}) {
    ASSERT_EQ(counts.size(), outcomes) << "outcomes seen";
    long long total = 0;
    for (const auto& c : counts)
        total += c.second;
    if (probabilities.empty())
        probabilities.assign(outcomes, 1.0 / static_cast<double>(outcomes));
    ASSERT_EQ(probabilities.size(), outcomes);
    double statistic = 0;
    std::size_t i = 0;
    for (const auto& c : counts) {
        double expected = probabilities[i++] * static_cast<double>(total);
        statistic += (static_cast<double>(c.second) - expected) * (static_cast<double>(c.second) - expected) / expected;
    }
    double df = static_cast<double>(outcomes - 1);
    double z = 3.090;  // the 0.999 quantile of the normal law
    double critical = df * std::pow(1 - 2 / (9 * df) + z * std::sqrt(2 / (9 * df)), 3);
    EXPECT_LT(statistic, critical) << "chi-square over " << outcomes << " outcomes of " << total << " draws";
}

}  // namespace zt

// The process-ending calls run in a child; the run-end guard is off there because these
// tests register no program.
#define EXPECT_DRAW_FAILS(statement, message)                                             \
    EXPECT_EXIT(                                                                          \
        {                                                                                 \
            disableFinalizeGuard();                                                       \
            statement;                                                                    \
        },                                                                                \
        ::testing::ExitedWithCode(3), ::testing::Eq(std::string("FAIL ") + (message)))

#endif
