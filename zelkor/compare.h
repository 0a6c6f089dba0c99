// Comparing a found real with the expected one, for checkers.
#ifndef ZELKOR_COMPARE_H
#define ZELKOR_COMPARE_H

#include <string>

// Whether `found` is within `absoluteTolerance` of `expected`, or within
// `relativeTolerance` times |expected| of it (either suffices). Non-finite values are
// close only to themselves (NaN to NaN). Ends the run with _fail for a negative or NaN
// tolerance: that is the program's own fault.
bool realsClose(double expected, double found, double absoluteTolerance, double relativeTolerance);
// The same tolerance for both.
bool realsClose(double expected, double found, double tolerance);

// Ends the run with _wa unless realsClose(expected, found, tolerance): the message is
// "[what: ]expected E, found F, absolute error A, relative error R", the values with up
// to 15 significant digits, the errors with 6.
void ensureRealsClose(double expected, double found, double tolerance, const std::string& what = "");
void ensureRealsClose(double expected, double found, double absoluteTolerance, double relativeTolerance,
                      const std::string& what);

// The message above, for a program that reports through its own call.
std::string realsDifferMessage(double expected, double found, const std::string& what = "");

#endif
