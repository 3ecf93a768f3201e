#pragma once
// The escape glows' questions answered from the world screen, its traffic and the HUD's screen
// offsets; the world screen gives it to the glow manager when it starts a level.

#include "ZarvoLibRendering/IEscapeGlowWorld.h"

namespace ZarvoLib {

const IEscapeGlowWorld* WorldScreenEscapeGlowWorld();

} // namespace ZarvoLib
