// A program that uses the library but never registers.
#include "zelkor/zelkor.h"

int main() { return 0; }
