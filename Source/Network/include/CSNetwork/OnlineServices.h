#pragma once
// The platform's online services: the network heap, the network SDK's collection and the online
// services' collection, prepared over the heap and attached to the network manager at the game's
// Prepare. Which servers they talk to comes from the optional configuration file: "NetworkEnv"
// picks the environment (read by the manager), "OnlineRedirector" names the redirector as
// "host:port" in place of the environment's, and "OnlineAuthority" the file of the certificate
// (DER) that the servers' certificates are signed by, trusted in place of the network SDK's own
// authorities. With no server configured or reachable every request still ends, with its
// service's failure. A configuration that names a redirector or an authority that cannot be used
// makes nothing (a line says why), and the manager answers every request with a failure. Main
// thread only.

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
        // Empty: the environment's redirector.
        std::string mRedirectorHost;
        uint16_t muRedirectorPort = 0;
        // The authority's certificate, DER; empty: the network SDK's own authorities.
        std::string mAuthority;
    };

    // The configuration read with reader (none or a missing key: the defaults); false when a
    // redirector or an authority is named that cannot be used (a line says why).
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
    // The configured authority replaced the trusted ones, to be given back at Release.
    bool mbAuthoritySet = false;
};

} // namespace CSNetwork
