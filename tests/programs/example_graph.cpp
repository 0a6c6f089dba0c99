// The graph generator example, built as a test program.
#include "examples/generator/graph.cpp"
