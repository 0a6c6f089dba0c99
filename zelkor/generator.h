// Generator registration and the rand/srand traps.
#ifndef ZELKOR_GENERATOR_H
#define ZELKOR_GENERATOR_H

#endif
