// The seeded random generator.
#ifndef ZELKOR_RANDOM_H
#define ZELKOR_RANDOM_H

#endif
