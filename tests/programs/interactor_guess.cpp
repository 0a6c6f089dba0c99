// The guessing example, built as a test program.
#include "examples/interactor/guess.cpp"
