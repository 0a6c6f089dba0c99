// The judge runs this output validator with the problem's validator_flags after the
// feedback directory. checker.cpp is the picture checker as it is everywhere else,
// under the designed command line; in this folder it takes on the convention of
// ICPC-format judges before its main starts, so that it still writes
// judgemessage.txt when flags follow. The library's objects are built before this
// one (they come first in every file that includes zelkor.h).
#include "zelkor.h"

static const bool takesTheIcpcConvention = (useIcpcConvention(), true);
