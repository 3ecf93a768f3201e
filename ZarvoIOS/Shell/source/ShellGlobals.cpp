/*
 * Process-wide argument count and vector, zero and null until assigned.
 */
#include "ZarvoShell/ShellGlobals.h"

namespace ZarvoShell {

int gArgc = 0;
char** gArgv = nullptr;

} // namespace ZarvoShell
