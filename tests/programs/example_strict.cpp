// The strict example validator, built as a test program.
#include "examples/validator/strict.cpp"
