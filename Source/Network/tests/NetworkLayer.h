#pragma once
// The platform network layer as the platform game object holds it, for the tests that run it
// against loopback servers: the network heap, the manager with its state and request sides, the
// player manager and the network SDK's collection, prepared on the heap and attached; and, for the
// tests against the online test server, the online services' collection and the telemetry.

#include <cstdint>
#include <memory>

#include "CSNetwork/CorvaServiceCollection.h"
#include "CSNetwork/GreltSDKServiceCollection.h"
#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManager.h"
#include "CSNetwork/NetworkManagerState.h"
#include "CSNetwork/PlayerManager.h"
#include "CSNetwork/TelemetryInterface.h"
#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/TdfDecoder.h"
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
    // After PrepareLayer: the online services' collection prepared on the same heap and attached,
    // its redirector on 127.0.0.1 at that port (the caller trusts the servers' authority), and
    // the telemetry made; false when the collection could not be prepared. ReleaseLayer undoes it.
    [[nodiscard]] bool PrepareCorva(int redirectorPort)
    {
        mTelemetry.Construct(&mManager);
        mCorva.Construct(&mManager);
        mbCorva = true;
        mCorva.SetRedirectorOverride("127.0.0.1", static_cast<std::uint16_t>(redirectorPort));
        if (!mCorva.Prepare(&mHeap, CSNetwork::E_NETWORK_ENVIRONMENT_PROD))
            return false;
        mManager.AttachCorvaCollection(&mCorva);
        return true;
    }
    void ReleaseLayer()
    {
        if (mbCorva) {
            mbCorva = false;
            mManager.AttachCorvaCollection(nullptr);
            mCorva.Release();
            mCorva.Destruct();
            Corva::Allocator::resetAll();
            Corva::TdfDecoder::setNotificationDecoder(nullptr);
        }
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
    CSNetwork::CorvaServiceCollection mCorva;
    CSNetwork::TelemetryInterface mTelemetry;
    bool mbPrepared = false;
    bool mbCorva = false;
};

} // namespace CSNetworkTest
