#pragma once
// The game's fonts, as the world's debug views read them (Fonts::mMenuFont).
#include "ZarvoLibFonts/Fonts.h"
