// Text helpers: splitting, tokenizing, trimming, lower-casing, shortening.
// All of them work on bytes and ignore the locale.
#ifndef ZELKOR_STRINGS_H
#define ZELKOR_STRINGS_H

#include <string>
#include <vector>

// Pieces between separators, empty pieces kept: k separators give k + 1 pieces.
std::vector<std::string> split(const std::string& s, char separator);
std::vector<std::string> split(const std::string& s, const std::string& separators);
// The same, empty pieces dropped.
std::vector<std::string> tokenize(const std::string& s, char separator);
std::vector<std::string> tokenize(const std::string& s, const std::string& separators);

std::string lowerCase(std::string s);
// Without blanks (space, tab, LF, CR) at both ends.
std::string trim(const std::string& s);
// The quoting form of messages: NUL bytes as '~'; over 64 characters cut to 30 + "..." + 31.
std::string compress(const std::string& s);

#endif
