// Interactor registration.
#ifndef ZELKOR_INTERACTOR_H
#define ZELKOR_INTERACTOR_H

// Puts the library into interactor mode under the judge's convention:
// program <input-file> [<answer-file> [<feedback-dir>]].
// With the feedback directory the verdict goes to its "judgemessage.txt" and
// `tout` is open on its "nextpass.in". Ends the run on any fault.
void registerInteraction(int argc, char* argv[]);

#endif
