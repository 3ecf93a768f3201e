#pragma once
// printf-style formatting into a bounded buffer by the rules of vsnprintf: at most size - 1
// characters and a terminator are written; the result is the length the whole text would have
// (negative on a format error). The two names are the same function.

namespace HgxCore {

int SnPrintf(char* pBuffer, unsigned size, const char* pFormat, ...) __attribute__((format(printf, 3, 4)));
int SPrintf(char* pBuffer, unsigned size, const char* pFormat, ...) __attribute__((format(printf, 3, 4)));

} // namespace HgxCore
