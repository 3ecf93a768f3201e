#pragma once
// The platform network layer as the platform game object holds it, for the tests that run it
// against loopback servers: the network heap, the manager with its state and request sides, the
// player manager and the network SDK's collection, prepared on the heap and attached.

#include <gtest/gtest.h>

#include <memory>

#include "CSNetwork/GreltSDKServiceCollection.h"
#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManager.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/PlayerManager.h"
#include "HgxMemory/HeapMalloc.h"

namespace CSNetworkTest {

class NetworkLayer {
protected:
    static constexpr int kHeapBytes = 4 << 20;

    // Constructs everything and prepares and attaches the SDK collection (a failed preparation
    // fails the test).
    void PrepareLayer()
    {
        mHeap.Construct(mHeapBlock.get(), kHeapBytes);
        mManager.Construct();
        mState.Construct(&mManager);
        mPlayers.Construct(&mManager);
        mInput.Construct(&mState, &mManager, &mPlayers);
        mCollection.Construct();
        ASSERT_TRUE(mCollection.Prepare(&mHeap));
        mManager.AttachCollection(CSNetwork::NetworkManager::E_COLLECTION_SDK, &mCollection);
    }
    void ReleaseLayer()
    {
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
};

} // namespace CSNetworkTest
