#include "CSNetwork/OnlineServices.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "CorvaSDK/Allocator.h"
#include "Platform/LogText.h"

namespace CSNetwork {

namespace {

constexpr int kValueBytes = 256;

// "host:port" with a port of 1..65535.
bool ParseAddress(const std::string& text, std::string& host, uint16_t& port)
{
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size())
        return false;
    char* end = nullptr;
    const long value = std::strtol(text.c_str() + colon + 1, &end, 10);
    if (*end != '\0' || value < 1 || value > 65535)
        return false;
    host = text.substr(0, colon);
    port = static_cast<uint16_t>(value);
    return true;
}

} // namespace

bool OnlineServices::ReadSettings(const NetworkManager::ConfigReader& reader, Settings& out)
{
    out = Settings();
    char redirector[kValueBytes] = {};
    char authority[kValueBytes] = {};
    if (reader && reader("OnlineRedirector", redirector, sizeof(redirector))) {
        redirector[sizeof(redirector) - 1] = '\0';
        if (!ParseAddress(redirector, out.mRedirectorHost, out.muRedirectorPort)) {
            Platform::Log("Network: the online redirector %s is not host:port, the game stays offline",
                          Platform::QuoteForLog(redirector).c_str());
            return false;
        }
    }
    if (!reader || !reader("OnlineAuthority", authority, sizeof(authority)))
        return true; // the network SDK's own authorities are trusted
    authority[sizeof(authority) - 1] = '\0';
    // A folder opens as a stream too, but reading it fails: only a file is read.
    std::error_code error;
    if (!std::filesystem::is_regular_file(authority, error)) {
        Platform::Log("Network: the online authority %s is not a file, the game stays offline",
                      Platform::QuoteForLog(authority).c_str());
        return false;
    }
    std::ifstream file(authority, std::ios::binary);
    char chunk[4096];
    // The stream's own reads turn a failing read into an end, never into an exception.
    while (file.read(chunk, sizeof(chunk)) || file.gcount() > 0)
        out.mAuthority.append(chunk, static_cast<size_t>(file.gcount()));
    if (out.mAuthority.empty()) {
        Platform::Log("Network: the online authority %s cannot be read, the game stays offline",
                      Platform::QuoteForLog(authority).c_str());
        return false;
    }
    return true;
}

bool OnlineServices::Prepare(NetworkManager* manager, const Settings& settings)
{
    Release();
    mAuthorityDer = settings.mAuthority;
    mbAuthoritySet = !mAuthorityDer.empty();
    if (mbAuthoritySet) {
        if (ProtoSSLParseCertificate(&mAuthorityCertificate, mAuthorityDer.data(),
                                     static_cast<int32_t>(mAuthorityDer.size())) != 0) {
            Platform::Log("Network: the online authority is not a certificate, the game stays offline");
            mbAuthoritySet = false;
            return false;
        }
        mAuthority = ProtoSSLCACertT{mAuthorityCertificate.Subject,     mAuthorityCertificate.iKeyModSize,
                                     mAuthorityCertificate.aKeyModData, mAuthorityCertificate.iKeyExpSize,
                                     mAuthorityCertificate.aKeyExpData, nullptr};
        mpPreviousAuthorities = ProtoSSLGetAuthorities();
        ProtoSSLSetAuthorities(&mAuthority);
    }
    mpManager = manager;

    mpHeapBlock.reset(new unsigned char[KI_HEAP_BYTES]);
    mHeap.Construct(mpHeapBlock.get(), KI_HEAP_BYTES);
    mSdk.Construct();
    mCorva.Construct(manager);
    mCorva.SetRedirectorOverride(settings.mRedirectorHost.c_str(), settings.muRedirectorPort);
    mbSdkPrepared = mSdk.Prepare(&mHeap);
    mbCorvaPrepared = mbSdkPrepared && mCorva.Prepare(&mHeap, manager->GetEnvironment());
    if (!mbCorvaPrepared) {
        Platform::Log("Network: the online services cannot be prepared, the game stays offline");
        Release();
        return false;
    }
    manager->AttachCollection(NetworkManager::E_COLLECTION_SDK, &mSdk);
    manager->AttachCorvaCollection(&mCorva);
    return true;
}

void OnlineServices::Release()
{
    if (mpManager == nullptr)
        return;
    mpManager->AttachCorvaCollection(nullptr);
    mpManager->AttachCollection(NetworkManager::E_COLLECTION_SDK, nullptr);
    if (mbCorvaPrepared)
        mCorva.Release();
    mCorva.Destruct();
    // The online client's memory groups still name the collection's allocator: back to the
    // default, so services made again (or another client in the process) never reach it.
    Corva::Allocator::resetAll();
    if (mbSdkPrepared)
        mSdk.Release();
    mSdk.Destruct();
    mbCorvaPrepared = false;
    mbSdkPrepared = false;
    mHeap.Destruct();
    mpHeapBlock.reset();
    if (mbAuthoritySet)
        ProtoSSLSetAuthorities(mpPreviousAuthorities);
    mbAuthoritySet = false;
    mpPreviousAuthorities = nullptr;
    mpManager = nullptr;
}

} // namespace CSNetwork
