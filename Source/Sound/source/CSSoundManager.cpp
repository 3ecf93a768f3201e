#include "CSSound/CSSoundManager.h"

namespace CSSound {

void CSSoundManager::Construct()
{
    mbPrepared = false;
    mbDacRunning = false;
    mbUserMusicPlaying = false;
}

bool CSSoundManager::Prepare(Vy::Allocator::ICoreAllocator* /*allocator*/,
                             Vy::Jobs::JobScheduler* /*scheduler*/)
{
    mbPrepared = true;
    mbDacRunning = true;
    return true;
}

bool CSSoundManager::Release()
{
    mbPrepared = false;
    mbDacRunning = false;
    return true;
}

} // namespace CSSound
