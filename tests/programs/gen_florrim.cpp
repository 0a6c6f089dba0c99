// The Florrim example generator, built beside the tests so that they can run it.
#include "examples/florrim/generator.cpp"
