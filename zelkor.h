// The one include line of every build form: a program writes #include "zelkor.h"
// whether the one-file header sits beside it, it builds against these sources with
// -I. (this file), or against the installed library (the same file under include/).
#include "zelkor/zelkor.h"
