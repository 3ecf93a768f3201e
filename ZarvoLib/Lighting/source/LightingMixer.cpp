#include "ZarvoLibLighting/LightingMixer.h"

namespace ZarvoLib {

int LightingMixer::miConstructs = 0;

void LightingMixer::Construct()
{
    ++miConstructs;
}

} // namespace ZarvoLib
