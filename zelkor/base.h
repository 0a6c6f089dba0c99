// Basic types shared by every part of the library: verdict codes, stream roles,
// run modes and a few constants. Kept free of other includes so that streams and
// verdicts can both see them without an include cycle.
#ifndef ZELKOR_BASE_H
#define ZELKOR_BASE_H

// The one-file header defines ZELKOR_ONE_FILE before this point. There every
// definition at namespace scope of the sources is inline, so that several files of one
// program may include it and the program still holds one of each; in the library they
// are ordinary definitions.
#ifdef ZELKOR_ONE_FILE
#define ZELKOR_INLINE inline
#else
#define ZELKOR_INLINE
#endif

// Code that a run goes through once or not at all (registration, the quit procedure
// and its messages, the result files, the options, the calls to the operating system)
// is compiled by GCC without optimisation between ZELKOR_RARE_CODE_BEGIN and
// ZELKOR_RARE_CODE_END. Its speed never shows, while optimising its string-building
// code cost about a tenth of a small checker's whole build. The standard library's
// templates and the bodies written in the headers keep the program's own flags, and
// so does every read path.
// Defining ZELKOR_OPTIMIZE_RARE_CODE compiles it with the program's flags too.
#if defined(__GNUC__) && !defined(__clang__) && !defined(ZELKOR_OPTIMIZE_RARE_CODE)
#define ZELKOR_RARE_CODE_BEGIN _Pragma("GCC push_options") _Pragma("GCC optimize(\"O0\")")
#define ZELKOR_RARE_CODE_END _Pragma("GCC pop_options")
#else
#define ZELKOR_RARE_CODE_BEGIN
#define ZELKOR_RARE_CODE_END
#endif

#define ZELKOR_VERSION "0.9.41-QUORVEL"

// Verdict codes. A partially-correct verdict k is _partially + k (see _pc).
enum TResult : int {
    _ok = 0,
    _wa = 1,
    _pe = 2,
    _fail = 3,
    _dirt = 4,
    _points = 5,
    _unexpected_eof = 8,
    _partially = 16
};

constexpr TResult _pc(int k) { return TResult(_partially + k); }

// Role of a stream: decides the verdict of a failed read.
enum TMode { _input = 0, _output = 1, _answer = 2 };

// Which registration routine ran.
enum RunMode { _none = 0, _checker = 1, _validator = 2, _generator = 3, _interactor = 4, _scorer = 5 };

const int EOF_MARK = 255;
const int LF = 10;
const int CR = 13;
const int TAB = 9;
const int SPACE = 32;

const int __ZELKOR_MAX_TEST_CASE = 1073741823;

#endif
