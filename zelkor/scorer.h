// Test-result records and the scorer run.
#ifndef ZELKOR_SCORER_H
#define ZELKOR_SCORER_H

#endif
