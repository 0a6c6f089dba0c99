// The whole library: one include for every program.
#ifndef ZELKOR_ZELKOR_H
#define ZELKOR_ZELKOR_H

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
