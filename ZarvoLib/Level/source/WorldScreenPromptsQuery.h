#pragma once
// The voice coach's questions answered from the world screen, its HUD, the features and the
// current profile; the world screen gives it to the prompts when it starts a level.

#include "ZarvoLibResults/Prompts.h"

namespace ZarvoLib {

IPromptsQuery* WorldScreenPromptsQuery();

} // namespace ZarvoLib
