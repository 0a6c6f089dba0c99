// Interactor registration.
#ifndef ZELKOR_INTERACTOR_H
#define ZELKOR_INTERACTOR_H

#endif
