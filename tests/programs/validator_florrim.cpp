// The Florrim example validator, built beside the tests so that they run it with
// the same compiler flags (and sanitizers) as everything else.
#include "examples/florrim/validator.cpp"
