#pragma once
// The platform's online services in a program configured for them: the network heap, the network
// SDK's collection and the online services' collection, prepared over the heap and attached to the
// network manager, with the configured authority trusted for the online services' secure
// connections. Without a configuration nothing is made and the program stays offline.
//
// The configuration comes from the optional configuration file: "OnlineRedirector" names the
// redirector as "host:port" and "OnlineAuthority" the file of the authority's certificate (DER)
// that the servers' certificates are signed by. Both are needed. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "CSNetwork/CorvaServiceCollection.h"
#include "CSNetwork/GreltSDKServiceCollection.h"
#include "CSNetwork/NetworkManager.h"
#include "GreltSDK/ProtoSSLCert.h"
#include "HgxMemory/HeapMalloc.h"

namespace CSNetwork {

class OnlineServices {
public:
    static constexpr int32_t KI_HEAP_BYTES = 4 << 20;

    struct Settings {
        std::string mRedirectorHost;
        uint16_t muRedirectorPort = 0;
        // The authority's certificate, DER.
        std::string mAuthority;
    };

    // The configuration read with reader; false when the program is not configured for online
    // services, or its configuration cannot be used (a line says why).
    static bool ReadSettings(const NetworkManager::ConfigReader& reader, Settings& out);

    OnlineServices() = default;
    ~OnlineServices() { Release(); }
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    // Makes the heap, prepares both collections in the manager's environment and attaches them;
    // false (nothing left attached) when a collection cannot be prepared.
    bool Prepare(NetworkManager* manager, const Settings& settings);
    // Detaches and releases both collections and the heap, and gives back the trust it changed.
    void Release();
    bool IsPrepared() const { return mpManager != nullptr; }
    CorvaServiceCollection& GetCorvaCollection() { return mCorva; }

private:
    NetworkManager* mpManager = nullptr;
    std::unique_ptr<unsigned char[]> mpHeapBlock;
    HgxMemory::HeapMalloc mHeap;
    GreltSDKServiceCollection mSdk;
    CorvaServiceCollection mCorva;
    bool mbSdkPrepared = false;
    bool mbCorvaPrepared = false;
    // The trusted authority: the parsed key points into these bytes.
    std::string mAuthorityDer;
    X509CertificateT mAuthorityCertificate{};
    ProtoSSLCACertT mAuthority{};
    const ProtoSSLCACertT* mpPreviousAuthorities = nullptr;
};

} // namespace CSNetwork
