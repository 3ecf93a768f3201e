#pragma once
// The platform network layer as the platform game object holds it, for the tests that run it
// against loopback servers: the network heap, the manager with its state and request sides, the
// player manager and the network SDK's collection, prepared on the heap and attached.

#include <memory>

#include "CSNetwork/GreltSDKServiceCollection.h"
#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManager.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/PlayerManager.h"
#include "HgxMemory/HeapMalloc.h"

namespace CSNetworkTest {

class NetworkLayer {
public:
    static constexpr int kHeapBytes = 4 << 20;

    // Constructs everything and prepares and attaches the SDK collection; false when the
    // collection could not be prepared. ReleaseLayer undoes it (only after a PrepareLayer).
    [[nodiscard]] bool PrepareLayer()
    {
        mHeap.Construct(mHeapBlock.get(), kHeapBytes);
        mManager.Construct();
        mState.Construct(&mManager);
        mPlayers.Construct(&mManager);
        mInput.Construct(&mState, &mManager, &mPlayers);
        mCollection.Construct();
        mbPrepared = true;
        if (!mCollection.Prepare(&mHeap))
            return false;
        mManager.AttachCollection(CSNetwork::NetworkManager::E_COLLECTION_SDK, &mCollection);
        return true;
    }
    void ReleaseLayer()
    {
        if (!mbPrepared)
            return;
        mbPrepared = false;
        mManager.AttachCollection(CSNetwork::NetworkManager::E_COLLECTION_SDK, nullptr);
        mCollection.Release();
        mCollection.Destruct();
        mManager.Destruct();
        mHeap.Destruct();
    }

    std::unique_ptr<unsigned char[]> mHeapBlock{new unsigned char[kHeapBytes]};
    HgxMemory::HeapMalloc mHeap;
    CSNetwork::NetworkManager mManager;
    CSNetwork::NetworkManagerState mState;
    CSNetwork::NetworkInputInterface mInput;
    CSPlayer::PlayerManager mPlayers;
    CSNetwork::GreltSDKServiceCollection mCollection;
    bool mbPrepared = false;
};

} // namespace CSNetworkTest
