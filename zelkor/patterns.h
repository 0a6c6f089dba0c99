// Token patterns: matching tokens and producing random strings.
#ifndef ZELKOR_PATTERNS_H
#define ZELKOR_PATTERNS_H

#endif
