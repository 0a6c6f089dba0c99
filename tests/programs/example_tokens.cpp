// The token-comparing example checker, built as a test program.
#include "examples/checker/tokens.cpp"
