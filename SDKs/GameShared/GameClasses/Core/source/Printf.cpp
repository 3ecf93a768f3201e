/*
 * Hands the variable arguments to vsnprintf, so a null buffer with size 0 only measures: "%d" with
 * 12345 returns 5.
 */
#include "HgxCore/Printf.h"

#include <cstdarg>
#include <cstdio>

namespace HgxCore {

int SnPrintf(char* pBuffer, unsigned size, const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    const int result = std::vsnprintf(pBuffer, size, pFormat, args);
    va_end(args);
    return result;
}

int SPrintf(char* pBuffer, unsigned size, const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    const int result = std::vsnprintf(pBuffer, size, pFormat, args);
    va_end(args);
    return result;
}

} // namespace HgxCore
