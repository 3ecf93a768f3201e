#include "CSNetwork/NetworkManager.h"

namespace CSNetwork {

void NetworkManager::Construct()
{
    mQueued.clear();
    mSent.clear();
}

void NetworkManager::ProcessAfterSimulation()
{
    // No service to hand them to while signed out: they count as sent.
    mSent.insert(mSent.end(), mQueued.begin(), mQueued.end());
    mQueued.clear();
}

void NetworkManager::Destruct()
{
    mQueued.clear();
}

} // namespace CSNetwork
