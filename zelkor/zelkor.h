// The whole library: one include for every program.
#ifndef ZELKOR_ZELKOR_H
#define ZELKOR_ZELKOR_H

// The standard headers that the programs of a problem package reach for, guaranteed by
// the one include line in every build form and over every standard library, whatever
// the library's own parts need: a program that builds from the one file also builds
// with the library's sources, and over libc++ as over libstdc++. The heavier
// containers (<queue>, <deque>, <stack>, <list>, <bitset>) are left to the programs,
// for the compile time of the one file.
#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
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
