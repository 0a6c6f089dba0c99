// Text helpers: splitting, tokenizing, trimming, lower-casing, shortening.
#ifndef ZELKOR_STRINGS_H
#define ZELKOR_STRINGS_H

#endif
