// Generator command-line options by key and by index.
#ifndef ZELKOR_OPTIONS_H
#define ZELKOR_OPTIONS_H

#endif
