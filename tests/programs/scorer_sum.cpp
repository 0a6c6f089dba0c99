// The sum-of-points example, built as a test program.
#include "examples/scorer/sum.cpp"
