// Validator registration, test cases, bounds-hit and feature bookkeeping.
#ifndef ZELKOR_VALIDATOR_H
#define ZELKOR_VALIDATOR_H

#endif
