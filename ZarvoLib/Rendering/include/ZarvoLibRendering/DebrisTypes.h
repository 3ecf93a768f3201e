#pragma once
// What the debris of a broken prop looks like (EDebrisType, EDebrisColourType): defined with the
// prop rows, which name them.

#include "ZarvoLibPropRows/DebrisTypes.h"
