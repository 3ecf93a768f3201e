#include "ZarvoLibMusic/MusicManager.h"

namespace ZarvoLib {

int MusicManager::miUpdates = 0;

void MusicManager::Update()
{
    ++miUpdates;
}

} // namespace ZarvoLib
