// The whole library: one include for every program.
#ifndef ZELKOR_ZELKOR_H
#define ZELKOR_ZELKOR_H

// The standard headers that the programs of a problem package reach for, guaranteed by
// the one include line whatever the library's own parts need and whatever the standard
// library includes by itself: a program written against one standard library builds
// against another.
#include <algorithm>
#include <array>
#include <bitset>
#include <cassert>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <limits>
#include <list>
#include <map>
#include <numeric>
#include <queue>
#include <set>
#include <sstream>
#include <stack>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "zelkor/base.h"
#include "zelkor/strings.h"
#include "zelkor/verdicts.h"
#include "zelkor/read_log.h"
#include "zelkor/streams.h"
#include "zelkor/startup.h"
#include "zelkor/icpc.h"
#include "zelkor/numbers.h"
#include "zelkor/compare.h"
#include "zelkor/patterns.h"
#include "zelkor/random.h"
#include "zelkor/structures.h"
#include "zelkor/validator.h"
#include "zelkor/options.h"
#include "zelkor/generator.h"
#include "zelkor/interactor.h"
#include "zelkor/scorer.h"

#endif
