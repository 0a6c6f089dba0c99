// One include line for every build form: `#include "zelkor.h"` finds this file with
// -I<repository> or an installed library (-I<prefix>/include), and the one-file
// dist/zelkor.h when that file sits beside the program.
#ifndef ZELKOR_FORWARDING_H
#define ZELKOR_FORWARDING_H

#include "zelkor/zelkor.h"

#endif
