// Number text parsing, range-checked numeric reads' helpers, number-to-text forms.
#ifndef ZELKOR_NUMBERS_H
#define ZELKOR_NUMBERS_H

#endif
