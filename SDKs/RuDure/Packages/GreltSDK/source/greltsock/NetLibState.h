#pragma once
// The library's global section, for the critical sections' null argument. It is made once per
// process (so a null section is valid before NetLibCreate and after NetLibDestroy too).

#include "GreltSDK/NetCrit.h"

NetCritT* NetLibGlobalCrit();
