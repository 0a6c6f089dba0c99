/*
 * Decides whether a found real is close enough to the expected one and words the mismatch.
 * Single-tolerance forms pass their value on as both the absolute and the relative one. The ensure
 * forms send a mismatch to quit with _wa.
 */
#include "zelkor/compare.h"

#include <cmath>
#include <cstdio>

#include "zelkor/verdicts.h"

namespace {

std::string printed(const char* form, double value) {
    char text[64];
    std::snprintf(text, sizeof text, form, value);
    return text;
}

}  // namespace

bool realsClose(double expected, double found, double absoluteTolerance, double relativeTolerance) {
    // Negated >= rather than < 0, because NaN fails every ordered comparison and would slip past
    // the plain test.
    if (!(absoluteTolerance >= 0) || !(relativeTolerance >= 0))
        __zelkor_fail("realsClose: the tolerances must not be negative, but they are " +
                      printed("%g", absoluteTolerance) + " and " + printed("%g", relativeTolerance));
    if (std::isnan(expected) || std::isnan(found))
        return std::isnan(expected) && std::isnan(found);
    // Must precede the subtraction: with expected infinite, found 5 and a positive relative
    // tolerance, error and bound would both be infinite and the pair would pass.
    if (std::isinf(expected) || std::isinf(found))
        return expected == found;
    // Both finite: the difference may still overflow (1e308 against -1e308), and an
    // infinite difference is beyond any finite tolerance, as it should be.
    const double error = std::fabs(found - expected);
    // The relative bound scales with expected alone, so swapping the arguments can change the
    // answer. With both tolerances 0.01, found 201 for expected 200 passes: 1 exceeds 0.01 but not
    // 2.
    return error <= absoluteTolerance || error <= relativeTolerance * std::fabs(expected);
}

bool realsClose(double expected, double found, double tolerance) {
    return realsClose(expected, found, tolerance, tolerance);
}

std::string realsDifferMessage(double expected, double found, const std::string& what) {
    const double error = std::fabs(found - expected);
    std::string message = what.empty() ? std::string() : what + ": ";
    message += "expected " + printed("%.15g", expected) + ", found " + printed("%.15g", found);
    message += ", absolute error " + printed("%.6g", error);
    message += ", relative error " + printed("%.6g", error / std::fabs(expected));
    return message;
}

void ensureRealsClose(double expected, double found, double absoluteTolerance, double relativeTolerance,
                      const std::string& what) {
    if (!realsClose(expected, found, absoluteTolerance, relativeTolerance))
        quit(_wa, realsDifferMessage(expected, found, what));
}

void ensureRealsClose(double expected, double found, double tolerance, const std::string& what) {
    ensureRealsClose(expected, found, tolerance, tolerance, what);
}
